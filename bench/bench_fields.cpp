// What a style sheet costs a screen of fields: a board of 12 text fields and
// the navigation bar's two buttons made in a shown page, drawn once and
// deleted, as a screen such as a store's details opens and closes; the
// platform's widgets as they are (their look painted, no sheet) against
// the same widgets in their style-sheet form (the sheet each set before,
// which Qt parses and matches for every widget that has one). The
// "per_widget" counters compare the two.
#include "platform/BarButton.h"
#include "platform/TextField.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {

constexpr int kFields = 12;

void sheetField(QLineEdit *field)
{
    field->setFrame(false);
    field->setStyleSheet(QStringLiteral("QLineEdit { color: #ff333333; background: #00000000; "
                                        "selection-background-color: #b4d5fe; border: none; padding: 0px; }"));
}

void buildBoard(QWidget *page, bool painted)
{
    for (int i = 0; i < kFields; ++i) {
        const QRect frame(120, 10 + 44 * i, 190, 24);
        if (painted) {
            auto *field = new platform::TextField(frame, page);
            field->setTextColor(QColor(51, 51, 51));
            field->setText(QStringLiteral("苏州工业园区 %1").arg(i));
            field->show();
        } else {
            auto *field = new QLineEdit(page);
            field->setGeometry(frame);
            sheetField(field);
            field->setText(QStringLiteral("苏州工业园区 %1").arg(i));
            field->show();
        }
    }
    for (int i = 0; i < 2; ++i) {
        QPushButton *button = painted ? new platform::BarButton(page) : new QPushButton(page);
        button->setText(i == 0 ? QStringLiteral("\u2039 返回") : QStringLiteral("保存"));
        if (!painted)
            button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; "
                                                 "padding: 0 4px; color: #ffffffff; }"));
        button->setGeometry(i == 0 ? 4 : 250, 540, 60, 30);
        button->show();
    }
}

void board(benchmark::State &state, bool painted)
{
    QWidget page;
    page.resize(320, 568);
    page.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        auto *content = new QWidget(&page);
        content->setGeometry(page.rect());
        buildBoard(content, painted);
        content->show();
        content->repaint();
        delete content;
        QCoreApplication::processEvents();
    }
    state.counters["per_widget"] = benchmark::Counter(double(state.iterations()) * (kFields + 2),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_BoardPainted(benchmark::State &state) { board(state, true); }
void BM_BoardStyleSheet(benchmark::State &state) { board(state, false); }

} // namespace

BENCHMARK(BM_BoardPainted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardStyleSheet)->Unit(benchmark::kMicrosecond);
