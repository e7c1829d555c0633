/*
 * Lets the user pick one of eleven fixed cities from a grid of tiles. The choice is written to
 * MobileData's selected city, and a notification chosen by the opening page is posted. The
 * delegate, if any, is then told the city before the screen dismisses itself. The tile of the
 * current city shows its marked icon, and the grid scrolls to it when the screen opens.
 */
#include "buildings/ChangeCityViewController.h"

#include "buildings/ChangeCityCollCell.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "platform/View.h"
#include "shell/MobileData.h"
#include "widgets/TopBarBackButton.h"

namespace {
const QString kCityCellIdentifier = QStringLiteral("Cells");
const QColor kGreenA(69, 204, 115);
const QColor kGreenB(24, 160, 100);
const QColor kGreenC(22, 135, 112);
} // namespace

ChangeCityViewController::ChangeCityViewController(QObject *parent)
    : platform::ViewController(parent)
{
}

ChangeCityViewController::~ChangeCityViewController() = default;

// Each row holds the name, the second line, two icon pictures, and the tile's background and text
// colours. Tiles on white use green text, and green tiles use white text.
QList<ChangeCityViewController::City> ChangeCityViewController::cities()
{
    const QString on = QStringLiteral("select_on.png");
    const QColor white = Qt::white;
    return {
        {QStringLiteral("上海"), QStringLiteral("ShangHai"), QStringLiteral("select_ico_sh.png"), on, kGreenA, white},
        {QStringLiteral("常州"), QStringLiteral("ChangZhou"), QStringLiteral("select_ico_cz.png"), on, kGreenB, white},
        {QStringLiteral("南京"), QStringLiteral("NanJing"), QStringLiteral("select_ico_nj.png"), on, white, kGreenB},
        {QStringLiteral("苏州"), QStringLiteral("SuZhou"), QStringLiteral("select_ico_sz.png"), on, white, kGreenB},
        {QStringLiteral("昆山"), QStringLiteral("KunShan"), QStringLiteral("select_ico_ks.png"), on, kGreenA, white},
        {QStringLiteral("无锡"), QStringLiteral("WuXi"), QStringLiteral("select_ico_wx.png"), on, kGreenB, white},
        {QStringLiteral("杭州"), QStringLiteral("HangZhou"), QStringLiteral("select_ico_hz.png"), on, kGreenC, white},
        {QStringLiteral("南通"), QStringLiteral("NanTong"), QStringLiteral("select_ico_nt.png"), on, kGreenB, white},
        {QStringLiteral("武汉"), QStringLiteral("WuHan"), QStringLiteral("select_ico_wh.png"), on, white, kGreenB},
        {QStringLiteral("青岛"), QStringLiteral("QingDao"), QStringLiteral("select_ico_qd.png"), on, white, kGreenB},
        {QStringLiteral("济南"), QStringLiteral("JiNan"), QStringLiteral("select_ico_jn.png"), on, kGreenA, white},
    };
}

// For example, a page of kFromBuildingList gets "refreshBuildingListData". Any page that matches
// neither constant, an empty one included, gets "changeIntentCityLabel".
QString ChangeCityViewController::notificationForFromPage(const QString &fromPage)
{
    if (fromPage == kFromHome)
        return QStringLiteral("changeLocationLabel");
    if (fromPage == kFromBuildingList)
        return QStringLiteral("refreshBuildingListData");
    return QStringLiteral("changeIntentCityLabel");
}

void ChangeCityViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    const int topHeight = platform::Device::topHeight();
    const int w = view()->width();
    const int barHeight = topHeight + 44;

    setViewBackgroundColor(QColor(242, 242, 242));

    // The grid starts below the bar and reaches the bottom of the screen.
    m_colView = new platform::CollectionView(
        QRect(0, barHeight, w, platform::Device::screenHeight() - barHeight), view());
    m_colView->setObjectName(QStringLiteral("cityGrid"));
    m_colView->setBackgroundColor(Qt::transparent);
    m_colView->setItemSize(QSizeF(95, kTileHeight));
    m_colView->setMinimumLineSpacing(5);
    m_colView->setMinimumInteritemSpacing(5);
    m_colView->setSectionInset(QMarginsF(12.5, 10, 12.5, 10));
    m_colView->registerCell(kCityCellIdentifier, [] { return new ChangeCityCollCell(kCityCellIdentifier); });
    m_colView->setDataSource(this);
    m_colView->setDelegate(this);

    auto *topBar = new platform::View(QRect(0, 0, w, barHeight), view());
    topBar->setBackgroundPatternNamed(QStringLiteral("toptit_bg.png"));
    auto *title = new platform::Label(QRect(0, topHeight, w, 44), topBar);
    title->setText(QStringLiteral("请选择城市"));
    title->setTextColor(Qt::white);
    title->setFont(platform::Label::systemFont(20));
    title->setTextAlignment(Qt::AlignCenter);
    m_backButton = TopBarBackButton::make(topBar, QRect(5, topHeight + 2, 40, 40), QSize(25, 23),
                                          QStringLiteral("cityBackButton"));
    connect(m_backButton, &platform::Button::clicked, this, &ChangeCityViewController::backClicked);
    // The back button is hidden until the app has a location label, so a first choice cannot be
    // skipped.
    m_backButton->setVisible(!MobileData::sharedInstance().locationLabelText().isEmpty());

    m_cityArray = cities();
    m_colView->reloadData();
    // The scroll offset counts rows of three tiles. For example, index 3 is row 1 and lies one
    // tile height down, and index 10 is row 3.
    for (int i = 0; i < m_cityArray.size(); ++i) {
        if (!m_selectedCity.isEmpty() && m_cityArray.at(i).cityName == m_selectedCity) {
            m_colView->setContentOffset(QPointF(0, (i / 3) * kTileHeight), true);
            break;
        }
    }
}

void ChangeCityViewController::changeLabel()
{
    // The notification is posted before the delegate is told, and the delegate reads the city back
    // from MobileData.
    platform::NotificationCenter::defaultCenter().postNotification(notificationForFromPage(m_fromPage));
    if (ChangeCityViewControllerDelegate *d = m_delegate.get())
        d->selectedCityFinished(MobileData::sharedInstance().selectedCityString());
}

void ChangeCityViewController::backClicked()
{
    dismissViewController(true);
}

int ChangeCityViewController::numberOfItemsInSection(platform::CollectionView *, int)
{
    // The count comes from the array that viewDidLoad fills, so the grid is empty before the view
    // loads.
    return int(m_cityArray.size());
}

platform::CollectionViewCell *ChangeCityViewController::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                                              const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<ChangeCityCollCell *>(collectionView->dequeueReusableCell(kCityCellIdentifier, indexPath));
    const City &city = m_cityArray.at(indexPath.row);
    // The marked icon is shown only on the tile whose name equals the city handed in by
    // setSelectedCity().
    const bool marked = city.cityName == m_selectedCity;
    cell->configCellWithCityName(city.cityName, city.strCitySubname,
                                 platform::ImageView::imageNamed(marked ? city.selectedIcon : city.usSelectedIcon),
                                 city.backgroundColor, city.textColor);
    // Reused tiles lose the name, so only the current city's icon can be found by "markedCity".
    cell->imageIcon->setObjectName(marked ? QStringLiteral("markedCity") : QString());
    return cell;
}

void ChangeCityViewController::didSelectItemAtIndexPath(platform::CollectionView *, const platform::IndexPath &indexPath)
{
    // An index outside the list changes nothing.
    if (indexPath.row < 0 || indexPath.row >= m_cityArray.size())
        return;
    // The city is stored before changeLabel(), because both the notification's observers and the
    // delegate read it from MobileData.
    MobileData::sharedInstance().setSelectedCityString(m_cityArray.at(indexPath.row).cityName);
    // The opener may close or replace this screen while it takes the city.
    QPointer<ChangeCityViewController> self(this);
    changeLabel();
    if (self)
        backClicked();
}
