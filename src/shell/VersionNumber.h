#pragma once

#include <QString>

// Versions compared by their dot-separated numeric parts: "1.10" orders
// after "1.9", "1.2" equals "1.2.0". A part is read from its leading
// digits; missing parts count as 0.
class VersionNumber
{
public:
    // -1, 0 or 1 as `a` orders before, equal to or after `b`.
    static int compare(const QString &a, const QString &b);
    // `candidate` is a later version than `current`.
    static bool isNewer(const QString &candidate, const QString &current)
    {
        return compare(candidate, current) > 0;
    }
};
