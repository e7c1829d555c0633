/*
 * Keeps one process-wide fixed moment, invalid until fix(). now() answers it while valid and the
 * machine clock otherwise, both texts format now(), and release() stores an invalid moment again.
 */
#include "ServerClock.h"

namespace {

QDateTime &fixedMoment()
{
    static QDateTime moment;
    return moment;
}

} // namespace

QDateTime ServerClock::now()
{
    const QDateTime &fixed = fixedMoment();
    return fixed.isValid() ? fixed : QDateTime::currentDateTime();
}

QString ServerClock::nowText()
{
    return now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString ServerClock::todayText()
{
    return now().toString(QStringLiteral("yyyy-MM-dd"));
}

void ServerClock::fix(const QDateTime &moment)
{
    fixedMoment() = moment;
}

void ServerClock::release()
{
    fixedMoment() = QDateTime();
}
