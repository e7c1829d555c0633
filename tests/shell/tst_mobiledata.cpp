// The global state's account rules, the invalid-account check, the cached
// picture loader, the remembered password and the device identifier.

#include "ShellFixture.h"

#include "platform/AlertView.h"
#include "platform/Device.h"
#include "platform/ImageCache.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/NotificationCenter.h"
#include "platform/Window.h"
#include "shell/MaxCommonHelper.h"
#include "shell/Trevalo.h"
#include "support/PngSample.h"

#include <QtTest>

namespace {

// Writes the three account fields on the shared MobileData that isLogin, checkAccountType and
// getBrokerTypeForRuleDetail read. Callers pass QString() for an absent value and "" for an empty
// one.
void setAccount(const QString &token, const QString &phone, const QString &type)
{
    MobileData &d = MobileData::sharedInstance();
    d.setUserToken(token);
    d.setTelNum(phone);
    d.setBrokerType(type);
}

} // namespace

// Each test uses the fixture f, whose server answers the picture and version requests and whose
// driver provides the window and records the alerts shown.
class TestMobileData : public QObject
{
    Q_OBJECT
    ShellFixture f;

private Q_SLOTS:
    // setUp and tearDown wrap every test function and every data row, including each row of
    // accountRules and oneLoadPerAddress.
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    // Checks the defaults before anything is set. The token is null rather than empty, the timeout
    // is kept both as the text "30" and as 30 seconds, and the client version is the bundle's.
    void initialValues()
    {
        MobileData &d = MobileData::sharedInstance();
        QVERIFY(d.userToken().isNull());
        QCOMPARE(d.serverTimeOut(), QStringLiteral("30"));
        QCOMPARE(d.serverTimeOutSeconds(), 30);
        QCOMPARE(d.clientVersion(), platform::Device::bundleVersion());
        QVERIFY(!d.isLogin());
        QVERIFY(d.organizationInfo().isEmpty());
        // Two calls return the same address, so every test works on one shared object.
        QCOMPARE(&MobileData::sharedInstance(), &d);
        // Lists are filled in place.
        d.zoTrendArray().append(1);
        QCOMPARE(MobileData::sharedInstance().zoTrendArray().size(), 1);
    }

    // Login test, the URL account code and the rule/notice code together.
    void accountRules_data()
    {
        // The columns give the three inputs, then the expected login state, the account code added
        // to addresses and the code used for rule details.
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("login");
        QTest::addColumn<QString>("urlCode");
        QTest::addColumn<QString>("ruleCode");
        // Traced from the rows, every row without a token is signed out. Types 0, 3 and 5 also
        // need a phone to sign in, while types 1 and 2 do not.
        QTest::newRow("nobody") << QString() << QString() << QString() << false << "0" << "0";
        QTest::newRow("guest") << "g1" << "" << "0" << false << "0" << "0";
        // Type 0, signed in, maps to code 1; types 3, 2 and 1 map to codes 2, 3 and 4.
        QTest::newRow("broker") << "b1" << "139" << "0" << true << "1" << "1";
        QTest::newRow("broker without id") << "" << "139" << "0" << false << "0" << "0";
        QTest::newRow("second broker") << "b2" << "139" << "3" << true << "2" << "2";
        // The rule code follows the type even when not signed in. Type 0 is the exception: it
        // falls back to "0", like the URL code.
        QTest::newRow("second broker as guest") << "b2" << "" << "3" << false << "0" << "2";
        QTest::newRow("organisation") << "o1" << "" << "1" << true << "4" << "4";
        QTest::newRow("organisation without id") << "" << "" << "1" << false << "0" << "4";
        QTest::newRow("store") << "s1" << "" << "2" << true << "3" << "3";
        QTest::newRow("store without id") << "" << "" << "2" << false << "0" << "3";
        // Type 5 has no code: signed in it gives empty text for both codes, while signed out it
        // still gives URL code "0".
        QTest::newRow("type 5 signed in") << "x" << "139" << "5" << true << "" << "";
        QTest::newRow("type 5 guest") << "x" << "" << "5" << false << "0" << "";
        // A type that is not a number, or is absent, is treated like type 0: with a token and a
        // phone it signs in with code 1.
        QTest::newRow("type not a number") << "x" << "139" << "abc" << true << "1" << "1";
        QTest::newRow("absent type, phone") << "x" << "139" << QString() << true << "1" << "1";
    }
    void accountRules()
    {
        QFETCH(QString, token);
        QFETCH(QString, phone);
        QFETCH(QString, type);
        QFETCH(bool, login);
        QFETCH(QString, urlCode);
        QFETCH(QString, ruleCode);
        setAccount(token, phone, type);
        const MobileData &d = MobileData::sharedInstance();
        QCOMPARE(d.isLogin(), login);
        QCOMPARE(d.checkAccountType(), urlCode);
        QCOMPARE(d.getBrokerTypeForRuleDetail(), ruleCode);
    }

    // convertToNewURL appends checkAccount (the token) and checkAccountType (the URL code from
    // accountRules) after any query already present.
    void accountParametersOnAddresses()
    {
        setAccount(QStringLiteral("b1"), QStringLiteral("139"), QStringLiteral("0"));
        const MobileData &d = MobileData::sharedInstance();
        const QString base = f.server->baseUrl() + QStringLiteral("/broker");
        // getCheckVersionURL is built on the server's /broker base with its own type=0. It carries
        // no account fields until converted.
        QCOMPARE(d.getCheckVersionURL().toString(), base + QStringLiteral("/sys/getVersion?type=0"));
        // The existing type=0 is kept, and the account fields follow it with "&"; a URL without a
        // query gets them after "?" instead.
        QCOMPARE(d.convertToNewURL(d.getCheckVersionURL()).toString(),
                 base + QStringLiteral("/sys/getVersion?type=0&checkAccount=b1&checkAccountType=1"));
        QCOMPARE(d.convertToNewURL(QUrl(base + QStringLiteral("/sys/getProfession"))).toString(),
                 base + QStringLiteral("/sys/getProfession?checkAccount=b1&checkAccountType=1"));
        // Absent identifier: an empty value.
        setAccount(QString(), QString(), QStringLiteral("0"));
        // The text overload returns text. With no token the account counts as signed out, so the
        // code is "0".
        QCOMPARE(d.convertToNewURL(QStringLiteral("http://h/x")), QStringLiteral("http://h/x?checkAccount=&checkAccountType=0"));
        // The identifier cannot add parameters: one that is not a plain
        // URL-safe text is not kept at all.
        setAccount(QStringLiteral("1&checkAccountType=4#x"), QStringLiteral("139"), QStringLiteral("0"));
        // With phone 139 and type 0, this account would otherwise be signed in with code 1. The
        // expected 3 items (a, plus the two account fields), the empty checkAccount and code "0"
        // show the rejected token counts as absent for the code too, and none of it ends up as a
        // fragment.
        const QUrl url = d.convertToNewURL(QUrl(QStringLiteral("http://h/x?a=1")));
        const QUrlQuery query(url);
        QCOMPARE(query.queryItems(QUrl::FullyDecoded).size(), 3);
        QCOMPARE(query.queryItemValue(QStringLiteral("checkAccount"), QUrl::FullyDecoded), QString(""));
        QCOMPARE(query.queryItemValue(QStringLiteral("checkAccountType")), QStringLiteral("0")); // no identity: not signed in
        QVERIFY(!url.hasFragment());
    }

    // Only a checkResult of 0, as a number or as the text "0", refuses. An absent, null or 1
    // value, a body that is not JSON and a top-level array all pass.
    void invalidAccountCheck_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("refused");
        // The extra result field shows that other keys are ignored.
        QTest::newRow("number 0") << QByteArray(R"({"result":1,"checkResult":0})") << true;
        QTest::newRow("text 0") << QByteArray(R"({"checkResult":"0"})") << true;
        QTest::newRow("number 1") << QByteArray(R"({"checkResult":1})") << false;
        QTest::newRow("absent") << QByteArray(R"({"result":1})") << false;
        QTest::newRow("null") << QByteArray(R"({"checkResult":null})") << false;
        QTest::newRow("not JSON") << QByteArray("<html>") << false;
        QTest::newRow("list") << QByteArray("[0]") << false;
    }
    // For each body, checks the return value and that the notification is posted once or not at
    // all. When refused, it also checks that the notification comes before an alert the user can
    // dismiss.
    void invalidAccountCheck()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, refused);
        f.driver->window();
        QObject observer;
        int posted = 0;
        int alertsWhenPosted = -1;
        // The handler records how many alerts were already open when the notification was posted;
        // the check below uses that count to prove the notification came first.
        platform::NotificationCenter::defaultCenter().addObserver(
            QStringLiteral("httpResponseCheckResultFalse_notification"), &observer, [&](const platform::Notification &n) {
                ++posted;
                // The notification carries no object.
                QVERIFY(!n.hasObject);
                alertsWhenPosted = int(f.driver->alerts().size());
            });
        QCOMPARE(MobileData::sharedInstance().checkHttpResponseCheckResultisFalseWithResponseData(body), refused);
        QCOMPARE(posted, refused ? 1 : 0);
        if (!refused) {
            QVERIFY(f.driver->alerts().isEmpty());
            return;
        }
        // The notification comes first, then the alert.
        QCOMPARE(alertsWhenPosted, 0);
        // The alert has no title, the fixed message and a single button. Pressing that button
        // closes the alert, and QTRY_VERIFY keeps processing events until the list is empty.
        const auto alert = f.driver->topAlert();
        QCOMPARE(alert.title, QString());
        QCOMPARE(alert.message, QStringLiteral("身份验证失败,请重新登录"));
        QCOMPARE(alert.buttons, QStringList{QStringLiteral("确认")});
        QVERIFY(f.driver->pressAlertButton(QStringLiteral("确认")));
        QTRY_VERIFY(f.driver->alerts().isEmpty());
    }

    // A 320 by 480 picture is scaled to width 640, a factor of 2, so it is shown and stored as 640
    // by 960.
    void pictureIsScaledTo640AndServedFromDisk()
    {
        f.server->setAnswer(QStringLiteral("/pics/a.png"), PngSample::bytes({320, 480}, Qt::red));
        const QString address = f.server->baseUrl() + QStringLiteral("/pics/a.png");
        auto *view = new platform::ImageView(f.driver->window());
        MobileData::sharedInstance().imageCacheWithURL(address, view, QStringLiteral("default_pic"));
        // The placeholder shows while the picture loads.
        QVERIFY(!view->image().isNull());
        QTRY_COMPARE(view->image().size(), QSize(640, 960));
        // One request reaches the server, and the disk copy has the scaled size rather than the
        // downloaded one.
        QCOMPARE(f.server->requestCount(QStringLiteral("/pics/a.png")), 1);
        QCOMPARE(platform::ImageCache::shared().imageFromDisk(address).size(), QSize(640, 960));

        // Again, in a new view and with the memory cache emptied: from disk,
        // redrawn size, no download.
        platform::ImageCache::shared().clearMemory();
        auto *second = new platform::ImageView(f.driver->window());
        // The placeholder name is empty here, so the picture shown must come from the disk cache.
        MobileData::sharedInstance().imageCacheWithURL(address, second, QString());
        // Read and decoded off the UI thread, then shown.
        QTRY_COMPARE(second->image().size(), QSize(640, 960));
        // Events are drained before counting requests, so a late download would still be counted.
        ScreenDriver::processEvents(20);
        QCOMPARE(f.server->requestCount(QStringLiteral("/pics/a.png")), 1);
        delete view;
        delete second;
    }

    // A dropped connection leaves the placeholder in the view and stores nothing on disk.
    void failedPictureKeepsThePlaceholder()
    {
        f.server->setDropConnection(QStringLiteral("/pics/gone.png"));
        const QString address = f.server->baseUrl() + QStringLiteral("/pics/gone.png");
        auto *view = new platform::ImageView(f.driver->window());
        MobileData::sharedInstance().imageCacheWithURL(address, view, QStringLiteral("default_pic"));
        const QSize placeholder = view->image().size();
        QVERIFY(!placeholder.isEmpty());
        // The test waits for the request and then processes events, giving the failure time to
        // reach the view before its size is compared.
        QVERIFY(f.server->waitForRequests(1));
        ScreenDriver::processEvents(50);
        QCOMPARE(view->image().size(), placeholder);
        QVERIFY(platform::ImageCache::shared().imageFromDisk(address).isNull());
        delete view;
    }

    // A view given a new address (a reused row) shows the new picture, even
    // when the earlier, slower download ends last; meanwhile an unknown
    // placeholder leaves it empty instead of showing the old picture.
    void reusedViewShowsTheLatestAddress()
    {
        // The slow picture is answered late so it finishes after the fast one. Their sizes differ
        // (100 by 50 versus 100 by 100), so the view shows which one won.
        f.server->setAnswer(QStringLiteral("/pics/slow.png"), PngSample::bytes({100, 50}, Qt::red), 300);
        f.server->setAnswer(QStringLiteral("/pics/fast.png"), PngSample::bytes({100, 100}, Qt::red));
        const QString slow = f.server->baseUrl() + QStringLiteral("/pics/slow.png");
        const QString fast = f.server->baseUrl() + QStringLiteral("/pics/fast.png");
        auto *view = new platform::ImageView(f.driver->window());
        // A prior image is set so the test can see that asking for a new address with no
        // placeholder empties the view.
        view->setImage(QImage(QSize(7, 7), QImage::Format_ARGB32));
        MobileData::sharedInstance().imageCacheWithURL(slow, view, QString());
        QVERIFY(view->image().isNull());
        MobileData::sharedInstance().imageCacheWithURL(fast, view, QStringLiteral("no_such_picture"));
        // 100 by 100 scaled to width 640 gives 640 by 640.
        QTRY_COMPARE(view->image().size(), QSize(640, 640));
        // Waits until the slow download has been stored, so its late arrival has happened before
        // the view is checked again.
        QTRY_VERIFY(!platform::ImageCache::shared().imageFromDisk(slow).isNull());
        ScreenDriver::processEvents(20);
        QCOMPARE(view->image().size(), QSize(640, 640));
        delete view;
    }

    // Deleting the view before the delayed answer does not cancel the load. The 100 by 50 picture
    // scaled to width 640 (a factor of 6.4) is stored as 640 by 320.
    void viewGoneBeforeThePictureArrives()
    {
        f.server->setAnswer(QStringLiteral("/pics/slow.png"), PngSample::bytes({100, 50}, Qt::red), 100);
        const QString address = f.server->baseUrl() + QStringLiteral("/pics/slow.png");
        auto *view = new platform::ImageView(f.driver->window());
        MobileData::sharedInstance().imageCacheWithURL(address, view, QString());
        delete view;
        // Still stored, redrawn (off the UI thread), for the next view.
        QTRY_COMPARE(platform::ImageCache::shared().imageFromDisk(address).size(), QSize(640, 320));
    }

    // Views asking for one address while its load is under way share it:
    // one download, one decode and redraw, one disk write; every view is
    // given the picture except one given another picture meanwhile or gone.
    void oneLoadPerAddress_data()
    {
        // The number of views asking for the same address at once.
        QTest::addColumn<int>("views");
        // Whether the shared load fails through a dropped connection.
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("firstView"); // what befalls view 0 before the answer
        QTest::newRow("many views at once") << 24 << false << "";
        QTest::newRow("one view reused for another address") << 6 << false << "reused";
        QTest::newRow("one view given a picture by hand") << 6 << false << "by hand";
        QTest::newRow("one view asks twice") << 6 << false << "twice";
        QTest::newRow("one view gone") << 6 << false << "gone";
        QTest::newRow("failed load") << 6 << true << "";
        QTest::newRow("failed load, one view gone") << 6 << true << "gone";
    }
    // Every view requests before the delayed answer arrives, then view 0 is changed as the row
    // says. The loader's download and decode counts and the cache's disk-write count are
    // cumulative, so they are read first and only the differences are compared.
    void oneLoadPerAddress()
    {
        QFETCH(int, views);
        QFETCH(bool, fails);
        QFETCH(QString, firstView);
        const QString path = QStringLiteral("/pics/shared.png");
        const QString otherPath = QStringLiteral("/pics/other.png");
        if (fails) {
            // The failing answer is delayed like the good one, so every view joins the load while
            // it is still under way.
            FakeServer::Answer dropped;
            dropped.dropConnection = true;
            dropped.delayMs = 150;
            f.server->setAnswer(path, dropped);
        } else {
            // 320 by 160 scaled to width 640 gives 640 by 320.
            f.server->setAnswer(path, PngSample::bytes({320, 160}, Qt::red), 150);
        }
        f.server->setAnswer(otherPath, PngSample::bytes({100, 100}, Qt::blue));
        const QString address = f.server->baseUrl() + path;
        const QString other = f.server->baseUrl() + otherPath;
        platform::ImageLoader &loader = platform::ImageLoader::shared();
        platform::ImageCache &cache = platform::ImageCache::shared();
        const int downloadsBefore = loader.downloadCount();
        const int decodesBefore = loader.decodeCount();
        const int writesBefore = cache.diskWriteCount();

        // A QPointer becomes null when its view is deleted, so the "gone" row can be checked and
        // the list deleted later without touching a freed view.
        QList<QPointer<platform::ImageView>> shown;
        for (int i = 0; i < views; ++i) {
            auto *view = new platform::ImageView(f.driver->window());
            MobileData::sharedInstance().imageCacheWithURL(address, view, QStringLiteral("default_pic"));
            shown.append(view);
        }
        // The placeholder size is taken from view 0 before the row changes it.
        const QSize placeholder = shown.at(0)->image().size();
        QVERIFY(!placeholder.isEmpty());
        QPointer<platform::ImageView> first = shown.at(0);
        const QImage byHand(QSize(7, 7), QImage::Format_ARGB32_Premultiplied);
        if (firstView == QLatin1String("reused"))
            MobileData::sharedInstance().imageCacheWithURL(other, first, QString());
        else if (firstView == QLatin1String("by hand"))
            first->setImage(byHand);
        else if (firstView == QLatin1String("twice"))
            MobileData::sharedInstance().imageCacheWithURL(address, first, QStringLiteral("default_pic"));
        else if (firstView == QLatin1String("gone"))
            delete first.data();

        QVERIFY(f.server->waitForRequests(1));
        // Waits until the loader has no load left, then drains events so the results reach the
        // views.
        QTRY_COMPARE(loader.loadsInFlight(), 0);
        ScreenDriver::processEvents(20);
        // (The network layer sends a request again, once, when its
        // connection drops: the server may see two for the failed load.)
        if (!fails)
            QCOMPARE(f.server->requestCount(path), 1);
        // On failure each remaining view keeps default_pic; on success each shows the scaled
        // picture.
        const QSize expected = fails ? placeholder : QSize(640, 320);
        for (int i = 1; i < views; ++i)
            QCOMPARE(shown.at(i)->image().size(), expected);
        // View 0 shows the other address when reused (100 by 100 becomes 640 by 640) and keeps the
        // 7 by 7 image set by hand. It is null when deleted, and otherwise, the "twice" row
        // included, matches the rest.
        if (firstView == QLatin1String("reused"))
            QCOMPARE(first->image().size(), QSize(640, 640));
        else if (firstView == QLatin1String("by hand"))
            QCOMPARE(first->image().size(), byHand.size());
        else if (firstView == QLatin1String("gone"))
            QVERIFY(first.isNull());
        else
            QCOMPARE(first->image().size(), expected);

        // Worked counts: the reused row gives 2 downloads, 2 decodes and 2 writes. The failed rows
        // give 1 download, 0 decodes and 0 writes, and every other row gives 1 of each.
        const int otherLoads = firstView == QLatin1String("reused") ? 1 : 0;
        QCOMPARE(loader.downloadCount() - downloadsBefore, 1 + otherLoads);
        QCOMPARE(loader.decodeCount() - decodesBefore, (fails ? 0 : 1) + otherLoads);
        QCOMPARE(cache.diskWriteCount() - writesBefore, (fails ? 0 : 1) + otherLoads);
        if (fails) {
            QVERIFY(cache.imageFromDisk(address).isNull());
        } else {
            QCOMPARE(cache.imageFromDisk(address).size(), QSize(640, 320));
            // A later view is served from the cache, with nothing fetched.
            auto *later = new platform::ImageView(f.driver->window());
            MobileData::sharedInstance().imageCacheWithURL(address, later, QString());
            QTRY_COMPARE(later->image().size(), QSize(640, 320));
            QCOMPARE(f.server->requestCount(path), 1);
            delete later;
        }
        // qDeleteAll deletes through the QPointers; the null one from a "gone" row deletes
        // nothing.
        qDeleteAll(shown);
    }

    // A thin, tall picture is not redrawn into one larger than the decoder
    // would ever let through: the placeholder stays.
    void tallPictureIsNotBlownUp()
    {
        // At width 640, an 8 by 8000 picture would scale by 80 to 640 by 640000, so it is neither
        // shown nor written to disk.
        f.server->setAnswer(QStringLiteral("/pics/tall.png"), PngSample::bytes({8, 8000}, Qt::red));
        const QString address = f.server->baseUrl() + QStringLiteral("/pics/tall.png");
        auto *view = new platform::ImageView(f.driver->window());
        MobileData::sharedInstance().imageCacheWithURL(address, view, QStringLiteral("default_pic"));
        const QSize placeholder = view->image().size();
        QVERIFY(f.server->waitForRequests(1));
        // Waiting until no loads are in flight ensures the refused redraw has finished before the
        // view is checked.
        QTRY_COMPARE(platform::ImageLoader::shared().loadsInFlight(), 0);
        QCOMPARE(view->image().size(), placeholder);
        QVERIFY(platform::ImageCache::shared().imageFromDisk(address).isNull());
        delete view;
    }

    // The password key goes to the secret store. It reads back through MaxCommonHelper but is
    // absent from UserDefaults and from that store's written file, while the user name is in both.
    void passwordLivesInTheSecretStore()
    {
        MaxCommonHelper::userDefaults_setObjectWithObject(QStringLiteral("s3cr&t pw"), QStringLiteral("kLoginPwd"));
        MaxCommonHelper::userDefaults_setObjectWithObject(QStringLiteral("alice"), QStringLiteral("kLoginUserName"));
        QCOMPARE(MaxCommonHelper::userDefaults_getObjectForKey(QStringLiteral("kLoginPwd")).toString(),
                 QStringLiteral("s3cr&t pw"));
        QCOMPARE(MaxCommonHelper::userDefaults_getStringForKey(QStringLiteral("kLoginUserName")), QStringLiteral("alice"));
        QVERIFY(!platform::UserDefaults::standard().contains(QStringLiteral("kLoginPwd")));
        // Pending writes are finished before the file is opened, so the bytes on disk are what is
        // checked.
        platform::UserDefaults::standard().finishWrites();
        QFile file(platform::UserDefaults::standard().filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        QVERIFY(written.contains("alice"));
        QVERIFY(!written.contains("s3cr"));

        // Forgetting the account rewrites the identity keys only.
        MaxCommonHelper::userDefaults_setObjectWithObject(QStringLiteral(""), QStringLiteral("uuid"));
        MaxCommonHelper::userDefaults_setObjectWithObject(QStringLiteral(""), QStringLiteral("mPhone"));
        MaxCommonHelper::userDefaults_setObjectWithObject(QStringLiteral("0"), QStringLiteral("brokerType"));
        // Both stores are reset, so the values below are read back from what was kept rather than
        // from memory.
        platform::SecretStore::resetStandard();
        platform::UserDefaults::resetStandard();
        QCOMPARE(MaxCommonHelper::userDefaults_getStringForKey(QStringLiteral("kLoginPwd")), QStringLiteral("s3cr&t pw"));
        QCOMPARE(MaxCommonHelper::userDefaults_getStringForKey(QStringLiteral("brokerType")), QStringLiteral("0"));

        // After deletion the object read is invalid and the string read is empty.
        MaxCommonHelper::userDefaults_deleteObjectForKey(QStringLiteral("kLoginPwd"));
        QVERIFY(!MaxCommonHelper::userDefaults_getObjectForKey(QStringLiteral("kLoginPwd")).isValid());
        QCOMPARE(MaxCommonHelper::userDefaults_getStringForKey(QStringLiteral("kLoginPwd")), QString(""));
    }

    // A password left in plain UserDefaults is returned on the first read and moved out. The plain
    // key is gone afterwards, and the second read still finds the password in the secret store.
    void plainPasswordFromAnOlderStoreMoves()
    {
        platform::UserDefaults::standard().setObject(QStringLiteral("old"), QStringLiteral("kLoginPwd"));
        platform::UserDefaults::standard().synchronize();
        QCOMPARE(MaxCommonHelper::userDefaults_getStringForKey(QStringLiteral("kLoginPwd")), QStringLiteral("old"));
        QVERIFY(!platform::UserDefaults::standard().contains(QStringLiteral("kLoginPwd")));
        QCOMPARE(MaxCommonHelper::userDefaults_getStringForKey(QStringLiteral("kLoginPwd")), QStringLiteral("old"));
    }

    // The identifier is 36 characters long, upper case and the same on every call. It is kept in
    // the secret store under ZOVO_UUID for the bundle identifier.
    void deviceIdentifierIsStable()
    {
        const QString first = Trevalo::UDID();
        QCOMPARE(first.size(), 36);
        QCOMPARE(first, first.toUpper());
        QCOMPARE(Trevalo::UDID(), first);
        QCOMPARE(MaxCommonHelper::findKeyChainItemWithKey(QStringLiteral("ZOVO_UUID"), platform::Device::bundleIdentifier()),
                 first);
        // Also across launches (a new store reads the same item).
        platform::SecretStore::resetStandard();
        // After the secret store is reset, the same value is read back.
        QCOMPARE(Trevalo::UDID(7.1), first);
        // Never in the plain settings.
        QVERIFY(!platform::UserDefaults::standard().contains(QStringLiteral("ZOVO_UUID")));

        // Older systems: the hardware address or its error text; oldest: none.
        const QString mac = Trevalo::UDID(6.1);
        // Accepts either six upper-case hex pairs joined by colons or the fixed error text.
        QVERIFY(mac == QStringLiteral("if_nametoindex failure")
                || QRegularExpression(QStringLiteral("^([0-9A-F]{2}:){5}[0-9A-F]{2}$")).match(mac).hasMatch());
        QVERIFY(Trevalo::UDID(1.0).isNull());
        QVERIFY(Trevalo::UDID_iOS5().isNull());
        // An unknown interface name gives that error text; lo may give either an address or a
        // failure text.
        QCOMPARE(Trevalo::getMacAddress(QStringLiteral("no-such-if0")), QStringLiteral("if_nametoindex failure"));
        QVERIFY(QRegularExpression(QStringLiteral("^([0-9A-F]{2}:){5}[0-9A-F]{2}$"))
                    .match(Trevalo::getMacAddress(QStringLiteral("lo"))).hasMatch()
                || Trevalo::getMacAddress(QStringLiteral("lo")).contains(QStringLiteral("failure")));
    }

    // Storing twice under one key and service replaces the value, even when the second call passes
    // no access group. Deleting succeeds once, a second delete reports false, and a lookup then
    // gives a null string.
    void deviceIdentifierKeychainItemCanBeReplaced()
    {
        const QString service = MaxCommonHelper::findService();
        QVERIFY(MaxCommonHelper::storingKeyChainItemWithKey(QStringLiteral("k"), service, MaxCommonHelper::findAccessGrounp(),
                                                            QStringLiteral("one")));
        QVERIFY(MaxCommonHelper::storingKeyChainItemWithKey(QStringLiteral("k"), service, QString(), QStringLiteral("two")));
        QCOMPARE(MaxCommonHelper::findKeyChainItemWithKey(QStringLiteral("k"), service), QStringLiteral("two"));
        QVERIFY(MaxCommonHelper::deleteKeyChainItemWithKey(QStringLiteral("k"), service));
        QVERIFY(!MaxCommonHelper::deleteKeyChainItemWithKey(QStringLiteral("k"), service));
        QVERIFY(MaxCommonHelper::findKeyChainItemWithKey(QStringLiteral("k"), service).isNull());
    }
};

// Generates main() for TestMobileData; the .moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(TestMobileData)
#include "tst_mobiledata.moc"
