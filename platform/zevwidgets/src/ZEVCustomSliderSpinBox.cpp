#include "ZEVCustomSliderSpinBox.h"

#include <QHBoxLayout>
#include <QSignalBlocker>

#include "ZEVCustomSlider.h"
#include "ZEVCustomSpinBox.h"

ZEVCustomSliderSpinBox::ZEVCustomSliderSpinBox(QWidget* parent, int style)
    : ZEVCustomWidget(parent, style)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    m_slider = new ZEVCustomSlider(this);
    // The box shows no decimals, so it holds every 64-bit value a node range
    // uses exactly (up to 2^53).
    m_spin = new ZEVCustomDoubleSpinBox(this, style);
    m_spin->setFixedWidth(90);
    m_spin->setKeyboardTracking(false);
    layout->addWidget(m_slider, 1);
    layout->addWidget(m_spin);
    cSetRange(0, 100);

    connect(m_slider, &ZEVCustomSliderBase::valueChanged, this, [this](qint64 v) {
        const QSignalBlocker block(m_spin);
        m_spin->setValue(static_cast<double>(v));
        emit sigValueChanged(v);
    });
    connect(m_slider, &ZEVCustomSliderBase::sliderRelease, this, [this] { emit sigReleaseValueChanged(cGetValue()); });
    // A typed value is taken down onto whole steps, which the slider keeps
    // to as well, and shown so.
    connect(m_spin, &ZEVCustomDoubleSpinBox::SigSaveParam, this, [this] {
        const qint64 v = m_slider->cOnStep(static_cast<qint64>(m_spin->value()));
        cSetValue(v);
        emit sigValueChanged(v);
        emit sigReleaseValueChanged(v);
    });
}

void ZEVCustomSliderSpinBox::cSetRange(qint64 minimum, qint64 maximum)
{
    const QSignalBlocker block(m_spin);
    m_slider->cSetRange(minimum, maximum);
    m_spin->setRange(static_cast<double>(m_slider->cMinimum()), static_cast<double>(m_slider->cMaximum()));
}

void ZEVCustomSliderSpinBox::cSetInc(qint64 step)
{
    m_slider->cSetSignleStep(step);
    m_spin->setSingleStep(static_cast<double>(m_slider->cSingleStep()));
}

void ZEVCustomSliderSpinBox::cSetValue(qint64 value)
{
    const QSignalBlocker block(m_spin);
    m_slider->cSetValue(value);
    m_spin->setValue(static_cast<double>(m_slider->cValue()));
}

qint64 ZEVCustomSliderSpinBox::cGetValue() const
{
    return m_slider->cValue();
}
