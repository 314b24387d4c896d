#pragma once
// One tool icon of an add-tool page: the kind's icon and its name.
#include <QPixmap>
#include <QString>

#include "TqLoToolBoxInfo.h"
#include "ZEVCustomWidget.h"

class TqLoAddToolOneItem : public ZEVCustomWidget {
    Q_OBJECT
public:
    TqLoAddToolOneItem(TqLoToolBox::BaseToolInfo tool, QWidget* parent = nullptr);

    const TqLoToolBox::BaseToolInfo& Tool() const { return m_tool; }
    // The name as painted: elided at the right to the item's text width.
    QString ShownText() const;

signals:
    void sigEnter(TqLoAddToolOneItem* pItem);
    void sigLeave(TqLoAddToolOneItem* pItem);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    TqLoToolBox::BaseToolInfo m_tool;
    QPixmap m_icon;
    QString m_name;
};
