#pragma once
// A slider with an integer spin box beside it, kept in step.
// sigValueChanged follows the user's dragging and typing;
// sigReleaseValueChanged is emitted once when the user commits a value
// (slider released, spin box confirmed or stepped). A typed value is taken
// down onto whole steps from the minimum (dragging snaps to them too) and
// shown so.
#include "ZEVCustomWidget.h"

class ZEVCustomDoubleSpinBox;
class ZEVCustomSlider;

class ZEVCustomSliderSpinBox : public ZEVCustomWidget
{
    Q_OBJECT
public:
    explicit ZEVCustomSliderSpinBox(QWidget* parent = nullptr, int style = 0);

    void cSetRange(qint64 minimum, qint64 maximum);
    void cSetInc(qint64 step);
    void cSetValue(qint64 value);
    qint64 cGetValue() const;

    ZEVCustomSlider* getSlider() const { return m_slider; }
    ZEVCustomDoubleSpinBox* getSpinBox() const { return m_spin; }

signals:
    void sigValueChanged(qint64 value);
    void sigReleaseValueChanged(qint64 value);

private:
    ZEVCustomSlider* m_slider;
    ZEVCustomDoubleSpinBox* m_spin;
};
