/*
 * Adds two server numbers while keeping the result within ±JsonReader::kMaxInteger, saturating
 * instead of wrapping.
 */
#include "shell/BoundedSum.h"

#include "shell/JsonReader.h"

#include <QtNumeric>

#include <algorithm>

qint64 BoundedSum::add(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (qAddOverflow(a, b, &sum))
        return b > 0 ? JsonReader::kMaxInteger : -JsonReader::kMaxInteger;
    return std::clamp(sum, -JsonReader::kMaxInteger, JsonReader::kMaxInteger);
}

double BoundedSum::add(double a, double b)
{
    return JsonReader::bounded(JsonReader::bounded(a) + JsonReader::bounded(b));
}
