// A table view of 1,000, 10,000 and 100,000 rows: reloading it and
// scrolling by one screen. The cost should not depend on the row count.
#include "platform/TableView.h"
#include "platform/Label.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

class Rows : public platform::TableViewDataSource
{
public:
    explicit Rows(int count)
        : m_count(count)
    {
    }
    int numberOfRowsInSection(platform::TableView *, int) override { return m_count; }
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table,
                                                   const platform::IndexPath &indexPath) override
    {
        auto *cell = table->dequeueReusableCell(QStringLiteral("row"));
        if (!cell)
            cell = new platform::TableViewCell(platform::TableViewCell::Style::Subtitle, QStringLiteral("row"));
        cell->textLabel()->setText(QStringLiteral("楼盘 %1").arg(indexPath.row));
        cell->detailTextLabel()->setText(QStringLiteral("详情"));
        return cell;
    }

private:
    int m_count;
};

struct Fixture
{
    explicit Fixture(int count)
        : rows(count)
        , table(platform::TableView::Style::Plain)
    {
        table.setGeometry(0, 0, 320, 568);
        table.setDataSource(&rows);
        table.show();
        table.reloadData();
    }
    Rows rows;
    platform::TableView table;
};

void BM_TableReload(benchmark::State &state)
{
    Fixture f(int(state.range(0)));
    for (auto _ : state) {
        f.table.reloadData();
        benchmark::DoNotOptimize(f.table.visibleCells().size());
    }
}
BENCHMARK(BM_TableReload)->Arg(1000)->Arg(10000)->Arg(100000);

// Scrolls by one screen per iteration in `frames` equal steps, wrapping
// to the top at the end of the table.
void scrollOneScreen(benchmark::State &state, int frames)
{
    Fixture f(int(state.range(0)));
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

void BM_TableScrollOneScreen(benchmark::State &state)
{
    scrollOneScreen(state, 1);
}
BENCHMARK(BM_TableScrollOneScreen)->Arg(1000)->Arg(10000)->Arg(100000);

// Scrolling by one screen in small steps, as a flick delivers it.
void BM_TableScrollOneScreenInFrames(benchmark::State &state)
{
    scrollOneScreen(state, 30);
}
BENCHMARK(BM_TableScrollOneScreenInFrames)->Arg(1000)->Arg(10000)->Arg(100000);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
