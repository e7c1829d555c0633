// The help list: the account code it asks with, sections that fold open and
// shut, row heights and its failures.
#include "NewsFixture.h"

#include "buildings/UserHelperDetailViewController.h"
#include "buildings/UserHelperViewController.h"
#include "platform/Button.h"
#include "platform/TableView.h"

namespace {

// The list path, used to script the answer, wait for the request and read its query.
const QString kNotices = QStringLiteral("/broker/sys/getNoticeList");

// A null id leaves the "id" key out of the notice altogether.
QJsonObject notice(const QString &id, const QString &title)
{
    QJsonObject n{{QStringLiteral("noticeTitle"), title}};
    if (!id.isNull())
        n.insert(QStringLiteral("id"), id);
    return n;
}

// Three sections: one with three notices (a short title, a title repeated twelve times, and one
// with no id), an empty one, and one whose title is null.
QByteArray sections()
{
    return NewsFixture::envelope(QJsonArray{
        QJsonObject{{QStringLiteral("itemTitle"), QStringLiteral("推荐规则")},
                    {QStringLiteral("itemValue"),
                     QJsonArray{notice("1", "如何推荐"), notice("2", QString("很长的标题").repeated(12)),
                                notice(QString(), "没有编号")}}},
        QJsonObject{{QStringLiteral("itemTitle"), QStringLiteral("空栏目")}, {QStringLiteral("itemValue"), QJsonArray()}},
        QJsonObject{{QStringLiteral("itemTitle"), QJsonValue::Null},
                    {QStringLiteral("itemValue"), QJsonArray{notice("9", "佣金")}}},
    });
}

} // namespace

class HelpListTest : public QObject
{
    Q_OBJECT

private:
    NewsFixture f;
    // A QPointer, so it reads null once the screen is destroyed.
    QPointer<UserHelperViewController> screen;

    platform::TableView *table() const { return screen->teamTableView(); }
    int rows(int section) const { return table()->numberOfRowsInSection(section); }
    // Finds the header by object name noticeSection plus the index. A missing header fails the
    // test, reporting the index.
    void tapHeader(int section)
    {
        auto *button = f.driver->find<platform::Button>(QStringLiteral("noticeSection%1").arg(section));
        QVERIFY2(button, qPrintable(QString::number(section)));
        f.driver->click(button);
        ScreenDriver::processEvents(20);
    }
    // The answer is scripted before the screen is shown, so the first request gets these sections.
    void openWithSections()
    {
        f.server->setAnswer(kNotices, sections());
        screen = f.show(new UserHelperViewController);
        QVERIFY(f.waitFor(kNotices));
    }

private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void asksWithTheAccountCode_data()
    {
        QTest::addColumn<QString>("brokerType");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("code");
        // A guest sends 0 whether the type is 0 or absent. Signed in, type 0 sends 1, 3 sends 2, 2
        // sends 3 and 1 sends 4, while an unknown 7 sends an empty code.
        QTest::newRow("guest") << "0" << false << "0";
        QTest::newRow("broker") << "0" << true << "1";
        QTest::newRow("absent type, guest") << "" << false << "0";
        QTest::newRow("second broker kind") << "3" << true << "2";
        QTest::newRow("store") << "2" << true << "3";
        QTest::newRow("organisation") << "1" << true << "4";
        QTest::newRow("unknown") << "7" << true << "";
    }
    void asksWithTheAccountCode()
    {
        QFETCH(QString, brokerType);
        QFETCH(bool, signedIn);
        QFETCH(QString, code);
        if (signedIn)
            ShellFixture::signInBroker(QStringLiteral("u1"));
        MobileData::sharedInstance().setBrokerType(brokerType);
        screen = f.show(new UserHelperViewController);
        QVERIFY(f.waitFor(kNotices));
        // value(0) yields an empty request if none was made, so the comparison fails rather than
        // crashing.
        QCOMPARE(f.server->requests(kNotices).value(0).query.value("brokerType"), code);
        QCOMPARE(screen->title(), QStringLiteral("使用帮助"));
    }

    void sectionsFoldEachOnItsOwn()
    {
        openWithSections();
        // All three sections start folded, with zero rows.
        QCOMPARE(table()->numberOfSections(), 3);
        for (int s = 0; s < 3; ++s)
            QCOMPARE(rows(s), 0);
        QVERIFY(f.driver->findByText(QStringLiteral("推荐规则")));

        tapHeader(0);
        // An open section shows one row per notice: three here.
        QCOMPARE(rows(0), 3);
        QVERIFY(screen->isSectionOpen(0));
        QVERIFY(f.driver->findByText(QStringLiteral("如何推荐")));
        // An empty section opens and closes without rows.
        tapHeader(1);
        QVERIFY(screen->isSectionOpen(1));
        QCOMPARE(rows(1), 0);
        tapHeader(2);
        QCOMPARE(rows(2), 1);
        // Opening another section leaves the first one open; sections fold independently.
        QCOMPARE(rows(0), 3);
        tapHeader(1);
        QVERIFY(!screen->isSectionOpen(1));

        // Shut and open again: the same rows as before.
        tapHeader(0);
        QCOMPARE(rows(0), 0);
        QVERIFY(!screen->isSectionOpen(0));
        tapHeader(0);
        QCOMPARE(rows(0), 3);
        // Row 1 of section 0 is the second notice, with id 2.
        QCOMPARE(screen->noticeAt(platform::IndexPath(1, 0)).value("id").toString(), QStringLiteral("2"));
        // A notice without "id" reads as the empty identifier.
        QCOMPARE(screen->noticeAt(platform::IndexPath(2, 0)).value("id").toString(), QString());
    }

    // A tapped row opens its notice on the notice page.
    void rowOpensItsNotice_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("id");
        QTest::newRow("with id") << "如何推荐" << "1";
        QTest::newRow("without id") << "没有编号" << "";
    }
    void rowOpensItsNotice()
    {
        QFETCH(QString, title);
        QFETCH(QString, id);
        openWithSections();
        tapHeader(0);
        // The row is found by its title once section 0 is open.
        QWidget *row = f.driver->findByText(title);
        QVERIFY(row);
        f.driver->click(row);
        QVERIFY(f.waitFor(QStringLiteral("/broker/sys/getNoticeDetail")));
        QVERIFY(ScreenDriver::waitUntil([&] { return qobject_cast<UserHelperDetailViewController *>(f.top()); }));
        // The detail request carries the notice's id; the notice without one sends an empty id.
        QCOMPARE(f.server->lastRequest().query.value(QStringLiteral("id")), id);
    }

    void rowHeightFollowsTheTitle()
    {
        openWithSections();
        tapHeader(0);
        // The short title keeps the base height of 44, while the long repeated title wraps and
        // makes its row taller.
        const qreal shortRow = table()->rectForRowAtIndexPath(platform::IndexPath(0, 0)).height();
        const qreal longRow = table()->rectForRowAtIndexPath(platform::IndexPath(1, 0)).height();
        QCOMPARE(shortRow, 44.0);
        QVERIFY(longRow > 44.0);
    }

    void failuresKeepTheList_data()
    {
        QTest::addColumn<bool>("drop");
        QTest::addColumn<QStringList>("notices");
        // A dropped connection shows the connection-error notice. A refused answer, with code 0
        // and a message, shows none.
        QTest::newRow("no connection") << true << QStringList{"服务器连接出错啦"};
        QTest::newRow("refused") << false << QStringList();
    }
    void failuresKeepTheList()
    {
        QFETCH(bool, drop);
        QFETCH(QStringList, notices);
        if (drop)
            f.server->setDropConnection(kNotices);
        else
            f.server->setAnswer(kNotices, NewsFixture::envelope(QJsonValue::Null, 0, QStringLiteral("失败")));
        screen = f.show(new UserHelperViewController);
        QVERIFY(f.waitFor(kNotices));
        ScreenDriver::processEvents(100);
        // In both cases no section is built and no alert opens.
        QCOMPARE(table()->numberOfSections(), 0);
        QCOMPARE(f.notices->messages, notices);
        QVERIFY(f.driver->alerts().isEmpty());
    }

    void backShowsTheTabBarAndPops()
    {
        f.server->setAnswer(kNotices, sections());
        auto *root = new platform::ViewController;
        f.show(root);
        screen = new UserHelperViewController;
        // Pushed over a root on the fixture's navigation, so back has something to pop to.
        f.navigation->pushViewController(screen, false);
        QVERIFY(f.waitFor(kNotices));
        // Created just before back, so it counts only what backClicked posts.
        PostRecorder shown(QStringLiteral("showSystemTabbar_notification"));
        screen->backClicked();
        ScreenDriver::processEvents(20);
        // Exactly one show-tab-bar post, and the root is on top again.
        QCOMPARE(shown.objects.size(), 1);
        QCOMPARE(f.top(), root);
    }
};

QTEST_MAIN(HelpListTest)
#include "tst_helplist.moc"
