#include "ZEVCustomCalendar.h"

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QHBoxLayout>

#include "ZEVCustomLabel.h"

ZEVCustomCalendar::ZEVCustomCalendar(QWidget* parent)
    : ZEVCustomWidget(parent)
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
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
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
    cLanguageChange();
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
