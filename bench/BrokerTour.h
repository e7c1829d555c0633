#pragma once

// The tour the stall and memory benchmarks take through the application, as
// a broker uses it: the application is launched as it launches (the
// delegate, a returning user's settings, a guest registration, the tab
// screen and its home tab drawn), then, as a guest and signed in as each
// account type in turn (broker, organisation, store), every tab is opened;
// on each screen every list is scrolled to its last page, the first rows
// (and the home tab's first project card) are tapped so that the screens
// open with the ids the lists hand over
// (and those screens are explored one level further), and every screen
// stays open until its answers are in and its pictures drawn. Screens the
// tour reaches in no other way are opened afterwards as the application
// opens them, from the screen catalogue.
//
// The development server runs as a child process (DevServerProcess.h).
#include "../tests/app/ScreenCatalogue.h"
#include "support/ScreenDriver.h"

#include "shell/AccountSignIn.h"
#include "app/AppDelegate.h"
#include "app/MainViewController.h"
#include "buildings/CustomBuildingView.h"
#include "platform/Button.h"
#include "platform/AlertView.h"
#include "platform/CollectionView.h"
#include "platform/Config.h"
#include "platform/ImageView.h"
#include "platform/Images.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/PushServiceDouble.h"
#include "platform/SlideIn.h"
#include "platform/TabBarController.h"
#include "platform/TableView.h"
#include "platform/Window.h"
#include "shell/MaxCommonHelper.h"
#include "shell/MobileData.h"
#include "shell/Trevalo.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <QSet>
#include <QSettings>
#include <QTimer>

#include <functional>
#include <memory>

namespace BrokerTour {

// What the UI thread does for the screen in view.
enum class Step { Open, Show, Close };

inline const char *stepName(Step step)
{
    switch (step) {
    case Step::Open:
        return "open";
    case Step::Show:
        return "show";
    case Step::Close:
        return "close";
    }
    return "";
}

// Runs the event loop for `ms` milliseconds.
inline void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until `condition` holds or `timeoutMs` passed.
inline bool runUntil(const std::function<bool()> &condition, int timeoutMs)
{
    if (condition())
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    poll.start(10);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return condition();
}

inline QJsonObject getJson(const QString &url)
{
    QNetworkAccessManager network;
    QNetworkReply *reply = network.get(QNetworkRequest(QUrl(url)));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    const QJsonObject object = QJsonDocument::fromJson(reply->readAll()).object();
    delete reply;
    return object;
}

// Settings of a returning user (no guide pages, city 苏州, not signed in),
// in the folders the driver made, under the application's name, and the
// device identifier an earlier launch keeps in the secret store (the file
// store, as on a machine without a secret service).
inline void prepareReturningUser()
{
    QApplication::setApplicationName(QStringLiteral("broker"));
    platform::ensureResources();
    QSettings defaults(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("broker"), QStringLiteral("userdefaults"));
    defaults.setValue(QStringLiteral("everLaunched"), true);
    defaults.setValue(QStringLiteral("firstLaunch"), false);
    defaults.setValue(QStringLiteral("homeSelectedCity"), QStringLiteral("苏州"));
    if (qEnvironmentVariableIsEmpty("BROKER_SECRET_STORE"))
        qputenv("BROKER_SECRET_STORE", "file");
    Trevalo::UDID();
}

struct Account
{
    QString label;
    QString loginPath; // empty: the guest the application registered
    QString name;
    bool organization = false;
};

inline QList<Account> accounts()
{
    return {
        {QStringLiteral("guest"), {}, {}, false},
        {QStringLiteral("broker"), QStringLiteral("/rest/broker/login1"), QStringLiteral("13800000000"), false},
        {QStringLiteral("organisation"), QStringLiteral("/rest/org/login"), QStringLiteral("org2001"), true},
        {QStringLiteral("store"), QStringLiteral("/rest/org/login"), QStringLiteral("store2101"), true},
    };
}

class Tour
{
public:
    using Enter = std::function<void(const QString &screen, Step step)>;

    // `enter` is told which screen and step the UI thread works for from
    // now on. Animations run at speed 0 (the driver's) unless the caller
    // sets another speed after making the tour.
    Tour(QString base, Enter enter)
        : m_base(std::move(base))
        , m_enter(std::move(enter))
    {
        // The driver has made fresh folders; the settings go there.
        prepareReturningUser();
    }

    // Taps as a finger does: the press and the release in separate passes
    // of the event loop (the driver's click sends both in one pass).
    void setFingerTaps(bool on) { m_fingerTaps = on; }

    // Makes the launch a signed-in broker's: the account and its remembered
    // sign-in stored as the sign-in screen stores them (the password in the
    // file secret store), so the tab screen builds the broker's tabs without
    // a guest registration and signs in again silently. Before launch(); the
    // tour then leaves out the guest and the broker's sign-in.
    bool storeSignedInBroker()
    {
        const Account broker = accounts().at(1);
        const QJsonObject record = getJson(m_base + broker.loginPath
                                           + QStringLiteral("?userName=%1&password=123456&isAndroid=0&device=tour")
                                                 .arg(broker.name))
                                       .value(QStringLiteral("objValue"))
                                       .toObject();
        if (record.isEmpty())
            return false;
        AccountSignIn::storeBroker(record);
        MaxCommonHelper::userDefaults_setObjectWithObject(QStringLiteral("1"), QStringLiteral("kLoginBorkerType"));
        MaxCommonHelper::userDefaults_setObjectWithObject(broker.name, QStringLiteral("kLoginUserName"));
        MaxCommonHelper::userDefaults_setObjectWithObject(QStringLiteral("123456"), QStringLiteral("kLoginPwd"));
        m_startedSignedIn = broker.label;
        return true;
    }

    // The application's launch, to its home tab drawn with its pictures.
    void launch()
    {
        platform::Config::instance().setBaseUrl(m_base);
        m_enter(QStringLiteral("(launch) AppDelegate"), Step::Open);
        m_push = std::make_unique<platform::PushServiceDouble>(false);
        m_delegate = std::make_unique<AppDelegate>(m_push.get());
        m_delegate->didFinishLaunchingWithOptions({});
        m_window = m_delegate->window();
        m_driver.setWindow(m_window);
        m_main = qobject_cast<MainViewController *>(m_window->rootViewController());
        m_enter(QStringLiteral("(start) MainViewController"), Step::Show);
        runUntil([this] { return m_main && m_main->buildCount() > 0; }, 10000);
        waitForScreen();
    }

    // The whole tour, every account in turn.
    void run()
    {
        // A signed-in start begins with its own account, already signed in.
        bool reached = m_startedSignedIn.isEmpty();
        for (const Account &account : accounts()) {
            reached = reached || account.label == m_startedSignedIn;
            if (!reached)
                continue;
            if (!account.loginPath.isEmpty() && account.label != m_startedSignedIn)
                signIn(account);
            for (int tab = 0; tab < 4; ++tab)
                visitTab(tab);
            m_main->setSelectedIndex(0);
            runFor(100);
        }
        openTheRest();
    }

    platform::Window *window() const { return m_window; }
    MainViewController *mainScreen() const { return m_main.data(); }
    AppDelegate *delegate() const { return m_delegate.get(); }
    // Classes of the screens the tour opened.
    const QSet<QString> &visited() const { return m_visited; }

    // Until the screen's answers are in and its pictures drawn: no loading
    // indicator, and no picture view changed its picture for half a second
    // (at most `timeoutMs`).
    void waitForScreen(int timeoutMs = 6000)
    {
        QDeadlineTimer deadline(timeoutMs);
        runFor(200);
        runUntil([this] { return !ScreenCatalogue::loadingShown(m_window); }, timeoutMs);
        QHash<const platform::ImageView *, qint64> keys = pictureKeys();
        int quietMs = 0;
        while (quietMs < 500 && !deadline.hasExpired()) {
            runFor(100);
            const QHash<const platform::ImageView *, qint64> now = pictureKeys();
            quietMs = now == keys ? quietMs + 100 : 0;
            keys = now;
        }
        m_window->repaint();
    }

private:
    QHash<const platform::ImageView *, qint64> pictureKeys() const
    {
        QHash<const platform::ImageView *, qint64> keys;
        for (const platform::ImageView *view : m_window->findChildren<platform::ImageView *>())
            if (view->isVisible())
                keys.insert(view, view->pictureKey());
        return keys;
    }

    void signIn(const Account &account)
    {
        m_enter(QStringLiteral("(sign-in) ") + account.label, Step::Open);
        const QJsonObject answer = getJson(
            m_base + account.loginPath
            + QStringLiteral("?userName=%1&password=123456&isAndroid=0&device=tour").arg(account.name));
        const QJsonObject record = answer.value(QStringLiteral("objValue")).toObject();
        if (record.isEmpty()) {
            std::fprintf(stderr, "sign-in as %s refused\n", qPrintable(account.name));
            return;
        }
        dismissAlerts();
        MobileData::sharedInstance().setUserToken(record.value(QStringLiteral("id")).toVariant().toString());
        // As the sign-in screen does it for the kind of account.
        if (account.organization) {
            AccountSignIn::applyOrganizationKind(record);
            AccountSignIn::storeOrganization(record);
            platform::NotificationCenter::defaultCenter().postNotification(
                QStringLiteral("changeSystemTabbar_notification"));
        } else {
            AccountSignIn::applyBrokerKind(record);
            AccountSignIn::storeBroker(record);
        }
        waitForScreen();
    }

    static QString nameOf(const platform::ViewController *controller)
    {
        const platform::ViewController *screen = controller;
        if (const auto *nav = qobject_cast<const platform::NavigationController *>(controller))
            if (nav->topViewController())
                screen = nav->topViewController();
        return QString::fromLatin1(screen->metaObject()->className());
    }

    // Every controller under the tab screen and the window's root.
    QSet<platform::ViewController *> controllers() const
    {
        QSet<platform::ViewController *> all;
        if (platform::ViewController *root = m_window->rootViewController()) {
            all.insert(root);
            for (platform::ViewController *c : root->findChildren<platform::ViewController *>())
                all.insert(c);
        }
        // Presented screens are not always QObject children of their presenter.
        bool grew = true;
        while (grew) {
            grew = false;
            for (platform::ViewController *c : QSet<platform::ViewController *>(all)) {
                platform::ViewController *presented = c->presentedViewController();
                if (presented && !all.contains(presented)) {
                    all.insert(presented);
                    for (platform::ViewController *child : presented->findChildren<platform::ViewController *>())
                        all.insert(child);
                    grew = true;
                }
            }
        }
        return all;
    }

    // The screen on top: presented screens, then the selected tab, then the
    // top of a navigation stack.
    platform::ViewController *topScreen() const
    {
        platform::ViewController *top = m_window->rootViewController();
        for (int depth = 0; top && depth < 16; ++depth) {
            if (platform::ViewController *presented = top->presentedViewController())
                top = presented;
            else if (auto *tabs = qobject_cast<platform::TabBarController *>(top); tabs && tabs->selectedViewController())
                top = tabs->selectedViewController();
            else if (auto *nav = qobject_cast<platform::NavigationController *>(top); nav && nav->topViewController())
                top = nav->topViewController();
            else if (top == m_main && m_main->tabbar())
                top = m_main->tabbar();
            else
                break;
        }
        // A screen slid in over it is on top of it.
        for (platform::ViewController *child : top ? top->findChildren<platform::ViewController *>()
                                                   : QList<platform::ViewController *>())
            if (platform::SlideIn::isSlidIn(child))
                return child;
        return top;
    }

    void visitTab(int tab)
    {
        if (!m_main || !m_main->tabbar())
            return;
        m_enter(QStringLiteral("(tab %1)").arg(tab), Step::Open);
        m_main->tabWithIndex(tab);
        runFor(50);
        // A guest's "mine" tab asks for a sign-in: that screen is the visit.
        if (platform::ViewController *login = m_main->presentedViewController()) {
            m_enter(nameOf(login), Step::Show);
            m_visited.insert(nameOf(login));
            waitForScreen();
            m_enter(nameOf(login), Step::Close);
            m_main->dismissViewController(true);
            runFor(600);
            return;
        }
        platform::ViewController *screen = topScreen();
        if (!screen)
            return;
        const QString name = nameOf(screen);
        m_visited.insert(name);
        m_enter(name, Step::Show);
        waitForScreen();
        explore(screen, 0);
    }

    // Lists to their last page, then the first rows (and the first project
    // card of the home tab) opened one by one.
    void explore(platform::ViewController *screen, int depth)
    {
        QPointer<platform::ViewController> guard(screen);
        const QString name = nameOf(screen);
        m_enter(name, Step::Show);
        scrollListsToEnd(screen);
        if (!guard || depth >= 2)
            return;
        if (depth == 0) {
            if (QWidget *view = guard->viewIfLoaded()) {
                for (CustomBuildingView *card : view->findChildren<CustomBuildingView *>()) {
                    platform::Button *button = card->findChild<platform::Button *>(QString(), Qt::FindDirectChildrenOnly);
                    if (!card->isVisible() || card->visibleRegion().isEmpty() || !button)
                        continue;
                    QPointer<platform::Button> target(button);
                    openAndExplore(name, depth, [this, target] {
                        if (target)
                            tap(target);
                    });
                    break;
                }
            }
        }
        const int taps = depth == 0 ? 8 : 1;
        for (int row = 0; row < taps && guard; ++row) {
            platform::TableView *table = firstTable(guard);
            if (!table)
                return;
            table->setContentOffset(QPointF(0, 0));
            runFor(50);
            QPointer<platform::TableViewCell> cell = table->cellForRowAtIndexPath(platform::IndexPath(row, 0));
            if (!cell || !cell->isVisible())
                return;
            openAndExplore(name, depth, [this, cell] {
                if (cell)
                    tap(cell);
            });
        }
    }

    void tap(QWidget *target)
    {
        QWidget *top = target->window();
        const QPoint point = target->mapTo(top, target->rect().center());
        QWindow *handle = top->windowHandle();
        if (!m_fingerTaps || !handle || !top->rect().contains(point)) {
            m_driver.click(target);
            return;
        }
        // Each QTest mouse event ends with a pass of the event loop.
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, point);
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, point);
        ScreenDriver::processEvents();
    }

    // Taps, explores what opened (one level further) and closes it again.
    void openAndExplore(const QString &name, int depth, const std::function<void()> &tap)
    {
        const QSet<platform::ViewController *> before = controllers();
        tap();
        runFor(400);
        dismissAlerts();
        const QSet<platform::ViewController *> after = controllers();
        QList<platform::ViewController *> opened;
        for (platform::ViewController *c : after)
            if (!before.contains(c))
                opened.append(c);
        if (opened.isEmpty())
            return;
        platform::ViewController *top = topScreen();
        if (!top || before.contains(top))
            top = opened.first();
        const QString openedName = nameOf(top);
        m_visited.insert(openedName);
        m_enter(openedName, Step::Show);
        waitForScreen();
        explore(top, depth + 1);
        m_enter(openedName, Step::Close);
        closeOpened(before);
        m_enter(name, Step::Show);
    }

    platform::TableView *firstTable(platform::ViewController *screen) const
    {
        QWidget *view = screen->viewIfLoaded();
        if (!view)
            return nullptr;
        for (platform::TableView *table : view->findChildren<platform::TableView *>())
            if (table->isVisible() && !table->visibleRegion().isEmpty() && table->numberOfSections() > 0
                && table->numberOfRowsInSection(0) > 0)
                return table;
        return nullptr;
    }

    // Every list in view scrolled to its end until no further page comes:
    // to the end, then a flick up there (lists that page when a drag ends).
    void scrollListsToEnd(platform::ViewController *screen)
    {
        QWidget *view = screen->viewIfLoaded();
        if (!view)
            return;
        QList<QPointer<platform::ScrollView>> lists;
        for (platform::ScrollView *list : view->findChildren<platform::ScrollView *>())
            lists.append(list);
        for (const QPointer<platform::ScrollView> &guard : lists) {
            if (!guard || (!qobject_cast<platform::TableView *>(guard) && !qobject_cast<platform::CollectionView *>(guard)))
                continue;
            if (!guard->isVisible() || guard->visibleRegion().isEmpty())
                continue;
            int unchanged = 0;
            for (int page = 0; page < 60 && guard && unchanged < 2; ++page) {
                const QSizeF before = guard->contentSize();
                guard->setContentOffset(QPointF(0, qMax<qreal>(0, guard->maximumContentOffset().y())));
                runFor(50);
                const QRect shown = guard ? guard->visibleRegion().boundingRect() : QRect();
                if (guard && guard->contentSize() == before && shown.height() > 200)
                    m_driver.drag(guard, QPoint(shown.center().x(), shown.bottom() - 40),
                                  QPoint(shown.center().x(), shown.top() + 40), 4, 16);
                waitForScreen(3000);
                unchanged = guard && guard->contentSize() == before ? unchanged + 1 : 0;
            }
        }
    }

    // Closes what opened since `before`, as the application closes it.
    void closeOpened(const QSet<platform::ViewController *> &before)
    {
        for (int attempt = 0; attempt < 6; ++attempt) {
            dismissAlerts();
            const QSet<platform::ViewController *> now = controllers();
            bool open = false;
            for (platform::ViewController *c : now)
                if (!before.contains(c))
                    open = true;
            if (!open)
                return;
            // A presented screen first, then a slid-in one, then the stack.
            bool closed = false;
            for (platform::ViewController *c : now) {
                if (before.contains(c) || !c->presentingViewController())
                    continue;
                c->presentingViewController()->dismissViewController(true);
                closed = true;
                break;
            }
            if (!closed)
                for (platform::ViewController *c : now)
                    if (!before.contains(c) && platform::SlideIn::isSlidIn(c)) {
                        platform::SlideIn::close(c);
                        closed = true;
                        break;
                    }
            if (!closed)
                for (platform::ViewController *c : now)
                    if (auto *nav = qobject_cast<platform::NavigationController *>(c);
                        nav && before.contains(nav) && !before.contains(nav->topViewController())
                        && nav->viewControllers().size() > 1) {
                        nav->popViewController(true);
                        closed = true;
                        break;
                    }
            runFor(closed ? 600 : 100);
            if (!closed)
                return;
        }
    }

    void dismissAlerts()
    {
        for (platform::AlertView *alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex() >= 0 ? alert->cancelButtonIndex() : 0,
                                                 false);
    }

    // The screens no tap reached, opened as the application opens them
    // (pushed on the home tab's stack) with what they are given by default.
    void openTheRest()
    {
        auto *nav = m_main && m_main->buildHomeVC() ? m_main->buildHomeVC()->navigationController() : nullptr;
        if (!nav)
            return;
        m_main->setSelectedIndex(0);
        for (const ScreenCatalogue::Screen &entry : ScreenCatalogue::screens()) {
            platform::ViewController *screen = entry.make();
            const QString name = QString::fromLatin1(screen->metaObject()->className());
            if (m_visited.contains(name) || !entry.inNavigation || name == QLatin1String("MainViewController")) {
                delete screen;
                continue;
            }
            m_visited.insert(name);
            m_enter(name + QStringLiteral(" (catalogue)"), Step::Open);
            const QSet<platform::ViewController *> before = controllers();
            nav->pushViewController(screen, true);
            m_enter(name + QStringLiteral(" (catalogue)"), Step::Show);
            waitForScreen(4000);
            m_enter(name + QStringLiteral(" (catalogue)"), Step::Close);
            dismissAlerts();
            closeOpened(before);
            nav->popToRootViewController(true);
            runFor(400);
        }
    }

    QString m_base;
    QString m_startedSignedIn; // the account a signed-in start stored
    Enter m_enter;
    ScreenDriver m_driver;
    bool m_fingerTaps = false;
    std::unique_ptr<platform::PushServiceDouble> m_push;
    std::unique_ptr<AppDelegate> m_delegate;
    platform::Window *m_window = nullptr;
    QPointer<MainViewController> m_main;
    QSet<QString> m_visited;
};

} // namespace BrokerTour
