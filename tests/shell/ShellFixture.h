#pragma once

#include "platform/Config.h"
#include "platform/HttpClient.h"
#include "platform/ImageCache.h"
#include "platform/SecretStore.h"
#include "platform/UserDefaults.h"
#include "shell/AccountChange.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/MobileData.h"
#include "support/FakeServer.h"
#include "support/ScreenDriver.h"
#include "platform/HttpResponse.h"

#include <QList>
#include <QPair>
#include <QPointer>

#include <memory>

// A fresh home (stores, caches), the fake server as the base address
// ("<server>/broker") and a fresh global state for each test.
struct ShellFixture
{
    std::unique_ptr<ScreenDriver> driver;
    std::unique_ptr<FakeServer> server;

    void setUp()
    {
        driver = enterFreshHome();
        server = std::make_unique<FakeServer>();
        FakeServer::Answer ok;
        ok.body = R"({"result":1,"value":"ok","objValue":null})";
        server->setDefaultAnswer(ok);
        platform::Config::instance().setBaseUrl(server->baseUrl() + QStringLiteral("/broker"));
    }

    void tearDown()
    {
        ScreenDriver::processEvents(10);
        // What this test left under way stops here: a network layer that
        // asks a dropped request again must not reach the next test's
        // server (it may listen on the same port).
        cancelRunningRequests();
        server.reset();
        leaveHome(driver);
    }

    // A driver with fresh temporary folders, secrets kept in files there,
    // and the shared stores and global state started anew.
    static std::unique_ptr<ScreenDriver> enterFreshHome()
    {
        qputenv("BROKER_SECRET_STORE", "file");
        auto fresh = std::make_unique<ScreenDriver>();
        resetState();
        return fresh;
    }

    // Closes the driver (its folders go) and starts the shared stores and
    // global state anew, so that no later test sees this one's.
    static void leaveHome(std::unique_ptr<ScreenDriver> &home)
    {
        home.reset();
        resetState();
    }

    static void resetState()
    {
        AccountChange::resetShared();
        MobileData::resetShared();
        platform::UserDefaults::resetStandard();
        platform::SecretStore::resetStandard();
        platform::ImageCache::resetShared();
        platform::Config::reset();
    }

    // Waits for `count` requests to `path`, then until the application has
    // handled every answer to `path` but those the test made late (delayed,
    // held: they are not waited for).
    bool waitFor(const QString &path, int count = 1, int timeoutMs = 20000)
    {
        const bool ok = ScreenDriver::waitUntil([&] { return server->requestCount(path) >= count; }, timeoutMs);
        if (ok)
            ScreenDriver::waitUntil([&] { return runningRequests(path) <= server->lateAnswerCount(path); }, timeoutMs);
        ScreenDriver::processEvents(50);
        return ok;
    }

    static void cancelRunningRequests()
    {
        const auto requests = platform::HttpClient::shared().findChildren<platform::HttpRequest *>();
        for (platform::HttpRequest *request : requests)
            request->cancel();
    }

    // Requests to `path` the application's HTTP client has not finished.
    static int runningRequests(const QString &path)
    {
        int running = 0;
        const auto requests = platform::HttpClient::shared().findChildren<platform::HttpRequest *>();
        for (const platform::HttpRequest *request : requests)
            if (request->isRunning() && request->url().path(QUrl::FullyDecoded) == path)
                ++running;
        return running;
    }

    // A guest ("g1", broker type "0") with a 30-second time-out, as the
    // building and news screens start.
    static void becomeGuest()
    {
        MobileData &data = MobileData::sharedInstance();
        data.setUserToken(QStringLiteral("g1"));
        data.setBrokerType(QStringLiteral("0"));
        data.setServerTimeOut(QStringLiteral("30"));
    }

    static void signInBroker(const QString &id = QStringLiteral("u1"))
    {
        MobileData &d = MobileData::sharedInstance();
        d.setUserToken(id);
        d.setTelNum(QStringLiteral("13800000000"));
        d.setBrokerType(QStringLiteral("0"));
    }
};

// Records every answer a request client reports.
class RecordingDelegate : public QObject, public MaxServerDataRequestDelegate
{
public:
    struct Call
    {
        int type = -1;
        bool error = false;
        QByteArray body;
    };
    QList<Call> calls;
    // Counts calls outside the object, so a test can see that a destroyed
    // delegate was not called.
    int *outsideCounter = nullptr;

    void completeRequest(const platform::HttpResponse &response, int type) override
    {
        calls.append({type, response.hasError(), response.body});
        if (outsideCounter)
            ++*outsideCounter;
    }
};
