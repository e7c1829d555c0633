/*
 * Keeps the rows and counters of one paged server list and decides which answers may change them.
 * beginFirst() and beginMore() hand out a Ticket holding a generation and a page, set the loading
 * flag and advance the next page at once. accept() and fail() act only on the ticket of the
 * request under way, so an answer issued before a restart() or a newer page-1 request changes
 * nothing. Page 1 replaces the rows and later pages append them, dropping repeated keys, while row
 * heights are cached by index alongside the rows.
 */
#include "shell/PagedList.h"

#include "platform/ScrollView.h"
#include "shell/JsonReader.h"
#include "shell/ServerAnswer.h"

#include <algorithm>

PagedList::PagedList(Style style, int pageSize)
    : m_style(style), m_pageSize(std::max(1, pageSize))
{
}

void PagedList::restart(const QVariant &selection)
{
    m_selection = selection;
    m_rows = QJsonArray();
    m_keys.clear();
    m_heights.clear();
    // A new generation makes every ticket handed out before this call fail isCurrent().
    ++m_generation;
    m_current = Ticket();
    m_loading = false;
    m_loadedPage = 0;
    m_pageCount = 0;
    m_nextPage = 1;
    m_received = 0;
}

PagedList::Ticket PagedList::beginFirst()
{
    // A new generation drops whatever is still under way for this list.
    ++m_generation;
    m_current = Ticket{m_generation, 1};
    m_loading = true;
    // Set when page 1 is asked, not when it is answered, so page 2 is what beginMore() asks next.
    m_nextPage = 2;
    return m_current;
}

bool PagedList::canLoadMore() const
{
    if (m_loading)
        return false;
    return m_moreRule ? m_moreRule(*this)
                      : (m_style == Style::PathPage ? pathPageHasMore(*this)
                                                    : organizationPageHasMore(*this));
}

std::optional<PagedList::Ticket> PagedList::beginMore()
{
    if (!canLoadMore())
        return std::nullopt;
    const int page = m_nextPage;
    // The next page is 1 only after restart() or a failed page 1 asked again, and then a full
    // first load with a new generation is started.
    if (page <= 1)
        return beginFirst();
    m_current = Ticket{m_generation, page};
    m_loading = true;
    // Advanced now: an empty page (or a failed one that is skipped) is not
    // asked for again.
    m_nextPage = page + 1;
    return m_current;
}

bool PagedList::isCurrent(const Ticket &ticket) const
{
    // Loading is required, so once an answer or failure has been taken, a second delivery with the
    // same ticket is refused.
    return m_loading && ticket.generation == m_current.generation && ticket.page == m_current.page;
}

bool PagedList::accept(const Ticket &ticket, const ServerAnswer &answer)
{
    if (m_style == Style::PathPage) {
        const QJsonObject payload = answer.objValueObject();
        return accept(ticket, JsonReader::arrayAt(payload, QStringLiteral("resultList")),
                      JsonReader::count(payload, QStringLiteral("pageNo")));
    }
    return accept(ticket, answer.objValueArray());
}

bool PagedList::accept(const Ticket &ticket, const QJsonArray &rows, int pageCount)
{
    if (!isCurrent(ticket))
        return false;
    m_loading = false;
    // Rows are cleared only when page 1 is answered, so the old rows stay visible while it loads.
    if (ticket.page <= 1) {
        m_rows = QJsonArray();
        m_keys.clear();
        m_heights.clear();
        m_received = 0;
    }
    appendRows(rows);
    m_loadedPage = ticket.page;
    // An OrganizationPage answer passes no count, leaving 0 here.
    m_pageCount = pageCount;
    return true;
}

QString PagedList::keyOf(const QJsonObject &row) const
{
    return m_rowKey ? m_rowKey(row) : JsonReader::text(row, QStringLiteral("id"));
}

void PagedList::appendRows(const QJsonArray &rows)
{
    // Counted before repeats are dropped, because the organisation stop rule compares what the
    // server sent.
    m_received += rows.size();
    for (const QJsonValue &value : rows) {
        // The first row of an identifier stays; a repeat is dropped.
        const QString key = keyOf(value.toObject());
        // Rows with an empty key are always appended and never tracked.
        if (!key.isEmpty()) {
            if (m_keys.contains(key))
                continue;
            m_keys.insert(key);
        }
        m_rows.append(value);
    }
}

bool PagedList::fail(const Ticket &ticket)
{
    if (!isCurrent(ticket))
        return false;
    m_loading = false;
    // AskedAgain resets the next page to the failed one; with Skipped it stays advanced.
    if (m_failedPage == FailedPage::AskedAgain)
        m_nextPage = ticket.page;
    return true;
}

QJsonObject PagedList::at(int index) const
{
    if (index < 0 || index >= m_rows.size())
        return QJsonObject();
    return m_rows.at(index).toObject();
}

void PagedList::removeAt(int index)
{
    if (index >= 0 && index < m_rows.size()) {
        const QString key = keyOf(m_rows.at(index).toObject());
        if (!key.isEmpty())
            m_keys.remove(key);
        // Kept at 0 or above.
        m_received = std::max<qint64>(0, m_received - 1);
        m_rows.removeAt(index);
        // Heights may cover fewer rows than the list; one is erased only when measured, keeping
        // later heights aligned with their rows.
        if (size_t(index) < m_heights.size())
            m_heights.erase(m_heights.begin() + index);
    }
}

qreal PagedList::rowHeight(int index, RowMeasure measure)
{
    // Kept heights first: a table asks for every row on every reload.
    if (index >= 0 && size_t(index) < m_heights.size() && m_heights[size_t(index)] >= 0)
        return m_heights[size_t(index)];
    if (index < 0 || index >= m_rows.size())
        return -1;
    // Pads with -1 (unmeasured) after further pages have grown the rows.
    if (m_heights.size() != size_t(m_rows.size()))
        m_heights.resize(size_t(m_rows.size()), -1);
    qreal &height = m_heights[size_t(index)];
    height = measure(m_rows.at(index).toObject());
    return height;
}

int PagedList::indexOf(const std::function<bool(const QJsonObject &)> &match) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (match(m_rows.at(i).toObject()))
            return i;
    }
    return -1;
}

bool PagedList::pathPageHasMore(const PagedList &list)
{
    // Nothing loaded yet (or page 1 failed): page 1 is asked.
    if (list.m_loadedPage == 0)
        return true;
    // With 5 pages and page 3 loaded, 5 − 3 = 2 > 0, so more is asked.
    return list.m_pageCount - list.m_loadedPage > 0;
}

bool PagedList::organizationPageHasMore(const PagedList &list)
{
    // With pageSize 20 and page 2 asked, the next page is 3 and 40 rows mean more; if page 2 held
    // 15, 35 ≠ 40 and paging stops.
    return list.m_received == qint64(list.m_nextPage - 1) * list.m_pageSize;
}

bool PagedList::isAtEnd(const platform::ScrollView *scrollView)
{
    if (!scrollView)
        return false;
    const qreal y = scrollView->contentOffset().y();
    const qreal bottom = std::max<qreal>(0, scrollView->contentSize().height() - scrollView->height());
    // A list whose content fits the view has a bottom of 0 and an offset of 0, which does not
    // count as the end; content 800 high in a 600 view has bottom 200.
    return y != 0 && y >= bottom;
}
