#pragma once
// Sliders over 64-bit values, drawn by the library. The base has one or two
// handles; valueChanged follows the user's dragging and sliderRelease tells
// that the user let go (or stepped with the keyboard). Setters called by the
// program emit nothing.
#include <QFont>
#include <QStringList>
#include <QVector>

#include "ZEVCustomWidget.h"

class ZEVCustomSliderBase : public ZEVCustomWidget
{
    Q_OBJECT
public:
    explicit ZEVCustomSliderBase(QWidget* parent = nullptr, int handles = 1);

    void cSetRange(qint64 minimum, qint64 maximum);
    qint64 cMinimum() const { return m_min; }
    qint64 cMaximum() const { return m_max; }
    void cSetSignleStep(qint64 step);
    void cSetInc(qint64 step) { cSetSignleStep(step); }
    qint64 cSingleStep() const { return m_step; }
    // The value brought into the range and down onto whole steps from the minimum.
    qint64 cOnStep(qint64 value) const;
    void cSetValue(qint64 value);
    qint64 cValue() const { return m_values.value(0); }
    qint64 cGetValue() const { return cValue(); }

    QSize sizeHint() const override { return QSize(160, 24); }

signals:
    void valueChanged(qint64 value);
    void sliderRelease();

protected:
    qint64 bound(qint64 value) const;
    qint64 valueAt(int x) const;
    int positionOf(qint64 value) const;
    QRect grooveRect() const;
    void setHandleValue(int handle, qint64 value);
    qint64 handleValue(int handle) const { return m_values.value(handle); }
    int currentHandle() const { return m_current; }
    void moveCurrentHandle(int steps);
    // Band drawn in the accent colour; by default from the start to handle 0.
    virtual void paintFill(QPainter& p, const QRect& groove);
    // Marks drawn over the groove before the handles.
    virtual void paintMarks(QPainter& p, const QRect& groove);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    QColor accentColor() const;

private:
    qint64 m_min = 0;
    qint64 m_max = 100;
    qint64 m_step = 1;
    QVector<qint64> m_values;
    int m_current = 0;
    bool m_dragging = false;
};

// Single handle with optional texts along the groove.
class ZEVCustomSlider : public ZEVCustomSliderBase
{
    Q_OBJECT
public:
    explicit ZEVCustomSlider(QWidget* parent = nullptr);
    // position 0 puts the texts above the groove, 1 below it.
    void cSetShowTextTip(bool show, const QStringList& texts, int position = 1);

protected:
    void paintMarks(QPainter& p, const QRect& groove) override;

private:
    QFont tipFont() const;

    bool m_showTips = false;
    QStringList m_tips;
    int m_tipPosition = 1;
};

// Single handle; used to pick an area size.
class ZEVCustomDrawSlider : public ZEVCustomSliderBase
{
    Q_OBJECT
public:
    explicit ZEVCustomDrawSlider(QWidget* parent = nullptr) : ZEVCustomSliderBase(parent, 1) {}
};

// Single handle that snaps to evenly spaced dots.
class ZEVCustomDotSlider : public ZEVCustomSliderBase
{
    Q_OBJECT
public:
    explicit ZEVCustomDotSlider(QWidget* parent = nullptr);
    void cSetDotCount(int count);
    int cDotCount() const { return m_dots; }

protected:
    void paintMarks(QPainter& p, const QRect& groove) override;

private:
    int m_dots = 0;
};

// A handle (the target) over a progress mark (where things are now).
class ZEVCustomProcessSlider : public ZEVCustomSliderBase
{
    Q_OBJECT
public:
    explicit ZEVCustomProcessSlider(QWidget* parent = nullptr) : ZEVCustomSliderBase(parent, 1) {}
    void cInitValue(qint64 progress, qint64 handle);
    void cSetProgress(qint64 progress);
    qint64 cProgress() const { return m_progress; }

protected:
    void paintFill(QPainter& p, const QRect& groove) override;

private:
    qint64 m_progress = 0;
};

// Two handles bounding a range; reversed, the band outside them is marked.
class ZEVCustomTwoHandleSlider : public ZEVCustomSliderBase
{
    Q_OBJECT
public:
    explicit ZEVCustomTwoHandleSlider(QWidget* parent = nullptr) : ZEVCustomSliderBase(parent, 2) {}
    void cInitValue(qint64 low, qint64 high);
    qint64 cLittleValue() const;
    qint64 cLargeValue() const;
    void cSetReverse(bool reverse);
    bool cReverse() const { return m_reverse; }
    // Move the handle the user touched last by one step.
    void cIncreaseCurrentHandle() { moveCurrentHandle(1); }
    void cDecreaseCurrentHandle() { moveCurrentHandle(-1); }

protected:
    void paintFill(QPainter& p, const QRect& groove) override;

private:
    bool m_reverse = false;
};
