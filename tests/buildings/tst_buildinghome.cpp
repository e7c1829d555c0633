// The home tab: the city and its chooser, appearance, entries, the unread
// count, the recommended strip and the banner; the chooser's hand-over to
// each opener; the building card and the list row.
#include "BuildingsFixture.h"

#include "account/LoginViewController.h"
#include "buildings/BuildSearchViewController.h"
#include "brokerage/EarnScoreViewController.h"
#include "buildings/BuildingHomeViewController.h"
#include "buildings/CustomBuildingListTableViewCell.h"
#include "buildings/CustomBuildingView.h"
#include "platform/AlertView.h"
#include "platform/CycleBannerView.h"
#include "platform/ImageView.h"
#include "platform/ScrollView.h"
#include "platform/SlideIn.h"
#include "platform/TextField.h"
#include "platform/UserDefaults.h"
#include "shell/ShareView.h"
#include "shell/MaxCommonHelper.h"
#include "shell/RecordViews.h"
#include "widgets/MaxBadgeLabel.h"

namespace {
// Recommended strip endpoint; the answers for the strip, banners and unread count are keyed by
// these paths.
const QString kStrip = QStringLiteral("/broker/rest/building/queryBuilding/1");
const QString kBanners = QStringLiteral("/broker/rest/news/queryBanners");
const QString kUnread = QStringLiteral("/broker/rest/msg/getMyUnreadMsgNum");

// Banner answer as a bare JSON array, outside the envelope used by other answers; entry i has
// picture b<i>.png and newsId i, so bannerArray(2) gives b0 and b1.
QByteArray bannerArray(int count)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject{{"picsrc", QStringLiteral("http://127.0.0.1:1/b%1.png").arg(i)},
                                {"newsId", QString::number(i)}});
    return QJsonDocument(list).toJson(QJsonDocument::Compact);
}
} // namespace

class HomeTest : public QObject
{
    Q_OBJECT

    BuildingsFixture f;
    // cleanup() deletes through the QPointer, which is null when the test never built a home, and
    // deleting null does nothing.
    QPointer<BuildingHomeViewController> home;

    // The home city is stored before the controller is built; an empty city makes the home open
    // the city chooser, as the first test expects.
    BuildingHomeViewController *showHome(const QString &city)
    {
        MobileData::sharedInstance().setHomeSelectedCity(city);
        home = new BuildingHomeViewController;
        f.showRoot(home);
        return home;
    }
    // Cards sorted by x, so index 0 is the leftmost card whatever the child order; empty when
    // there is no home or strip yet.
    QList<CustomBuildingView *> cards() const
    {
        QList<CustomBuildingView *> out;
        if (home && home->recommendStrip())
            for (auto *card : home->recommendStrip()->contentView()->findChildren<CustomBuildingView *>())
                out.append(card);
        std::sort(out.begin(), out.end(), [](auto *a, auto *b) { return a->x() < b->x(); });
        return out;
    }

private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup()
    {
        delete home;
        f.tearDown();
    }

    // No city yet: the chooser opens from the home with no way back and no city marked, and the
    // strip is not asked until a city is chosen.
    void firstStartAsksForACityAndKeepsTheChoice()
    {
        f.server->setAnswer(kBanners, bannerArray(2));
        showHome(QString());
        ChangeCityViewController *chooser = f.chooser();
        QVERIFY(chooser);
        QCOMPARE(chooser->fromPage(), QStringLiteral("fromHome"));
        QVERIFY(!ScreenDriver::isShown(chooser->backButton()));
        QVERIFY(!f.driver->findByName(QStringLiteral("markedCity")));
        QCOMPARE(f.server->requestCount(kStrip), 0);

        // Choosing a city closes the chooser, sets the label and posts changeLocationLabel once.
        // The city is kept as home city, label text and in user defaults, while selectedCityString
        // stays empty.
        f.driver->click(f.tile(QStringLiteral("苏州")));
        QVERIFY(ScreenDriver::waitUntil([&] { return !f.presented(); }));
        QCOMPARE(home->locationLabel()->text(), QStringLiteral("苏州"));
        QCOMPARE(f.recorder->posted.count(QStringLiteral("changeLocationLabel")), 1);
        MobileData &data = MobileData::sharedInstance();
        QCOMPARE(data.selectedCityString(), QString());
        QCOMPARE(data.homeSelectedCity(), QStringLiteral("苏州"));
        QCOMPARE(data.locationLabelText(), QStringLiteral("苏州"));
        QCOMPARE(MaxCommonHelper::userDefaults_getStringForKey(QStringLiteral("homeSelectedCity")),
                 QStringLiteral("苏州"));
        // The appearance after the chooser and the delayed pair: two of each.
        QVERIFY(f.waitFor(kStrip, 2));
        QVERIFY(f.waitFor(kBanners, 2));
        // Every strip request carries the chosen city, isRecommand "0" and the signed-in account.
        for (const auto &r : f.server->requests(kStrip)) {
            QCOMPARE(r.query.value("city"), QStringLiteral("苏州"));
            QCOMPARE(r.query.value("isRecommand"), QStringLiteral("0"));
            QCOMPARE(r.query.value("checkAccount"), QStringLiteral("g1"));
        }
        QCOMPARE(f.server->requests(kBanners).last().query.value("city"), QStringLiteral("苏州"));
        // The banner request must carry a type parameter; its value is not checked.
        QVERIFY(f.server->requests(kBanners).last().query.contains("type"));
        // Asked again, the chooser now has its back button and marks the city.
        f.driver->click(f.driver->findByName(QStringLiteral("homeCityButton")));
        QVERIFY(f.chooser());
        QVERIFY(ScreenDriver::isShown(f.chooser()->backButton()));
        QCOMPARE(f.chooser()->selectedCity(), QStringLiteral("苏州"));
        f.driver->click(f.chooser()->backButton());
        QVERIFY(ScreenDriver::waitUntil([&] { return !f.presented(); }));
        QCOMPARE(home->locationLabel()->text(), QStringLiteral("苏州"));
    }

    // Each opener's fromPage picks the notification posted after a choice; an empty fromPage is
    // handled like "fromRecommend".
    void chooserHandsTheCityToItsOpener_data()
    {
        QTest::addColumn<QString>("fromPage");
        QTest::addColumn<QString>("notification");
        QTest::newRow("home") << "fromHome" << "changeLocationLabel";
        QTest::newRow("building list") << "fromBuildingList" << "refreshBuildingListData";
        QTest::newRow("recommend tab, first time") << "" << "changeIntentCityLabel";
        QTest::newRow("recommend form") << "fromRecommend" << "changeIntentCityLabel";
    }
    void chooserHandsTheCityToItsOpener()
    {
        QFETCH(QString, fromPage);
        QFETCH(QString, notification);
        // Records each city handed to the chooser's delegate.
        struct Listener : ChangeCityViewControllerDelegate
        {
            QStringList cities;
            void selectedCityFinished(const QString &city) override { cities.append(city); }
        } listener;
        MobileData::sharedInstance().setLocationLabelText(QStringLiteral("上海"));
        f.showRoot(new platform::ViewController);
        // The chooser marks 武汉 as selected while the label says 上海. The list given to setCityArr
        // does not become a tile: the grid holds 11 items and has no 北京 tile.
        auto *chooser = new ChangeCityViewController;
        chooser->setFromPage(fromPage);
        chooser->setSelectedCity(QStringLiteral("武汉"));
        chooser->setCityArr({QStringLiteral("北京")});
        chooser->setDelegate(&listener);
        f.navigation->presentViewController(chooser, false);
        ScreenDriver::processEvents();
        // The current city is marked, scrolled to its row (row 2 of 156 points).
        auto *marked = f.driver->findByName(QStringLiteral("markedCity"));
        QVERIFY(marked);
        QCOMPARE(f.tile(QStringLiteral("武汉"))->imageIcon, marked);
        QCOMPARE(chooser->colView()->contentOffset(), QPointF(0, 312));
        QVERIFY(!f.tile(QStringLiteral("北京")));
        QCOMPARE(chooser->colView()->numberOfItemsInSection(0), 11);

        // One tap posts only the opener's notification, hands 青岛 to the delegate once, stores it
        // as selectedCityString and closes the chooser.
        f.driver->click(f.tile(QStringLiteral("青岛")));
        QCOMPARE(f.recorder->posted, QStringList {notification});
        QCOMPARE(listener.cities, QStringList {QStringLiteral("青岛")});
        QCOMPARE(MobileData::sharedInstance().selectedCityString(), QStringLiteral("青岛"));
        QVERIFY(ScreenDriver::waitUntil([&] { return !f.presented(); }));
    }

    void cityTilesAndCards()
    {
        // A tile configured twice keeps only the second colours; a 100-point
        // tile centres its icon.
        ChangeCityCollCell tileView(QRect(0, 0, 100, 156), nullptr);
        tileView.configCellWithCityName("A", "a", QPixmap(), Qt::red, Qt::blue);
        tileView.configCellWithCityName("B", "b", QPixmap(), Qt::white, Qt::green);
        QCOMPARE(tileView.backgroundColor(), QColor(Qt::white));
        QCOMPARE(tileView.lblCitySubName->textColor(), QColor(Qt::green));
        // A 45-point icon centred in 100 points: (100 − 45) / 2 = 27.5, placed at 27.
        QCOMPARE(tileView.imageIcon->geometry(), QRect(27, 25, 45, 45));
        QCOMPARE(tileView.lblCityName->geometry().y(), 82);
        QCOMPARE(tileView.lblCitySubName->geometry().y(), 99);

        // A 152×160 card puts its caption bar at y 83 and spaces its three tag labels 50 points
        // apart, with the building name inside the caption bar.
        CustomBuildingView card(QRect(0, 0, 152, 160), nullptr);
        QCOMPARE(card.captionBar->geometry().y(), 83);
        QCOMPARE(card.label2->x() - card.label->x(), 50);
        QCOMPARE(card.label3->x() - card.label2->x(), 50);
        QVERIFY(card.captionBar->isAncestorOf(card.buildingName));
    }

    // Broker types: "1" and "2" disable both entries, "3" only the points entry, and "0", empty or
    // non-numeric text leave both enabled.
    void earningEntriesFollowTheAccountType_data()
    {
        QTest::addColumn<QString>("brokerType");
        QTest::addColumn<bool>("score");
        QTest::addColumn<bool>("money");
        QTest::newRow("guest or broker") << "0" << true << true;
        QTest::newRow("organisation") << "1" << false << false;
        QTest::newRow("store") << "2" << false << false;
        QTest::newRow("second broker kind") << "3" << false << true;
        QTest::newRow("empty") << "" << true << true;
        QTest::newRow("not a number") << "x" << true << true;
    }
    void earningEntriesFollowTheAccountType()
    {
        QFETCH(QString, brokerType);
        QFETCH(bool, score);
        QFETCH(bool, money);
        MobileData::sharedInstance().setBrokerType(brokerType);
        showHome(QStringLiteral("上海"));
        QCOMPARE(home->scoreButton()->isEnabled(), score);
        QCOMPARE(home->moneyButton()->isEnabled(), money);
    }

    // A guest: no unread count is asked and no badge shows.
    void entriesOfAGuestAndASignedInBroker()
    {
        showHome(QStringLiteral("苏州"));
        QCOMPARE(f.server->requestCount(kUnread), 0);
        QVERIFY(!ScreenDriver::isShown(home->badgeLabel()));
        // A guest: messages and points go through sign-in.
        f.driver->click(f.driver->findByName(QStringLiteral("homeMessageButton")));
        auto loginFrom = [&]() -> QString {
            auto *nav = qobject_cast<platform::NavigationController *>(f.presented());
            auto *login = nav ? qobject_cast<LoginViewController *>(nav->topViewController()) : nullptr;
            return login ? login->fromWhere() : QStringLiteral("<none>");
        };
        QCOMPARE(loginFrom(), QStringLiteral("loginFromMyMessage"));
        f.presented()->dismissViewController(false);
        ScreenDriver::processEvents();
        f.driver->click(home->scoreButton());
        QCOMPARE(loginFrom(), QStringLiteral("loginFromEarnScore"));
        // The home watches gotoEarnScoreView only while sign-in for points is pending; once
        // posted, the watch is removed, so it acts once.
        QVERIFY(platform::NotificationCenter::defaultCenter().hasObserver(home, QStringLiteral("gotoEarnScoreView")));
        platform::NotificationCenter::defaultCenter().postNotification(QStringLiteral("gotoEarnScoreView"));
        QVERIFY(!platform::NotificationCenter::defaultCenter().hasObserver(home, QStringLiteral("gotoEarnScoreView")));
        // Signed in by then, the points page is pushed over the home.
        QVERIFY(qobject_cast<EarnScoreViewController *>(f.navigation->topViewController()));
        QCOMPARE(f.recorder->posted.last(), QStringLiteral("hiddenSystemTabbar_notification"));
        QVERIFY(!home->scoreButton()->isEnabled());
        // Closes the sign-in and pops the points page back to the home.
        f.presented()->dismissViewController(false);
        f.navigation->popViewController(false);
        ScreenDriver::processEvents();

        // "赚佣金" hands the city to the recommend tab.
        f.driver->click(home->moneyButton());
        QCOMPARE(f.recorder->posted.last(), QStringLiteral("changeTabSelected_notification"));
        QCOMPARE(f.recorder->objects.last(),
                 (QVariantMap {{"jumpType", "jumpType_recommend"}, {"city", QStringLiteral("苏州")}}));

        // Signed in: the message entry goes to the messages, the count shows.
        f.signIn();
        // The unread request carries the signed-in broker's id "b7".
        f.server->setAnswer(kUnread, R"({"result":1,"value":"","objValue":"3"})");
        platform::NotificationCenter::defaultCenter().postNotification(QStringLiteral("getMyUnreadMsgNum_notification"));
        QVERIFY(f.waitFor(kUnread));
        QCOMPARE(f.server->lastRequest().query.value("id"), QStringLiteral("b7"));
        QVERIFY(ScreenDriver::isShown(home->badgeLabel()));
        QCOMPARE(home->badgeLabel()->text(), QStringLiteral("3"));
        // The tap lands inside the message frame, at (2, 15), not on a separate button.
        f.driver->click(f.driver->findByName(QStringLiteral("homeMessageFrame")), QPoint(2, 15));
        QCOMPARE(f.recorder->posted.last(), QStringLiteral("gotoMyMessage_notification"));
        QCOMPARE(f.recorder->objects.last(), (QVariantMap {{"type", "m"}}));
    }

    // objValue goes into the JSON as written: a number or a numeric string above zero shows the
    // badge; zero, negative or non-numeric text hides it.
    void unreadCountBadge_data()
    {
        QTest::addColumn<QByteArray>("objValue");
        QTest::addColumn<bool>("shown");
        QTest::newRow("three") << QByteArray("3") << true;
        QTest::newRow("text 12") << QByteArray("\"12\"") << true;
        QTest::newRow("zero") << QByteArray("0") << false;
        QTest::newRow("negative") << QByteArray("-1") << false;
        QTest::newRow("not a number") << QByteArray("\"abc\"") << false;
    }
    void unreadCountBadge()
    {
        QFETCH(QByteArray, objValue);
        QFETCH(bool, shown);
        f.signIn();
        // The quoted rows arrive as JSON strings, the others as numbers.
        f.server->setAnswer(kUnread, R"({"result":1,"value":"","objValue":)" + objValue + "}");
        showHome(QStringLiteral("上海"));
        QVERIFY(f.waitFor(kUnread));
        QCOMPARE(ScreenDriver::isShown(home->badgeLabel()), shown);
        // A refusal is shown as the server's message.
        f.server->setAnswer(kUnread, R"({"result":0,"value":"稍后再试"})");
        platform::NotificationCenter::defaultCenter().postNotification(QStringLiteral("getMyUnreadMsgNum_notification"));
        QVERIFY(f.waitFor(kUnread, 2));
        QCOMPARE(f.driver->topAlert().message, QStringLiteral("稍后再试"));
        // No count known, no badge: neither the last count nor a "0".
        QVERIFY(!ScreenDriver::isShown(home->badgeLabel()));
        f.driver->dismissAlerts();
        // A count shows the badge again, and a dropped connection then hides it.
        f.server->setAnswer(kUnread, R"({"result":1,"value":"","objValue":3})");
        platform::NotificationCenter::defaultCenter().postNotification(QStringLiteral("getMyUnreadMsgNum_notification"));
        QVERIFY(f.waitFor(kUnread, 3));
        QVERIFY(ScreenDriver::isShown(home->badgeLabel()));
        f.server->setDropConnection(kUnread);
        platform::NotificationCenter::defaultCenter().postNotification(QStringLiteral("getMyUnreadMsgNum_notification"));
        QVERIFY(ScreenDriver::waitUntil([&] { return !ScreenDriver::isShown(home->badgeLabel()); }));
    }

    // A signed-in start whose count request fails shows no badge, from the
    // moment the home is built ("0" is never drawn).
    void noBadgeBeforeOrWithoutACount()
    {
        f.signIn();
        f.server->setDropConnection(kUnread);
        showHome(QStringLiteral("上海"));
        // Checked before the request is answered and again after it fails.
        QVERIFY(!ScreenDriver::isShown(home->badgeLabel()));
        QVERIFY(f.waitFor(kUnread));
        ScreenDriver::processEvents(100);
        QVERIFY(!ScreenDriver::isShown(home->badgeLabel()));
    }

    void recommendedStripCards()
    {
        // Card 0 has no price but a price range, a discount and a type list with an empty item;
        // card 1 has a type name and a null discount; card 2 has no type but a picture.
        QJsonArray list = {
            BuildingsFixture::building(0, {{"price", ""}, {"pricePerSuiteScope", "120-150"}, {"discount", "9折"},
                                           {"buildingType", QStringLiteral("住宅、、别墅、公寓、商铺")}}),
            BuildingsFixture::building(1, {{"buildingTypeName", QStringLiteral("洋房")}, {"discount", QJsonValue()}}),
            BuildingsFixture::building(2, {{"buildingType", QJsonValue()}, {"picsrc", "http://127.0.0.1:1/p.png"}}),
        };
        f.server->setAnswer(kStrip, QJsonDocument(QJsonObject{{"result", 1}, {"objValue", QJsonObject{{"resultList", list}}}})
                                        .toJson(QJsonDocument::Compact));
        showHome(QStringLiteral("上海"));
        QVERIFY(ScreenDriver::waitUntil([&] { return cards().size() == 3; }));
        const QList<CustomBuildingView *> c = cards();
        // Card width for two cards per 320-point page: (320 − 15) / 2 = 152.5. Expected x: 5, then
        // qRound(162.5) = 163, then the next page at 325.
        const double m = (320 - 15) / 2.0;
        QCOMPARE(c.at(0)->x(), 5);
        QCOMPARE(c.at(1)->x(), qRound(10 + m));
        QCOMPARE(c.at(2)->x(), 320 + 5);
        // The cards keep their width: the strip's content growing is not
        // the strip growing.
        for (int i = 0; i < c.size(); ++i)
            QCOMPARE(c.at(i)->width(), QRectF(5.0 * i + 5 + m * i + 5 * (i / 2), 5, m, 160).toRect().width());
        // The content grows 160 points per card: 3 × 160 = 480, and later 4 × 160 = 640.
        QCOMPARE(home->recommendStrip()->contentSize().width(), 480.0);
        // An empty price falls back to the range with "万"; card 1 shows a per-area price.
        QCOMPARE(c.at(0)->priceLabel->text(), QStringLiteral("120-150万"));
        QCOMPARE(c.at(1)->priceLabel->text(), QStringLiteral("12000/㎡"));
        QCOMPARE(c.at(0)->buildingLocation->text(), QStringLiteral("[园区]"));
        QCOMPARE(c.at(0)->discountLabel->text(), QStringLiteral("9折"));
        QVERIFY(!c.at(0)->discountImage->image().isNull());
        QVERIFY(c.at(1)->discountImage->image().isNull());
        auto tags = [](CustomBuildingView *card) {
            QStringList out;
            for (platform::Label *l : {card->label, card->label2, card->label3})
                if (!l->isHidden())
                    out.append(l->text());
            return out;
        };
        // The type list is split, the empty item dropped and only three of the four types shown,
        // one per tag label.
        QCOMPARE(tags(c.at(0)), (QStringList {QStringLiteral("住宅"), QStringLiteral("别墅"), QStringLiteral("公寓")}));
        QCOMPARE(tags(c.at(1)), QStringList {QStringLiteral("洋房")});
        QCOMPARE(tags(c.at(2)), QStringList());
        QVERIFY(!c.at(0)->promotionPic->image().isNull());
        // No address: no picture; an address: the placeholder until it comes.
        QVERIFY(c.at(0)->buildingPic->image().isNull());
        QVERIFY(!c.at(2)->buildingPic->image().isNull());
        // The third card's button carries its index.
        QCOMPARE(platform::View::widgetTag(c.at(2)->findChild<platform::Button *>()), 1002);
        f.driver->click(c.at(2));

        // A reload with four records, the first without its discount now:
        // the strip and its cards are updated in place, one card added.
        list.replace(0, BuildingsFixture::building(0, {{"name", QStringLiteral("新名")}}));
        list.append(BuildingsFixture::building(3));
        f.server->setAnswer(kStrip, QJsonDocument(QJsonObject{{"result", 1}, {"objValue", QJsonObject{{"resultList", list}}}})
                                        .toJson(QJsonDocument::Compact));
        platform::ScrollView *strip = home->recommendStrip();
        home->reloadHomeDatas();
        QVERIFY(ScreenDriver::waitUntil([&] { return cards().size() == 4; }));
        ScreenDriver::processEvents(20);
        // Looking the strip up by name shows the reload built no second strip.
        const auto strips = home->view()->findChildren<platform::ScrollView *>(QStringLiteral("recommendStrip"));
        QCOMPARE(strips.size(), 1);
        QCOMPARE(home->recommendStrip(), strip);
        QCOMPARE(cards().mid(0, 3), c);
        QCOMPARE(c.at(0)->buildingName->text(), QStringLiteral("新名"));
        QCOMPARE(c.at(0)->discountLabel->text(), QString());
        QVERIFY(c.at(0)->discountImage->image().isNull());
        QVERIFY(cards().at(3)->isVisible());
        // Fourth card on the second page: 320 + 10 + 152.5 = 482.5, rounded to 483.
        QCOMPARE(cards().at(3)->x(), qRound(320 + 10 + m));
        QCOMPARE(home->recommendStrip()->contentSize().width(), 640.0);
        // Each card still opens its own project.
        QCOMPARE(platform::View::widgetTag(cards().at(3)->findChild<platform::Button *>()), 1003);

        // An answer without a payload empties it; a failure keeps it.
        f.server->setAnswer(kStrip, R"({"result":1})");
        home->reloadHomeDatas();
        QVERIFY(ScreenDriver::waitUntil([&] { return cards().isEmpty(); }));
        f.server->setDropConnection(kStrip);
        home->reloadHomeDatas();
        // A dropped strip request shows "请求失败".
        QVERIFY(ScreenDriver::waitUntil([&] { return f.driver->topAlert().message == QStringLiteral("请求失败"); }));
    }

    // Every appearance asks for the strip and the banner again; an answer
    // like the one shown changes nothing: the same cards, no picture loaded
    // again, the same banner pages.
    void returnWithTheSameAnswersChangesNothing()
    {
        f.server->setAnswer(kStrip, BuildingsFixture::page(0, 3, 1));
        f.server->setAnswer(kBanners, bannerArray(2));
        showHome(QStringLiteral("上海"));
        QVERIFY(ScreenDriver::waitUntil([&] { return cards().size() == 3 && home->cycleBannerView()->numberOfPages() == 2; }));
        ScreenDriver::processEvents(50);
        const QList<CustomBuildingView *> before = cards();
        // Picture serials show whether a card's picture was loaded again.
        QList<quint64> pictures;
        for (CustomBuildingView *card : before)
            pictures.append(card->buildingPic->pictureSerial());
        // The banner's image views are kept to check they are the same objects afterwards.
        const auto pages = home->cycleBannerView()->findChildren<platform::ImageView *>();

        // Away and back.
        auto *other = new platform::ViewController;
        f.navigation->pushViewController(other, false);
        ScreenDriver::processEvents(20);
        f.navigation->popViewController(false);
        QVERIFY(f.waitFor(kStrip, 2));
        QVERIFY(f.waitFor(kBanners, 2));
        ScreenDriver::processEvents(100);
        QCOMPARE(cards(), before);
        for (int i = 0; i < before.size(); ++i)
            QCOMPARE(before.at(i)->buildingPic->pictureSerial(), pictures.at(i));
        QCOMPARE(home->cycleBannerView()->findChildren<platform::ImageView *>(), pages);
        QCOMPARE(home->cycleBannerView()->numberOfPages(), 2);
    }

    // A strip answer far longer than anyone swipes through builds the
    // first cards only; the cards shown tap through to their own projects.
    void longStripBuildsABoundedNumberOfCards()
    {
        QJsonArray list;
        for (int i = 0; i < 5000; ++i)
            list.append(BuildingsFixture::building(i));
        f.server->setAnswer(kStrip, QJsonDocument(QJsonObject{{"result", 1}, {"objValue", QJsonObject{{"resultList", list}}}})
                                        .toJson(QJsonDocument::Compact));
        showHome(QStringLiteral("上海"));
        // The first page at once, the rest a few at a time in later passes.
        QVERIFY(ScreenDriver::waitUntil([&] { return !cards().isEmpty(); }));
        // The first pass builds fewer than the maximum number of cards; later passes add the rest.
        QVERIFY(cards().size() < RecordViews::kMaxRecordViews);
        QVERIFY(ScreenDriver::waitUntil([&] { return cards().size() == RecordViews::kMaxRecordViews; }));
        ScreenDriver::processEvents(50);
        QCOMPARE(cards().size(), RecordViews::kMaxRecordViews);
        for (int i = 0; i < cards().size(); ++i)
            QCOMPARE(platform::View::widgetTag(cards().at(i)->findChild<platform::Button *>()), 1000 + i);
        QVERIFY(cards().last()->isVisibleTo(home->recommendStrip()));
        // At 160 points per card the content is kMaxRecordViews / 2 pages of 320 points.
        QCOMPARE(home->recommendStrip()->contentSize().width(), RecordViews::kMaxRecordViews / 2 * 320.0);
    }

    // A server that never answers: each strip request that times out asks
    // for "请求失败", and the user sees it once, not stacked.
    void stripTimeOutsShowOneAlert()
    {
        // Counts the alerts that were asked for but went without showing.
        struct DroppedAlerts : QObject
        {
            int count = 0;
            // Counts alert views deleted while never visible; returns false so each event goes on
            // as usual.
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                if (event->type() == QEvent::DeferredDelete && qobject_cast<platform::AlertView *>(watched)
                    && !static_cast<platform::AlertView *>(watched)->isVisibleAlert())
                    ++count;
                return false;
            }
        } dropped;
        qApp->installEventFilter(&dropped);
        // The strip answers after a 3000 delay, well past the timeout set here; the appearance and
        // two reloads make three requests.
        MobileData::sharedInstance().setServerTimeOut(QStringLiteral("1"));
        f.server->setAnswer(kStrip, R"({"result":1})", 3000);
        showHome(QStringLiteral("上海"));
        home->reloadHomeDatas();
        home->reloadHomeDatas();
        QVERIFY(ScreenDriver::waitUntil([&] { return f.server->requestCount(kStrip) >= 3; }));
        // All three time out; the second and third alert go unshown.
        QVERIFY(ScreenDriver::waitUntil([&] { return dropped.count >= 2; }));
        qApp->removeEventFilter(&dropped);
        const auto alerts = f.driver->alerts();
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts.first().message, QStringLiteral("请求失败"));
    }

    void lateStripOfTheOldCityIsDropped()
    {
        // Shanghai's answer is delayed by 400; the new city's answer comes at once, and the 600
        // wait lets the late answer arrive before the check.
        f.server->setAnswer(kStrip, FakeServer::Answer {BuildingsFixture::page(0, 1, 1), 200, 400});
        showHome(QStringLiteral("上海"));
        QVERIFY(f.waitFor(kStrip));
        // The city changes while Shanghai's answer is on its way.
        f.server->setAnswer(kStrip, BuildingsFixture::page(10, 2, 1));
        MobileData::sharedInstance().setSelectedCityString(QStringLiteral("南京"));
        platform::NotificationCenter::defaultCenter().postNotification(QStringLiteral("changeLocationLabel"));
        QVERIFY(ScreenDriver::waitUntil([&] { return cards().size() == 2; }));
        ScreenDriver::processEvents(600);
        QCOMPARE(cards().size(), 2);
        QCOMPARE(cards().at(0)->buildingName->text(), QStringLiteral("楼盘10"));
    }

    // One picture doesn't loop; five are capped at three pages; an envelope or non-JSON body gives
    // no pages, yet looping stays on.
    void bannerAnswers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<bool>("loops");
        QTest::newRow("one") << bannerArray(1) << 1 << false;
        QTest::newRow("two") << bannerArray(2) << 2 << true;
        QTest::newRow("five") << bannerArray(5) << 3 << true;
        QTest::newRow("an envelope") << QByteArray(R"({"result":1,"objValue":[]})") << 0 << true;
        QTest::newRow("not JSON") << QByteArray("<html>") << 0 << true;
    }
    void bannerAnswers()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, pictures);
        QFETCH(bool, loops);
        f.server->setAnswer(kBanners, body);
        showHome(QStringLiteral("上海"));
        QVERIFY(f.waitFor(kBanners));
        QCOMPARE(home->bannerImageArray().size(), pictures);
        QCOMPARE(home->cycleBannerView()->numberOfPages(), pictures);
        QCOMPARE(home->cycleBannerView()->loops(), loops);
        // Autoplay every 5 seconds in every case.
        QCOMPARE(home->cycleBannerView()->autoplayInterval(), 5.0);
        if (pictures > 1)
            QCOMPARE(home->bannerImageArray().at(1), QStringLiteral("http://127.0.0.1:1/b1.png"));
        // A failed banner request keeps the pictures.
        f.server->setDropConnection(kBanners);
        home->getBanner();
        QVERIFY(f.waitFor(kBanners, 2));
        ScreenDriver::processEvents(50);
        QCOMPARE(home->cycleBannerView()->numberOfPages(), pictures);
    }

    // Going round is decided by each answer: one picture in one city does
    // not keep the next city's pictures from going round.
    void bannerLoopsFollowEachAnswer()
    {
        f.server->setAnswer(kBanners, bannerArray(1));
        showHome(QStringLiteral("上海"));
        QVERIFY(f.waitFor(kBanners));
        QVERIFY(ScreenDriver::waitUntil([&] { return home->cycleBannerView()->numberOfPages() == 1; }));
        QCOMPARE(home->cycleBannerView()->loops(), false);
        f.server->setAnswer(kBanners, bannerArray(3));
        MobileData::sharedInstance().setSelectedCityString(QStringLiteral("南京"));
        platform::NotificationCenter::defaultCenter().postNotification(QStringLiteral("changeLocationLabel"));
        QVERIFY(ScreenDriver::waitUntil([&] { return home->cycleBannerView()->numberOfPages() == 3; }));
        QCOMPARE(home->cycleBannerView()->loops(), true);
    }

    void shareTileAsksTheShareThenOpensThePanel()
    {
        const QString entrance = QStringLiteral("/broker/rest/share/entrance");
        // The share entrance refuses after a 150 delay, so the second tap comes while the request
        // runs.
        f.server->setAnswer(entrance, FakeServer::Answer {R"({"result":0,"value":"暂不能分享"})", 200, 150});
        showHome(QStringLiteral("上海"));
        QWidget *tile = home->shareTile();
        f.driver->click(tile);
        // A second tap while the request runs does nothing.
        f.driver->click(tile);
        QVERIFY(f.waitFor(entrance));
        QVERIFY(ScreenDriver::waitUntil([&] { return !f.driver->indicatorShowing(); }));
        ScreenDriver::processEvents(50);
        QCOMPARE(f.server->requestCount(entrance), 1);
        QCOMPARE(f.server->requests(entrance).first().method, QStringLiteral("POST"));
        // No project and no kind: an empty id and an empty type, never "(null)".
        const FakeServer::Request asked = f.server->requests(entrance).first();
        // Both keys are present even when empty, and the raw target must not contain "null".
        QVERIFY(asked.urlQuery.hasQueryItem(QStringLiteral("id")) && asked.urlQuery.hasQueryItem(QStringLiteral("type")));
        QCOMPARE(asked.query.value(QStringLiteral("id")), QString(""));
        QCOMPARE(asked.query.value(QStringLiteral("type")), QString(""));
        QVERIFY2(!asked.rawTarget.contains("null"), asked.rawTarget.constData());
        QCOMPARE(f.driver->topAlert().message, QStringLiteral("暂不能分享"));
        // The tile takes taps again after a refusal.
        QVERIFY(platform::View::widgetUserInteractionEnabled(tile));
        f.driver->pressAlertButton(QStringLiteral("确认"));

        // Also after a failure the tile takes taps again.
        f.server->setDropConnection(entrance);
        f.driver->click(tile);
        QVERIFY(ScreenDriver::waitUntil([&] { return platform::View::widgetUserInteractionEnabled(tile); }));

        // A success with a null picUrl still opens the share panel.
        f.server->setAnswer(entrance, R"({"result":1,"objValue":{"title":"好房","content":"快来看","picUrl":null}})");
        f.driver->click(tile);
        QVERIFY(ScreenDriver::waitUntil([&] { return !f.driver->findAll<ShareView>().isEmpty(); }));
    }

    void searchFieldSlidesInASearchEachTime()
    {
        showHome(QStringLiteral("上海"));
        auto *field = f.driver->find<platform::TextField>(QStringLiteral("homeSearchField"));
        QVERIFY(field);
        // Tapping the field doesn't focus it; it slides in a search and hides the tab bar.
        f.driver->click(field);
        ScreenDriver::processEvents();
        QVERIFY(!field->hasFocus());
        auto searches = [&] { return f.navigation->findChildren<BuildSearchViewController *>(); };
        QCOMPARE(searches().size(), 1);
        QVERIFY(platform::SlideIn::isSlidIn(searches().first()));
        QCOMPARE(f.recorder->posted, QStringList {"hiddenSystemTabbar_notification"});
        f.driver->click(f.driver->findByName(QStringLiteral("buildSearchCancel")));
        ScreenDriver::processEvents(20);
        QCOMPARE(f.recorder->posted.last(), QStringLiteral("showSystemTabbar_notification"));
        QVERIFY(ScreenDriver::waitUntil([&] { return searches().isEmpty(); }));
        // A second tap builds a new search whose field starts empty.
        f.driver->click(field);
        QCOMPARE(searches().size(), 1);
        QVERIFY(searches().first()->searchField()->text().isEmpty());
    }
};

QTEST_MAIN(HomeTest)
#include "tst_buildinghome.moc"
