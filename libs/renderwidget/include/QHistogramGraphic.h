#pragma once
// A histogram of counts by integer key with a valid range of keys that the
// user drags with two slider buttons. Every visual part is an element with an
// on/off flag, a size, a colour and a font, set one by one or by a quick style.
// The geometry lives in HistogramGeometry.h; subclasses may replace the bar
// areas and the handlers, and paint over the base after calling its paint.
#include <QColor>
#include <QFont>
#include <QMap>
#include <QRect>
#include <QWidget>

#include <memory>

#include "BXRRenderWidgetExport.h"
#include "HistogramGeometry.h"

class QBrush;
class QPainter;
struct HistogramLabels;

// What each element is; the number keys the element table.
enum _HISTOGRAM_ELEMENT_TYPE_ {
    HISTOGRAM_ELEMENT_BACKGROUND = 0,     // rounded rectangle over the whole widget
    HISTOGRAM_ELEMENT_BAR_AREA = 1,       // the filled bar area R
    HISTOGRAM_ELEMENT_SLIDER_STRIP = 2,   // strip the bars stand on; size: its height
    HISTOGRAM_ELEMENT_BAR_VALID = 3,      // bars whose key lies in the valid range
    HISTOGRAM_ELEMENT_BAR_INVALID = 4,    // bars outside it
    HISTOGRAM_ELEMENT_VALID_BAND = 5,     // band over the bars across the valid range
    HISTOGRAM_ELEMENT_SLIDER_RANGE = 6,   // strip part of the valid range, button dots
    HISTOGRAM_ELEMENT_SLIDER_BUTTON = 7,  // size: button radius and hit half-side
    HISTOGRAM_ELEMENT_GRID = 8,           // size: line spacing
    HISTOGRAM_ELEMENT_TEXT = 9,           // value labels; size: their vertical offset
    HISTOGRAM_ELEMENT_MARGIN_LEFT = 10,   // margins of R; size: the margin
    HISTOGRAM_ELEMENT_MARGIN_TOP = 11,
    HISTOGRAM_ELEMENT_MARGIN_RIGHT = 12,
    HISTOGRAM_ELEMENT_MARGIN_BOTTOM = 13,
};

// An element never set reads as disabled, size 0, invalid colour, default font.
struct _HISTOGRAM_ELEMENT_CONTENT_ {
    bool bEnable = false;
    int nSize = 0;
    QColor color;
    QFont font;
};

class BXR_RENDERWIDGET_EXPORT QHistogramGraphic : public QWidget {
    Q_OBJECT
public:
    enum HISTOGRAM_STYLESHEET {
        HISTOGRAM_STYLE_SIMPLE = 0,
        HISTOGRAM_STYLE_FULL = 1,
    };

    explicit QHistogramGraphic(QWidget* parent = nullptr);
    ~QHistogramGraphic() override;

    // Replaces the counts; an empty map makes the smallest and largest count 0.
    void SetValues(const QMap<int, int>& values);
    // Sets one key's count; the extremes only ever widen.
    void AddValue(int key, int count);
    int GetMaxValue() const;
    int GetMinValue() const;

    // Stored as given: no ordering, clamping, signal or repaint.
    void SetDisplayRange(int nMin, int nMax);
    void SetValidRange(int nMin, int nMax);
    // The preferred vertical scale, used when it encloses the counts.
    void SetValueRangeMin(int nMin);
    void SetValueRangeMax(int nMax);
    // Writes both only when both pointers are given.
    void GetValidRange(int* pMin, int* pMax) const;
    // Writes each given pointer.
    void GetValueRange(int* pMin, int* pMax) const;

    void SetElementContent(_HISTOGRAM_ELEMENT_TYPE_ type, const _HISTOGRAM_ELEMENT_CONTENT_& content);
    void SetQuickStyle(HISTOGRAM_STYLESHEET style);
    // Hides the slider buttons and makes presses grab nothing.
    void SetForbidAdjust(bool forbid);

    // The bar area R: the widget less the enabled margins.
    virtual QRect GetHistogramRect() const;
    // The part T of R above the zero line; R itself without negative scale.
    virtual QRect GetTopHistogramRect() const;

signals:
    void SigValidRangeChanging();
    void SigValidRangeChanged(int nMin, int nMax);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    enum DragButton { DRAG_NONE = 0, DRAG_START = 1, DRAG_END = 2 };

    // The element as set, or the unset one; valid until the next change.
    const _HISTOGRAM_ELEMENT_CONTENT_& Element(int type) const;
    bool IsEnabled(int type) const;
    int StripHeight() const;
    qint64 BinCount() const;
    HistogramGeometry::Scale CurrentScale() const;
    QRect GetSliderValidRect(const QRect& top, int strip, qint64 bins) const;

    void DrawBars(QPainter& painter, const QRect& area, const QRect& top, int strip) const;
    void DrawContents(QPainter& painter, const QRect& area, const QRect& top) const;
    void DrawGrids(QPainter& painter) const;
    void DrawRect(QPainter& painter, const QRect& rect, const QBrush& brush) const;
    void DrawRoundedRect(QPainter& painter, const QRect& rect, const QBrush& brush) const;
    void DrawSliderButtons(QPainter& painter, const QRect& slider) const;

    QMap<int, _HISTOGRAM_ELEMENT_CONTENT_> m_elements;
    const _HISTOGRAM_ELEMENT_CONTENT_ m_unset;  // what Element gives for a type never set
    QMap<int, int> m_values;
    int m_validMin = 0;
    int m_validMax = 0;
    int m_displayMin = 0;
    int m_displayMax = 0;
    int m_valueRangeMin = 0;
    int m_valueRangeMax = 0;
    int m_smallest = 0;
    int m_largest = 0;
    bool m_pressed = false;
    int m_dragButton = DRAG_NONE;
    QRect m_pressTop;
    bool m_forbidAdjust = false;
    std::unique_ptr<HistogramLabels> m_labels;
};
