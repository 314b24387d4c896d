#pragma once
// One tool icon of an add-tool page: the kind's icon and its name.
#include <QPixmap>
#include <QRect>
#include <QString>

#include "TqLoToolBoxInfo.h"
#include "ZEVCustomWidget.h"

class TqLoAddToolOneItem : public ZEVCustomWidget {
    Q_OBJECT
public:
    TqLoAddToolOneItem(TqLoToolBox::BaseToolInfo tool, QWidget* parent = nullptr);

    const TqLoToolBox::BaseToolInfo& Tool() const { return m_tool; }
    // The name as painted: on one line, or two broken between words, each
    // within the item's text width; the second ends in an ellipsis when the
    // name is longer still.
    QString ShownText() const;
    // Where the name and the icon are painted: the name's two lines whole
    // above the item's bottom, the icon above them.
    QRect TextRect() const;
    QRect IconRect() const;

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
