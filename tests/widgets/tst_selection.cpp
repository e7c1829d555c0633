/*
 * Tests SelectionViewController, a pushed screen that lists the "value" entries of a list of
 * key/value maps and reports a pick followed by a back event. SelectionScreen puts a plain root
 * controller under a NavigationController in the driver's window and pushes the selection screen
 * without animation, with SelectionOwner as its delegate. SelectionOwner logs each callback as a
 * string and, alongside it, whether the selection screen was still the top controller, so tests
 * check both the order of callbacks and that they come before the pop. The QPointer fields let
 * isScreenOnTop and the tests notice once the popped screen is deleted.
 */
#include "support/ScreenDriver.h"

#include "widgets/SelectionViewController.h"

#include "platform/BarButtonItem.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/Window.h"

#include <QTest>

using platform::IndexPath;
using platform::NavigationController;
using platform::ViewController;

namespace {

// Records the callbacks in order, with whether the selection screen was
// still on top when each arrived.
class SelectionOwner : public QObject, public SelectionViewControllerDelegate
{
public:
    void selectedIndex(int index, const QString &key, const QString &value) override
    {
        // The key is formatted as text, so the numeric key 2 of row 1 logs as "pick 1 2" followed
        // by the value.
        events.append(QStringLiteral("pick %1 %2 %3").arg(index).arg(key, value));
        onTop.append(isScreenOnTop());
    }
    void SelectionViewControllerBackPress() override
    {
        events.append(QStringLiteral("back"));
        onTop.append(isScreenOnTop());
    }
    // False once either pointer has been cleared by deletion.
    bool isScreenOnTop() const { return nav && screen && nav->topViewController() == screen; }

    QStringList events;
    QList<bool> onTop;
    QPointer<NavigationController> nav;
    QPointer<SelectionViewController> screen;
};

// Three entries whose keys are a numeric string, an int and a non-numeric string, covering each
// kind of key a pick can report.
QList<QVariantMap> professions()
{
    return {
        {{QStringLiteral("key"), QStringLiteral("1")}, {QStringLiteral("value"), QStringLiteral("教师")}},
        {{QStringLiteral("key"), 2}, {QStringLiteral("value"), QStringLiteral("医生")}},
        {{QStringLiteral("key"), QStringLiteral("x9")}, {QStringLiteral("value"), QStringLiteral("其他")}},
    };
}

struct SelectionScreen
{
    ScreenDriver driver;
    SelectionOwner owner;
    NavigationController *nav = nullptr;
    ViewController *root = nullptr;
    SelectionViewController *screen = nullptr;

    SelectionScreen()
    {
        root = new ViewController;
        nav = new NavigationController(root);
        driver.window()->setRootViewController(nav);
        screen = new SelectionViewController;
        screen->setSelectionArray(professions());
        screen->setDelegate(&owner);
        screen->setTitle(QStringLiteral("职业"));
        // Pushed without animation, then events are processed so the screen is on top and its
        // cells exist before any test looks.
        nav->pushViewController(screen, false);
        // Filled after the push; callbacks only come later from taps.
        owner.nav = nav;
        owner.screen = screen;
        ScreenDriver::processEvents();
    }

    platform::TableViewCell *cell(int row) const
    {
        return screen->tbView()->cellForRowAtIndexPath(IndexPath(row, 0));
    }
};

} // namespace

class TestSelection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsValues();
    void pickReportsThenBacksOut_data();
    void pickReportsThenBacksOut();
    void backButtonReportsOnlyBack();
    void goneOwnerIsNotCalled();
};

void TestSelection::showsValues()
{
    SelectionScreen s;
    QCOMPARE(s.nav->topViewController(), s.screen);
    QCOMPARE(s.screen->tbView()->style(), platform::TableView::Style::Grouped);
    // The grouped table fills the whole view of the screen.
    QCOMPARE(s.screen->tbView()->geometry(), s.screen->view()->rect());
    const auto rows = professions();
    for (int row = 0; row < rows.size(); ++row) {
        QVERIFY(s.cell(row));
        QCOMPARE(s.cell(row)->textLabel()->text(), rows.at(row).value(QStringLiteral("value")).toString());
        QCOMPARE(s.cell(row)->height(), 44);
    }
    QVERIFY(s.screen->navigationItem()->leftBarButtonItem());
    // The custom back item is 30 x 30.
    QCOMPARE(s.screen->navigationItem()->leftBarButtonItem()->size(), QSize(30, 30));
}

void TestSelection::pickReportsThenBacksOut_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("pick");
    QTest::newRow("text key") << 0 << QStringLiteral("pick 0 1 教师");
    QTest::newRow("number key") << 1 << QStringLiteral("pick 1 2 医生");
    QTest::newRow("last") << 2 << QStringLiteral("pick 2 x9 其他");
}

void TestSelection::pickReportsThenBacksOut()
{
    QFETCH(int, row);
    QFETCH(QString, pick);
    SelectionScreen s;
    s.driver.click(s.cell(row));
    // One tap yields exactly two events, the pick and then back.
    QCOMPARE(s.owner.events, (QStringList {pick, QStringLiteral("back")}));
    // Both arrive before the screen is popped.
    QCOMPARE(s.owner.onTop, (QList<bool> {true, true}));
    QTRY_COMPARE(s.nav->topViewController(), s.root);
    // The popped screen is deleted, which nulls the owner's QPointer.
    QTRY_VERIFY(!s.owner.screen);
}

void TestSelection::backButtonReportsOnlyBack()
{
    SelectionScreen s;
    // Triggering the back item directly reports back with no pick.
    s.screen->navigationItem()->leftBarButtonItem()->trigger();
    QCOMPARE(s.owner.events, QStringList {QStringLiteral("back")});
    QTRY_COMPARE(s.nav->topViewController(), s.root);
}

void TestSelection::goneOwnerIsNotCalled()
{
    SelectionScreen s;
    auto owner = std::make_unique<SelectionOwner>();
    s.screen->setDelegate(owner.get());
    // The owner is deleted before the tap; the screen must still pop without reaching it.
    owner.reset();
    s.driver.click(s.cell(0));
    QTRY_COMPARE(s.nav->topViewController(), s.root);
}

QTEST_MAIN(TestSelection)
#include "tst_selection.moc"
