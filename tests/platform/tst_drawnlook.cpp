/*
 * Checks that the platform's self-painted text field and bar button, its palette-coloured text
 * view and its tiled background pattern look pixel for pixel like reference widgets built with Qt
 * style sheets or from side-by-side image views. Each test places a reference and the platform
 * widget in the same window, puts both in the same state one after the other, grabs the window
 * area under each and counts the differing pixels with `difference`. `grabbed` copies from the
 * window so transparent areas show the parent's background, exactly as on screen.
 * `shownWithFocusAside` moves the focus to a spare widget so neither compared widget has it until
 * a row asks for it. `compared` adds optional debugging output of both pictures.
 */
#include "platform/BarButton.h"
#include "platform/ImageView.h"
#include "platform/Images.h"
#include "platform/Label.h"
#include "platform/OffThread.h"
#include "platform/TextField.h"
#include "platform/TextView.h"

#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleHints>
#include <QScrollBar>
#include <QStyleOptionFrame>
#include <QTextBrowser>
#include <QtTest>

#include <algorithm>

using platform::BarButton;
using platform::TextField;
using platform::TextView;

namespace {

// The field as it was drawn with a style sheet: the reference every state
// of TextField is compared with, pixel for pixel.
class SheetField : public QLineEdit
{
public:
    // Builds one style sheet from the colours and border style; each border style sets its own
    // border and horizontal padding, and a rounded field over a fully transparent background gets
    // a white fill.
    SheetField(TextField::BorderStyle border, const QColor &text, const QColor &background, QWidget *parent)
        : QLineEdit(parent)
    {
        // Without the frame Qt's own line-edit frame is not drawn, so only the sheet's border
        // shows.
        setFrame(false);
        QString style = QStringLiteral("QLineEdit { color: %1; background: %2; selection-background-color: #b4d5fe; ")
                            .arg(text.name(QColor::HexArgb), background.name(QColor::HexArgb));
        switch (border) {
        case TextField::BorderStyle::None:
            style += QStringLiteral("border: none; padding: 0px; ");
            break;
        case TextField::BorderStyle::Line:
            style += QStringLiteral("border: 1px solid black; padding: 0px 2px; ");
            break;
        case TextField::BorderStyle::Bezel:
            style += QStringLiteral("border: 1px solid #808080; padding: 0px 2px; ");
            break;
        case TextField::BorderStyle::RoundedRect:
            style += QStringLiteral("border: 1px solid #cccccc; border-radius: 5px; padding: 0px 6px; ");
            if (background.alpha() == 0)
                style += QStringLiteral("background: white; ");
            break;
        }
        // The sheet is closed only after the border part is appended, so all declarations fall in
        // one QLineEdit rule.
        setStyleSheet(style + QStringLiteral("}"));
        QPalette pal = palette();
        pal.setColor(QPalette::PlaceholderText, Qt::transparent);
        pal.setColor(QPalette::Text, text);
        setPalette(pal);
    }

    // Drawn by the field's own hook only (with a style sheet, Qt drew its
    // own placeholder as well, in the text colour at half strength, under
    // the field's: the sheet's palette overrode the transparent one).
    QString placeholder;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The line edit draws first so the placeholder lands on top of the background and border.
        QLineEdit::paintEvent(event);
        // The placeholder shows only while the text is empty and a placeholder has been given.
        if (!text().isEmpty() || placeholder.isEmpty())
            return;
        QStyleOptionFrame panel;
        initStyleOption(&panel);
        // The text area is the style's contents rect minus the text margins, then inset 2 pixels
        // left and right and 1 at top and bottom.
        const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                            .marginsRemoved(textMargins())
                            .adjusted(2, 1, -2, -1);
        QPainter painter(this);
        painter.setFont(font());
        // The placeholder colour is fixed; it does not follow the text colour passed in.
        painter.setPen(QColor(199, 199, 205));
        // `visualAlignment` mirrors the alignment in right-to-left layouts, and the text is cut
        // with an ellipsis to the rect's width.
        painter.drawText(r, int(QStyle::visualAlignment(layoutDirection(), alignment())),
                         QFontMetrics(font()).elidedText(placeholder, Qt::ElideRight, r.width()));
    }
};

// The bar button as it was: a flat push button with a style sheet.
QPushButton *sheetButton(const QString &title, const QColor &tint, QWidget *parent)
{
    // The button belongs to `parent` and is deleted with it.
    auto *button = new QPushButton(parent);
    button->setFlat(true);
    // Without focus, no focus frame can appear in a grab.
    button->setFocusPolicy(Qt::NoFocus);
    // A button without a title shows only its icon, so it gets no padding; a titled one gets 4
    // pixels each side and the tint as its text colour.
    if (title.isEmpty()) {
        button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; padding: 0; }"));
    } else {
        button->setText(title);
        button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; padding: 0 4px; color: %1; }")
                                  .arg(tint.name(QColor::HexArgb)));
    }
    return button;
}

// The text view as it was: a text browser set up as TextView sets itself
// up, its colours in a style sheet.
class SheetTextView : public QTextBrowser
{
public:
    // Sets up the browser with the same frame, font, scroll bar policies and editability that
    // TextView sets on itself, so only the colouring differs.
    SheetTextView(const QColor &text, const QColor &background, QWidget *parent)
        : QTextBrowser(parent)
    {
        setFrameShape(QFrame::NoFrame);
        setOpenLinks(false);
        setFont(platform::Label::systemFont(12));
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setEditable(true);
        setColours(text, background);
    }
    void setColours(const QColor &text, const QColor &background)
    {
        // Replacing the whole sheet is how the reference is recoloured while it shows.
        setStyleSheet(QStringLiteral("QTextBrowser { color: %1; background: %2; border: none; }")
                          .arg(text.name(QColor::HexArgb), background.name(QColor::HexArgb)));
    }
    void setEditable(bool editable)
    {
        setReadOnly(!editable);
        // A read-only view still lets the mouse select text and follow links.
        setTextInteractionFlags(editable ? Qt::TextEditorInteraction
                                         : Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    }
};

// Gives the same colours to the reference through its sheet and to the view through its setters,
// so both always match.
void colourBoth(SheetTextView *reference, TextView *view, const QColor &text, const QColor &background)
{
    reference->setColours(text, background);
    view->setTextColor(text);
    view->setBackgroundColor(background);
}

// What the window shows where the widget is (the widget over its parent).
QImage grabbed(QWidget *widget)
{
    // The widget's geometry is in its parent's coordinates, so this presumes the parent is the
    // window, as in every test here; converting makes both grabs use one pixel format before
    // comparison.
    return widget->window()->grab(widget->geometry()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

struct Difference
{
    // Left at -1 when the sizes differ, so a check against 0 fails.
    int pixels = 0; // that differ, outside the corners
    int cornerLargest = 0; // largest difference of a channel inside them
};

// Compares two grabs; `corner` is the side of the squares at the four
// corners counted apart (0: none).
Difference difference(const QImage &a, const QImage &b, int corner = 0)
{
    // Pictures of different sizes cannot be compared; this counts as a full mismatch.
    if (a.size() != b.size())
        return {-1, 255};
    Difference d;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (p == q)
                continue;
            // A pixel counts as in a corner only when both its column and its row fall inside the
            // band: with corner 6 on a 260 by 36 grab that is x < 6 or x >= 254, together with y <
            // 6 or y >= 30.
            const bool inCorner = (x < corner || x >= a.width() - corner) && (y < corner || y >= a.height() - corner);
            if (inCorner) {
                // Inside the corners only the largest difference of any channel is kept, so a
                // tolerance can be checked instead of a count.
                d.cornerLargest = std::max({d.cornerLargest, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)),
                                            qAbs(qBlue(p) - qBlue(q)), qAbs(qAlpha(p) - qAlpha(q))});
                continue;
            }
            // Only the first outside difference is logged, to find where the pictures part.
            if (d.pixels == 0 && qEnvironmentVariableIsSet("DRAWNLOOK_DEBUG"))
                qWarning("first difference at %d,%d: %08x against %08x", x, y, p, q);
            ++d.pixels;
        }
    }
    return d;
}

// `difference`, and with DRAWNLOOK_DEBUG set, both pictures left in the
// temporary folder when they differ.
Difference compared(const QImage &expected, const QImage &drawn, int corner = 0)
{
    const Difference d = difference(expected, drawn, corner);
    // The pictures are saved only on a failing count; corner differences alone do not save them.
    if (d.pixels != 0 && qEnvironmentVariableIsSet("DRAWNLOOK_DEBUG")) {
        expected.save(QDir::temp().filePath(QStringLiteral("drawnlook-expected.png")));
        drawn.save(QDir::temp().filePath(QStringLiteral("drawnlook-drawn.png")));
    }
    return d;
}

// Shows `top` as the active window with the focus on a widget of its own,
// out of the way: it takes the focus the window gives its first field on
// activation. False when the window did not show or take the focus.
bool shownWithFocusAside(QWidget &top)
{
    // The spare widget sits at x = 300, right of the 260-pixel-wide widgets at x = 10, so it never
    // overlaps a grabbed area; the window owns and deletes it.
    auto *elsewhere = new QWidget(&top);
    elsewhere->setGeometry(300, 0, 10, 10);
    elsewhere->setFocusPolicy(Qt::StrongFocus);
    top.show();
    if (!QTest::qWaitForWindowExposed(&top))
        return false;
    top.activateWindow();
    if (!QTest::qWaitForWindowActive(&top))
        return false;
    elsewhere->setFocus();
    // Focus arrives through the event loop, so it is polled for rather than checked once.
    return QTest::qWaitFor([elsewhere] { return elsewhere->hasFocus(); });
}

} // namespace

// The platform's text field and bar buttons are drawn by their own paint
// code, and the text view takes its colours through the palette, with no
// style sheet (a sheet is parsed and matched for every widget that has one,
// which made screens with many fields slow to open and close). They look
// exactly as their style-sheet form did, in every state.
class TestDrawnLook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Called before any test looks up a picture by name.
        platform::ensureResources();
        // A cursor that does not blink is on in every grab.
        QGuiApplication::styleHints()->setCursorFlashTime(0);
    }

    void fieldLooksAsWithItsSheet_data()
    {
        // The border style is stored as an int and converted back to the enum in the test.
        QTest::addColumn<int>("border");
        QTest::addColumn<QColor>("textColour");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QString>("state");
        using B = TextField::BorderStyle;
        const QColor clear(Qt::transparent);
        const QColor grey(51, 51, 51);
        QTest::newRow("plain, text") << int(B::None) << QColor(Qt::black) << clear << "text";
        QTest::newRow("plain, placeholder") << int(B::None) << grey << clear << "placeholder";
        QTest::newRow("plain, right aligned") << int(B::None) << grey << clear << "right";
        QTest::newRow("plain, white, editing") << int(B::None) << QColor(Qt::black) << QColor(Qt::white) << "editing";
        QTest::newRow("plain, selection") << int(B::None) << QColor(Qt::black) << clear << "selection";
        QTest::newRow("plain, disabled") << int(B::None) << grey << clear << "disabled";
        QTest::newRow("plain, password") << int(B::None) << QColor(Qt::black) << clear << "password";
        QTest::newRow("plain, tinted") << int(B::None) << QColor(Qt::white) << QColor(0, 185, 62, 128) << "text";
        QTest::newRow("line, text") << int(B::Line) << QColor(Qt::black) << QColor(Qt::white) << "text";
        QTest::newRow("line, editing") << int(B::Line) << QColor(Qt::black) << clear << "editing";
        QTest::newRow("bezel, placeholder") << int(B::Bezel) << grey << clear << "placeholder";
        QTest::newRow("bezel, selection") << int(B::Bezel) << QColor(Qt::black) << QColor(Qt::white) << "selection";
        QTest::newRow("rounded, text") << int(B::RoundedRect) << QColor(Qt::black) << clear << "text";
        QTest::newRow("rounded, placeholder") << int(B::RoundedRect) << grey << clear << "placeholder";
        QTest::newRow("rounded, editing") << int(B::RoundedRect) << QColor(Qt::black) << QColor(Qt::white) << "editing";
    }
    void fieldLooksAsWithItsSheet()
    {
        QFETCH(int, border);
        QFETCH(QColor, textColour);
        QFETCH(QColor, background);
        QFETCH(QString, state);

        QWidget top;
        top.resize(320, 120);
        QPalette pal = top.palette();
        pal.setColor(QPalette::Window, Qt::white);
        top.setPalette(pal);
        top.setAutoFillBackground(true);
        // Reference and field have the same size, one above the other (y = 10 and y = 60), so
        // their grabs have equal sizes.
        auto *reference = new SheetField(TextField::BorderStyle(border), textColour, background, &top);
        reference->setGeometry(10, 10, 260, 36);
        auto *field = new TextField(QRect(10, 60, 260, 36), &top);
        field->setBorderStyle(TextField::BorderStyle(border));
        field->setTextColor(textColour);
        field->setBackgroundColor(background);
        const QFont font = platform::Label::systemFont(15);
        reference->setFont(font);
        field->setFont(font);
        if (state == QLatin1String("placeholder")) {
            reference->placeholder = QStringLiteral("请输入手机号");
            field->setPlaceholder(reference->placeholder);
        }
        // Both widgets get the same text, alignment, enabled state and echo mode, through the
        // QLineEdit interface they share.
        for (QLineEdit *edit : {static_cast<QLineEdit *>(reference), static_cast<QLineEdit *>(field)}) {
            if (state != QLatin1String("placeholder"))
                edit->setText(QStringLiteral("张三 13800000000"));
            if (state == QLatin1String("right"))
                edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (state == QLatin1String("disabled"))
                edit->setEnabled(false);
            if (state == QLatin1String("password"))
                edit->setEchoMode(QLineEdit::Password);
        }
        // Without this the window would give its first field the focus on activation, and the
        // first grab would show a cursor the row did not ask for.
        QVERIFY(shownWithFocusAside(top));

        // The same state for each in turn: the focus is one at a time.
        const auto put = [&](QLineEdit *edit) {
            if (state == QLatin1String("editing")) {
                edit->setFocus();
                QTRY_VERIFY(edit->hasFocus());
                edit->setCursorPosition(2);
            } else if (state == QLatin1String("selection")) {
                edit->setFocus();
                QTRY_VERIFY(edit->hasFocus());
                // Selects four characters from position 1.
                edit->setSelection(1, 4);
            }
        };
        put(reference);
        const QImage expected = grabbed(reference);
        put(field);
        const QImage drawn = grabbed(field);

        // Shows the field got its look without a style sheet, directly or through the style.
        QVERIFY(field->styleSheet().isEmpty());
        QVERIFY(!field->style()->inherits("QStyleSheetStyle"));
        // The rounded corners are smoothed by the field's own path, which
        // may differ slightly from the sheet's arcs inside the radius.
        const bool rounded = TextField::BorderStyle(border) == TextField::BorderStyle::RoundedRect;
        // 6-pixel squares, one more than the sheet's 5-pixel radius, cover the rounded corners;
        // elsewhere not one pixel may differ, and inside the corners each channel may differ by up
        // to 24.
        const Difference d = compared(expected, drawn, rounded ? 6 : 0);
        QCOMPARE(d.pixels, 0);
        QVERIFY2(d.cornerLargest <= 24, qPrintable(QString::number(d.cornerLargest)));
    }

    void barButtonLooksAsWithItsSheet_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("state");
        // Three states times three titles give nine rows, named by `addRow`'s format.
        for (const char *state : {"plain", "pressed", "disabled"}) {
            QTest::addRow("picture, %s", state) << QString() << state;
            QTest::addRow("title, %s", state) << QStringLiteral("保存") << state;
            QTest::addRow("back, %s", state) << QStringLiteral("\u2039 返回") << state;
        }
    }
    void barButtonLooksAsWithItsSheet()
    {
        QFETCH(QString, title);
        QFETCH(QString, state);
        const QColor tint(Qt::white);

        QWidget top;
        top.resize(320, 100);
        QPalette pal = top.palette();
        pal.setColor(QPalette::Window, QColor(0, 185, 62));
        top.setPalette(pal);
        top.setAutoFillBackground(true);
        QPushButton *reference = sheetButton(title, tint, &top);
        auto *button = new BarButton(&top);
        QFont font = button->font();
        font.setPixelSize(16);
        // A button without a title shows the back picture at a fixed 25 by 25 on both widgets.
        if (title.isEmpty()) {
            const QPixmap picture = platform::Images::named(QStringLiteral("btn_back"));
            QVERIFY(!picture.isNull());
            for (QPushButton *b : {reference, static_cast<QPushButton *>(button)}) {
                b->setIcon(QIcon(picture));
                b->setIconSize(QSize(25, 25));
                b->setFixedSize(25, 25);
            }
        } else {
            button->setText(title);
            button->setTitleColor(tint);
            reference->setFont(font);
            button->setFont(font);
            // Sized by its hint as the bar sizes it.
            QCOMPARE(button->sizeHint().width(), reference->sizeHint().width());
            // Both are fixed at their hint width and a height of 30, so their grabs have equal
            // sizes.
            reference->setFixedSize(reference->sizeHint().width(), 30);
            button->setFixedSize(button->sizeHint().width(), 30);
        }
        reference->move(10, 10);
        button->move(10, 50);
        // `setDown` shows the pressed look without a mouse press.
        if (state == QLatin1String("pressed")) {
            reference->setDown(true);
            button->setDown(true);
        } else if (state == QLatin1String("disabled")) {
            reference->setEnabled(false);
            button->setEnabled(false);
        }
        top.show();
        QVERIFY(QTest::qWaitForWindowExposed(&top));

        // Shows the bar button got its look without a style sheet.
        QVERIFY(button->styleSheet().isEmpty());
        QVERIFY(!button->style()->inherits("QStyleSheetStyle"));
        const QImage expected = grabbed(reference);
        const QImage drawn = grabbed(button);
        QCOMPARE(difference(expected, drawn).pixels, 0);
    }

    void textViewLooksAsWithItsSheet_data()
    {
        QTest::addColumn<QColor>("textColour");
        QTest::addColumn<QColor>("background");
        // The window colour behind the view, which shows wherever the view's background is
        // transparent.
        QTest::addColumn<QColor>("page");
        QTest::addColumn<QString>("state");
        const QColor white(Qt::white);
        const QColor black(Qt::black);
        const QColor clear(Qt::transparent);
        const QColor grey(239, 239, 244);
        // As the message and share editors, the terms and the help page show it.
        QTest::newRow("editable, text") << black << white << white << "text";
        QTest::newRow("editable, on grey") << black << white << grey << "text";
        QTest::newRow("editing") << black << white << grey << "editing";
        QTest::newRow("selection") << black << white << white << "selection";
        QTest::newRow("read-only") << black << white << grey << "read-only";
        QTest::newRow("read-only, selection") << black << white << white << "read-only selection";
        QTest::newRow("scroll bar") << black << white << grey << "long";
        QTest::newRow("scroll bar, read-only") << black << white << white << "long read-only";
        QTest::newRow("disabled") << black << white << grey << "disabled";
        QTest::newRow("placeholder") << black << white << grey << "placeholder";
        // The news title and its HTML blocks: transparent on the page.
        QTest::newRow("transparent, title") << black << clear << grey << "title";
        QTest::newRow("transparent, html") << black << clear << grey << "html";
        QTest::newRow("transparent, scroll bar") << black << clear << grey << "long";
        QTest::newRow("tinted") << white << QColor(0, 185, 62, 128) << grey << "text";
        QTest::newRow("tinted, scroll bar") << QColor(51, 51, 51) << QColor(255, 240, 200) << white << "long";
        // Colours changed while it shows.
        QTest::newRow("recoloured") << QColor(51, 51, 51) << QColor(255, 240, 200) << grey << "recoloured";
        QTest::newRow("recoloured, transparent") << QColor(Qt::red) << clear << grey << "recoloured long";
    }
    void textViewLooksAsWithItsSheet()
    {
        QFETCH(QColor, textColour);
        QFETCH(QColor, background);
        QFETCH(QColor, page);
        QFETCH(QString, state);

        QWidget top;
        top.resize(320, 260);
        QPalette pal = top.palette();
        pal.setColor(QPalette::Window, page);
        top.setPalette(pal);
        top.setAutoFillBackground(true);
        const bool recoloured = state.contains(QLatin1String("recoloured"));
        // A recoloured row starts the reference in black on white and leaves the view's colours
        // alone, so both are recoloured only after they show.
        auto *reference = recoloured ? new SheetTextView(Qt::black, Qt::white, &top)
                                     : new SheetTextView(textColour, background, &top);
        reference->setGeometry(10, 10, 260, 110);
        auto *view = new TextView(QRect(10, 135, 260, 110), &top);
        // Every other row colours both before they are shown.
        if (!recoloured)
            colourBoth(reference, view, textColour, background);

        QString text = QStringLiteral("在“推荐”页填写客户姓名、手机号码，选择意向城市和楼盘后提交即可。\nTel 13800000000");
        // Six copies of the text overflow the 110-pixel height, so a vertical scroll bar appears.
        if (state.contains(QLatin1String("long")))
            text = text.repeated(6);
        // Title and HTML rows are read-only as well as the read-only rows.
        const bool editable = !state.contains(QLatin1String("read-only")) && state != QLatin1String("title")
            && state != QLatin1String("html");
        reference->setEditable(editable);
        view->setEditable(editable);
        // Both browsers get the same content and settings through their common base.
        for (QTextBrowser *browser : {static_cast<QTextBrowser *>(reference), static_cast<QTextBrowser *>(view)}) {
            if (state == QLatin1String("placeholder")) {
                browser->setPlaceholderText(QStringLiteral("请输入内容"));
            } else if (state == QLatin1String("html")) {
                browser->setTextInteractionFlags(Qt::NoTextInteraction);
                // Without the viewport's own fill, the page colour shows through the HTML block.
                browser->viewport()->setAutoFillBackground(false);
                browser->setHtml(QStringLiteral("<p>专家建议刚需购房者<b>把握窗口期</b>。</p><p><i>2024-05-08</i></p>"));
            } else if (state == QLatin1String("title")) {
                browser->setTextInteractionFlags(Qt::NoTextInteraction);
                browser->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                browser->setFont(platform::Label::systemFont(17));
                browser->setPlainText(QStringLiteral("置业新政解读：首套房贷利率再创新低"));
            } else {
                browser->setPlainText(text);
            }
            if (state == QLatin1String("disabled"))
                browser->setEnabled(false);
        }
        QVERIFY(shownWithFocusAside(top));
        if (recoloured) {
            // Lets both paint once with their first colours before the change.
            QTest::qWait(20);
            colourBoth(reference, view, textColour, background);
        }

        const auto put = [&](QTextBrowser *browser) {
            if (state == QLatin1String("editing") || state.contains(QLatin1String("selection"))) {
                browser->setFocus();
                QTRY_VERIFY(browser->hasFocus());
                // The cursor goes to position 2; selection rows extend it to 9 with the anchor
                // kept, selecting seven characters.
                QTextCursor cursor(browser->document());
                cursor.setPosition(2);
                if (state.contains(QLatin1String("selection")))
                    cursor.setPosition(9, QTextCursor::KeepAnchor);
                browser->setTextCursor(cursor);
            }
        };
        put(reference);
        const QImage expected = grabbed(reference);
        put(view);
        const QImage drawn = grabbed(view);

        // Checks both show the bar, so the comparison covers it.
        if (state.contains(QLatin1String("long"))) {
            QVERIFY(reference->verticalScrollBar()->isVisible());
            QVERIFY(view->verticalScrollBar()->isVisible());
        }
        // Shows the view took its colours without a style sheet.
        QVERIFY(view->styleSheet().isEmpty());
        QVERIFY(!view->style()->inherits("QStyleSheetStyle"));
        QCOMPARE(compared(expected, drawn).pixels, 0);
    }

    // A strip of a picture repeated in tiles is one view with a tiled
    // pattern; it looks as the image views side by side that it replaced,
    // once they have their scaled copies.
    void tiledPatternLooksAsImageViewsSideBySide_data()
    {
        QTest::addColumn<QPixmap>("picture");
        QTest::addColumn<QSize>("tile");
        QTest::addColumn<int>("width");
        const QPixmap side = platform::ImageView::imageNamed(QStringLiteral("img_side"));
        QVERIFY(!side.isNull());
        // A 3 by 2 picture filled from the table row by row (column i % 3, row i / 3), drawn
        // stretched four times into 12 by 8 tiles.
        QImage small(3, 2, QImage::Format_ARGB32_Premultiplied);
        const QRgb colours[] = {0xffe0301e, 0xff1bba15, 0x8035c6cf, 0xff000000, 0x00000000, 0xffffffff};
        for (int i = 0; i < 6; ++i)
            small.setPixel(i % 3, i / 3, colours[i]);
        // Tiles of half the picture's pixels over a row's width, the last
        // one cut by the strip's end (the organisation rows' strip).
        QTest::newRow("scaled down") << side << QSize(side.width() / 2, side.height() / 2) << 315;
        // The picture at its own size, whole copies (the customer record's).
        QTest::newRow("own size") << side << side.deviceIndependentSize().toSize() << 300;
        // The dotted rule of a project's name block.
        const QPixmap rule = platform::Images::named(QStringLiteral("bg_linebottom.png"));
        QTest::newRow("dotted rule") << rule << rule.deviceIndependentSize().toSize() << 320;
        QTest::newRow("stretched") << QPixmap::fromImage(small) << QSize(12, 8) << 100;
    }

    void tiledPatternLooksAsImageViewsSideBySide()
    {
        QFETCH(QPixmap, picture);
        QFETCH(QSize, tile);
        QFETCH(int, width);
        QWidget top;
        // Twice a tile's height: image views in the upper row, the patterned view in the lower.
        top.resize(width, 2 * tile.height());
        QPalette white = top.palette();
        white.setColor(QPalette::Window, Qt::white);
        top.setPalette(white);
        top.setAutoFillBackground(true);
        auto *views = new QWidget(&top);
        // The container has the strip's width, so image views reaching past it are clipped: with
        // width 100 and 12-pixel tiles the views start at 0, 12, ..., 96, and the ninth shows only
        // 4 of its 12 columns.
        views->setGeometry(0, 0, width, tile.height());
        for (int x = 0; x < width; x += tile.width()) {
            auto *copy = new platform::ImageView(QRect(x, 0, tile.width(), tile.height()), views);
            copy->setImage(picture);
        }
        auto *strip = new platform::View(QRect(0, tile.height(), width, tile.height()), &top);
        strip->setBackgroundPattern(picture, tile);
        top.show();
        QVERIFY(QTest::qWaitForWindowExposed(&top));
        // The image views scale their copies on the workers, then repaint.
        QVERIFY(platform::OffThread::workers()->waitForDone(5000));
        QTest::qWait(50);
        // One grab holds both rows, cut apart below into the two strips to compare.
        const QImage drawn = top.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage expected = drawn.copy(0, 0, width, tile.height());
        const QImage patterned = drawn.copy(0, tile.height(), width, tile.height());
        QVERIFY(expected != QImage(expected.size(), expected.format())); // something was drawn
        QCOMPARE(compared(expected, patterned).pixels, 0);
    }

    // A bar button still takes a tap.
    void barButtonTaps()
    {
        QWidget top;
        top.resize(100, 60);
        auto *button = new BarButton(&top);
        button->setText(QStringLiteral("保存"));
        button->setGeometry(10, 10, 60, 30);
        QSignalSpy clicked(button, &QPushButton::clicked);
        top.show();
        QVERIFY(QTest::qWaitForWindowExposed(&top));
        // Clicks in the button's centre; exactly one `clicked` emission is expected.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
    }
};

// A full application main, because the tests create and show widgets.
QTEST_MAIN(TestDrawnLook)
#include "tst_drawnlook.moc"
