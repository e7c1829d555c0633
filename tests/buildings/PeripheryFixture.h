/*
 * Opens the tabbed project detail over a bare host screen, with the fake server primed for it.
 * Set-up signs in as the guest, records opened URLs and two notifications, serves PNG pictures of
 * fixed sizes, and answers the detail and follow-state queries. open() must come after setUp; it
 * builds the host and the detail and can wait for both answers. named, press, pressItem and
 * markedItems then find widgets by object name inside the detail's loaded view. Tear-down drops
 * the recorder, dismisses alerts, deletes the host and stops URL recording.
 */
#pragma once

#include "DetailFixture.h"

#include "buildings/BuildingDetailViewController.h"
#include "platform/ImageCache.h"

// The tabbed project detail slid in over a plain host screen, against the
// fake server; the pictures of its record are served as PNGs of known sizes.
struct PeripheryFixture : ShellFixture
{
    // These are guarded pointers, so they read null once the screens are destroyed, and
    // tear-down's delete of the host does nothing if it is already gone.
    QPointer<platform::ViewController> host;
    QPointer<BuildingDetailViewController> detail;
    std::unique_ptr<PostRecorder> recorder;

    // A record whose items cover every picture kind, with the single
    // pictures (5, 6, 7) given twice, entries of unknown kinds, and a list
    // picture without an attachment.
    QJsonObject tabbedRecord() const
    {
        // Kinds 5, 6 and 7 appear first with "-old" pictures and again last, so the entry that
        // wins is visible. There is one null attach, one unknown kind 9, and one kind 3 given as a
        // number rather than a string.
        QByteArray text =
            R"({"id":"301","name":"金鸡湖壹号","area":"工业园区","city":"苏州","ratio":"3000元/套",)"
            R"("discount":"认筹享98折","price":"32000","discountEndTime":"2024-06-30","recommendedNum":128,)"
            R"("bespeakNum":"56","hotline":"0512-66660000","addressX":"120.7136","addressY":"31.3152",)"
            R"("items":[{"sourceType":"3","attach":{"uname":"BASE/pic/h1.png"}},)"
            R"({"sourceType":"5","attach":{"uname":"BASE/pic/back-old.png"}},)"
            R"({"sourceType":"2","attach":{"uname":"BASE/pic/e1.png"}},)"
            R"({"sourceType":"6","attach":{"uname":"BASE/pic/traffic-old.png"}},)"
            R"({"sourceType":"1","attach":{"uname":"BASE/pic/r1.png"}},)"
            R"({"sourceType":"7","attach":{"uname":"BASE/pic/intro-old.png"}},)"
            R"({"sourceType":"4","attach":{"uname":"BASE/pic/s1.png"}},)"
            R"({"sourceType":"8","attach":{"uname":"BASE/pic/t1.png"}},)"
            R"({"sourceType":"3","attach":null},)"
            R"({"sourceType":"9","attach":{"uname":"BASE/pic/other.png"}},)"
            R"({"sourceType":3,"attach":{"uname":"BASE/pic/h2.png"}},)"
            R"({"sourceType":"5","attach":{"uname":"BASE/pic/back.png"}},)"
            R"({"sourceType":"6","attach":{"uname":"BASE/pic/traffic.png"}},)"
            R"({"sourceType":"7","attach":{"uname":"BASE/pic/intro.png"}}]})";
        // BASE is replaced by the fake server's base URL, which is only known at run time, so
        // every picture in the record is an absolute URL on that server.
        text.replace("BASE", server->baseUrl().toUtf8());
        return json(text);
    }

    // pic("h1.png") gives the same absolute URL that the record carries, for comparing with what
    // the screen loaded.
    QString pic(const QString &name) const { return server->baseUrl() + QStringLiteral("/pic/") + name; }

    void servePicture(const QString &name, const QSize &size)
    {
        // Answers the path with a generated PNG of exactly that size, so a widget's image size
        // shows which picture it holds.
        server->setAnswer(QStringLiteral("/pic/") + name,
                          FakeServer::Answer{PngSample::bytes(size, Qt::darkGreen), 200, 0, false, "image/png"});
    }

    void setUp()
    {
        ShellFixture::setUp();
        becomeGuest();
        platform::UrlOpener::setRecording(true);
        platform::UrlOpener::clearOpenedUrls();
        recorder = std::make_unique<PostRecorder>(QStringList{"changeTabSelected_notification",
                                                              "buildDetail_showBuildingInfoDetail_notification"});
        // Only the current pictures are served; the "-old" ones and other.png get no answer. Intro
        // and traffic get their own large sizes so that they can be told apart from the 40×30
        // tiles and from each other.
        for (const QString name : {"h1.png", "h2.png", "e1.png", "r1.png", "s1.png", "t1.png", "back.png"})
            servePicture(name, {40, 30});
        servePicture(QStringLiteral("intro.png"), {600, 1200});
        servePicture(QStringLiteral("traffic.png"), {640, 960});
        // Both answers are in place before open(), so the detail's first requests receive them;
        // the follow state is answered with 0.
        server->setAnswer(kDetailPath, envelope(tabbedRecord()));
        server->setAnswer(kIsCollectPath, envelope(0));
    }

    void tearDown()
    {
        recorder.reset();
        driver->dismissAlerts();
        // host is a QPointer, so this is a no-op when the test never opened anything or the host
        // was already destroyed.
        delete host.data();
        platform::UrlOpener::setRecording(false);
        ShellFixture::tearDown();
    }

    // Opens the detail; with `waitForAnswers` until both the detail and the
    // follow state have been answered.
    BuildingDetailViewController *open(bool waitForAnswers = true)
    {
        host = new platform::ViewController;
        driver->window()->setRootViewController(host);
        detail = BuildingDetailViewController::open(QStringLiteral("301"), host);
        if (waitForAnswers) {
            // QVERIFY returns from the enclosing function on failure, so it sits in an immediately
            // called lambda returning void; open() itself returns a pointer and goes on to return
            // detail either way.
            [this] {
                QVERIFY(ScreenDriver::waitUntil([this] {
                    // Waits for the detail record and for a non-zero follow tag, the sign that the
                    // follow-state answer was handled.
                    return detail && detail->hasDetail() && detail->followTag() != 0;
                }));
            }();
            // A short extra spin lets work queued by the answers run before the test inspects
            // widgets.
            ScreenDriver::processEvents(50);
        }
        return detail;
    }

    template<typename T = QWidget>
    T *named(const QString &name) const
    {
        // Returns null while the view is not loaded or after the detail is gone, instead of
        // touching a missing view.
        return detail && detail->isViewLoaded() ? detail->view()->findChild<T *>(name) : nullptr;
    }
    void press(const QString &name)
    {
        auto *button = named<platform::Button>(name);
        // QVERIFY2 returns from press on a missing or disabled button, so no click is sent; the
        // message names the button.
        QVERIFY2(button, qPrintable(name));
        QVERIFY2(button->isEnabled(), qPrintable(name + " disabled"));
        driver->click(button);
        ScreenDriver::processEvents(20);
    }
    // The bar item with that title, scrolled into view first.
    void pressItem(const QString &title)
    {
        auto *item = named<platform::Button>(title);
        QVERIFY2(item, qPrintable(title));
        // The item's rectangle is scrolled into view without animation, and events are processed
        // once before the click.
        detail->barScrollView()->scrollRectToVisible(QRectF(item->geometry()), false);
        ScreenDriver::processEvents(10);
        driver->click(item);
        ScreenDriver::processEvents(20);
    }
    // Which bar items show their marker.
    QList<int> markedItems() const
    {
        QList<int> marked;
        // The markers are named bottomTopView0 up to kItemCount-1; a missing or hidden marker
        // counts as unmarked.
        for (int i = 0; i < BuildingDetailViewController::kItemCount; ++i)
            if (auto *marker = named<QWidget>(QStringLiteral("bottomTopView%1").arg(i)); marker && !marker->isHidden())
                marked.append(i);
        return marked;
    }
};
