// A table view of 1,000, 10,000 and 100,000 rows: reloading it and
// scrolling by one screen, with rows of the three kinds the screens build:
//
//   Fixed     one height for every row (setRowHeight, no delegate height)
//   Delegate  a delegate that gives each row's height from its data
//   Text      heights measured from the wrapped text of each row, with the
//             cells and the measuring of the message list (MyMessageCell,
//             rows kept in a PagedList as the list screen keeps them);
//             also reloaded after a further page came in, whose rows are
//             measured then (ReloadTextNewPage)
//
// The cost should not depend on the row count.
#include "brokerage/MyMessageCell.h"
#include "platform/Label.h"
#include "platform/TableView.h"
#include "shell/PagedList.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>

#include <benchmark/benchmark.h>

namespace {

enum class Heights { Fixed, Delegate, Text };

// Message texts of different lengths, so rows wrap to one to four lines.
QString messageText(int row)
{
    static const QString parts[] = {
        QStringLiteral("您推荐的客户已到访，请及时跟进。"),
        QStringLiteral("恭喜您，佣金申请已通过审核，将于三个工作日内发放到您的账户。"),
        QStringLiteral("新楼盘上线：工业园区湖东板块，主力户型八十九至一百四十平方米，欢迎推荐客户前来看房。"),
        QStringLiteral("系统通知"),
    };
    QString text = parts[row % 4];
    if (row % 7 == 0)
        text += parts[(row + 1) % 4];
    return text + QString::number(row);
}

class Rows : public platform::TableViewDataSource, public platform::TableViewDelegate
{
public:
    Rows(int count, Heights heights)
        : m_count(count)
        , m_heights(heights)
    {
        if (heights != Heights::Text)
            return;
        QJsonArray rows;
        for (int i = 0; i < count; ++i)
            rows.append(QJsonObject {{QStringLiteral("content"), messageText(i)},
                                     {QStringLiteral("smsMsg"), i % 5 == 0 ? QStringLiteral("2") : QStringLiteral("1")},
                                     {QStringLiteral("title"), messageText(i + 2)},
                                     {QStringLiteral("createTime"), QStringLiteral("2014-06-0%1 10:00:00").arg(1 + i % 9)}});
        // Further pages may follow (appendPage).
        m_list.accept(m_list.beginFirst(), rows, kManyPages);
        for (int i = 0; i < kPageRows; ++i)
            m_page.append(rows.at(count - kPageRows + i));
    }
    // The last page taken off, then received again as a further page: its
    // rows come unmeasured, the rows before keep their heights.
    void dropLastPage()
    {
        for (int i = 0; i < kPageRows; ++i)
            m_list.removeAt(m_list.count() - 1);
    }
    void appendPage()
    {
        if (const std::optional<PagedList::Ticket> ticket = m_list.beginMore())
            m_list.accept(*ticket, m_page, kManyPages);
    }
    int numberOfRowsInSection(platform::TableView *, int) override { return m_count; }
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table,
                                                   const platform::IndexPath &indexPath) override
    {
        if (m_heights == Heights::Text) {
            auto *cell = static_cast<MyMessageCell *>(table->dequeueReusableCell(QStringLiteral("message"), indexPath));
            cell->configCellWithDictionary(m_list.at(indexPath.row));
            return cell;
        }
        auto *cell = table->dequeueReusableCell(QStringLiteral("row"));
        if (!cell)
            cell = new platform::TableViewCell(platform::TableViewCell::Style::Subtitle, QStringLiteral("row"));
        cell->textLabel()->setText(QStringLiteral("楼盘 %1").arg(indexPath.row));
        cell->detailTextLabel()->setText(QStringLiteral("详情"));
        return cell;
    }
    qreal heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &indexPath) override
    {
        switch (m_heights) {
        case Heights::Fixed:
            return -1;
        case Heights::Delegate:
            return indexPath.row % 3 == 0 ? 88 : 60;
        case Heights::Text:
            return m_list.rowHeight(indexPath.row, &MyMessageCell::rowHeight);
        }
        return -1;
    }

private:
    int m_count;
    static constexpr int kPageRows = 20;
    static constexpr int kManyPages = 1 << 30;
    Heights m_heights;
    PagedList m_list;
    QJsonArray m_page;
};

struct Fixture
{
    Fixture(int count, Heights heights)
        : rows(count, heights)
        , table(platform::TableView::Style::Plain)
    {
        table.setGeometry(0, 0, 320, 568);
        table.registerCell(QStringLiteral("message"), [] { return new MyMessageCell(QStringLiteral("message")); });
        table.setDelegate(&rows);
        table.setDataSource(&rows);
        table.show();
        table.reloadData();
    }
    Rows rows;
    platform::TableView table;
};

void reload(benchmark::State &state, Heights heights)
{
    Fixture f(int(state.range(0)), heights);
    for (auto _ : state) {
        f.table.reloadData();
        benchmark::DoNotOptimize(f.table.visibleCells().size());
    }
}

// A further page of rows measured from their text comes in (the list's
// last page, as a list screen receives it) and the table reloads: the new
// rows are measured, the rows before are not measured again.
void reloadNewPage(benchmark::State &state)
{
    Fixture f(int(state.range(0)), Heights::Text);
    for (auto _ : state) {
        state.PauseTiming();
        f.rows.dropLastPage();
        state.ResumeTiming();
        f.rows.appendPage();
        f.table.reloadData();
        benchmark::DoNotOptimize(f.table.visibleCells().size());
    }
}

// Scrolls by one screen per iteration in `frames` equal steps, wrapping
// to the top at the end of the table.
void scrollOneScreen(benchmark::State &state, Heights heights, int frames)
{
    Fixture f(int(state.range(0)), heights);
    qreal y = 0;
    const qreal maxY = f.table.maximumContentOffset().y();
    for (auto _ : state) {
        for (int frame = 0; frame < frames; ++frame) {
            y += 568.0 / frames;
            if (y > maxY)
                y = 0;
            f.table.setContentOffset(QPointF(0, y));
        }
        benchmark::DoNotOptimize(f.table.visibleCells().size());
    }
}

void BM_ReloadFixed(benchmark::State &state) { reload(state, Heights::Fixed); }
void BM_ReloadDelegate(benchmark::State &state) { reload(state, Heights::Delegate); }
void BM_ReloadText(benchmark::State &state) { reload(state, Heights::Text); }
void BM_ReloadTextNewPage(benchmark::State &state) { reloadNewPage(state); }
void BM_ScrollFixed(benchmark::State &state) { scrollOneScreen(state, Heights::Fixed, 1); }
void BM_ScrollDelegate(benchmark::State &state) { scrollOneScreen(state, Heights::Delegate, 1); }
void BM_ScrollText(benchmark::State &state) { scrollOneScreen(state, Heights::Text, 1); }
// Scrolling by one screen in small steps, as a flick delivers it.
void BM_ScrollFramesFixed(benchmark::State &state) { scrollOneScreen(state, Heights::Fixed, 30); }
void BM_ScrollFramesText(benchmark::State &state) { scrollOneScreen(state, Heights::Text, 30); }

#define ROWS ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_ReloadFixed) ROWS;
BENCHMARK(BM_ReloadDelegate) ROWS;
BENCHMARK(BM_ReloadText) ROWS;
BENCHMARK(BM_ReloadTextNewPage) ROWS;
BENCHMARK(BM_ScrollFixed) ROWS;
BENCHMARK(BM_ScrollDelegate) ROWS;
BENCHMARK(BM_ScrollText) ROWS;
BENCHMARK(BM_ScrollFramesFixed) ROWS;
BENCHMARK(BM_ScrollFramesText) ROWS;

} // namespace
