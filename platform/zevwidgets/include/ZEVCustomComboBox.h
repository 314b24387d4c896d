#pragma once
// Combo box: single choice, or multi-check (items carry check marks and the
// value is the OR of the checked items' keys). Extras: a display text that
// replaces the shown item text, a custom pop-up widget, and button entries
// that report a click instead of becoming the current item.
#include <QComboBox>
#include <QMap>
#include <QPointer>

#include "ZEVCustomObject.h"

class ZEVCustomComboBox : public QComboBox, public ZEVCustomObject
{
    Q_OBJECT
    Q_PROPERTY(QString zevSelector READ cStyleSelector)
    Q_PROPERTY(QString LanguageString READ cLanguageString)
public:
    enum ComboType { SingleChoice = 0, MultiCheck = 1 };

    explicit ZEVCustomComboBox(QWidget* parent = nullptr, int style = 0, int type = SingleChoice);

    void cSetComboType(int type);
    int cComboType() const { return m_type; }

    // Shown instead of the current item's text; empty shows the item text.
    void cSetCustomDisplayText(const QString& text);
    QString cCustomDisplayText() const { return m_displayText; }
    // Shown under the box in place of the item list; null restores the list.
    void cSetCustomPopupWidget(QWidget* popup);
    QWidget* cCustomPopupWidget() const { return m_popup; }

    // Multi-check items: key -> text, in key order.
    void cSetMultiCheckItems(const QMap<int, QString>& items);
    void cSetMultiCheckValue(int value);
    int cGetMultiCheckValue() const;

    // An entry that emits sigButtonClicked when chosen and keeps the current item.
    void cAddButtonItem(const QString& text);

    void showPopup() override;
    void hidePopup() override;

signals:
    void sigButtonClicked(int index);
    // The user changed the check marks; the new value.
    void sigMultiValueChanged(int value);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onActivated(int index);
    QString checkedTexts() const;

    int m_type = SingleChoice;
    int m_lastIndex = -1;
    QString m_displayText;
    QPointer<QWidget> m_popup;
    QPointer<QWidget> m_listViewport; // the list's viewport this box watches
};
