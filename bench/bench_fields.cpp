// What a style sheet costs a screen of fields: a board of 12 text fields and
// the navigation bar's two buttons made in a shown page, drawn once and
// deleted, as a screen such as a store's details opens and closes; the
// platform's widgets as they are (their look painted, no sheet) against
// the same widgets in their style-sheet form (the sheet each set before,
// which Qt parses and matches for every widget that has one). The
// "per_widget" counters compare the two.
//
// The text view's board: 4 text views of a paragraph each (a notice, the
// terms, a news item's title and HTML blocks), made, drawn and deleted,
// colours through the palette against the sheet it set before.
#include "platform/BarButton.h"
#include "platform/Label.h"
#include "platform/TextField.h"
#include "platform/TextView.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>

#include <benchmark/benchmark.h>

namespace {

constexpr int kFields = 12;
constexpr int kTextViews = 4;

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

// A text view in its style-sheet form: set up as TextView sets itself up.
QTextBrowser *sheetTextView(const QRect &frame, const QColor &background, QWidget *page)
{
    auto *view = new QTextBrowser(page);
    view->setGeometry(frame);
    view->setFrameShape(QFrame::NoFrame);
    view->setOpenLinks(false);
    view->setFont(platform::Label::systemFont(12));
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setStyleSheet(QStringLiteral("QTextBrowser { color: #ff000000; background: %1; border: none; }")
                            .arg(background.name(QColor::HexArgb)));
    return view;
}

void buildTextBoard(QWidget *page, bool painted)
{
    const QString text = QStringLiteral("在“推荐”页填写客户姓名、手机号码，选择意向城市和楼盘后提交即可。"
                                        "客户成交复核通过后，在“我的佣金”中申请，财务审核后发放。");
    for (int i = 0; i < kTextViews; ++i) {
        const QRect frame(5, 5 + 140 * i, 310, 130);
        // Half on white, half transparent on the page, as the news item's.
        const QColor background = i % 2 ? QColor(Qt::transparent) : QColor(Qt::white);
        QTextBrowser *view = nullptr;
        if (painted) {
            auto *textView = new platform::TextView(frame, page);
            textView->setBackgroundColor(background);
            view = textView;
        } else {
            view = sheetTextView(frame, background, page);
        }
        view->setPlainText(text);
        view->show();
    }
}

// Makes a board with `build` in a shown page, draws it and deletes it, once
// per iteration; `widgets` on each board.
void boards(benchmark::State &state, int widgets, void (*build)(QWidget *, bool), bool painted)
{
    QWidget page;
    page.resize(320, 568);
    page.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        auto *content = new QWidget(&page);
        content->setGeometry(page.rect());
        build(content, painted);
        content->show();
        content->repaint();
        delete content;
        QCoreApplication::processEvents();
    }
    state.counters["per_widget"] = benchmark::Counter(double(state.iterations()) * widgets,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_BoardPainted(benchmark::State &state) { boards(state, kFields + 2, buildBoard, true); }
void BM_BoardStyleSheet(benchmark::State &state) { boards(state, kFields + 2, buildBoard, false); }

void BM_TextViewsPalette(benchmark::State &state) { boards(state, kTextViews, buildTextBoard, true); }
void BM_TextViewsStyleSheet(benchmark::State &state) { boards(state, kTextViews, buildTextBoard, false); }

} // namespace

BENCHMARK(BM_BoardPainted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardStyleSheet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextViewsPalette)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextViewsStyleSheet)->Unit(benchmark::kMicrosecond);
