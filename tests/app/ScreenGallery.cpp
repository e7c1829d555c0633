// Opens every screen of the application in turn against an in-process
// development server, offscreen at 320 × 568, and saves one PNG per screen
// into a folder (first argument, "screens" by default), named after the
// screen's class, so all screens can be looked at side by side.
//
// A new screen is one more line in ScreenCatalogue.h.
//
// Then come scenes: screens that show little without a value handed over
// or an account signed in (a project's detail, the lists of a city, the
// organisation and store screens), shown with the server's sample data and
// saved as "<class>@<scene>.png". The last scenes change the sample data
// first: the longest names (a store's full name of 40 characters, where the
// server sets no limit) and a customer named with emoji, to see that texts
// keep inside their room and emoji are drawn. Last come the sheets that are
// presented over a screen (the text-message composer, the share editor).
#include "DevServerClient.h"
#include "support/ScreenDriver.h"

#include "ScreenCatalogue.h"
#include "buildings/BuildingActivityViewController.h"
#include "platform/AlertView.h"
#include "platform/Config.h"
#include "platform/MessageComposer.h"
#include "platform/NavigationController.h"
#include "platform/OffThread.h"
#include "platform/ScrollView.h"
#include "platform/ShareEditor.h"
#include "platform/Window.h"
#include "shell/MobileData.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>

#include <cstdio>
#include <functional>

namespace {

struct Scene
{
    QString name;
    // The account the scene runs as: identifier, phone and account type
    // (empty: the guest).
    QString userToken, telNum, brokerType;
    std::function<platform::ViewController *()> make;
    // Runs once the screen's first answers are in (a choice on the screen).
    std::function<void(platform::ViewController *)> act;
};

// The organisation summary record as the "mine" tab keeps it after its
// summary request (the organisation's object, or a store's first element):
// the screens opened from that tab read their totals and rank from it.
// A store's full name as long as any the samples hold and longer than a
// row has room for.
const QString kLongestStoreName = QStringLiteral("苏州工业园区安居房产经纪有限公司金鸡湖大道星海街一百二十八号第一分店园区");

void takeSummary(DevServerClient &dev, const QString &relative)
{
    const QJsonValue obj = dev.get(relative).obj();
    const QJsonObject record = obj.isArray() ? obj.toArray().at(0).toObject() : obj.toObject();
    MobileData::sharedInstance().setOrganizationMineInfo(record.toVariantMap());
}

QList<Scene> scenes(DevServerClient &dev)
{
    return {
        {QStringLiteral("city"), {}, {}, {},
         [] {
             auto *list = new BuildingListViewController;
             list->setSelectedCityStr(QStringLiteral("苏州"));
             return list;
         },
         [](platform::ViewController *screen) { static_cast<BuildingListViewController *>(screen)->queryData(); }},
        {QStringLiteral("followed"), QStringLiteral("10086"), QStringLiteral("13800000000"), QStringLiteral("0"),
         [] { return new MyFollowsViewController; }, {}},
        {QStringLiteral("301"), {}, {}, {},
         [] {
             auto *detail = new BuildDetailNoTabViewController;
             detail->setVCDatas(QStringLiteral("301"));
             return detail;
         }, {}},
        {QStringLiteral("301-end"), {}, {}, {},
         [] {
             auto *detail = new BuildDetailNoTabViewController;
             detail->setVCDatas(QStringLiteral("301"));
             return detail;
         },
         [](platform::ViewController *screen) {
             // Scrolled to its end: the house types.
             if (auto *page = screen->view()->findChild<platform::ScrollView *>(QStringLiteral("scrollContentView")))
                 page->setContentOffset(page->maximumContentOffset());
         }},
        {QStringLiteral("301"), {}, {}, {},
         [] {
             auto *page = new BuildingActivityViewController;
             page->setBuildingId(QStringLiteral("301"));
             return page;
         }, {}},
        {QStringLiteral("shown"), {}, {}, {},
         [] {
             MobileData::sharedInstance().setLocationLabelText(QStringLiteral("苏州"));
             return new ChangeCityViewController;
         }, {}},
        {QStringLiteral("org2001"), QStringLiteral("2001"), {}, QStringLiteral("1"),
         [&dev] {
             takeSummary(dev, QStringLiteral("rest/org/getOrgNumDetail?id=2001"));
             return new OrganizationMyRankViewController;
         }, {}},
        {QStringLiteral("store2101"), QStringLiteral("2101"), {}, QStringLiteral("2"),
         [&dev] {
             takeSummary(dev, QStringLiteral("rest/org/getSubOrgDetails?subOrgId=2101"));
             return new SubOrganizationMyRankViewController;
         }, {}},
        {QStringLiteral("store2101"), QStringLiteral("2101"), {}, QStringLiteral("2"),
         [] { return new OrganizationTeamViewController; }, {}},
        {QStringLiteral("store2101-recommended"), QStringLiteral("2101"), {}, QStringLiteral("2"),
         [] { return new OrganizationTeamViewController; },
         [](platform::ViewController *screen) {
             static_cast<OrganizationTeamViewController *>(screen)->maxPullDownMenuClickWithIndex(1);
         }},
        {QStringLiteral("store2101-viewings"), QStringLiteral("2101"), {}, QStringLiteral("2"),
         [] { return new OrganizationTeamViewController; },
         [](platform::ViewController *screen) {
             static_cast<OrganizationTeamViewController *>(screen)->maxPullDownMenuClickWithIndex(2);
         }},
        {QStringLiteral("unread"), QStringLiteral("10086"), QStringLiteral("13800000000"), QStringLiteral("0"),
         [] { return new InfoHomeViewController; }, {}},
        // From here on the sample data holds the longest names.
        {QStringLiteral("org2001-longest"), QStringLiteral("2001"), {}, QStringLiteral("1"),
         [&dev] {
             const QList<QJsonObject *> stores = dev.store().storesOf(QStringLiteral("2001"));
             for (qsizetype i = 0; i < stores.size(); ++i)
                 stores.at(i)->insert(QStringLiteral("orgFullName"),
                                      i % 2 ? kLongestStoreName.left(12 + 4 * i) : kLongestStoreName);
             return new OrganizationRetailStoreViewController;
         }, {}},
        {QStringLiteral("store2101-longest"), QStringLiteral("2101"), {}, QStringLiteral("2"),
         [&dev] {
             takeSummary(dev, QStringLiteral("rest/org/getSubOrgDetails?subOrgId=2101"));
             MobileData::sharedInstance().setOrganizationInfo({{QStringLiteral("orgFullName"), kLongestStoreName}});
             return new AddSubOrganizationViewController;
         }, {}},
        // The text views: a news item's title and HTML, a help notice.
        {QStringLiteral("801"), {}, {}, {},
         [] {
             auto *detail = new InfoDetailViewController;
             detail->setSelectedNewsIndex(QStringLiteral("801"));
             return detail;
         }, {}},
        {QStringLiteral("notice61"), {}, {}, {},
         [] {
             auto *notice = new UserHelperDetailViewController;
             notice->setNoticeID(QStringLiteral("61"));
             return notice;
         }, {}},
        {QStringLiteral("emoji"), QStringLiteral("10086"), QStringLiteral("13800000000"), QStringLiteral("0"),
         [&dev] {
             for (QJsonObject *customer : dev.store().customersOf(QStringLiteral("10086")))
                 customer->insert(QStringLiteral("name"), QStringLiteral("😀🏠"));
             return new MyCustomerViewController;
         }, {}},
    };
}

// Its requests answered and its pictures in: no loading indicator, no
// request under way, the pictures decoded (the workers idle) and what they
// hand back drawn, twice in a row, since an answer can ask for more.
void settle(platform::Window *window)
{
    for (int quiet = 0; quiet < 2;) {
        ScreenDriver::processEvents(20);
        const bool idle = ScreenDriver::waitUntil([&] {
            return !ScreenCatalogue::loadingShown(window) && ScreenCatalogue::requestsRunning() == 0;
        }, 5000);
        platform::OffThread::waitForDone();
        ScreenDriver::processEvents(20);
        quiet = idle && ScreenCatalogue::requestsRunning() == 0 ? quiet + 1 : 2;
    }
}

// Saves the window as `path`, then takes the screen away (its alerts
// with it). False when the picture could not be written.
bool shootAndClear(platform::Window *window, const QString &path)
{
    const bool saved = window->grab().save(path);
    if (!saved)
        std::fprintf(stderr, "could not save %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
    // Alerts belong to the screen that raised them.
    for (platform::AlertView *alert : platform::AlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex() >= 0 ? alert->cancelButtonIndex() : 0, false);
    window->setRootViewController(nullptr);
    ScreenDriver::processEvents(50);
    return saved;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screens");
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
        return 1;
    }

    ScreenDriver driver;
    DevServerClient dev;
    platform::Config::instance().setBaseUrl(dev.base());
    // A guest, registered as the application registers at its first start.
    MobileData &data = MobileData::sharedInstance();
    data.setDeviceToken(QStringLiteral("gallery"));
    data.setBrokerType(QStringLiteral("0"));
    data.setUserToken(dev.get(QStringLiteral("rest/broker/addGuest?iosDevice=gallery")).obj().toString());

    platform::Window *window = driver.window();
    window->resize(320, 568);
    int failures = 0;
    for (const ScreenCatalogue::Screen &entry : ScreenCatalogue::screens()) {
        platform::ViewController *controller = entry.make();
        const QString name = QString::fromLatin1(controller->metaObject()->className());
        window->setRootViewController(entry.inNavigation ? new platform::NavigationController(controller)
                                                         : controller);
        settle(window);
        if (!shootAndClear(window, folder + QLatin1Char('/') + name + QStringLiteral(".png")))
            ++failures;
    }
    const QString guest = data.userToken();
    for (const Scene &scene : scenes(dev)) {
        data.setUserToken(scene.userToken.isEmpty() ? guest : scene.userToken);
        data.setTelNum(scene.telNum);
        data.setBrokerType(scene.brokerType.isEmpty() ? QStringLiteral("0") : scene.brokerType);
        platform::ViewController *controller = scene.make();
        const QString name = QString::fromLatin1(controller->metaObject()->className());
        window->setRootViewController(new platform::NavigationController(controller));
        settle(window);
        if (scene.act) {
            scene.act(controller);
            settle(window);
        }
        if (!shootAndClear(window, folder + QLatin1Char('/') + name + QLatin1Char('@') + scene.name + QStringLiteral(".png")))
            ++failures;
    }
    // The sheets that come up over a screen, as they are presented: the
    // text-message composer and the share editor (each with its text view).
    const QList<std::pair<QString, std::function<platform::ViewController *()>>> sheets = {
        {QStringLiteral("MessageComposer"),
         [] {
             auto *composer = new platform::MessageComposer;
             composer->setRecipients({QStringLiteral("13800000000")});
             composer->setBody(QStringLiteral("置业新政解读：首套房贷利率再创新低 http://127.0.0.1/broker/share/801"));
             return composer;
         }},
        {QStringLiteral("ShareEditor"),
         [] {
             const platform::ShareContent content(QStringLiteral("多地下调首套住房商业性个人住房贷款利率下限，购房成本进一步降低。"),
                                                  {}, {}, QStringLiteral("置业新政解读：首套房贷利率再创新低"),
                                                  QStringLiteral("http://127.0.0.1/broker/share/801"), {},
                                                  platform::ShareMediaType::News);
             return new platform::NavigationController(new platform::ShareEditor(platform::ShareType::SinaWeibo, content));
         }},
    };
    for (const auto &[name, make] : sheets) {
        window->setRootViewController(make());
        settle(window);
        if (!shootAndClear(window, folder + QLatin1Char('/') + name + QStringLiteral(".png")))
            ++failures;
    }
    return failures == 0 ? 0 : 1;
}
