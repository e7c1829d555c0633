// The home tab's strip of recommended projects: a horizontal scroll view
// holding one CustomBuildingView per project, laid out as the home lays
// it out (two cards per screen width). Building a strip of 10, 100 and
// 1,000 cards, and scrolling it from one end to the other a screen at a
// time (each step drawn), should cost the same per card whatever their
// number: the "per_card" counters should stay flat across the three sizes.
#include "buildings/CustomBuildingView.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/ScrollView.h"

#include <QApplication>
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

constexpr int kWidth = 320;
constexpr int kStripHeight = 170;

// A strip of `count` cards filled with text, as the home fills them.
std::unique_ptr<platform::ScrollView> buildStrip(QWidget *page, int count)
{
    auto strip = std::make_unique<platform::ScrollView>(QRect(0, 0, kWidth, kStripHeight), page);
    strip->setBackgroundColor(QColor(240, 240, 240));
    const double m = (kWidth - 15) / 2.0;
    for (int i = 0; i < count; ++i) {
        const double x = 5.0 * i + 5 + m * i + 5 * (i / 2);
        auto *card = new CustomBuildingView(QRectF(x, 5, m, 160).toRect(), strip->contentView());
        card->setBackgroundColor(Qt::white);
        card->promotionPic->setImageNamed(QStringLiteral("ico_jian.png"));
        card->buildingPic->setImageNamed(QStringLiteral("default_houseimg.png"));
        card->buildingName->setText(QStringLiteral("澜岳花园 %1").arg(i));
        card->buildingLocation->setText(QStringLiteral("[园区]"));
        card->attributeLabel->setText(QStringLiteral("地铁沿线 精装修"));
        card->priceLabel->setText(QStringLiteral("12000/㎡"));
        card->label->setText(QStringLiteral("住宅"));
        card->label2->setText(QStringLiteral("别墅"));
        card->label3->setText(QStringLiteral("公寓"));
        new platform::Button(QRect(0, 0, card->width(), card->height()), card);
        card->show();
    }
    const int contentWidth = (count / 2) * kWidth + (count % 2 ? kWidth / 2 : 0);
    strip->setContentSize(QSizeF(contentWidth, kStripHeight));
    strip->show();
    return strip;
}

struct Page
{
    Page()
    {
        widget.setGeometry(0, 0, kWidth, 568);
        widget.show();
        QCoreApplication::processEvents();
    }
    QWidget widget;
};

void perCard(benchmark::State &state, int cards)
{
    state.SetItemsProcessed(state.iterations() * cards);
    state.counters["per_card"] = benchmark::Counter(double(state.iterations() * cards),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Building the strip, showing it (its pending layout delivered) and
// throwing it away again.
void BM_StripBuild(benchmark::State &state)
{
    const int cards = int(state.range(0));
    Page page;
    for (auto _ : state) {
        auto strip = buildStrip(&page.widget, cards);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(strip->contentSize());
        strip.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    perCard(state, cards);
}
BENCHMARK(BM_StripBuild)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// From the first card to the last, a screen (two cards) per step, each step
// painted into the window's backing store as the window paints it.
void BM_StripScrollThrough(benchmark::State &state)
{
    const int cards = int(state.range(0));
    Page page;
    auto strip = buildStrip(&page.widget, cards);
    QCoreApplication::processEvents();
    const qreal end = qMax<qreal>(0, strip->contentSize().width() - kWidth);
    for (auto _ : state) {
        for (qreal x = 0;; x += kWidth) {
            strip->setContentOffset(QPointF(qMin(x, end), 0));
            strip->repaint();
            if (x >= end)
                break;
        }
        benchmark::DoNotOptimize(strip->contentOffset());
    }
    perCard(state, cards);
}
BENCHMARK(BM_StripScrollThrough)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// An event sent to the strip's content (what every touch, move and child
// change of the strip costs before it reaches its target), per card.
void BM_StripContentEvent(benchmark::State &state)
{
    const int cards = int(state.range(0));
    Page page;
    auto strip = buildStrip(&page.widget, cards);
    QCoreApplication::processEvents();
    QWidget *content = strip->contentView();
    for (auto _ : state) {
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(content, &event);
    }
    state.counters["cards"] = cards;
}
BENCHMARK(BM_StripContentEvent)->Arg(10)->Arg(100)->Arg(1000);

} // namespace
