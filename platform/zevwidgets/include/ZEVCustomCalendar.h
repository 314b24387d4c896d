#pragma once
// Start and end date-time pickers for choosing a period. The start never
// passes the end: moving one past the other moves the other along. The
// single date-time calls address the start picker.
#include <QDateTime>

#include "ZEVCustomWidget.h"

class QDateTimeEdit;
class ZEVCustomLabel;

class ZEVCustomCalendar : public ZEVCustomWidget
{
    Q_OBJECT
public:
    explicit ZEVCustomCalendar(QWidget* parent = nullptr);

    void cSetStartDateTime(const QDateTime& dateTime);
    void cSetEndDateTime(const QDateTime& dateTime);
    QDateTime cGetStartDateTime() const;
    QDateTime cGetEndDateTime() const;
    void cSetDateTimeSelectRange(const QDateTime& minimum, const QDateTime& maximum);
    void cSetDateFormat(const QString& format);
    void cSetDateTime(const QDateTime& dateTime) { cSetStartDateTime(dateTime); }
    QDateTime cGetDateTime() const { return cGetStartDateTime(); }

    void cLanguageChange() override;

private:
    ZEVCustomLabel* m_startLabel;
    ZEVCustomLabel* m_endLabel;
    QDateTimeEdit* m_start;
    QDateTimeEdit* m_end;
};
