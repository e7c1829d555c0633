// The request client's answer delivery, indicator and account check, the
// upload side effects, and screen-built requests.

#include "ShellFixture.h"

#include "platform/NotificationCenter.h"
#include "platform/ProgressHUD.h"
#include "platform/Window.h"
#include "shell/ScreenRequest.h"

#include <QJsonDocument>
#include <QtTest>

namespace {

// Gathers the visible indicators under view at any depth, since findChildren searches recursively
// by default. One that is hidden but not yet deleted counts as gone.
QList<platform::ProgressHUD *> shownIndicators(QWidget *view)
{
    QList<platform::ProgressHUD *> out;
    const auto all = view->findChildren<platform::ProgressHUD *>();
    for (auto *hud : all)
        if (hud->isVisible())
            out.append(hud);
    return out;
}

} // namespace

// Each slot starts with a fresh fixture and broker "u1" signed in, as in the catalogue tests.
class TestRequestClient : public QObject
{
    Q_OBJECT
    ShellFixture f;

private Q_SLOTS:
    void init()
    {
        f.setUp();
        ShellFixture::signInBroker(QStringLiteral("u1"));
    }
    void cleanup() { f.tearDown(); }

    void concurrentRequestsReportTheirOwnCode()
    {
        // The first request answers last.
        f.server->setAnswer(QStringLiteral("/broker/rest/broker/getBrokerInfo"), R"({"result":1,"objValue":"info"})", 150);
        // The first answer is delayed 150 ms and this one has no delay, so the two answers arrive
        // in the reverse order of sending.
        f.server->setAnswer(QStringLiteral("/broker/rest/broker/getIntegral"), R"({"result":1,"objValue":"points"})");
        MaxServerDataRequest client;
        RecordingDelegate first;
        RecordingDelegate second;
        client.setDelegate(&first);
        client.getBrokerInfoWithID(QStringLiteral("u1"), nullptr);
        // Changing the delegate after the first call must not redirect the first call's answer.
        client.setDelegate(&second);
        client.getIntegralWithID(QStringLiteral("u1"), nullptr);
        // responseType already holds the code of the latest call, before either answer has
        // arrived.
        QCOMPARE(client.responseType(), int(MaxRequestTypeGetIntegral));
        QTRY_COMPARE(first.calls.size(), 1);
        QTRY_COMPARE(second.calls.size(), 1);
        QCOMPARE(first.calls.first().type, int(MaxRequestTypeGetBrokerInfo));
        QVERIFY(first.calls.first().body.contains("info"));
        QCOMPARE(second.calls.first().type, int(MaxRequestTypeGetIntegral));
        QVERIFY(second.calls.first().body.contains("points"));
    }

    void sameDelegateGetsBothCodes()
    {
        // This answer is delayed 120 ms while getProfession answers at once. The delegate sees
        // codes in order of arrival, not in order of sending.
        f.server->setAnswer(QStringLiteral("/broker/rest/org/getOrgNumDetail"), R"({"result":1})", 120);
        MaxServerDataRequest client;
        RecordingDelegate delegate;
        client.setDelegate(&delegate);
        client.getOrgNumDetailWithID(QStringLiteral("o1"), nullptr);
        client.getProfessioninView(nullptr);
        QTRY_COMPARE(delegate.calls.size(), 2);
        QCOMPARE(delegate.calls.at(0).type, int(MaxRequestTypeGetProfession));
        QCOMPARE(delegate.calls.at(1).type, int(MaxRequestTypeGetOrgNumDetail));
    }

    void destroyedDelegateIsNotCalled()
    {
        f.server->setAnswer(QStringLiteral("/broker/rest/broker/getBrokerInfo"), R"({"result":1})", 80);
        MaxServerDataRequest client;
        int calls = 0;
        // The delegate is created on the heap so it can be deleted while the request is in flight.
        // outsideCounter keeps counting after the object is gone.
        auto *delegate = new RecordingDelegate;
        delegate->outsideCounter = &calls;
        client.setDelegate(delegate);
        client.getBrokerInfoWithID(QStringLiteral("u1"), nullptr);
        delete delegate;
        // Deleting the delegate must clear the client's pointer straight away.
        QVERIFY(client.delegate() == nullptr);
        QVERIFY(f.server->waitForRequests(1));
        // Waits until the client has finished the request, then processes more events, so a late
        // delegate call would still be caught.
        QTRY_COMPARE(client.pendingRequests(), 0);
        ScreenDriver::processEvents(20);
        QCOMPARE(calls, 0);
    }

    void answerOutlivesTheClient()
    {
        // The 80 ms delay leaves time to delete the client before the answer arrives.
        f.server->setAnswer(QStringLiteral("/broker/rest/broker/getBrokerInfo"), R"({"result":1})", 80);
        QWidget *view = f.driver->window();
        RecordingDelegate delegate;
        auto *client = new MaxServerDataRequest;
        client->setDelegate(&delegate);
        client->getBrokerInfoWithID(QStringLiteral("u1"), view);
        QCOMPARE(shownIndicators(view).size(), 1);
        // The client is deleted while its request is still running.
        delete client;
        // The indicator goes with the client; the answer still arrives.
        QTRY_VERIFY(shownIndicators(view).isEmpty());
        QTRY_COMPARE(delegate.calls.size(), 1);
        QCOMPARE(delegate.calls.first().type, int(MaxRequestTypeGetBrokerInfo));
    }

    void indicatorShowsWhileRequestsRun()
    {
        // The two answers take 60 ms and 150 ms, so the first one finishes while the second is
        // still running.
        f.server->setAnswer(QStringLiteral("/broker/rest/broker/getBrokerInfo"), R"({"result":1})", 60);
        f.server->setAnswer(QStringLiteral("/broker/rest/broker/getIntegral"), R"({"result":1})", 150);
        QWidget *view = f.driver->window();
        MaxServerDataRequest client;
        RecordingDelegate delegate;
        client.setDelegate(&delegate);

        client.getBrokerInfoWithID(QStringLiteral("u1"), view);
        QVERIFY(client.HUD());
        // The label is compared exactly, surrounding spaces included.
        QCOMPARE(client.HUD()->labelText(), QStringLiteral("  加载中  "));
        QCOMPARE(client.HUD()->parentWidget(), view);
        // A second call with the same view reuses the indicator rather than adding another.
        client.getIntegralWithID(QStringLiteral("u1"), view);
        // One indicator for both.
        QCOMPARE(shownIndicators(view).size(), 1);

        // The first answer does not take it down while the second runs.
        QTRY_COMPARE(delegate.calls.size(), 1);
        QCOMPARE(shownIndicators(view).size(), 1);
        QTRY_COMPARE(delegate.calls.size(), 2);
        QTRY_VERIFY(shownIndicators(view).isEmpty());
        // The HUD pointer is cleared only after the last pending request ends.
        QTRY_VERIFY(client.HUD() == nullptr);
        QCOMPARE(client.pendingRequests(), 0);
    }

    void requestWithoutViewShowsAndHidesNothing()
    {
        f.server->setAnswer(QStringLiteral("/broker/rest/broker/getBrokerInfo"), R"({"result":1})", 150);
        QWidget *view = f.driver->window();
        MaxServerDataRequest client;
        RecordingDelegate delegate;
        client.setDelegate(&delegate);
        client.getBrokerInfoWithID(QStringLiteral("u1"), view);
        client.getProfessioninView(nullptr);
        // After a call without a view, hudShowinView reads null, even though the indicator for the
        // earlier call is still on screen.
        QVERIFY(client.hudShowinView() == nullptr);
        // The silent request answers first; the indicator stays for the other.
        QTRY_COMPARE(delegate.calls.size(), 1);
        QCOMPARE(delegate.calls.first().type, int(MaxRequestTypeGetProfession));
        QCOMPARE(shownIndicators(view).size(), 1);
        QTRY_COMPARE(delegate.calls.size(), 2);
        QTRY_VERIFY(shownIndicators(view).isEmpty());

        // A client whose only request has no view never creates a HUD at all.
        MaxServerDataRequest silent;
        silent.setDelegate(&delegate);
        silent.getProfessioninView(nullptr);
        QVERIFY(silent.HUD() == nullptr);
        QTRY_COMPARE(delegate.calls.size(), 3);
    }

    void connectionFailureReachesTheDelegate()
    {
        // The server closes the connection on this path instead of answering.
        f.server->setDropConnection(QStringLiteral("/broker/rest/broker/getBrokerInfo"));
        QWidget *view = f.driver->window();
        MaxServerDataRequest client;
        RecordingDelegate delegate;
        client.setDelegate(&delegate);
        client.getBrokerInfoWithID(QStringLiteral("u1"), view);
        QTRY_COMPARE(delegate.calls.size(), 1);
        QVERIFY(delegate.calls.first().error);
        QCOMPARE(delegate.calls.first().type, int(MaxRequestTypeGetBrokerInfo));
        QTRY_VERIFY(shownIndicators(view).isEmpty());
        // A plain connection failure reaches the delegate with its error flag set, but shows no
        // alert.
        QVERIFY(f.driver->alerts().isEmpty());
    }

    void refusedAccountIsNotReported()
    {
        // An answer with checkResult 0 counts as a refused account, even though result is 1.
        f.server->setAnswer(QStringLiteral("/broker/rest/broker/getBrokerInfo"), R"({"result":1,"checkResult":0})");
        QWidget *view = f.driver->window();
        QObject observer;
        int posted = 0;
        // The subscription is tied to the local observer object, and the lambda counts each post.
        platform::NotificationCenter::defaultCenter().addObserver(
            QStringLiteral("httpResponseCheckResultFalse_notification"), &observer, [&] { ++posted; });
        MaxServerDataRequest client;
        RecordingDelegate delegate;
        client.setDelegate(&delegate);
        client.getBrokerInfoWithID(QStringLiteral("u1"), view);
        QTRY_COMPARE(posted, 1);
        QTRY_COMPARE(f.driver->alerts().size(), 1);
        // The message and the single button are compared exactly.
        QCOMPARE(f.driver->topAlert().message, QStringLiteral("身份验证失败,请重新登录"));
        QCOMPARE(f.driver->topAlert().buttons, QStringList{QStringLiteral("确认")});
        QTRY_VERIFY(shownIndicators(view).isEmpty());
        ScreenDriver::processEvents(20);
        // Extra event processing makes sure the delegate is not called late for a refused account.
        QVERIFY(delegate.calls.isEmpty());
    }

    void uploadAnswersAreNotChecked()
    {
        // The same refused marker on an upload answer must still reach the delegate and raise no
        // alert.
        f.server->setAnswer(QStringLiteral("/broker/rest/share/entrance"), R"({"result":0,"checkResult":0})");
        MaxServerDataRequest client;
        RecordingDelegate delegate;
        client.setDelegate(&delegate);
        client.entranceWidthID(QStringLiteral("5"), QStringLiteral("1"), nullptr);
        QTRY_COMPARE(delegate.calls.size(), 1);
        QCOMPARE(delegate.calls.first().type, int(MaxRequestTypeShareEntrance));
        QVERIFY(f.driver->alerts().isEmpty());
    }

    void idCardUploadKeepsTheFileName_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        // Tag 901 stores the returned name as the left (front) image and 902 as the right (back)
        // image. A front upload without a name clears the left one, and any other tag leaves both
        // alone.
        QTest::newRow("front") << 901 << QByteArray(R"({"result":1,"objValue":{"uname":"f.png"}})") << "f.png" << QString();
        QTest::newRow("back") << 902 << QByteArray(R"({"result":1,"objValue":{"uname":"b.png"}})") << QString() << "b.png";
        QTest::newRow("front without name") << 901 << QByteArray(R"({"result":0})") << QString() << QString();
        QTest::newRow("other tag") << 5 << QByteArray(R"({"result":1,"objValue":{"uname":"x.png"}})") << QString()
                                   << QString();
    }
    void idCardUploadKeepsTheFileName()
    {
        QFETCH(int, tag);
        QFETCH(QByteArray, body);
        QFETCH(QString, left);
        QFETCH(QString, right);
        f.server->setAnswer(QStringLiteral("/broker/rest/broker/upload"), body);
        // The left value is set to "keep" first, so a cleared value can be told apart from an
        // untouched one.
        MobileData::sharedInstance().setLeftImageURL(QStringLiteral("keep"));
        MaxServerDataRequest client;
        RecordingDelegate delegate;
        client.setDelegate(&delegate);
        client.updateBrokerWithImage(QByteArray("JPEG"), nullptr, tag);
        QTRY_COMPARE(delegate.calls.size(), 1);
        QCOMPARE(delegate.calls.first().type, int(MaxRequestTypeUpload));
        const MobileData &d = MobileData::sharedInstance();
        // For tag 901 the left value is replaced even when no name comes back. For tag 902 or 5 it
        // stays "keep".
        QCOMPARE(d.leftImageURL(), tag == 901 ? left : QStringLiteral("keep"));
        QCOMPARE(d.rightImageURL(), right);
        QCOMPARE(f.server->lastRequest().multipartField(QStringLiteral("attachFile")).data, QByteArray("JPEG"));
    }

    void headPictureNoticeOnlyWhenAccepted_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("posted");
        QTest::newRow("accepted") << QByteArray(R"({"result":1})") << true;
        QTest::newRow("refused") << QByteArray(R"({"result":0,"value":"too big"})") << false;
        QTest::newRow("not JSON") << QByteArray("oops") << false;
    }
    void headPictureNoticeOnlyWhenAccepted()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, posted);
        f.server->setAnswer(QStringLiteral("/broker/rest/broker/updateBrokerPic"), body);
        // A 3x3 head image is stored, so the notice's "ChangeHeadPic" entry can be recognised by
        // its size.
        QImage head(3, 3, QImage::Format_ARGB32);
        head.fill(Qt::blue);
        MobileData::sharedInstance().setHeadImage(head);
        QObject observer;
        QList<QVariantMap> objects;
        platform::NotificationCenter::defaultCenter().addObserver(
            QStringLiteral("changeMyViewText"), &observer, [&](const QVariantMap &o) { objects.append(o); });
        MaxServerDataRequest client;
        RecordingDelegate delegate;
        client.setDelegate(&delegate);
        client.updateBrokerHeadWithID(QStringLiteral("u1"), QByteArray("PNG"), nullptr);
        QTRY_COMPARE(delegate.calls.size(), 1);
        // The notice is posted only for result 1. A refusal or a body that is not JSON posts
        // nothing, but the delegate is still called.
        QCOMPARE(objects.size(), posted ? 1 : 0);
        if (posted)
            QCOMPARE(objects.first().value(QStringLiteral("ChangeHeadPic")).value<QImage>().size(), QSize(3, 3));
    }

    // --- Screen-built requests ---

    void screenRequestAddress()
    {
        // The leading %@ becomes the server address, whose path is "/broker". The list entries
        // then fill the remaining %@ in order, each encoded on its own so that "7&x=1" stays one
        // value.
        const QUrl url = ScreenRequest::address(QStringLiteral("%@/rest/building/queryBuildingHouseType?itemId=%@&houseType=%@"),
                                                {QStringLiteral("7&x=1"), QStringLiteral("三室 两厅")});
        QVERIFY(url.isValid());
        const QUrlQuery q(url);
        QCOMPARE(q.queryItemValue(QStringLiteral("itemId"), QUrl::FullyDecoded), QStringLiteral("7&x=1"));
        QCOMPARE(q.queryItemValue(QStringLiteral("houseType"), QUrl::FullyDecoded), QStringLiteral("三室 两厅"));
        // Account parameters are added by default.
        QCOMPARE(q.queryItemValue(QStringLiteral("checkAccount")), QStringLiteral("u1"));
        QCOMPARE(q.queryItemValue(QStringLiteral("checkAccountType")), QStringLiteral("1"));
        QCOMPARE(url.path(), QStringLiteral("/broker/rest/building/queryBuildingHouseType"));

        // Passing false leaves out the account parameters. Each %@ after the first takes one list
        // entry, and the null QString at the end gives "iosDevice=".
        const QUrl bare = ScreenRequest::address(QStringLiteral("%@/%@/%@/%@?%@=%@"),
                                                 {"rest", "broker", "addGuest", "iosDevice", QString()}, false);
        QCOMPARE(bare.path(), QStringLiteral("/broker/rest/broker/addGuest"));
        QCOMPARE(bare.query(QUrl::FullyDecoded), QStringLiteral("iosDevice="));
    }

    void screenRequestRoundTrip()
    {
        // The answer's "value" text becomes the ServerAnswer message that the test checks.
        f.server->setAnswer(QStringLiteral("/broker/rest/broker/recommend"), R"({"result":1,"value":"推荐成功！"})", 50);
        QWidget *view = f.driver->window();
        QObject screen;
        int calls = 0;
        ServerAnswer got;
        ScreenRequest::Options options;
        options.hudView = view;
        options.hudLabel = QStringLiteral("提交中");
        // The name value holds a space and an '&', and must reach the server unchanged.
        ScreenRequest::get(QStringLiteral("%@/rest/broker/recommend?name=%@"), {QStringLiteral("李 四&")}, &screen,
                           [&](const platform::HttpResponse &response, const ServerAnswer &answer) {
                               ++calls;
                               QVERIFY(!response.hasError());
                               // The indicator is down before the screen sees the answer.
                               QVERIFY(shownIndicators(view).isEmpty());
                               got = answer;
                           },
                           options);
        // The indicator appears as soon as the call is made, with the label taken from the
        // options.
        QCOMPARE(shownIndicators(view).size(), 1);
        QCOMPARE(shownIndicators(view).first()->labelText(), QStringLiteral("提交中"));
        QTRY_COMPARE(calls, 1);
        QVERIFY(got.isAccepted());
        QCOMPARE(got.message(), QStringLiteral("推荐成功！"));
        QCOMPARE(f.server->lastRequest().query.value("name"), QStringLiteral("李 四&"));
        QTRY_VERIFY(shownIndicators(view).isEmpty());
    }

    void screenRequestForAGoneScreen()
    {
        f.server->setAnswer(QStringLiteral("/broker/rest/x"), R"({"result":1})", 80);
        QWidget *view = f.driver->window();
        auto *screen = new QObject;
        int calls = 0;
        ScreenRequest::Options options;
        options.hudView = view;
        ScreenRequest::get(QStringLiteral("%@/rest/x"), {}, screen,
                           [&](const platform::HttpResponse &, const ServerAnswer &) { ++calls; }, options);
        // The screen is deleted within the 80 ms delay, before the answer arrives.
        delete screen;
        QVERIFY(f.server->waitForRequests(1));
        QTRY_VERIFY(shownIndicators(view).isEmpty());
        ScreenDriver::processEvents(20);
        QCOMPARE(calls, 0);
    }

    void screenRequestRefusedAccountAndFailure()
    {
        // Here checkResult is the string "0", and the test expects it to be treated as refused,
        // just like the number 0.
        f.server->setAnswer(QStringLiteral("/broker/rest/refused"), R"({"checkResult":"0"})");
        f.server->setDropConnection(QStringLiteral("/broker/rest/drop"));
        f.driver->window();
        QObject screen;
        int refusedCalls = 0;
        int failureCalls = 0;
        bool failureHadError = false;
        ScreenRequest::get(QStringLiteral("%@/rest/refused"), {}, &screen,
                           [&](const platform::HttpResponse &, const ServerAnswer &) { ++refusedCalls; });
        ScreenRequest::get(QStringLiteral("%@/rest/drop"), {}, &screen,
                           [&](const platform::HttpResponse &r, const ServerAnswer &a) {
                               ++failureCalls;
                               // A dropped connection gives the completion an error together with
                               // an answer that is not an object.
                               failureHadError = r.hasError() && !a.isObject();
                           });
        QTRY_COMPARE(failureCalls, 1);
        QVERIFY(failureHadError);
        // Only one alert appears, from the refused answer; the dropped connection adds none.
        QTRY_COMPARE(f.driver->alerts().size(), 1);
        QCOMPARE(f.driver->topAlert().message, QStringLiteral("身份验证失败,请重新登录"));
        QCOMPARE(refusedCalls, 0);
    }

    // The answer is read once and handed on: the account check and the
    // completion see the same answer, and the check's option still decides.
    void screenRequestChecksTheAnswerItHandsOn_data()
    {
        QTest::addColumn<bool>("check");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("called");
        // Each row gives the checkAccount option, the body and whether the completion runs. A
        // refused body blocks the completion only when the check is on, and "[1,2]" is not an
        // object, so it passes.
        QTest::newRow("refused account, checked") << true << QByteArray(R"({"checkResult":0,"result":1})") << false;
        QTest::newRow("refused account, not checked") << false << QByteArray(R"({"checkResult":0,"result":1})") << true;
        QTest::newRow("account kept") << true << QByteArray(R"({"checkResult":1,"result":1,"value":"好"})") << true;
        QTest::newRow("not an object") << true << QByteArray("[1,2]") << true;
    }
    void screenRequestChecksTheAnswerItHandsOn()
    {
        QFETCH(bool, check);
        QFETCH(QByteArray, body);
        QFETCH(bool, called);
        f.server->setAnswer(QStringLiteral("/broker/rest/answer"), body);
        f.driver->window();
        QObject screen;
        int calls = 0;
        ServerAnswer got;
        ScreenRequest::Options options;
        // Sets whether the refused-account check runs for this request.
        options.checkAccount = check;
        ScreenRequest::get(QStringLiteral("%@/rest/answer"), {}, &screen,
                           [&](const platform::HttpResponse &, const ServerAnswer &answer) {
                               ++calls;
                               got = answer;
                           },
                           options);
        QVERIFY(f.server->waitForRequests(1));
        if (!called) {
            QTRY_COMPARE(f.driver->alerts().size(), 1);
            ScreenDriver::processEvents(20);
            QCOMPARE(calls, 0);
            // Dismissing the alert keeps it from carrying into later rows.
            f.driver->dismissAlerts();
            return;
        }
        QTRY_COMPARE(calls, 1);
        // For "[1,2]" both sides give the empty object, since object() of a document that is not
        // an object is empty.
        QCOMPARE(got.object(), QJsonDocument::fromJson(body).object());
        QCOMPARE(got.isObject(), QJsonDocument::fromJson(body).isObject());
        // Refused bodies that were checked never get here, so the refusal is visible only when the
        // check was off.
        QCOMPARE(got.isAccountRefused(), !check && body.contains("\"checkResult\":0"));
        QVERIFY(f.driver->alerts().isEmpty());
    }
};

QTEST_MAIN(TestRequestClient)
#include "tst_requestclient.moc"
