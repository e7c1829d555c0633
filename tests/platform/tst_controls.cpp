/*
 * Drives the platform controls and checks their behaviour: text fields filter typing by keyboard
 * type and report edits to a delegate, tap recognizers and buttons decide which view takes a tap,
 * labels measure, shrink, elide and draw emoji in colour, and views apply alpha, transforms and
 * autoresizing. Most tests create a ScreenDriver, give new controls its window as parent, and
 * simulate clicks, drags and typing through it. A few render a control to an image and count
 * pixels by colour to check what was actually drawn.
 */
#include "support/ScreenDriver.h"

#include "platform/Animator.h"
#include "platform/BarButton.h"
#include "platform/Button.h"
#include "platform/EmojiText.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/PageControl.h"
#include "platform/ScrollView.h"
#include "platform/SegmentedControl.h"
#include "platform/Switch.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/TextField.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using platform::TextField;

namespace {

// Records each delegate callback by name in events, and each proposed edit as
// "location,length,text" in changes; allowBegin, allowClear and maxLength let a test refuse a
// begin, a clear or an over-long insertion.
class FieldLog : public QObject, public platform::TextFieldDelegate
{
public:
    bool textFieldShouldBeginEditing(TextField *) override
    {
        events.append(QStringLiteral("shouldBegin"));
        // Returning false refuses editing, so no didBegin follows.
        return allowBegin;
    }
    void textFieldDidBeginEditing(TextField *) override { events.append(QStringLiteral("didBegin")); }
    void textFieldDidEndEditing(TextField *) override { events.append(QStringLiteral("didEnd")); }
    bool textFieldShouldChangeCharacters(TextField *, int location, int length, const QString &text) override
    {
        changes.append(QStringLiteral("%1,%2,%3").arg(location).arg(length).arg(text));
        // The middle term parses as (!text.isEmpty()) == false, i.e. text.isEmpty(), so deletions
        // always pass; an insertion passes when there is no limit or it ends within maxLength.
        // With maxLength 4, typing "e" at location 4 gives 4 + 1 = 5 > 4 and is refused.
        return maxLength < 0 || !text.isEmpty() == false || location + text.size() <= maxLength;
    }
    bool textFieldShouldReturn(TextField *field) override
    {
        events.append(QStringLiteral("shouldReturn"));
        // Ends editing before returning, which puts didEnd right after shouldReturn in the
        // recorded events.
        field->resignFirstResponder();
        return true;
    }
    bool textFieldShouldClear(TextField *) override
    {
        events.append(QStringLiteral("shouldClear"));
        // false keeps the text when the clear button is tapped.
        return allowClear;
    }
    QStringList events;
    QStringList changes;
    bool allowBegin = true;
    bool allowClear = true;
    // Negative means no length limit.
    int maxLength = -1;
};

} // namespace

// Slots are declared here and defined below; each _data slot supplies the rows for the slot of the
// same name.
class TestControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The test support fails a test on any QPainter warning: a second
    // painter on a device is reported as a failure of the running test.
    void aPainterWarningFailsTheTest()
    {
        // The handler is back on top of QTest's from the first event of the
        // run (a widget painted is one); this test paints no widget.
        QEvent event(QEvent::User);
        // Delivering any event to the application is enough to put the failing handler back in
        // place before the painters start.
        QCoreApplication::sendEvent(qApp, &event);
        QImage canvas(4, 4, QImage::Format_ARGB32_Premultiplied);
        QPainter first(&canvas);
        // Marks the failure that follows in this function as expected; Continue lets the function
        // go on after it is recorded.
        QEXPECT_FAIL("", "a nested paint is a failure", Continue);
        // Qt refuses a second painter on a device that already has an active one, warns, and
        // leaves this painter inactive.
        QPainter second(&canvas);
        // Passes, so fails as an unexpected pass, when the warning went unreported.
        QVERIFY(!second.isActive());
    }

    void keyboardFilter_data();
    void keyboardFilter();
    void shouldChangeSeesRangeAndCanRefuse();
    void editingCallbacksAndReturn();
    void tapElsewhereEndsEditing();
    void refusedBeginDoesNotEdit();
    void tapRecognizer();
    void tapRecognizerDoubleTap();
    void tapRecognizerOnNonInteractiveView();
    void tapRecognizerOnDisabledView();
    void buttonTouchUpInside();
    void buttonImageInsetsLeaveThePicturesRoom();
    void buttonStates();
    void labelMeasureAndTruncate();
    void labelDrawsEmoji_data();
    void labelDrawsEmoji();
    void labelTruncatesEmojiWhole();
    void titlesDrawEmojiAsLabels_data();
    void titlesDrawEmojiAsLabels();
    void controlsValueChanged();
    void viewAlphaAndInteraction();
    void driverFindsByText();
    void viewTransformDrawsMovedAndScaled();
    void autoresizingFollowsSuperview();
    void autoresizingSiblingsShareOneWatcher();
    void autoresizingInScrollViewFollowsItsBounds();
    void placeholderDrawingHook();
    void clearButtonShowsPerModeWithText_data();
    void clearButtonShowsPerModeWithText();
    void clearButtonClearsAndTellsListeners();
    void clearButtonLooksLikeThePhones();
};

void TestControls::keyboardFilter_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // Number pad keeps only digits: the letter, the space and the dot of "1a2 .3" are dropped.
    QTest::newRow("number pad") << int(TextField::KeyboardType::NumberPad) << QStringLiteral("1a2 .3") << QStringLiteral("123");
    // Phone pad also keeps only the digits here: "+", the space, "-" and "x" are dropped.
    QTest::newRow("phone pad") << int(TextField::KeyboardType::PhonePad) << QStringLiteral("+86 138-x") << QStringLiteral("86138");
    // Decimal pad keeps digits and the dot, dropping the CJK currency character.
    QTest::newRow("decimal pad") << int(TextField::KeyboardType::DecimalPad) << QStringLiteral("12.5元") << QStringLiteral("12.5");
    // Email drops the space and keeps letters, "@" and ".".
    QTest::newRow("email") << int(TextField::KeyboardType::EmailAddress) << QStringLiteral("a b@c.cn") << QStringLiteral("ab@c.cn");
    // Default keeps everything: CJK, space, digit and punctuation.
    QTest::newRow("default") << int(TextField::KeyboardType::Default) << QStringLiteral("张 3!") << QStringLiteral("张 3!");
}

void TestControls::keyboardFilter()
{
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    ScreenDriver driver;
    auto *field = new TextField(QRect(10, 100, 300, 40), driver.window());
    // The data table stores kinds as int, so the value is cast back to the enum.
    field->setKeyboardType(TextField::KeyboardType(kind));
    field->show();
    driver.type(field, typed);
    QCOMPARE(field->text(), kept);
    // Text set by the program is not filtered, like the phone.
    field->setText(QStringLiteral("abc"));
    // setText bypasses the keyboard filter, so letters stay even in a number pad field.
    QCOMPARE(field->text(), QStringLiteral("abc"));
}

void TestControls::shouldChangeSeesRangeAndCanRefuse()
{
    ScreenDriver driver;
    FieldLog log;
    log.maxLength = 4;
    auto *field = new TextField(QRect(10, 100, 300, 40), driver.window());
    field->setDelegate(&log);
    field->show();
    // With a limit of 4, "e" and "f" come at location 4 and are refused, leaving "abcd".
    driver.type(field, QStringLiteral("abcdef"));
    QCOMPARE(field->text(), QStringLiteral("abcd"));
    // Each typed character is offered as an insertion at the caret: location is the current
    // length, length 0.
    QCOMPARE(log.changes.mid(0, 2), (QStringList {QStringLiteral("0,0,a"), QStringLiteral("1,0,b")}));
    driver.keyClick(field, Qt::Key_Backspace);
    // Backspace at the end of "abcd" is offered as deleting range 3, length 1, with empty text,
    // which FieldLog always accepts.
    QCOMPARE(log.changes.last(), QStringLiteral("3,1,"));
    QCOMPARE(field->text(), QStringLiteral("abc"));
    // With all three characters selected, the typed "z" replaces range 0 to 3; it is accepted,
    // since 0 + 1 ≤ 4.
    field->selectAll();
    driver.type(field, QStringLiteral("z"));
    QCOMPARE(log.changes.last(), QStringLiteral("0,3,z"));
    QCOMPARE(field->text(), QStringLiteral("z"));
}

void TestControls::editingCallbacksAndReturn()
{
    ScreenDriver driver;
    FieldLog log;
    auto *field = new TextField(QRect(10, 100, 300, 40), driver.window());
    field->setDelegate(&log);
    field->setSecureTextEntry(true);
    field->setReturnKeyType(TextField::ReturnKeyType::Done);
    field->show();
    // The spies are created before typing, so they count only the begin and end caused by this
    // test.
    QSignalSpy began(field, &TextField::didBeginEditing);
    QSignalSpy ended(field, &TextField::didEndEditing);
    driver.type(field, QStringLiteral("pw"));
    QVERIFY(field->isEditing());
    // TextField is a QLineEdit here (its echo mode and textChanged are used directly), and secure
    // entry maps to Password mode.
    QCOMPARE(field->echoMode(), QLineEdit::Password);
    driver.keyClick(field, Qt::Key_Return);
    // Begin is asked for before it happens, and Return ends editing through the delegate's
    // resignFirstResponder, so didEnd comes last.
    QCOMPARE(log.events, (QStringList {QStringLiteral("shouldBegin"), QStringLiteral("didBegin"),
                                       QStringLiteral("shouldReturn"), QStringLiteral("didEnd")}));
    QCOMPARE(began.size(), 1);
    QCOMPARE(ended.size(), 1);
    QVERIFY(!field->isEditing());
    // Ending editing keeps the text.
    QCOMPARE(field->text(), QStringLiteral("pw"));
}

void TestControls::tapElsewhereEndsEditing()
{
    ScreenDriver driver;
    FieldLog log;
    auto *field = new TextField(QRect(10, 100, 300, 40), driver.window());
    field->setDelegate(&log);
    auto *background = new platform::View(QRect(0, 300, 320, 200), driver.window());
    field->show();
    background->show();
    driver.type(field, QStringLiteral("x"));
    QVERIFY(field->isEditing());
    // A click on a plain view outside the field ends editing, and the delegate sees it as didEnd.
    driver.click(background);
    QVERIFY(!field->isEditing());
    QCOMPARE(log.events.last(), QStringLiteral("didEnd"));
}

void TestControls::refusedBeginDoesNotEdit()
{
    ScreenDriver driver;
    FieldLog log;
    log.allowBegin = false;
    auto *field = new TextField(QRect(10, 100, 300, 40), driver.window());
    field->setDelegate(&log);
    field->show();
    // With the begin refused, the click neither starts editing nor reaches didBegin.
    driver.click(field);
    QVERIFY(!field->isEditing());
    QVERIFY(!log.events.contains(QStringLiteral("didBegin")));

    // A field with interaction off cannot be typed into.
    log.allowBegin = true;
    auto *readOnly = new TextField(QRect(10, 200, 300, 40), driver.window());
    // readOnly has no delegate; interaction being off is enough to keep it from editing.
    readOnly->setUserInteractionEnabled(false);
    readOnly->show();
    driver.click(readOnly);
    QVERIFY(!readOnly->isEditing());
}

void TestControls::tapRecognizer()
{
    ScreenDriver driver;
    auto *row = new platform::View(QRect(0, 100, 320, 44), driver.window());
    auto *title = new platform::Label(QRect(10, 10, 100, 24), row);
    title->setText(QStringLiteral("昵称"));
    auto *button = new platform::Button(QRect(250, 5, 60, 34), row);
    row->show();
    QList<int> taps;
    // The callback gets the recognizer, whose numberOfTaps is 1 for each single click here.
    new platform::TapGestureRecognizer(row, [&](platform::TapGestureRecognizer *r) { taps.append(r->numberOfTaps()); });
    int buttonClicks = 0;
    QObject::connect(button, &platform::Button::clicked, [&] { ++buttonClicks; });

    driver.click(row);
    // A label over the row lets the tap through.
    driver.click(title);
    // The click on the row and the click on its label child both reach the row's recognizer,
    // giving {1, 1}.
    QCOMPARE(taps, (QList<int> {1, 1}));
    // A button inside takes its own taps.
    driver.click(button);
    QCOMPARE(buttonClicks, 1);
    // The button's tap is not also counted by the row: still two taps.
    QCOMPARE(taps.size(), 2);
    // A drag is not a tap.
    driver.drag(row, QPoint(10, 20), QPoint(200, 20), 4, 5);
    QCOMPARE(taps.size(), 2);
}

void TestControls::tapRecognizerDoubleTap()
{
    ScreenDriver driver;
    auto *view = new platform::View(QRect(0, 100, 320, 200), driver.window());
    view->show();
    auto *recognizer = new platform::TapGestureRecognizer(view);
    recognizer->setNumberOfTapsRequired(2);
    QSignalSpy spy(recognizer, &platform::TapGestureRecognizer::recognized);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    // One click alone does not meet the two required taps.
    QCOMPARE(spy.size(), 0);
    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    // A double click followed by another click may fire more than once, so only at least one
    // recognition is required, reporting two taps.
    QVERIFY(spy.size() >= 1);
    QCOMPARE(recognizer->numberOfTaps(), 2);
}

void TestControls::tapRecognizerOnNonInteractiveView()
{
    ScreenDriver driver;
    auto *image = new platform::ImageView(QRect(0, 100, 100, 100), driver.window());
    image->show();
    int taps = 0;
    new platform::TapGestureRecognizer(image, [&](auto *) { ++taps; });
    driver.click(image);
    QCOMPARE(taps, 0); // image views take no touches by default
    // Once interaction is on, the same click counts.
    image->setUserInteractionEnabled(true);
    driver.click(image);
    QCOMPARE(taps, 1);
}

void TestControls::tapRecognizerOnDisabledView()
{
    // A disabled row, or a row in a disabled form, takes no tap wherever it
    // lands (Qt still shows the filters a disabled widget's mouse events).
    ScreenDriver driver;
    auto *form = new platform::View(QRect(0, 100, 320, 100), driver.window());
    auto *row = new platform::View(QRect(0, 10, 320, 44), form);
    auto *title = new platform::Label(QRect(10, 10, 100, 24), row);
    title->setText(QStringLiteral("生日"));
    form->show();
    int taps = 0;
    new platform::TapGestureRecognizer(row, [&](auto *) { ++taps; });
    row->setEnabled(false);
    driver.click(row);
    driver.click(title);
    // Disabled, neither the row nor its label produces a tap.
    QCOMPARE(taps, 0);
    row->setEnabled(true);
    // A disabled ancestor disables the row too, though the row's own flag is on.
    form->setEnabled(false);
    driver.click(row);
    QCOMPARE(taps, 0);
    // A press begun while disabled does not finish as a tap once enabled.
    QTest::mousePress(driver.window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 130));
    form->setEnabled(true);
    QTest::mouseRelease(driver.window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 130));
    QCOMPARE(taps, 0);
    // After the interrupted press, a new click on the label counts normally.
    driver.click(title);
    QCOMPARE(taps, 1);
}

void TestControls::buttonImageInsetsLeaveThePicturesRoom()
{
    // A 25 × 25 picture in a 40 × 40 button whose insets leave 25 × 23: the
    // picture fills that room (kept square), not a few points of it.
    platform::Button button(QRect(0, 0, 40, 40), nullptr);
    button.setImageNamed(QStringLiteral("btn_back.png"));
    button.setImageEdgeInsets(QMargins(7, 8, 8, 9));
    // The room left by the insets is 40 − 7 − 8 = 25 wide and 40 − 8 − 9 = 23 high, starting at
    // (7, 8).
    const QRect room(7, 8, 25, 23);
    QVERIFY(room.contains(button.imageView()->geometry()));
    // Kept square, the picture is limited by the shorter side: 23 × 23.
    QCOMPARE(button.imageView()->size(), QSize(23, 23));
    // Without insets the picture keeps its own size, centred.
    button.setImageEdgeInsets(QMargins());
    // Centring the 25-pixel picture in 40 pixels leaves 7 before it on each axis.
    QCOMPARE(button.imageView()->geometry(), QRect(7, 7, 25, 25));
}

void TestControls::buttonTouchUpInside()
{
    ScreenDriver driver;
    auto *button = new platform::Button(QRect(100, 100, 100, 44), driver.window());
    button->setTitle(QStringLiteral("确定"));
    button->show();
    QSignalSpy clicked(button, &platform::Button::clicked);
    driver.click(button);
    QCOMPARE(clicked.size(), 1);
    // Released far away: no click.
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // Pressed inside, the button is highlighted before any release.
    QVERIFY(button->isHighlighted());
    QTest::mouseMove(button, QPoint(400, 400));
    // Released far outside the 100 × 44 button: no click, and the highlight is dropped.
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, QPoint(400, 400));
    QCOMPARE(clicked.size(), 1);
    QVERIFY(!button->isHighlighted());
    button->setEnabled(false);
    // A disabled button counts no click.
    driver.click(button);
    QCOMPARE(clicked.size(), 1);
}

void TestControls::buttonStates()
{
    platform::Button button;
    button.setTitle(QStringLiteral("关注"));
    // Only the Normal and Selected titles are set; Highlighted has a colour but no title of its
    // own.
    button.setTitle(QStringLiteral("已关注"), platform::Button::Selected);
    button.setTitleColor(Qt::red, platform::Button::Highlighted);
    QCOMPARE(button.currentTitle(), QStringLiteral("关注"));
    button.setSelected(true);
    QCOMPARE(button.currentTitle(), QStringLiteral("已关注"));
    button.setSelected(false);
    button.setHighlighted(true);
    // The Highlighted colour is applied to the title label.
    QCOMPARE(button.titleLabel()->textColor(), QColor(Qt::red));
    // Unset states fall back to normal.
    QCOMPARE(button.currentTitle(), QStringLiteral("关注"));
}

void TestControls::labelMeasureAndTruncate()
{
    const QFont font = platform::Label::systemFont(13);
    // systemFont sets the size in pixels.
    QCOMPARE(font.pixelSize(), 13);
    const QString longText = QStringLiteral("一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十");
    // Within a 15-point high box only one line fits.
    const QSizeF one = platform::Label::textSize(longText, font, QSizeF(100, 15), platform::LineBreakMode::CharWrap);
    QVERIFY(one.width() <= 100);
    QCOMPARE(one.height(), std::ceil(QFontMetricsF(font).height()));
    // A height of 0 leaves the height unbounded: the thirty characters wrap onto more than two
    // lines at width 100.
    const QSizeF many = platform::Label::textSize(longText, font, QSizeF(100, 0), platform::LineBreakMode::CharWrap);
    QVERIFY(many.height() > 2 * one.height());
    const QSizeF unbounded = platform::Label::textSize(QStringLiteral("¥12000"), font, QSizeF(0, 0));
    // With both bounds 0 the text stays on one line, as wide as its advance rounded up.
    QCOMPARE(unbounded.width(), std::ceil(QFontMetricsF(font).horizontalAdvance(QStringLiteral("¥12000"))));

    platform::Label label;
    label.setFont(font);
    label.setText(QStringLiteral("abc"));
    label.move(5, 6);
    // sizeToFit keeps the position and sets the width to the text's advance, rounded up.
    label.sizeToFit();
    QCOMPARE(label.pos(), QPoint(5, 6));
    QCOMPARE(label.width(), int(std::ceil(QFontMetricsF(font).horizontalAdvance(QStringLiteral("abc")))));

    // Shrinks to fit its width.
    label.resize(40, 20);
    label.setText(QStringLiteral("a long label text"));
    // At 40 pixels wide the text does not fit at 13 pixels, so the effective font shrinks, with a
    // minimum scale factor of 0.3, until the advance fits.
    label.setAdjustsFontSizeToFitWidth(true);
    label.setMinimumScaleFactor(0.3);
    QVERIFY(label.effectiveFont().pixelSize() < 13);
    QVERIFY(QFontMetricsF(label.effectiveFont()).horizontalAdvance(label.text()) <= 40);
}

namespace {

bool isColoured(const QColor &c)
{
    // Saturation above 100 and value above 80 (both 0 to 255) rule out white, black and greys,
    // including antialiased black text.
    return c.hsvSaturation() > 100 && c.value() > 80;
}

// Coloured pixels of `image` between columns `from` and `to`.
int colouredPixels(const QImage &image, int from, int to)
{
    // Columns are clamped to the image, so from may be negative and to past the width; the range
    // is half-open.
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = qMax(0, from); x < qMin(image.width(), to); ++x)
            coloured += isColoured(image.pixelColor(x, y)) ? 1 : 0;
    return coloured;
}

bool emojiFontInstalled()
{
    // The emoji tests are skipped unless the family EmojiText draws from is installed.
    return QFontDatabase::hasFamily(platform::EmojiText::emojiFamily());
}

// What is wrong with `drawn`, which shows one line of `text` in `font` from
// column `left` on: each emoji of `emoji` (those the text begins with) is to
// be in colour, and nothing right of them. Empty when all is well.
QString emojiColourFault(const QImage &drawn, const QFont &font, const QString &text, qreal left,
                         const QStringList &emoji)
{
    qreal x = left;
    for (const QString &one : emoji) {
        // Each emoji's span runs from the end of the previous one to the advance of the text up to
        // and including this emoji, measured from left: for "😀🏠", the second span is advance("😀")
        // to advance("😀🏠").
        const qreal next = left + platform::EmojiText::advance(font, text.left(text.indexOf(one) + one.size()));
        const int coloured = colouredPixels(drawn, int(x), int(std::ceil(next)));
        // A span with 20 or fewer coloured pixels counts as not drawn in colour.
        if (coloured <= 20)
            return QStringLiteral("%1 between %2 and %3: %4 coloured pixels").arg(one).arg(x).arg(next).arg(coloured);
        x = next;
    }
    // The rest starts one column past the last emoji's edge; with no emoji listed, x stays at left
    // and everything past it must be colourless.
    const int rest = colouredPixels(drawn, int(std::ceil(x)) + 1, drawn.width());
    if (rest != 0)
        return QStringLiteral("%1 coloured pixels right of the emoji, from %2").arg(rest).arg(x);
    return {};
}

// `widget` drawn on white.
QImage drawnOnWhite(QWidget *widget)
{
    // Filled white first, so areas the widget leaves unpainted read as white and not transparent.
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    widget->render(&image);
    return image;
}

} // namespace

void TestControls::labelDrawsEmoji_data()
{
    QTest::addColumn<QString>("text");
    // The emoji the text begins with, each to be drawn in colour; the rest
    // of the text is drawn from the text fonts, black on white.
    QTest::addColumn<QStringList>("emoji");
    QTest::newRow("one the text font has, one it lacks")
        << QStringLiteral("😀🏠 张三 138") << QStringList{QStringLiteral("😀"), QStringLiteral("🏠")};
    QTest::newRow("text character asked for as emoji") << QStringLiteral("❤️ 138") << QStringList{QStringLiteral("❤️")};
    QTest::newRow("keycap") << QStringLiteral("#️⃣ 1#*") << QStringList{QStringLiteral("#️⃣")};
    QTest::newRow("joined sequence")
        << QStringLiteral("👩‍💻 王") << QStringList{QStringLiteral("👩‍💻")};
    // No emoji at all: nothing in the drawing may be coloured.
    QTest::newRow("digits, signs and CJK") << QStringLiteral("张三 0123456789 #* ab") << QStringList{};
}

void TestControls::labelDrawsEmoji()
{
    QFETCH(QString, text);
    QFETCH(QStringList, emoji);
    if (!emojiFontInstalled())
        QSKIP("The colour emoji font (Noto Color Emoji, fonts-noto-color-emoji) is not installed: "
              "scripts/install-deps.sh installs it");
    // Names may hold emoji. Each is drawn from the colour emoji font, also
    // those the text font has black-and-white forms of; digits, "#", "*",
    // spaces and CJK stay with the text fonts even though the emoji font
    // has some of them.
    const QFont font = platform::Label::systemFont(15);
    platform::Label label;
    label.setFont(font);
    label.setText(text);
    label.setTextColor(Qt::black);
    label.setBackgroundColor(Qt::white);
    label.sizeToFit();
    const int fitted = label.width();
    // Measured as drawn (the text fonts' ink may reach a pixel past the advance).
    const qreal advance = platform::EmojiText::advance(font, text);
    // The fitted width may be the advance rounded up or one more: an advance of 101.3 allows 102
    // or 103.
    QVERIFY2(fitted >= int(std::ceil(advance)) && fitted <= int(std::ceil(advance)) + 1, qPrintable(QString::number(fitted)));
    // 20 extra columns give room to catch anything drawn past the fitted width.
    label.resize(fitted + 20, 24);
    const QImage drawn = label.grab().toImage();

    // Each emoji in colour; the rest is not drawn from the emoji font.
    const QString fault = emojiColourFault(drawn, font, text, 0, emoji);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // Nothing is drawn past the measured width.
    for (int y = 0; y < drawn.height(); ++y)
        for (int column = fitted + 1; column < drawn.width(); ++column)
            QCOMPARE(drawn.pixelColor(column, y), QColor(Qt::white));
}

void TestControls::labelTruncatesEmojiWhole()
{
    using platform::EmojiText;
    if (!emojiFontInstalled())
        QSKIP("The colour emoji font (Noto Color Emoji, fonts-noto-color-emoji) is not installed: "
              "scripts/install-deps.sh installs it");
    const QFont font = platform::Label::systemFont(15);
    const QString family = QStringLiteral("👩‍💻");
    const QString name = family + family + family + QStringLiteral("张三");
    // The width of one joined sequence plus the ellipsis, the narrowest width that keeps one
    // sequence whole.
    const qreal one = EmojiText::advance(font, family + QChar(0x2026));
    // Room for one sequence and the ellipsis: the sequence stays whole.
    QCOMPARE(EmojiText::elided(font, name, Qt::ElideRight, one + 2), family + QChar(0x2026));
    // ElideNone returns the text unchanged whatever the width.
    QCOMPARE(EmojiText::elided(font, name, Qt::ElideNone, one + 2), name);
    const QString left = EmojiText::elided(font, name, Qt::ElideLeft, one + 20);
    // ElideLeft keeps the end, so the result starts with the ellipsis and ends with the CJK name.
    QVERIFY2(left.startsWith(QChar(0x2026)) && left.endsWith(QStringLiteral("张三")), qPrintable(left));
    const QString middle = EmojiText::elided(font, name, Qt::ElideMiddle, 2 * one);
    // ElideMiddle keeps a whole sequence at the start and the last CJK character at the end.
    QVERIFY2(middle.startsWith(family) && middle.endsWith(QStringLiteral("三")), qPrintable(middle));
    QVERIFY(EmojiText::advance(font, left) <= one + 20);
    QVERIFY(EmojiText::advance(font, middle) <= 2 * one);

    // A label too narrow for the name ends it in "…" within its width.
    platform::Label label;
    label.setFont(font);
    label.setNumberOfLines(1);
    label.setLineBreakMode(platform::LineBreakMode::TruncateTail);
    label.setText(name);
    // int(one) + 2 columns: room for one sequence and the ellipsis, as measured above.
    label.resize(int(one) + 2, 24);
    label.setTextColor(Qt::black);
    label.setBackgroundColor(Qt::white);
    const QImage drawn = label.grab().toImage();
    // Some colour shows, so the kept sequence is drawn as emoji.
    QVERIFY(colouredPixels(drawn, 0, drawn.width()) > 20);
    // Text without emoji is cut as before.
    QCOMPARE(EmojiText::elided(font, QStringLiteral("张三李四王五"), Qt::ElideRight, 40),
             QFontMetricsF(font).elidedText(QStringLiteral("张三李四王五"), Qt::ElideRight, 40));
}

void TestControls::titlesDrawEmojiAsLabels_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("navigation title") << QStringLiteral("navigation title");
    QTest::newRow("segmented control") << QStringLiteral("segmented control");
    QTest::newRow("bar button") << QStringLiteral("bar button");
    QTest::newRow("button") << QStringLiteral("button");
}

void TestControls::titlesDrawEmojiAsLabels()
{
    QFETCH(QString, control);
    if (!emojiFontInstalled())
        QSKIP("The colour emoji font (Noto Color Emoji, fonts-noto-color-emoji) is not installed: "
              "scripts/install-deps.sh installs it");
    // A team member's name as a screen's title, a segment's or a button's:
    // the text font has a black-and-white 😀 and no 🏠; both are drawn in
    // colour, as a label draws them, and the name in black.
    const QString text = QStringLiteral("😀🏠王芳");
    const QStringList emoji {QStringLiteral("😀"), QStringLiteral("🏠")};
    QImage drawn;
    QFont font;
    qreal left = 0; // where the text begins
    if (control == QLatin1String("navigation title")) {
        ScreenDriver driver;
        auto *member = new platform::ViewController;
        member->setTitle(text);
        auto *navigation = new platform::NavigationController(member);
        driver.window()->setRootViewController(navigation);
        // Lets the navigation controller lay out its bar before the title label is read.
        ScreenDriver::processEvents();
        platform::NavigationBar *bar = navigation->navigationBar();
        QPixmap white(bar->size());
        white.fill(Qt::white);
        // A white background image and a black title leave only the emoji coloured in the render.
        bar->setBackgroundImage(white);
        bar->setTitleTextColor(Qt::black);
        const platform::Label *title = bar->titleLabel();
        QVERIFY(ScreenDriver::isShown(title));
        QCOMPARE(title->text(), text);
        font = title->font();
        // The text is centred in the title label, so it starts at the label's x plus half the
        // spare width: a label at 60, 200 wide, with an advance of 80 gives 60 + 60 = 120.
        left = title->x() + (title->width() - platform::EmojiText::advance(font, text)) / 2;
        drawn = drawnOnWhite(bar);
    } else if (control == QLatin1String("segmented control")) {
        platform::SegmentedControl segments({text, QStringLiteral("李四")});
        segments.resize(240, 29);
        segments.setTintColor(Qt::black);
        font = platform::Label::systemFont(13);
        // An advance of 60 would give left = 0.5 + (119.5 − 60) / 2 = 30.25.
        segments.setFont(font);
        // The first segment's title centred in its half (the frame is inset by half a point).
        left = 0.5 + (239.0 / 2 - platform::EmojiText::advance(font, text)) / 2;
        drawn = drawnOnWhite(&segments);
    } else if (control == QLatin1String("bar button")) {
        platform::BarButton button;
        font = platform::Label::systemFont(16);
        button.setFont(font);
        button.setText(text);
        button.setTitleColor(Qt::black);
        const qreal advance = platform::EmojiText::advance(font, text);
        // As wide as the title is drawn.
        QCOMPARE(button.sizeHint().width(), int(std::ceil(advance)) + 2 * platform::BarButton::kTitlePadding);
        // 20 extra columns and 10 extra rows; the title stays centred, so it starts at half the
        // spare width.
        button.resize(button.sizeHint() + QSize(20, 10));
        left = (button.width() - advance) / 2;
        drawn = drawnOnWhite(&button);
    } else {
        platform::Button button(QRect(0, 0, 200, 40), nullptr);
        button.setTitle(text);
        button.setTitleColor(Qt::black);
        const platform::Label *title = button.titleLabel();
        font = title->font();
        // Centred in its label as for the navigation title.
        left = title->x() + (title->width() - platform::EmojiText::advance(font, text)) / 2;
        drawn = drawnOnWhite(&button);
    }
    // Every control is checked the same way: both emoji in colour from left on, and nothing
    // coloured after them.
    const QString fault = emojiColourFault(drawn, font, text, left, emoji);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestControls::controlsValueChanged()
{
    ScreenDriver driver;
    auto *segments = new platform::SegmentedControl({QStringLiteral("经纪人"), QStringLiteral("机构")}, driver.window());
    segments->setGeometry(10, 10, 200, 30);
    segments->setSelectedSegmentIndex(0);
    segments->show();
    QSignalSpy segmentSpy(segments, &platform::SegmentedControl::valueChanged);
    // x 150 lies in the right half of the 200-wide control, the second segment.
    driver.click(segments, QPoint(150, 15));
    QCOMPARE(segments->selectedSegmentIndex(), 1);
    QCOMPARE(segmentSpy.size(), 1);
    driver.click(segments, QPoint(150, 15)); // same segment: no change
    QCOMPARE(segmentSpy.size(), 1);

    auto *dots = new platform::PageControl(QRect(0, 100, 320, 37), driver.window());
    dots->setNumberOfPages(3);
    dots->setCurrentPage(5);
    // Page 5 of 3 is held at the last page, 2.
    QCOMPARE(dots->currentPage(), 2);
    dots->setCurrentPage(0);
    dots->show();
    driver.click(dots, QPoint(300, 18));
    // A click on the right side, past the dots, moves from page 0 to page 1.
    QCOMPARE(dots->currentPage(), 1);

    auto *toggle = new platform::Switch(driver.window());
    toggle->move(10, 200);
    toggle->show();
    QSignalSpy toggled(toggle, &platform::Switch::valueChanged);
    driver.click(toggle);
    QVERIFY(toggle->isOn());
    QCOMPARE(toggled.size(), 1);
    toggle->setOn(false);
    // setOn from code emits no valueChanged: still one signal.
    QCOMPARE(toggled.size(), 1);
}

void TestControls::viewAlphaAndInteraction()
{
    ScreenDriver driver;
    auto *button = new platform::Button(QRect(0, 0, 100, 100), driver.window());
    button->show();
    QSignalSpy clicked(button, &platform::Button::clicked);
    // The menu is added after the button, at the same place, so it lies on top of it.
    auto *menu = new platform::View(QRect(0, 0, 320, 300), driver.window());
    auto *inner = new platform::Button(QRect(0, 0, 100, 100), menu);
    QSignalSpy innerClicked(inner, &platform::Button::clicked);
    menu->show();
    // Shown: the menu's button takes the tap.
    driver.click(driver.window(), QPoint(50, 50));
    QCOMPARE(innerClicked.size(), 1);
    // At alpha 0 the menu and everything in it let taps through.
    menu->setAlpha(0);
    driver.click(driver.window(), QPoint(50, 50));
    // At alpha 0 the tap reaches the button underneath, its first click.
    QCOMPARE(innerClicked.size(), 1);
    QCOMPARE(clicked.size(), 1);
    menu->setAlpha(1);
    menu->setUserInteractionEnabled(false);
    driver.click(driver.window(), QPoint(50, 50));
    // Visible again but with interaction off, the menu still lets the tap through to the button
    // below.
    QCOMPARE(clicked.size(), 2);

    menu->setTag(8001);
    // widgetWithTag finds the view with that tag below the window.
    QCOMPARE(platform::View::widgetWithTag(driver.window(), 8001), menu);
}

void TestControls::driverFindsByText()
{
    ScreenDriver driver;
    auto *button = new platform::Button(QRect(0, 0, 100, 40), driver.window());
    button->setTitle(QStringLiteral("登录"));
    auto *label = new platform::Label(QRect(0, 50, 100, 40), driver.window());
    label->setText(QStringLiteral("账号"));
    auto *field = new TextField(QRect(0, 100, 100, 40), driver.window());
    field->setPlaceholder(QStringLiteral("请输入手机号"));
    auto *hidden = new platform::Label(QRect(0, 150, 100, 40), driver.window());
    hidden->setText(QStringLiteral("隐藏"));
    hidden->hide();
    for (QWidget *w : {static_cast<QWidget *>(button), static_cast<QWidget *>(label), static_cast<QWidget *>(field)})
        w->show();
    QCOMPARE(driver.findByText(QStringLiteral("登录")), button);
    QCOMPARE(driver.findByText(QStringLiteral("账号")), label);
    QCOMPARE(driver.findByText(QStringLiteral("请输入手机号")), field);
    // A hidden label is not found, although its text matches.
    QCOMPARE(driver.findByText(QStringLiteral("隐藏")), nullptr);
    QVERIFY(driver.configPath().startsWith(QDir::tempPath()) || !driver.configPath().isEmpty());
    // The driver's config and cache paths are the ones QStandardPaths reports for the generic
    // locations while it exists.
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation), driver.configPath());
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation), driver.cachePath());
}

void TestControls::viewTransformDrawsMovedAndScaled()
{
    ScreenDriver driver;
    auto *canvas = new platform::View(QRect(0, 0, 200, 200), driver.window());
    canvas->setBackgroundColor(Qt::white);
    auto *square = new platform::View(QRect(80, 80, 40, 40), canvas);
    square->setBackgroundColor(Qt::red);
    canvas->show();
    // Grabs the whole canvas on each call, so each check sees the current transform and alpha.
    auto colourAt = [canvas](int x, int y) { return canvas->grab().toImage().pixelColor(x, y); };
    QCOMPARE(colourAt(100, 100), QColor(Qt::red));
    QCOMPARE(colourAt(70, 100), QColor(Qt::white));

    // Scaled about its centre: 60..140 while the frame stays.
    square->setTransform(QTransform::fromScale(2, 2));
    // x 65 is inside 60 to 140 but outside the untransformed 80 to 120.
    QCOMPARE(colourAt(65, 100), QColor(Qt::red));
    // The transform changes only the drawing; the geometry stays at 80, 80, 40 × 40.
    QCOMPARE(square->geometry(), QRect(80, 80, 40, 40));
    // Moved 50 to the right: 130..170.
    square->setTransform(QTransform::fromTranslate(50, 0));
    QCOMPARE(colourAt(150, 100), QColor(Qt::red));
    // Moved to 130 to 170, the old centre 100 shows the white canvas.
    QCOMPARE(colourAt(100, 100), QColor(Qt::white));
    // Alpha and transform together, then back to identity.
    square->setAlpha(0.5);
    // setAlpha keeps the transform as it was.
    QCOMPARE(square->transform(), QTransform::fromTranslate(50, 0));
    square->setTransform(QTransform());
    // At half alpha, red over white blends to a colour other than pure white.
    QVERIFY(colourAt(100, 100) != QColor(Qt::white));
    square->setAlpha(1);
    QCOMPARE(colourAt(100, 100), QColor(Qt::red));
    // At alpha 1 and the identity transform, no graphics effect is left on the view.
    QCOMPARE(square->graphicsEffect(), nullptr);

    // Animated: ends on the target transform.
    (new platform::Animator(300))->transformTo(square, QTransform::fromScale(0.5, 0.5)).start();
    // Checked right after start: the view already has the target transform.
    QCOMPARE(square->transform(), QTransform::fromScale(0.5, 0.5));
}

void TestControls::autoresizingFollowsSuperview()
{
    ScreenDriver driver;
    // The screen has no parent yet; it is resized before being put in the window.
    auto *screen = new platform::View(QRect(0, 0, 320, 568), nullptr);
    auto *list = new platform::View(QRect(0, 25, 320, 543), screen);
    list->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    auto *bar = new platform::View(QRect(0, 518, 320, 50), screen);
    bar->setAutoresizingMask(platform::View::FlexibleTopMargin | platform::View::FlexibleWidth);
    auto *fixed = new platform::View(QRect(10, 10, 50, 50), screen);

    // Resized while hidden (a pushed screen under the navigation bar) and
    // then shown.
    screen->resize(320, 504);
    screen->setParent(driver.window());
    screen->show();
    // The 64-point loss (568 to 504) goes to the list's flexible height, 543 − 64 = 479; the bar's
    // flexible top margin moves it from 518 to 454.
    QCOMPARE(list->geometry(), QRect(0, 25, 320, 479));
    QCOMPARE(bar->geometry(), QRect(0, 454, 320, 50));
    QCOMPARE(fixed->geometry(), QRect(10, 10, 50, 50));

    screen->resize(300, 568);
    QCOMPARE(list->geometry(), QRect(0, 25, 300, 543));
    // Width 320 to 300: both flexible-width views lose 20, and their heights stay.
    QCOMPARE(bar->geometry(), QRect(0, 518, 300, 50));
    // Resizing leaves the mask itself unchanged.
    QCOMPARE(list->autoresizingMask(), platform::View::FlexibleWidth | platform::View::FlexibleHeight);

    // Margins share the change in proportion.
    auto *centred = new platform::View(QRect(100, 0, 100, 10), screen);
    centred->setAutoresizingMask(platform::View::FlexibleLeftMargin | platform::View::FlexibleRightMargin);
    screen->resize(400, 568);
    // In the 300-wide screen both margins are 100, so the 100-point growth splits 50 and 50,
    // moving x to 150.
    QCOMPARE(centred->geometry(), QRect(150, 0, 100, 10));
}

// However many subviews follow a superview, one watcher serves them all;
// a subview moved elsewhere or deleted while its siblings follow is let go.
void TestControls::autoresizingSiblingsShareOneWatcher()
{
    ScreenDriver driver;
    auto *strip = new platform::View(QRect(0, 0, 320, 170), driver.window());
    auto *other = new platform::View(QRect(0, 200, 100, 100), driver.window());
    QList<QPointer<platform::View>> cards;
    for (int i = 0; i < 300; ++i) {
        auto *card = new platform::View(QRect(i * 10, 5, 100, 160), strip);
        card->setAutoresizingMask(platform::View::FlexibleWidth);
        cards.append(card);
    }
    auto watchers = [](QWidget *w) {
        // Watchers are direct children named platformAutoresizingHost; 300 cards share one on the
        // strip.
        return w->findChildren<QObject *>(QStringLiteral("platformAutoresizingHost"), Qt::FindDirectChildrenOnly).size();
    };
    QCOMPARE(watchers(strip), 1);

    // A card that removes its neighbour when it is resized.
    class Greedy : public platform::View
    {
    public:
        using platform::View::View;
        QPointer<QWidget> victim;

    protected:
        void resizeEvent(QResizeEvent *event) override
        {
            platform::View::resizeEvent(event);
            // QPointer becomes null once its widget is deleted, so a later resize deletes nothing
            // more.
            delete victim.data();
        }
    };
    auto *greedy = new Greedy(QRect(0, 0, 100, 10), strip);
    greedy->setAutoresizingMask(platform::View::FlexibleWidth);
    // Card 7 is deleted by a sibling while the strip's subviews are being resized.
    greedy->victim = cards.at(7);
    strip->show();
    other->show();

    // One card moves to another superview before the strip grows.
    cards.at(3)->setParent(other);
    cards.at(3)->show();
    strip->resize(340, 170);
    QVERIFY(cards.at(7).isNull());
    for (int i = 0; i < cards.size(); ++i) {
        if (i == 3 || i == 7)
            continue;
        // Strip width 320 to 340: each remaining card grows by 20, from 100 to 120.
        QCOMPARE(cards.at(i)->width(), 120);
    }
    QCOMPARE(cards.at(3)->width(), 100);
    other->resize(150, 100);
    // Card 3 now follows its new superview: 100 to 150.
    QCOMPARE(cards.at(3)->width(), 150);
    // The new superview gets its own single watcher.
    QCOMPARE(watchers(other), 1);
    delete strip;
    other->resize(100, 100);
    // Deleting the strip and its cards leaves card 3, now a child of other, still following other.
    QCOMPARE(cards.at(3)->width(), 100);
}

// A scroll view's subviews follow the scroll view's bounds; its content
// growing with a larger content size does not stretch them.
void TestControls::autoresizingInScrollViewFollowsItsBounds()
{
    ScreenDriver driver;
    auto *scroll = new platform::ScrollView(QRect(0, 0, 320, 170), driver.window());
    auto *card = new platform::View(QRect(5, 5, 150, 160), scroll->contentView());
    card->setAutoresizingMask(platform::View::FlexibleWidth);
    scroll->setContentSize(QSizeF(3200, 170));
    scroll->show();
    QCOMPARE(card->width(), 150);
    scroll->resize(340, 170);
    // The bounds widen by 20 (320 to 340), so the card grows from 150 to 170.
    QCOMPARE(card->width(), 170);
    scroll->setContentSize(QSizeF(6400, 170));
    // Doubling the content size leaves the card at 170.
    QCOMPARE(card->width(), 170);
}

void TestControls::placeholderDrawingHook()
{
    class GreenField : public TextField
    {
    public:
        using TextField::TextField;
        int drawn = 0;
        QRect lastRect;

    protected:
        void drawPlaceholderInRect(QPainter &painter, const QRect &rect) override
        {
            ++drawn;
            lastRect = rect;
            TextField::drawPlaceholderInRect(painter, rect);
        }
    };
    ScreenDriver driver;
    auto *field = new GreenField(QRect(10, 10, 200, 30), driver.window());
    field->setPlaceholder(QStringLiteral("搜索楼盘"));
    field->setPlaceholderFont(platform::Label::boldSystemFont(17));
    field->setPlaceholderColor(QColor(41, 184, 40));
    field->show();
    // grab() paints the field, which, with no text, calls the placeholder hook.
    field->grab();
    QVERIFY(field->drawn > 0);
    // The rect given to the hook covers most of the 200 × 30 field.
    QVERIFY(field->lastRect.width() > 150 && field->lastRect.height() > 20);
    QCOMPARE(field->placeholderFont().pixelSize(), 17);
    QCOMPARE(field->placeholderColor(), QColor(41, 184, 40));
    // The placeholder shows in its colour.
    const QImage shown = field->grab().toImage();
    bool green = false;
    for (int x = 0; x < shown.width() && !green; ++x)
        for (int y = 0; y < shown.height() && !green; ++y)
            green = shown.pixelColor(x, y).green() > 150 && shown.pixelColor(x, y).red() < 120;
    QVERIFY(green);

    // With text there is no placeholder.
    field->setText(QStringLiteral("万科"));
    // The count is reset so the next grab alone decides the result.
    field->drawn = 0;
    field->grab();
    QCOMPARE(field->drawn, 0);
}

void TestControls::clearButtonShowsPerModeWithText_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("whileEditing");
    QTest::addColumn<bool>("unlessEditing");
    // Columns: whether the button shows while editing with text, and whether it shows with text
    // when not editing.
    QTest::newRow("never") << int(TextField::ClearButtonMode::Never) << false << false;
    QTest::newRow("while editing") << int(TextField::ClearButtonMode::WhileEditing) << true << false;
    QTest::newRow("unless editing") << int(TextField::ClearButtonMode::UnlessEditing) << false << true;
    QTest::newRow("always") << int(TextField::ClearButtonMode::Always) << true << true;
}

void TestControls::clearButtonShowsPerModeWithText()
{
    QFETCH(int, mode);
    QFETCH(bool, whileEditing);
    QFETCH(bool, unlessEditing);
    ScreenDriver driver;
    auto *field = new TextField(QRect(10, 100, 300, 40), driver.window());
    auto *other = new TextField(QRect(10, 200, 300, 40), driver.window());
    field->setClearButtonMode(TextField::ClearButtonMode(mode));
    field->show();
    other->show();
    const auto shown = [&] { return ScreenDriver::isShown(field->findChild<QWidget *>(QStringLiteral("clearButton"))); };
    // Empty: never, editing or not.
    QVERIFY(!shown());
    driver.click(field);
    QVERIFY(field->isEditing());
    // Editing but still empty: hidden in every mode.
    QVERIFY(!shown());
    driver.type(field, QStringLiteral("万科"));
    QCOMPARE(shown(), whileEditing);
    // Another field becoming first responder ends editing in this one.
    QVERIFY(other->becomeFirstResponder());
    QVERIFY(!field->isEditing());
    QCOMPARE(shown(), unlessEditing);
    // Text set by the code counts as well; emptied, the button goes.
    field->setText(QString());
    QVERIFY(!shown());
    field->setText(QStringLiteral("a"));
    // Text set by the program, while not editing, shows the button in the modes that show it when
    // not editing.
    QCOMPARE(shown(), unlessEditing);
    // A mode changed later takes effect at once.
    field->setClearButtonMode(TextField::ClearButtonMode::Never);
    // Changing the mode takes effect without any new text or focus change.
    QVERIFY(!shown());
    field->setClearButtonMode(TextField::ClearButtonMode::Always);
    QVERIFY(shown());
}

void TestControls::clearButtonClearsAndTellsListeners()
{
    ScreenDriver driver;
    FieldLog log;
    auto *field = new TextField(QRect(10, 100, 300, 40), driver.window());
    field->setDelegate(&log);
    field->setClearButtonMode(TextField::ClearButtonMode::Always);
    field->show();
    driver.type(field, QStringLiteral("万科城"));
    QVERIFY(field->isEditing());
    auto *button = field->findChild<QWidget *>(QStringLiteral("clearButton"));
    QVERIFY(ScreenDriver::isShown(button));
    // At the right end, and the text stays clear of it.
    QVERIFY(field->rect().contains(button->geometry()));
    QVERIFY(button->geometry().left() > field->width() / 2);
    // The caret rectangle ends left of the button, so the text stops short of it.
    QVERIFY(field->inputMethodQuery(Qt::ImCursorRectangle).toRect().right() < button->geometry().left());

    // Refused by the delegate: nothing changes.
    log.allowClear = false;
    QSignalSpy changed(field, &QLineEdit::textChanged);
    QSignalSpy edited(field, &QLineEdit::textEdited);
    // changes is cleared so a later check can show that clearing asks no shouldChange of the
    // delegate.
    log.changes.clear();
    driver.click(button);
    QCOMPARE(field->text(), QStringLiteral("万科城"));
    QCOMPARE(log.events.last(), QStringLiteral("shouldClear"));
    QCOMPARE(changed.size(), 0);
    // A refused clear emits neither textChanged nor textEdited.
    QCOMPARE(edited.size(), 0);

    // Allowed: emptied, and told as a change and as an edit with the empty
    // text (as QLineEdit's own clear button); editing goes on.
    log.allowClear = true;
    driver.click(button);
    QCOMPARE(field->text(), QString());
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QString());
    QCOMPARE(edited.size(), 1);
    QCOMPARE(edited.at(0).at(0).toString(), QString());
    // Clearing through the button does not go through shouldChangeCharacters.
    QVERIFY(log.changes.isEmpty());
    QVERIFY(field->isEditing());
    // Clearing keeps editing: no didEnd.
    QCOMPARE(log.events.count(QStringLiteral("didEnd")), 0);
    // Empty again, so the button hides even in Always mode.
    QVERIFY(!ScreenDriver::isShown(button));
}

void TestControls::clearButtonLooksLikeThePhones()
{
    // A grey circle with a white cross, drawn by the field.
    ScreenDriver driver;
    auto *field = new TextField(QRect(10, 100, 300, 40), driver.window());
    // A black background keeps the grey circle and the white cross apart from the field behind
    // them.
    field->setBackgroundColor(Qt::black);
    field->setClearButtonMode(TextField::ClearButtonMode::Always);
    field->setText(QStringLiteral("x"));
    field->show();
    auto *button = field->findChild<QWidget *>(QStringLiteral("clearButton"));
    QVERIFY(ScreenDriver::isShown(button));
    const QImage shown = field->grab().toImage();
    const QRect area = button->geometry();
    int grey = 0;
    int white = 0;
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const QColor c = shown.pixelColor(x, y);
            // Near-white pixels count as the cross and neutral greys near 178 as the circle; the
            // black background falls in neither.
            if (c.red() > 240 && c.green() > 240 && c.blue() > 240)
                ++white;
            else if (qAbs(c.red() - 178) < 3 && c.red() == c.green() && c.green() == c.blue())
                ++grey;
        }
    }
    // At least 60 grey and 6 white pixels are required, so both the circle and the cross are
    // drawn.
    QVERIFY2(grey > 60, qPrintable(QString::number(grey)));
    QVERIFY2(white > 6, qPrintable(QString::number(white)));
    // White at the centre, where the arms cross.
    const QColor centre = shown.pixelColor(area.center());
    QVERIFY2(centre.red() > 200, qPrintable(centre.name()));
}

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
