#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

// The lookups of one table by field value ("the customers of broker 10088",
// "the relations of customer 5001", "the broker with id 10086"), so that no
// answer walks a table per row.
//
// An index stands for the table as it was last committed (DataStore keeps
// that copy anyway): it is built from the committed rows when first asked
// for a field and kept in step by commit(), which hands it the rows it
// wrote. The live table differs from the committed one only by what the
// current request (or a test between requests) changed; those rows are
// found by comparing the two row by row (differingRows(): unchanged rows
// still share their data with the committed copy, so the rows are compared
// as handles, a block at a time) once per state of the live table, and
// taken into every answer: a row changed, added or removed counts as it is
// now. Many changed rows (a first save, a removal that moved the rows after
// it) are indexed by the field asked for, also once per state of the table.
//
// Keys are read as the API's lookups read them (a number as its text);
// rows with an empty value are not indexed and an empty value finds none.
// A field "a+b" takes two fields together: its value is theirs joined by
// kJoiner ("commissions by broker and status").
class TableIndex
{
public:
    // The positions of the rows of `live` whose `field` reads `value`, in
    // table order. `committed` is the copy the index stands for and
    // `generation` names the state of the store since its last commit or
    // rollback (the changes are looked for again when it moves).
    QList<qsizetype> rowsWhere(const QList<QJsonObject> &committed, const QList<QJsonObject> &live,
                               const QString &field, const QString &value, quint64 generation) const;
    // The positions of the committed rows whose `field` reads `value`.
    QList<qsizetype> committedRowsWhere(const QList<QJsonObject> &committed, const QString &field,
                                        const QString &value) const
    {
        return value.isEmpty() ? QList<qsizetype>() : fieldIndex(committed, field).value(value);
    }
    // Positions of rows that differ from the committed ones (changed,
    // added, or past the end of `live` when rows were removed).
    // Found once per `generation`, data and size of `live`: a row written
    // in place later in the same state is not seen (the store moves the
    // generation at every commit and rollback).
    const QList<qsizetype> &changedRows(const QList<QJsonObject> &committed, const QList<QJsonObject> &live,
                                        quint64 generation) const;

    // The committed table becomes `after`: rows `written` (ascending) of
    // `before` were replaced or added, and rows from `after.size()` on
    // removed.
    void committed(const QList<QJsonObject> &before, const QList<QJsonObject> &after,
                   const QList<qsizetype> &written);
    // Forgets everything (after a load): rebuilt when next asked.
    void reset();

    static QString keyOf(const QJsonObject &row, const QString &field);
    // The positions at which `live` differs from `committed` (changed,
    // added, or past the end of `live` when rows were removed), ascending.
    // A row counts as unchanged while it holds the same data as the
    // committed one (a copy never written to): its handle is compared, not
    // its fields, so a scan of an unchanged table costs a comparison of
    // memory.
    static QList<qsizetype> differingRows(const QList<QJsonObject> &committed, const QList<QJsonObject> &live);
    static constexpr QChar kJoiner = QChar(0x1f);

private:
    using Positions = QHash<QString, QList<qsizetype>>;
    const Positions &fieldIndex(const QList<QJsonObject> &committed, const QString &field) const;
    // The changed rows (m_changes) by the value of `field` in `live`.
    const Positions &changedIndex(const QList<QJsonObject> &live, const QString &field) const;
    // Up to this many changed rows are read at every lookup; more are
    // indexed (changedIndex()).
    static constexpr qsizetype kChangedScanLimit = 64;

    mutable QHash<QString, Positions> m_fields; // field → value → positions in the committed rows

    // The rows the live table differs by, for the state it was found in.
    struct Changes
    {
        quint64 generation = 0;
        const QJsonObject *data = nullptr;
        qsizetype size = -1;
        bool valid = false;
        QList<qsizetype> rows;
        QHash<QString, Positions> fields; // changedIndex(), field → value → positions
    };
    mutable Changes m_changes;
};
