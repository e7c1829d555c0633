#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

class ServerAnswer;

namespace platform {
class ScrollView;
}

// The rows of a paged server list and the bookkeeping every list screen
// shares. Two ways of paging exist:
//
//   PathPage          pages counted from 1, the page number in the path;
//                     the answer's "objValue"."resultList" holds the rows
//                     and "objValue"."pageNo" the number of pages. A
//                     further page is asked while pageNo − loaded page > 0.
//   OrganizationPage  a page number from 1 sent as "pageNo" with a fixed
//                     "pageSize"; the answer's "objValue" is the row array.
//                     A further page is asked while the pages received hold
//                     exactly (next page − 1) × pageSize rows.
//
// The page asked next (nextPage()) advances when a page is asked, not when
// it is answered: an empty page leaves fewer rows than the pages asked
// would hold, so it is not asked again on every drag; a short page ends
// the paging the same way.
//
// Page 1 replaces the rows, later pages are appended. Rows are one per
// identifier (rowKey(): "id" unless set): a row whose identifier is
// already in the list is dropped, the first one kept, so sums, selections
// and what a screen sends count each row once (a server that pages while
// rows are added repeats rows of an earlier page). Rows without an
// identifier are all kept. The stop rules count the rows the server sent,
// repeats included, less the rows removed.
//
// Each request gets a Ticket; the answer is handed back with it:
//
//   - an answer for a superseded selection (restart(): another city, tab,
//     sort, filter or search text) or a superseded page-1 request is
//     dropped (accept()/fail() return false and change nothing);
//   - a failed page is asked again by the next beginMore(), unless the
//     list skips failed pages (setFailedPage(FailedPage::Skipped)): the
//     page number stays advanced, so a path list goes on with the page
//     after it and an organisation list asks nothing more;
//   - the loading flag is cleared on every answer, refusal and failure of
//     the current request;
//   - the selection is kept with the list, so a further page of a search
//     uses the submitted text (selection()), not the field's text later;
//   - rows() is the only store of rows, so a table that reads its counts
//     from here never sees rows of an emptied list; at() is bounds-checked.
//
// A Part's own stop rule replaces the default with setMoreRule().
//
//   PagedList m_list{PagedList::Style::PathPage};
//   void reload() { request(m_list.beginFirst()); }
//   void loadMore() { if (auto t = m_list.beginMore()) request(*t); }
//   void request(PagedList::Ticket t) {
//       ScreenRequest::get(templ, {city, t.page}, this, [this, t](auto &response, auto &answer) {
//           if (response.hasError() || !answer.isAccepted()) { m_list.fail(t); return; }
//           if (m_list.accept(t, answer)) m_table->reloadData();
//       });
//   }
class PagedList
{
public:
    enum class Style { PathPage, OrganizationPage };

    struct Ticket
    {
        quint64 generation = 0;
        int page = 0;
    };

    // Whether a further page may be asked (besides "no page is loading",
    // which beginMore() always checks).
    using MoreRule = std::function<bool(const PagedList &list)>;
    // The identifier of a row; an empty text: the row has none.
    using RowKey = std::function<QString(const QJsonObject &row)>;
    // What a failed or refused further page leaves: asked again next
    // time, or skipped (the page number stays advanced).
    enum class FailedPage { AskedAgain, Skipped };

    explicit PagedList(Style style = Style::PathPage, int pageSize = 20);

    Style style() const { return m_style; }
    int pageSize() const { return m_pageSize; }
    void setMoreRule(MoreRule rule) { m_moreRule = std::move(rule); }
    // The rows' identifier; "id" read as text by default.
    void setRowKey(RowKey key) { m_rowKey = std::move(key); }
    void setFailedPage(FailedPage failedPage) { m_failedPage = failedPage; }
    FailedPage failedPage() const { return m_failedPage; }

    // A new selection: the rows are emptied, the counters go back to the
    // start, the loading flag is cleared and every answer still under way
    // is dropped when it comes.
    void restart(const QVariant &selection = QVariant());
    const QVariant &selection() const { return m_selection; }

    // Page 1 of the current selection. Any request still under way (page 1
    // or further) is superseded; the rows stay until the answer comes.
    Ticket beginFirst();
    // The next page when the stop rule allows it and no page is loading.
    std::optional<Ticket> beginMore();
    // Whether beginMore() would start a request.
    bool canLoadMore() const;
    bool isLoading() const { return m_loading; }

    // The ticket belongs to the request under way.
    bool isCurrent(const Ticket &ticket) const;

    // Rows of an accepted answer for the ticket's page. For PathPage the
    // answer's "objValue"."resultList" and "pageNo" are read; for
    // OrganizationPage its "objValue" array. Returns false (and changes
    // nothing) for a superseded ticket.
    bool accept(const Ticket &ticket, const ServerAnswer &answer);
    bool accept(const Ticket &ticket, const QJsonArray &rows, int pageCount = 0);
    // A failure or refusal for the ticket: the loading flag goes and the
    // same page is asked next (FailedPage::AskedAgain) or the one after it
    // (Skipped). Returns false for a superseded ticket.
    bool fail(const Ticket &ticket);

    const QJsonArray &rows() const { return m_rows; }
    int count() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    // The row at `index`, or an empty object outside the list.
    QJsonObject at(int index) const;
    // Removes a row (a deleted member, an applied commission); it no
    // longer counts among the rows received either.
    void removeAt(int index);
    // The first row for which `match` holds, or -1.
    int indexOf(const std::function<bool(const QJsonObject &)> &match) const;

    // The height of the row at `index` for a table: measured with `measure`
    // the first time it is asked and kept with the row until the row
    // changes (page 1 replaces every row, removeAt and restart() drop one or
    // all; a further page keeps the rows before it). A table whose rows are
    // measured from their text reloads in a time that does not grow with
    // the text already measured. -1 outside the list.
    using RowMeasure = qreal (*)(const QJsonObject &row);
    qreal rowHeight(int index, RowMeasure measure);

    // The last page accepted (0 before any) and the page count of the
    // latest answer (PathPage).
    int loadedPage() const { return m_loadedPage; }
    int pageCount() const { return m_pageCount; }
    // The page asked next: 1 before page 1 is asked, then one more for
    // every page asked (back to the failed page's number when failed pages
    // are asked again).
    int nextPage() const { return m_nextPage; }
    // The rows the accepted pages held, repeats included, less the rows
    // removed: what the organisation stop rule counts.
    qint64 receivedCount() const { return m_received; }

    // The default stop rules.
    static bool pathPageHasMore(const PagedList &list);
    static bool organizationPageHasMore(const PagedList &list);

    // The organisation lists' trigger: the list stopped at the bottom with
    // a vertical offset that is not 0 and at least max(0, content height −
    // list height).
    static bool isAtEnd(const platform::ScrollView *scrollView);

private:
    Style m_style;
    int m_pageSize;
    MoreRule m_moreRule;
    RowKey m_rowKey;
    FailedPage m_failedPage = FailedPage::AskedAgain;
    QVariant m_selection;
    QJsonArray m_rows;
    // The identifiers of the rows held.
    QSet<QString> m_keys;
    // Heights measured by rowHeight(), by row; below 0: not measured yet.
    std::vector<qreal> m_heights;
    quint64 m_generation = 1;
    Ticket m_current;
    bool m_loading = false;
    int m_loadedPage = 0;
    int m_pageCount = 0;
    int m_nextPage = 1;
    qint64 m_received = 0;

    QString keyOf(const QJsonObject &row) const;
    void appendRows(const QJsonArray &rows);
};
