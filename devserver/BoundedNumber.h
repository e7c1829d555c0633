#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QtGlobal>

// Counts, points and commission amounts as the records hold them, read and
// added up in 64 bits without ever wrapping round: a sum stops at the end of
// the range it would pass, a double is converted only when it lies inside
// the target's range (beyond it, the nearest end), and an amount's text
// never goes past what the client reads.
class BoundedNumber
{
public:
    // a + b, stopping at the ends of the 64-bit range.
    static qint64 add(qint64 a, qint64 b);
    // The sum of `values` as it is (added in 128 bits, so the same in any
    // order), then the nearest end of the 64-bit range when it lies past
    // it: a list of rows and its total agree whenever the total can be
    // written at all.
    static qint64 sum(const QList<qint64> &values);

    // A double as a 64-bit integer, truncated toward zero; past the range,
    // its nearest end; NaN reads 0.
    static qint64 fromDouble(double value);

    // A record's value as an integer: a JSON integer exactly, another JSON
    // number truncated; a text of digits ("99999999999") as its number, a
    // text in another number form ("12.5", "1e3", "1e999") as that number
    // truncated; past the 64-bit range its nearest end; anything else 0.
    static qint64 integer(const QJsonValue &value);
    // The same, with `fallback` for a value that is missing or null.
    static qint64 integer(const QJsonValue &value, qint64 fallback);

    // Money is counted in cents. The client adds a list's amounts in cents
    // and reads each amount up to ten thousand billion (10^13) whole units,
    // so every amount the server reads or writes stays within that bound.
    static constexpr qint64 kMaxMoneyCents = Q_INT64_C(10000000000000) * 100;
    // A record's amount (a number or a text) in cents, rounded to the
    // nearest cent, within ±kMaxMoneyCents; 0 when it is not a number.
    static qint64 cents(const QJsonValue &amount);
    // Cents as the API writes an amount: "3000", "1234.50", "-0.05";
    // beyond ±kMaxMoneyCents, that bound.
    static QString money(qint64 cents);
    // The same amount as a JSON number (an integer when it has no cents).
    static QJsonValue moneyNumber(qint64 cents);
};
