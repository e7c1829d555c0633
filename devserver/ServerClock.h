#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

// The server's date and time. The server runs on the client's machine, so
// "today" is the machine's local date, as the client's date picker reads
// it: booking dates, protection dates, "now" texts and SMS-code ages
// follow the machine's time zone.
//
// Tests fix the moment and the zone (process-wide):
//   ServerClock::fix(QDateTime(QDate(2026, 3, 1), QTime(23, 59), QTimeZone("Asia/Shanghai")));
//   …
//   ServerClock::release();
class ServerClock
{
public:
    // Now, in the machine's time zone (or the fixed moment in its zone).
    static QDateTime now();
    static QString nowText();   // "yyyy-MM-dd HH:mm:ss"
    static QString todayText(); // "yyyy-MM-dd"

    // From now on now() answers `moment` (and keeps answering it), in
    // the time zone `moment` carries.
    static void fix(const QDateTime &moment);
    // Back to the machine's clock and time zone.
    static void release();
};
