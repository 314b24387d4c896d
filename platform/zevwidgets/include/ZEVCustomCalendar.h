#pragma once
// Start and end date-time pickers for choosing a period (style 1). The start
// never passes the end: moving one past the other moves the other along.
// Style 2 is a single date-time picker. The single date-time calls address
// the start picker. Style 3 is the period without the Start and End
// captions, for a row whose own label names it.
#include <QDateTime>

#include "ZEVCustomWidget.h"

class QDateTimeEdit;
class ZEVCustomLabel;

class ZEVCustomCalendar : public ZEVCustomWidget
{
    Q_OBJECT
public:
    enum CalendarStyle { PeriodStyle = 1, SingleStyle = 2, CompactPeriodStyle = 3 };
    explicit ZEVCustomCalendar(QWidget* parent = nullptr, int style = PeriodStyle);
    int cCalendarStyle() const { return m_style; }

    void cSetStartDateTime(const QDateTime& dateTime);
    void cSetEndDateTime(const QDateTime& dateTime);
    QDateTime cGetStartDateTime() const;
    QDateTime cGetEndDateTime() const;
    void cSetDateTimeSelectRange(const QDateTime& minimum, const QDateTime& maximum);
    void cSetDateFormat(const QString& format);
    void cSetDateTime(const QDateTime& dateTime) { cSetStartDateTime(dateTime); }
    QDateTime cGetDateTime() const { return cGetStartDateTime(); }
    // A device's "yyyy-MM-dd HH:mm:ss" text; false (and no change) when it
    // is not one.
    bool cSetDateTime(const QString& text);

    void cLanguageChange() override;

private:
    int m_style;
    ZEVCustomLabel* m_startLabel;
    ZEVCustomLabel* m_endLabel;
    QDateTimeEdit* m_start;
    QDateTimeEdit* m_end;
};
