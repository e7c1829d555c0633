/*
 * Counts the days left until a protection end, taking "today" from a replaceable clock and time
 * zone. Both are kept in function-local statics and shared by all callers.
 */
#include "brokerage/ProtectionDays.h"

namespace {

ProtectionDays::Clock &injectedClock()
{
    static ProtectionDays::Clock c;
    return c;
}

QTimeZone &injectedZone()
{
    static QTimeZone z;
    return z;
}

} // namespace

void ProtectionDays::setClock(Clock c)
{
    injectedClock() = std::move(c);
}

void ProtectionDays::setTimeZone(const QTimeZone &z)
{
    injectedZone() = z;
}

QDate ProtectionDays::today()
{
    // An empty clock falls back to the current UTC time. Converting it to the chosen zone gives
    // that zone's calendar date.
    const QDateTime now = injectedClock() ? injectedClock()() : QDateTime::currentDateTimeUtc();
    const QTimeZone z = injectedZone().isValid() ? injectedZone() : QTimeZone::systemTimeZone();
    return now.toTimeZone(z).date();
}

QDate ProtectionDays::endDate(const QString &protectTime)
{
    const QDate day = QDate::fromString(protectTime, QStringLiteral("yyyy-MM-dd"));
    if (day.isValid())
        return day;
    const QDateTime moment = QDateTime::fromString(protectTime, QStringLiteral("yyyy-MM-dd HH:mm"));
    return moment.isValid() ? moment.date() : QDate();
}

std::optional<int> ProtectionDays::daysLeft(const QString &protectTime)
{
    const QDate end = endDate(protectTime);
    if (!end.isValid())
        return std::nullopt;
    // daysTo counts calendar days: the end day itself gives 0 and the day before it gives 1. An
    // end that has already passed gives a negative count, which returns none.
    const qint64 days = today().daysTo(end);
    if (days < 0)
        return std::nullopt;
    return int(days);
}
