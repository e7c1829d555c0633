#pragma once

#include <QtGlobal>

// Sums of server numbers (commission and points totals, counters added
// together) that cannot overflow: a sum stops at ±JsonReader::kMaxInteger,
// the range the reader brings every server number into, so a total is
// never smaller than one of its parts and never wraps round.
//
//   qint64 total = 0;
//   for (...) total = BoundedSum::add(total, JsonReader::integer(entry, "integral"));
class BoundedSum
{
public:
    static qint64 add(qint64 a, qint64 b);
    // Amounts with decimals; NaN counts as 0.
    static double add(double a, double b);
};
