/*
 * Compares versions part by part, left to right, and stops at the first pair of parts that differ.
 */
#include "shell/VersionNumber.h"

#include "shell/JsonReader.h"

#include <QStringList>

int VersionNumber::compare(const QString &a, const QString &b)
{
    const QStringList pa = a.trimmed().split(QLatin1Char('.'));
    const QStringList pb = b.trimmed().split(QLatin1Char('.'));
    const qsizetype n = qMax(pa.size(), pb.size());
    for (qsizetype i = 0; i < n; ++i) {
        // "1.10" against "1.9" compares 10 with 9 and gives 1; "1.2" against "1.2.0" pads the
        // missing third part with 0 and gives 0.
        const qint64 x = i < pa.size() ? JsonReader::leadingInteger(pa.at(i)) : 0;
        const qint64 y = i < pb.size() ? JsonReader::leadingInteger(pb.at(i)) : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}
