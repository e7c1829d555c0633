/*
 * Tests a date-picking popup card and a date picker screen by driving them through ScreenDriver.
 * Each test makes its own driver, so window, folders and animation speed are fresh. It opens the
 * view, clicks or drags as a user would, and checks geometry, the wheel's date and what the owner
 * was told. The popup reports through MaxDatePickViewDelegate, collected by DateOwner. The screen
 * stores into MobileData and calls a recommendRefreshlDelegate, collected by BookingScreen.
 */
#include "support/ScreenDriver.h"

#include "platform/SlideIn.h"
#include "widgets/DatePickerViewController.h"
#include "widgets/DateWheelPicker.h"

#include "shell/MobileData.h"
#include "widgets/MaxDatePickView.h"

#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/NavigationController.h"
#include "platform/Window.h"

#include <QLocale>
#include <QTest>
#include <QWheelEvent>

namespace {

class DateOwner : public QObject, public MaxDatePickViewDelegate
{
public:
    // Keeps every reported date in order, so a test compares the whole list; an empty list means
    // no call at all.
    void dateSelected(const QString &date) override { dates.append(date); }
    QStringList dates;
};

QRect screenRect()
{
    return QRect(QPoint(0, 0), platform::Device::screenSize());
}

class BookingScreen : public platform::ViewController, public recommendRefreshlDelegate
{
public:
    // Copies MobileData's stored time at each call, capturing what the screen had saved when it
    // notified.
    void refreshDate() override
    {
        dates.append(MobileData::sharedInstance().selectedTime());
    }
    QStringList dates;
};

// Restores the default locale after a test that changes it.
struct LocaleGuard
{
    QLocale saved;
    ~LocaleGuard() { QLocale::setDefault(saved); }
};

} // namespace

class TestDatePick : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void joinsWindowHiddenThenSpringsOpen();
    void buttonsReportAndClose_data();
    void buttonsReportAndClose();
    void wheelFollowsTheFinger();
    void goneOwnerIsNotCalled();
    void variantWithoutOwner();
    void dateScreenStoresVisitDate();
};

void TestDatePick::joinsWindowHiddenThenSpringsOpen()
{
    ScreenDriver driver;
    // The window must exist first, since the new popup is expected to join it as parent.
    driver.window();
    DateOwner owner;
    auto *popup = new MaxDatePickView(screenRect(), &owner);
    QCOMPARE(popup->parentWidget(), driver.window());
    // Nothing of the card shows until show().
    QCOMPARE(popup->contentView()->size(), QSize(0, 0));
    // The size the card opens to, matching the width and height of its final geometry below.
    QCOMPARE(popup->contentOldWith(), 300.0);
    QCOMPARE(popup->contentOldHeight(), 215.0);

    popup->show();
    QTRY_COMPARE(popup->contentView()->geometry(), QRect(10, 176, 300, 215));
    // The wheel opens on the current day.
    QCOMPARE(popup->myDatePicker()->date(), QDate::currentDate());
    // Three buttons of (300 - 40) / 3 at top 165.
    auto *cancel = driver.findByText(QStringLiteral("取消"), popup);
    auto *done = driver.findByText(QStringLiteral("完成"), popup);
    auto *clear = driver.findByText(QStringLiteral("清除"), popup);
    QVERIFY(cancel && done && clear);
    // Each is 86 wide with 10 between: x = 10, then 10 + 86 + 10 = 106, then 106 + 96 = 202.
    QCOMPARE(cancel->geometry(), QRect(10, 165, 86, 40));
    QCOMPARE(done->geometry(), QRect(106, 165, 86, 40));
    QCOMPARE(clear->geometry(), QRect(202, 165, 86, 40));
}

// Each button of the card closes it: "完成" reports the day on the wheel
// (Gregorian whatever the user's locale), "清除" an empty text, "取消"
// nothing.
void TestDatePick::buttonsReportAndClose_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("reported");

    const QString done = QStringLiteral("完成");
    // An invalid date leaves the wheel on today, and the expected text is built from today's date.
    QTest::newRow("today") << done << QDate() << QStringLiteral("zh_CN")
                           << QStringList {QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))};
    QTest::newRow("zero padded") << done << QDate(2014, 5, 6) << QStringLiteral("zh_CN")
                                 << QStringList {QStringLiteral("2014-05-06")};
    QTest::newRow("leap day") << done << QDate(2016, 2, 29) << QStringLiteral("en_US")
                              << QStringList {QStringLiteral("2016-02-29")};
    // Locales with their own digits and conventions still expect the ASCII yyyy-MM-dd text.
    QTest::newRow("persian locale") << done << QDate(2015, 3, 21) << QStringLiteral("fa_IR")
                                    << QStringList {QStringLiteral("2015-03-21")};
    QTest::newRow("arabic locale") << done << QDate(1999, 12, 31) << QStringLiteral("ar_SA")
                                   << QStringList {QStringLiteral("1999-12-31")};
    // A list holding one empty string, unlike cancel's empty list, which means no call.
    QTest::newRow("clear") << QStringLiteral("清除") << QDate() << QStringLiteral("zh_CN")
                           << QStringList {QString()};
    QTest::newRow("cancel") << QStringLiteral("取消") << QDate() << QStringLiteral("zh_CN") << QStringList();
}

void TestDatePick::buttonsReportAndClose()
{
    QFETCH(QString, button);
    QFETCH(QDate, date);
    QFETCH(QString, locale);
    QFETCH(QStringList, reported);

    // Declared before the driver, so it is destroyed after it and the locale is restored only once
    // the popup and window are gone.
    LocaleGuard guard;
    QLocale::setDefault(QLocale(locale));
    ScreenDriver driver;
    driver.window();
    DateOwner owner;
    auto *popup = new MaxDatePickView(screenRect(), &owner);
    popup->show();
    QPointer<MaxDatePickView> alive(popup);
    if (date.isValid())
        popup->myDatePicker()->setDate(date);

    QVERIFY(driver.clickText(button, popup));
    // Polled, since the popup may close after some event loop turns.
    QTRY_VERIFY(!alive);
    QCOMPARE(owner.dates, reported);
}

void TestDatePick::wheelFollowsTheFinger()
{
    ScreenDriver driver;
    driver.window();
    DateOwner owner;
    auto *popup = new MaxDatePickView(screenRect(), &owner);
    popup->show();
    DateWheelPicker *wheel = popup->myDatePicker();
    // The 31st is chosen so that turning to February must clamp the day (2014 is not a leap year).
    wheel->setDate(QDate(2014, 1, 31));
    const int middle = wheel->height() / 2;

    // A click on the month row below the band turns it to February; the day
    // follows the shorter month.
    const QRect month = wheel->columnRect(DateWheelPicker::MonthColumn);
    // A click one row below the middle band moves that column on by one.
    driver.click(wheel, QPoint(month.center().x(), middle + DateWheelPicker::kRowHeight));
    QCOMPARE(wheel->date(), QDate(2014, 2, 28));

    // Dragging the year column down by two rows brings earlier years.
    const QRect year = wheel->columnRect(DateWheelPicker::YearColumn);
    // With msPerStep 0 each move follows one event loop pass without pausing. Two rows down gives
    // 2014 to 2012, and February 28 stays valid.
    driver.drag(wheel, QPoint(year.center().x(), middle),
                QPoint(year.center().x(), middle + 2 * DateWheelPicker::kRowHeight), 8, 0);
    QCOMPARE(wheel->date(), QDate(2012, 2, 28));

    // The days wrap around within the month.
    const QRect day = wheel->columnRect(DateWheelPicker::DayColumn);
    driver.click(wheel, QPoint(day.center().x(), middle + DateWheelPicker::kRowHeight));
    // 2012 is a leap year, so 28 goes to 29. The next click wraps back to the 1st instead of
    // moving into March.
    QCOMPARE(wheel->date(), QDate(2012, 2, 29));
    driver.click(wheel, QPoint(day.center().x(), middle + DateWheelPicker::kRowHeight));
    QCOMPARE(wheel->date(), QDate(2012, 2, 1));

    QVERIFY(driver.clickText(QStringLiteral("完成"), popup));
    QCOMPARE(owner.dates, QStringList {QStringLiteral("2012-02-01")});
}

void TestDatePick::goneOwnerIsNotCalled()
{
    ScreenDriver driver;
    driver.window();
    auto owner = std::make_unique<DateOwner>();
    auto *popup = new MaxDatePickView(screenRect(), owner.get());
    popup->show();
    QPointer<MaxDatePickView> alive(popup);
    // The owner is deleted while the popup is open; closing must not call it, as that would touch
    // freed memory.
    owner.reset();
    QVERIFY(driver.clickText(QStringLiteral("完成"), popup));
    QTRY_VERIFY(!alive);
}

void TestDatePick::variantWithoutOwner()
{
    ScreenDriver driver;
    MaxDatePickView popup(screenRect());
    QVERIFY(!popup.parentWidget());
    // Without an owner the popup has no parent and its content is full size at once.
    QCOMPARE(popup.contentView()->size(), QSize(300, 215));
    popup.setParent(driver.window());
    // The qualified call uses plain QWidget::show, not the popup's own show used in the other
    // tests.
    popup.QWidget::show();
    QVERIFY(!driver.findByText(QStringLiteral("清除"), &popup));
    auto *cancel = driver.findByText(QStringLiteral("取消"), &popup);
    auto *done = driver.findByText(QStringLiteral("完成"), &popup);
    QVERIFY(cancel && done);
    // Two buttons of (300 - 30) / 2 = 135, at x 10 and 10 + 135 + 10 = 155.
    QCOMPARE(cancel->geometry(), QRect(10, 165, 135, 40));
    QCOMPARE(done->geometry(), QRect(155, 165, 135, 40));
}

void TestDatePick::dateScreenStoresVisitDate()
{
    ScreenDriver driver;
    // Reset before and after, so the stored time does not leak between tests.
    MobileData::resetShared();
    auto *booking = new BookingScreen;
    auto *nav = new platform::NavigationController(booking);
    driver.window()->setRootViewController(nav);
    ScreenDriver::processEvents();

    QPointer<DatePickerViewController> screen = new DatePickerViewController;
    screen->setRecommendDelegate(booking);
    platform::SlideIn::show(screen, nav);
    QCOMPARE(screen->parentViewController(), nav);
    // Polled until the slide-in ends with the screen at the origin.
    QTRY_COMPARE(screen->view()->pos(), QPoint(0, 0));
    QVERIFY(ScreenDriver::isShown(screen->view()));
    QCOMPARE(screen->datePicker()->date(), QDate::currentDate());

    screen->datePicker()->setDate(QDate(2015, 7, 1));
    QVERIFY(driver.clickText(QStringLiteral("完成"), screen->view()));
    // Stored as soon as the button is clicked, before the delegate hears of it.
    QCOMPARE(MobileData::sharedInstance().selectedTime(), QStringLiteral("2015-07-01"));
    // The owner hears it once the screen has moved out below the window.
    QTRY_COMPARE(booking->dates, QStringList {QStringLiteral("2015-07-01")});
    QTRY_VERIFY(!screen);
    // Once closed, the screen is deleted and no longer listed among the navigation controller's
    // children.
    QVERIFY(!nav->childViewControllers().contains(screen.data()));
    MobileData::resetShared();
}

// Plain QTEST_MAIN, so BROKER_TEST_SHARD has no effect on this program.
QTEST_MAIN(TestDatePick)
#include "tst_datepick.moc"
