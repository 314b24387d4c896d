#pragma once
// The two progress bars of the main program. Both keep their own 64-bit
// range (a file may be larger than an int counts) and paint from it; the
// base class's range follows for accessibility. Hiding a bar resets it.
#include <QProgressBar>

class TqLoProgressBarBase : public QProgressBar
{
    Q_OBJECT
public:
    explicit TqLoProgressBarBase(QWidget* parent = nullptr);

    void SetMaximum64(qint64 maximum);
    void SetValue64(qint64 value);
    qint64 Maximum64() const { return m_maximum; }
    qint64 Value64() const { return m_value; }

protected:
    // Width of the done part: value / maximum of the bar's width, whole pixels.
    int DoneWidth() const;
    void hideEvent(QHideEvent* event) override;

private:
    qint64 m_maximum = 0;
    qint64 m_value = 0;
};

// Transferred units against a total: a flat grey bar filled in orange.
class TqLoFileAccessProgressBar : public TqLoProgressBarBase
{
    Q_OBJECT
public:
    using TqLoProgressBarBase::TqLoProgressBarBase;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Percentage of a device operation: rounded, filled with an orange gradient.
class TqLoAsyncOperateProgressBar : public TqLoProgressBarBase
{
    Q_OBJECT
public:
    using TqLoProgressBarBase::TqLoProgressBarBase;

protected:
    void paintEvent(QPaintEvent* event) override;
};
