#pragma once
// One floating histogram window over the preview's image view: a title row
// with its number and a close button, and the graphic. It keeps its place
// relative to the view's top-left corner, follows the view's resizes and
// the main window's moves, and is dragged by its title row.
#include <QPoint>

#include "ZEVCustomWidget.h"

class TmNeInterCustomHistogramGraphic;
class ZEVCustomLabel;
class ZEVCustomPushButton;

class TqLoInterTitleHisrogramWidget : public ZEVCustomWidget
{
public:
    TqLoInterTitleHisrogramWidget(int index, QWidget* host);
    ~TqLoInterTitleHisrogramWidget() override;

    // Closes a shown window and tells the node's panel (action 0).
    void CloseAndNotify();
    // Size and place from the host: panel 0 at the top right, 1 at the bottom right.
    void LayoutPanel();
    void ClampAndMove();

    TmNeInterCustomHistogramGraphic* Graphic() const { return m_graphic; }
    ZEVCustomPushButton* CloseButton() const { return m_close; }
    QPoint Offset() const { return m_offset; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    const int m_index;
    bool m_dragging = false;
    QPoint m_lastGlobal;
    QPoint m_offset;
    QWidget* m_host;
    ZEVCustomLabel* m_title = nullptr;
    ZEVCustomPushButton* m_close = nullptr;
    TmNeInterCustomHistogramGraphic* m_graphic = nullptr;
};
