#pragma once
// Modal message boxes. The statics return the pressed button: 1 OK,
// 2 Cancel, 0 when the box was closed otherwise. Button flags: 1 OK,
// 2 Cancel, 3 both. Hint (icon) styles: 0 none, 1 information, 2 error,
// 3 warning, 4 question. An empty title shows a title that fits the style.
#include "ZEVCustomMainWindow.h"

class ZEVCustomLabel;

class ZEVCustomMessageBox : public ZEVCustomMainWindow
{
    Q_OBJECT
public:
    enum HintStyle { NoHint = 0, InformationHint = 1, ErrorHint = 2, WarningHint = 3, QuestionHint = 4 };
    enum Answer { Closed = 0, Ok = 1, Cancel = 2 };

    explicit ZEVCustomMessageBox(QWidget* parent = nullptr);

    void cSetHintStyle(int style);
    int cHintStyle() const { return m_hintStyle; }
    void cSetText(const QString& text);
    QString cText() const { return m_text; }
    // Smaller second text under the main text (detail).
    void cSetSecondText(const QString& text);
    QString cSecondText() const { return m_secondText; }
    void cSetTitleText(const QString& title);
    QString cTitleText() const { return m_title; }
    // Lays the box out for the parameters set so far; call before exec.
    void cEndSetParameter();

    ZEVCustomModalRecord cDescribeModal() const override;
    void cLanguageChange() override;

    // The last flag is kept for callers; the detail is always shown.
    static int error(QWidget* parent, const QString& text, const QString& title = QString(), int buttons = 1,
                     const QString& detail = QString(), bool flag = false);
    static int warning(QWidget* parent, const QString& text, const QString& title = QString(), int buttons = 1,
                       const QString& detail = QString(), bool flag = false);
    static int information(QWidget* parent, const QString& text, const QString& title = QString(), int buttons = 1,
                           const QString& detail = QString(), bool flag = false);
    // 1 when the user confirmed.
    static int ask(QWidget* parent, const QString& text, const QString& title = QString(), int buttons = 3,
                   const QString& detail = QString(), bool flag = false);
    // A one-button box with a second text and a chosen hint style.
    static int simple(QWidget* parent, const QString& text, const QString& secondText, const QString& title,
                      int hintStyle = InformationHint, bool flag = false);

public slots:
    void cOnOKClicked() override;
    void cOnCancelClicked() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    static int run(const char* kind, QWidget* parent, const QString& text, const QString& title, int buttons,
                   const QString& detail, int hintStyle);
    QString shownTitle() const;

    QString m_kind = QStringLiteral("message");
    int m_hintStyle = InformationHint;
    QString m_text;
    QString m_secondText;
    QString m_title;
    ZEVCustomLabel* m_icon;
    ZEVCustomLabel* m_textLabel;
    ZEVCustomLabel* m_secondLabel;
};
