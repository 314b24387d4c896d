#pragma once
// The card of an ordinary tool: type icon, title, OK range, the edit button
// and, on the run page, the latest result in OK or NG colour.
#include <QVector>

#include "ToolBasicItem.h"

class ToolItemWidget : public ToolBasicItem
{
    Q_OBJECT
public:
    ToolItemWidget(TqLoToolBox::BaseToolInfo info, QWidget* parent, int cardFlags);
    ~ToolItemWidget() override;

    // How a run card lays out its result text right of column x on a card
    // h+1 pixels high: the similarity overflow "999...%" in three parts,
    // any other text in one.
    struct TextPart {
        QString text;
        int pixelSize;
        QRect rect;
        Qt::Alignment align;
    };
    static QVector<TextPart> ResultTextParts(const QString& result, int x, int h);

protected:
    void paintEvent(QPaintEvent* event) override;
};
