/*
 * Keeps per-field lookups for one table. fieldIndex() builds, once for each field, a map from a
 * value to the ascending positions of the committed rows with that value. changedRows() finds the
 * live rows that differ from the committed ones, and rowsWhere() combines the two into an answer
 * for the live table. committed() patches or drops the maps after a save and reset() drops them
 * all; the caches are mutable so that the const lookups can fill them.
 */
#include "TableIndex.h"

#include <QJsonValue>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <cstring>

// A plain field is read through QVariant, so the number 10088 reads "10088" and a missing field
// reads empty. For "a+b" with a = "10088" and b = "2", the key is "10088", then kJoiner, then "2".
QString TableIndex::keyOf(const QJsonObject &row, const QString &field)
{
    if (!field.contains(QLatin1Char('+')))
        return row.value(field).toVariant().toString();
    // Fields taken together: their values joined, none when one is empty.
    QStringList parts;
    for (const QString &part : field.split(QLatin1Char('+'))) {
        const QString value = row.value(part).toVariant().toString();
        if (value.isEmpty())
            return {};
        parts.append(value);
    }
    return parts.join(kJoiner);
}

// Positions are appended in row order, so each list is ascending; rowsWhere() and committed() rely
// on this for binary_search, merge and lower_bound.
const TableIndex::Positions &TableIndex::fieldIndex(const QList<QJsonObject> &committed, const QString &field) const
{
    const auto found = m_fields.constFind(field);
    if (found != m_fields.constEnd())
        return *found;
    Positions positions;
    for (qsizetype i = 0; i < committed.size(); ++i) {
        const QString key = keyOf(committed.at(i), field);
        if (!key.isEmpty())
            positions[key].append(i);
    }
    return *m_fields.insert(field, std::move(positions));
}

const QList<qsizetype> &TableIndex::changedRows(const QList<QJsonObject> &committed, const QList<QJsonObject> &live,
                                                quint64 generation) const
{
    // The cached scan is reused only while it is valid and the generation, the array's address and
    // its length all match.
    if (m_changes.valid && m_changes.generation == generation && m_changes.data == live.constData()
        && m_changes.size == live.size())
        return m_changes.rows;
    // A new scan also clears the per-field index of changed rows, the last member set to {}.
    m_changes = {generation, live.constData(), live.size(), true, differingRows(committed, live), {}};
    return m_changes.rows;
}

QList<qsizetype> TableIndex::differingRows(const QList<QJsonObject> &committed, const QList<QJsonObject> &live)
{
    QList<qsizetype> rows;
    // A table nobody wrote to since it was loaded may still share its
    // array with the committed copy.
    if (live.constData() == committed.constData() && live.size() == committed.size())
        return rows;
    // A row holds one handle to its data: rows of the same data have the
    // same bytes.
    static_assert(sizeof(QJsonObject) == sizeof(void *));
    // Rows are compared 512 at a time as raw handles, and a block whose bytes match is skipped
    // whole. Inside a block that differs, rows are compared with operator!=, which compares
    // contents, so a row rewritten with equal values is not listed.
    constexpr qsizetype kBlock = 512;
    const qsizetype common = std::min(live.size(), committed.size());
    for (qsizetype from = 0; from < common; from += kBlock) {
        const qsizetype n = std::min(kBlock, common - from);
        if (std::memcmp(static_cast<const void *>(live.constData() + from),
                        static_cast<const void *>(committed.constData() + from), size_t(n) * sizeof(QJsonObject))
            == 0)
            continue;
        for (qsizetype i = from; i < from + n; ++i) {
            if (live.at(i) != committed.at(i))
                rows.append(i);
        }
    }
    // Positions past the shorter list count as changed: with 10 committed and 12 live rows, 10 and
    // 11 are added, and the same holds the other way round.
    for (qsizetype i = common; i < std::max(live.size(), committed.size()); ++i)
        rows.append(i);
    return rows;
}

const TableIndex::Positions &TableIndex::changedIndex(const QList<QJsonObject> &live, const QString &field) const
{
    const auto found = m_changes.fields.constFind(field);
    if (found != m_changes.fields.constEnd())
        return *found;
    Positions positions;
    for (const qsizetype p : std::as_const(m_changes.rows)) {
        // The changed rows are ascending, so once one lies past the end of live, all the rows
        // after it do too.
        if (p >= live.size())
            break;
        const QString key = keyOf(live.at(p), field);
        if (!key.isEmpty())
            positions[key].append(p);
    }
    return *m_changes.fields.insert(field, std::move(positions));
}

QList<qsizetype> TableIndex::rowsWhere(const QList<QJsonObject> &committed, const QList<QJsonObject> &live,
                                       const QString &field, const QString &value, quint64 generation) const
{
    // An empty value finds nothing, because empty keys are never indexed.
    if (value.isEmpty())
        return {};
    const Positions &index = fieldIndex(committed, field);
    const QList<qsizetype> indexed = index.value(value);
    const QList<qsizetype> &changed = changedRows(committed, live, generation);
    if (changed.isEmpty())
        return indexed;
    // Committed rows that are still as they were, and changed rows that
    // read `value` now.
    QList<qsizetype> kept;
    kept.reserve(indexed.size());
    for (const qsizetype p : indexed) {
        // A committed hit is dropped when its row has changed or is gone. binary_search needs
        // changed to be ascending, which differingRows() guarantees.
        if (p < live.size() && !std::binary_search(changed.cbegin(), changed.cend(), p))
            kept.append(p);
    }
    QList<qsizetype> now;
    // Up to 64 changed rows are read at each lookup. With 65 or more, changedIndex() indexes them
    // once and that index is reused until the state moves.
    if (changed.size() > kChangedScanLimit) {
        // Many changed rows (a first save, a removal that moved the rows
        // after it): they are indexed by this field once for this state of
        // the table, not read again at every lookup.
        now = changedIndex(live, field).value(value);
    } else {
        for (const qsizetype p : changed) {
            if (p < live.size() && keyOf(live.at(p), field) == value)
                now.append(p);
        }
    }
    if (now.isEmpty())
        return kept;
    // Both lists are ascending and share no position, because kept excludes every changed position
    // and now holds only changed ones. So the merge gives one ascending list with no duplicates.
    QList<qsizetype> rows(kept.size() + now.size());
    std::merge(kept.cbegin(), kept.cend(), now.cbegin(), now.cend(), rows.begin());
    return rows;
}

void TableIndex::committed(const QList<QJsonObject> &before, const QList<QJsonObject> &after,
                           const QList<qsizetype> &written)
{
    // Every commit makes the cached changed rows stale, because the committed copy they were
    // measured against has moved.
    m_changes.valid = false;
    if (m_fields.isEmpty() || written.isEmpty())
        return;
    // Many rows at once (a table replaced): built again when next asked.
    if (after.size() < before.size() || written.size() > after.size() / 4 + 16) {
        m_fields.clear();
        return;
    }
    for (auto f = m_fields.begin(); f != m_fields.end(); ++f) {
        Positions &positions = f.value();
        for (const qsizetype p : written) {
            // A replaced row loses its position under its old key, and the key goes when its list
            // becomes empty. An added row, where p ≥ before.size(), has no old entry.
            if (p < before.size()) {
                const QString old = keyOf(before.at(p), f.key());
                const auto list = positions.find(old);
                if (list != positions.end()) {
                    const auto at = std::lower_bound(list->begin(), list->end(), p);
                    if (at != list->end() && *at == p)
                        list->erase(at);
                    if (list->isEmpty())
                        positions.erase(list);
                }
            }
            const QString key = keyOf(after.at(p), f.key());
            if (key.isEmpty())
                continue;
            QList<qsizetype> &list = positions[key];
            // Keeps each list ascending: p is appended when it is past the last entry and
            // otherwise inserted at its sorted place.
            if (list.isEmpty() || list.last() < p)
                list.append(p);
            else
                list.insert(std::lower_bound(list.begin(), list.end(), p) - list.begin(), p);
        }
    }
}

void TableIndex::reset()
{
    m_fields.clear();
    m_changes.valid = false;
}
