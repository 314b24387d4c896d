#include "ZEVCustomCalendar.h"

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QHBoxLayout>

#include "ZEVCustomLabel.h"

namespace {
constexpr const char* kDeviceFormat = "yyyy-MM-dd HH:mm:ss";

int CalendarStyleOf(int style)
{
    return style == ZEVCustomCalendar::SingleStyle || style == ZEVCustomCalendar::CompactPeriodStyle
        ? style
        : ZEVCustomCalendar::PeriodStyle;
}
} // namespace

ZEVCustomCalendar::ZEVCustomCalendar(QWidget* parent, int style)
    : ZEVCustomWidget(parent), m_style(CalendarStyleOf(style))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    m_startLabel = new ZEVCustomLabel(this);
    m_endLabel = new ZEVCustomLabel(this);
    m_start = new QDateTimeEdit(QDateTime::currentDateTime(), this);
    m_end = new QDateTimeEdit(QDateTime::currentDateTime(), this);
    for (QDateTimeEdit* e : {m_start, m_end}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(QLatin1String(kDeviceFormat));
    }
    layout->addWidget(m_startLabel);
    layout->addWidget(m_start, 1);
    layout->addWidget(m_endLabel);
    layout->addWidget(m_end, 1);
    connect(m_start, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& t) {
        if (t > m_end->dateTime())
            m_end->setDateTime(t);
    });
    connect(m_end, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& t) {
        if (t < m_start->dateTime())
            m_start->setDateTime(t);
    });
    if (m_style == CompactPeriodStyle) {
        for (ZEVCustomLabel* caption : {m_startLabel, m_endLabel}) {
            caption->hide();
            layout->removeWidget(caption);
        }
    }
    if (m_style == SingleStyle) {
        for (QWidget* w : {static_cast<QWidget*>(m_startLabel), static_cast<QWidget*>(m_endLabel),
                           static_cast<QWidget*>(m_end)})
            w->hide();
        layout->removeWidget(m_startLabel);
        layout->removeWidget(m_endLabel);
        layout->removeWidget(m_end);
    }
    cLanguageChange();
}

bool ZEVCustomCalendar::cSetDateTime(const QString& text)
{
    const QDateTime parsed = QDateTime::fromString(text.trimmed(), QLatin1String(kDeviceFormat));
    if (!parsed.isValid())
        return false;
    cSetStartDateTime(parsed);
    return true;
}

void ZEVCustomCalendar::cSetStartDateTime(const QDateTime& dateTime)
{
    m_start->setDateTime(dateTime);
}

void ZEVCustomCalendar::cSetEndDateTime(const QDateTime& dateTime)
{
    m_end->setDateTime(dateTime);
}

QDateTime ZEVCustomCalendar::cGetStartDateTime() const
{
    return m_start->dateTime();
}

QDateTime ZEVCustomCalendar::cGetEndDateTime() const
{
    return m_end->dateTime();
}

void ZEVCustomCalendar::cSetDateTimeSelectRange(const QDateTime& minimum, const QDateTime& maximum)
{
    for (QDateTimeEdit* e : {m_start, m_end})
        e->setDateTimeRange(minimum, maximum);
}

void ZEVCustomCalendar::cSetDateFormat(const QString& format)
{
    for (QDateTimeEdit* e : {m_start, m_end})
        e->setDisplayFormat(format);
}

void ZEVCustomCalendar::cLanguageChange()
{
    ZEVCustomWidget::cLanguageChange();
    m_startLabel->setText(QCoreApplication::translate("ZEVCustom", "Start"));
    m_endLabel->setText(QCoreApplication::translate("ZEVCustom", "End"));
}
