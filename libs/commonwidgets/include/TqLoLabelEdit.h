#pragma once
// A text shown as a label (elided to the width, full text as tooltip) that
// a click turns into a line edit with an "OK" button to change it. The
// owner decides what a committed text means.
#include <QLabel>
#include <QLineEdit>
#include <QScopedPointer>
#include <QWidget>

#include "ZEVCustomObject.h"

class TqLoLabelEditPrivate;
class TqLoLineEditWithButtonPrivate;

// A line edit with a push button inside its right margin.
class TqLoLineEditWithButton : public QLineEdit, public ZEVCustomObject
{
    Q_OBJECT
public:
    explicit TqLoLineEditWithButton(QWidget* parent = nullptr);
    ~TqLoLineEditWithButton() override;

    void SetButtonText(const QString& text);
    QString ButtonText() const;

signals:
    void cSigRightBtnClicked();

protected:
    bool event(QEvent* event) override;
    // Return and Enter end the editing here; they never reach the window's
    // default button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QScopedPointer<TqLoLineEditWithButtonPrivate> d;
};

class TqLoLabelEdit : public QWidget, public ZEVCustomObject
{
    Q_OBJECT
public:
    // The names the edit accepts: 1 to 58 characters, each a CJK unified
    // ideograph (U+4E00..U+9FA5), an ASCII letter or digit, or _ . ! @ # ^ - = + ,
    static const QString& NamePattern();

    explicit TqLoLabelEdit(QWidget* parent = nullptr);
    ~TqLoLabelEdit() override;

    // Stores and shows the text; the widget becomes as wide as the text, at
    // most 250 pixels.
    void SetText(const QString& text);
    QString GetText() const;
    // true: edit mode with the stored text; false: label mode, the edit's
    // text dropped. No signal.
    void SetEditVisible(bool visible);
    bool IsEditVisible() const;
    void SetFixedWidth(int width);

    // The parts, for the owner's layout and for tests.
    QLabel* Label() const;
    TqLoLineEditWithButton* Edit() const;

    QSize sizeHint() const override;
    void cNotifyUpdateValue(const QString& key, const QString& value, int status) override;

signals:
    // After a click switched the mode (the new mode) and after a commit (false).
    void cSigEditVisible(bool bVisible);

public slots:
    // Takes the edit's text, shows the label; nothing outside edit mode.
    void OnEditFinished();

protected:
    bool event(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QScopedPointer<TqLoLabelEditPrivate> d;
};
