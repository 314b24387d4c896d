#pragma once
// The graphic of a titled histogram window: a tool's histogram with its
// threshold as a red band and two green lines the user drags to pick a
// start and an end key; a released line writes the start and the width
// into the histogram node and the tool's panel applies it.
#include "QHistogramGraphic.h"

class ZEVCustomWidget;
namespace TqLoParseUIXml {
class Node;
}

class TmNeInterCustomHistogramGraphic : public QHistogramGraphic
{
public:
    explicit TmNeInterCustomHistogramGraphic(QWidget* parent = nullptr);

    // Shows the node's histogram; only a node whose lines may be edited is
    // remembered for the write-back.
    void LoadHistogram(ZEVCustomWidget* panel, TqLoParseUIXml::Node* node);
    // Keys and x over the valid range inside the bar area; 0 for an empty range.
    int ValueToX(int key) const;
    int XToValue(int x) const;

    ZEVCustomWidget* Panel() const { return m_panel; }
    TqLoParseUIXml::Node* HistogramNode() const { return m_node; }
    int StartKey() const { return m_startKey; }
    int EndKey() const { return m_endKey; }
    bool StartLineShown() const { return m_startShown; }
    bool EndLineShown() const { return m_endShown; }
    int BandStart() const { return m_bandStart; }
    int BandEnd() const { return m_bandEnd; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ScaleToCounts();
    void PaintLabels(QPainter& painter) const;

    bool m_draggingStart = false;
    bool m_draggingEnd = false;
    bool m_startShown = true;
    bool m_endShown = true;
    int m_threshold = 0;
    int m_bandStart = 100; // percent of the bar area's height
    int m_bandEnd = 100;
    int m_startKey = -1;
    int m_endKey = -1;
    TqLoParseUIXml::Node* m_node = nullptr;
    ZEVCustomWidget* m_panel = nullptr;
};

// Writes a moved range (action 1: start key and, when the end is not before
// it, a width of at least 1) or a close (action 0) into the histogram node
// and has the panel apply it; an unchanged range writes nothing.
void NotifyRangeChanged(ZEVCustomWidget* panel, TqLoParseUIXml::Node* node, int action, int startKey, int endKey);
