#pragma once

#include <QJsonArray>
#include <QList>
#include <QtGlobal>

// How many records of one answer a screen turns into views of their own
// (cards of a strip, pages of a pager, rows of a hand-made list, blocks of
// a page) instead of showing them through a list that reuses its rows.
// Such a screen builds no more than it can show or page through: the first
// records up to its page size, or up to kMaxRecordViews, a bound no real
// answer reaches. A hostile or broken answer of a hundred thousand records
// then costs what a full page costs, not a frozen window.
class RecordViews
{
public:
    static constexpr int kMaxRecordViews = 100;

    // How many of `count` records get views.
    static int bounded(qsizetype count, int limit = kMaxRecordViews);
    // The first records of `records`, at most `limit`.
    static QJsonArray first(const QJsonArray &records, int limit = kMaxRecordViews);
    template <typename T>
    static QList<T> first(const QList<T> &records, int limit = kMaxRecordViews)
    {
        return records.size() <= bounded(records.size(), limit) ? records : records.first(bounded(records.size(), limit));
    }
};
