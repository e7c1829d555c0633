/*
 * Clamps how many records get views to between 0 and a limit, with a negative limit counting as 0.
 */
#include "shell/RecordViews.h"

int RecordViews::bounded(qsizetype count, int limit)
{
    return int(qBound<qsizetype>(qsizetype(0), count, qsizetype(qMax(0, limit))));
}

QJsonArray RecordViews::first(const QJsonArray &records, int limit)
{
    const int count = bounded(records.size(), limit);
    // Nothing is cut, so the array is returned as it is.
    if (count == records.size())
        return records;
    QJsonArray out;
    for (int i = 0; i < count; ++i)
        out.append(records.at(i));
    return out;
}
