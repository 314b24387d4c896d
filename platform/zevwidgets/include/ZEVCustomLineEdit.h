#pragma once
// Line edit with an optional search (browse) button inside its right end.
// Its layout is a horizontal box, so that callers can add buttons to it.
#include <QLineEdit>

#include "ZEVCustomObject.h"

class ZEVCustomPushButton;

class ZEVCustomLineEdit : public QLineEdit, public ZEVCustomObject
{
    Q_OBJECT
    Q_PROPERTY(QString zevSelector READ cStyleSelector)
    Q_PROPERTY(QString LanguageString READ cLanguageString)
public:
    explicit ZEVCustomLineEdit(QWidget* parent = nullptr, int style = 0);

    void cSetEnableSearchButton(bool enable);
    bool cSearchButtonEnabled() const { return m_searchEnabled; }
    ZEVCustomPushButton* cSearchButton() const { return m_search; }
    // Whether gaining focus selects the whole text (on by default).
    void cSetEnableIntoSelected(bool enable) { m_intoSelected = enable; }
    bool cIntoSelected() const { return m_intoSelected; }

signals:
    void cSigSearchClicked();

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    ZEVCustomPushButton* m_search;
    bool m_searchEnabled = false;
    bool m_intoSelected = true;
};
