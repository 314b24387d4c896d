#pragma once
// Tree themed through style sheets. With copying on, Ctrl+C puts the text of
// the selected cells that isItemEnableCopy admits on the clipboard: cells of
// a row joined by tabs, rows by new lines.
#include <QTreeWidget>

#include "ZEVCustomQssHelper.h"

class ZEVCustomTreeWidget : public QTreeWidget, public ZEVCustomQssHelper
{
    Q_OBJECT
    Q_PROPERTY(QString zevSelector READ cStyleSelector)
    Q_PROPERTY(QString LanguageString READ cLanguageString)
public:
    explicit ZEVCustomTreeWidget(QWidget* parent = nullptr);

    void setEnableCopy(bool enable) { m_copy = enable; }
    bool isEnableCopy() const { return m_copy; }
    virtual bool isItemEnableCopy(const QModelIndex& index) const;
    // The text Ctrl+C copies for the current selection.
    QString copyText() const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_copy = false;
};
