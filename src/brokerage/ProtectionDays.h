#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <functional>
#include <optional>

// Days left of a customer's protection with a project: the calendar days
// from today's date to the date of the protection end, both in one time
// zone (the device's unless set). The clock and the zone can be replaced
// (tests).
class ProtectionDays
{
public:
    using Clock = std::function<QDateTime()>;

    // An empty clock is the system clock; an invalid zone the device's.
    static void setClock(Clock clock);
    static void setTimeZone(const QTimeZone &zone);

    static QDate today();
    // The end read as "yyyy-MM-dd" or "yyyy-MM-dd HH:mm"; invalid when
    // neither reads.
    static QDate endDate(const QString &protectTime);
    // The days left (0 on the last day); none when the end does not read
    // or has passed.
    static std::optional<int> daysLeft(const QString &protectTime);
};
