/*
 * Runs the recommend tab. A segmented control switches between a recommend form and a booking
 * form, both built by buildForm, and three strings record which form the pickers write back to.
 * Changing the form or city reloads the districts, and the district answer starts a project load
 * for the shown form's city; a per-form generation number lets only the latest load fill that
 * form's list. Submitting validates the form, asks for sign-in when needed, resumes through the
 * "requestRecommend" or "requestOrder" notification, and sends the form as a GET request. The
 * city, district, project, date and contact pickers report back through notifications or delegate
 * callbacks.
 */
#include "brokerage/RecommondHomeViewController.h"

#include "buildings/ChangeCityViewController.h"

#include "account/LoginViewController.h"
#include "account/MaxLoginOrigin.h"
#include "brokerage/ChooseDistrictViewController.h"
#include "brokerage/RecommendBuildingListViewController.h"
#include "platform/AlertView.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/HttpClient.h"
#include "platform/HttpResponse.h"
#include "platform/ImageView.h"
#include "platform/Images.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/SegmentedControl.h"
#include "platform/View.h"
#include "shell/JsonReader.h"
#include "shell/MobileData.h"
#include "shell/ScreenRequest.h"
#include "shell/ServerAnswer.h"

#include <QJsonArray>
#include <QWidget>

using platform::Button;
using platform::Label;
using platform::TextField;
using platform::View;

namespace {

// These are the values of m_buildingFrom and m_changeCityIdentifier that name the recommend form
// and the booking form.
const QString kFromRecommend = QStringLiteral("fromRecommend");
const QString kFromOrder = QStringLiteral("fromOrder");
// These are the values of m_changeAreaIden, which tells a district choice and a project load which
// form they are for.
const QString kFromRecommendArea = QStringLiteral("fromRecommendArea");
const QString kFromOrderArea = QStringLiteral("fromOrderArea");
// These are the values of m_contactFrom, which choose the form that a picked contact fills.
const QString kContactRecommend = QStringLiteral("recommend");
const QString kContactOrder = QStringLiteral("order");
const QString kAreaTitle = QStringLiteral("区");
const QString kBannerPicture = QStringLiteral("recommend_banner_default");

// Every form row is 40 high, and rows start 43 apart from y 11, so row index 2 sits at y 97.
constexpr int kFieldRowHeight = 40;
constexpr int kRowStep = 43;
constexpr int kFirstRowTop = 11;
constexpr int kInputLeft = 114;
// How far the whole view moves up while the recommend or booking remarks field is being edited.
constexpr int kRecommendRemarksShift = 70;
constexpr int kOrderRemarksShift = 110;

const QColor kFieldGrey(51, 51, 51);

// The progress indicator of this screen carries no text.
ScreenRequest::Options silentProgress(QWidget *view, bool withAccount)
{
    // The label is set to an empty string, so the indicator shows no text. withAccount is passed
    // through unchanged.
    ScreenRequest::Options options;
    options.hudView = view;
    options.hudLabel = QString();
    options.withAccount = withAccount;
    return options;
}

// A record's value as the text the server would read back.
} // namespace

RecommondHomeViewController::RecommondHomeViewController(QObject *parent)
    : platform::ViewController(parent)
{
    // The tab-change observer is registered here, before the view exists, so a hand-over that
    // arrives early is still received; the handler loads the view itself.
    setTitle(QStringLiteral("推荐"));
    platform::NotificationCenter::defaultCenter().addObserver(
        QStringLiteral("changeRecommondHomeTab_notification"), this,
        &RecommondHomeViewController::changeRecommondHomeTab_notification);
    // The banner (640 × 220) is decoded on a worker while the tab set is
    // built, so that the tab's first opening finds it ready instead of
    // decoding it in that pass.
    platform::Images::load(kBannerPicture, this, [](const QPixmap &) {});
}

RecommondHomeViewController::~RecommondHomeViewController()
{
    // Only the latest project-list request is held here, so only that one is cancelled.
    if (m_requestBuildingList)
        m_requestBuildingList->cancel();
}

int RecommondHomeViewController::selectedSegment() const
{
    // Before the view loads there is no control, and 0, the recommend form, is reported.
    return m_segment ? m_segment->selectedSegmentIndex() : 0;
}

// --- Building the screen ---

void RecommondHomeViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    QWidget *root = view();
    root->setAutoFillBackground(true);
    setViewBackgroundColor(QColor(240, 240, 240));

    // These start on the recommend form, matching segment index 0 selected below.
    m_buildingFrom = kFromRecommend;
    m_contactFrom = kContactRecommend;
    m_changeAreaIden = kFromRecommendArea;
    // The district is emptied, so the first project list is requested with an empty area.
    MobileData::sharedInstance().setSelectedDistrictId(QStringLiteral(""));

    const int top = platform::Device::topHeight();
    const int width = platform::Device::screenWidth();
    auto *header = new View(QRect(0, 0, width, top + 44), root);
    header->setBackgroundPatternNamed(QStringLiteral("toptit_bg"));

    m_segment = new platform::SegmentedControl({QStringLiteral("我要推荐"), QStringLiteral("我要预约")}, header);
    m_segment->setObjectName(QStringLiteral("recommendSegment"));
    // The control is 260 wide and centered; on a 375-wide screen it starts at x 57.
    m_segment->setGeometry((width - 260) / 2, top + 5, 260, 31);
    m_segment->setBackgroundColor(QColor(39, 39, 39, int(0.4 * 255)));
    m_segment->setCornerRadius(5);
    m_segment->setTintColor(QColor(234, 255, 232));
    m_segment->setFont(Label::systemFont(17));
    m_segment->setTitleColor(QColor(27, 186, 21), true);
    m_segment->setTitleColor(QColor(184, 184, 184), false);
    m_segment->setSelectedSegmentIndex(0);
    connect(m_segment, &platform::SegmentedControl::valueChanged, this, [this] { controlPressed(); });

    // Example: with a screen height of 667 and version 7 or later, the banner bottom is 617, so
    // the banner spans y 507 to 617.
    const int bannerBottom = platform::Device::screenHeight() - (platform::Device::systemVersion() >= 7.0 ? 50 : 70);
    auto *banner = new platform::ImageView(root);
    banner->setGeometry(0, bannerBottom - 110, width, 110);
    banner->setObjectName(QStringLiteral("recommendBanner"));
    banner->setImageNamed(kBannerPicture);

    // buildForm places each submit button from m_segment's geometry, so the control must exist
    // before the forms are built.
    initRecommendView();
    initOrderView();

    auto &center = platform::NotificationCenter::defaultCenter();
    // std::exchange reads and clears the flag in one step. A sign-in this screen did not ask for,
    // or a repeated notification, therefore submits nothing.
    center.addObserver(QStringLiteral("requestRecommend"), this, platform::NotificationCenter::PlainCallback([this] {
                           // Only the submission that asked for the sign-in resumes.
                           if (!std::exchange(m_recommendAfterLogin, false))
                               return;
                           requestRecommend();
                       }));
    center.addObserver(QStringLiteral("requestOrder"), this, platform::NotificationCenter::PlainCallback([this] {
                           if (!std::exchange(m_orderAfterLogin, false))
                               return;
                           requestOrder();
                       }));
    center.addObserver(QStringLiteral("showAddressBook_notification"), this,
                       &RecommondHomeViewController::showAddressBook_notification);
    center.addObserver(QStringLiteral("changeIntentCityLabel"), this, &RecommondHomeViewController::changeIntentCityLabel);
    center.addObserver(QStringLiteral("changeIntentDistrictLabel"), this,
                       &RecommondHomeViewController::changeIntentDistrictLabel);

    // The first district and project load, for the recommend form's city.
    getDistricts();
    // This is set again after the load has started. The load's answer clears it unless the
    // district picker is open.
    m_changeAreaIden = kFromRecommendArea;
}

void RecommondHomeViewController::initRecommendView()
{
    buildForm(m_recommend, RecommendForm);
}

void RecommondHomeViewController::initOrderView()
{
    buildForm(m_order, OrderForm);
}

View *RecommondHomeViewController::addRow(View *panel, int index, const QString &icon, const QString &title)
{
    const int rowWidth = platform::Device::screenWidth() - 20;
    // Row index n sits at y 11 + 43n, is 10 in from the left, and is 20 narrower than the screen.
    auto *row = new View(QRect(10, kFirstRowTop + kRowStep * index, rowWidth, kFieldRowHeight), panel);
    row->setBackgroundColor(Qt::white);
    row->setBorderWidth(1);
    row->setBorderColor(QColor(240, 240, 240));
    row->setCornerRadius(8);
    auto *iconView = new platform::ImageView(row);
    iconView->setGeometry(8, 12, 16, 16);
    iconView->setImageNamed(icon);
    auto *titleLabel = new Label(QRect(29, 0, 80, kFieldRowHeight), row);
    titleLabel->setTextColor(QColor(89, 189, 83));
    titleLabel->setFont(Label::systemFont(15));
    titleLabel->setText(title);
    return row;
}

TextField *RecommondHomeViewController::addField(QWidget *row, const QRect &frame, const QString &placeholder)
{
    auto *field = new TextField(frame, row);
    field->setPlaceholder(placeholder);
    field->setFont(Label::systemFont(15));
    return field;
}

void RecommondHomeViewController::buildForm(Form &f, FormKind kind)
{
    // Both kinds share every row except the date row, which only the booking form gets; the
    // booking form also starts hidden.
    const bool order = kind == OrderForm;
    const QString prefix = order ? QStringLiteral("order") : QStringLiteral("recommend");
    const int top = platform::Device::topHeight();
    const int width = platform::Device::screenWidth();
    // The nominal heights are 210 and 245. With 5 or 6 rows, the panel grows to 226 or 269, since
    // 11 + 43 × 5 = 226 and 11 + 43 × 6 = 269.
    const int panelHeight = order ? 245 : 210;
    const int rowCount = order ? 6 : 5;

    // The last rows reach below the panel's nominal height; the panel holds
    // them all, since a widget clips its children.
    f.panel = new View(QRect(0, top + 49, width - 10, qMax(panelHeight, kFirstRowTop + kRowStep * rowCount)), view());
    f.panel->setObjectName(prefix + QStringLiteral("View"));
    f.panel->setBackgroundColor(order ? QColor(Qt::transparent) : QColor(244, 244, 244));
    const int rowWidth = width - 20;
    int index = 0;

    // 1. Name, with the address-book buttons at the right end.
    View *row = addRow(f.panel, index++, QStringLiteral("ico_user"), QStringLiteral("被推荐人"));
    // The field leaves 32 at the right for the contact button; with a row width of 355 it is 209
    // wide.
    f.name = addField(row, QRect(kInputLeft, 0, rowWidth - kInputLeft - 32, kFieldRowHeight), QStringLiteral("姓名（必填）"));
    f.name->setObjectName(prefix + QStringLiteral("NameText"));
    auto *contactButton = new Button(QRect(rowWidth - 32, 5, 30, 30), row);
    contactButton->setObjectName(prefix + QStringLiteral("ContactButton"));
    // The icon is a button nested inside the button, so both are connected and either tap opens
    // the contacts picker.
    auto *contactIcon = new Button(QRect(7, 7, 16, 16), contactButton);
    contactIcon->setImageNamed(QStringLiteral("btn_addcontact"));
    connect(contactButton, &Button::clicked, this, [this] { addFromContact(); });
    connect(contactIcon, &Button::clicked, this, [this] { addFromContact(); });

    // 2. Phone.
    row = addRow(f.panel, index++, QStringLiteral("ico_phone"), QStringLiteral("联系方式"));
    f.phone = addField(row, QRect(kInputLeft, 0, rowWidth - kInputLeft - 10, kFieldRowHeight), QStringLiteral("联系方式（必填）"));
    f.phone->setObjectName(prefix + QStringLiteral("ContactNumText"));
    f.phone->setKeyboardType(TextField::KeyboardType::PhonePad);

    // 3. City "市" and district "区".
    row = addRow(f.panel, index++, QStringLiteral("ico_location"), QStringLiteral("意向城市"));
    const int cityWidth = order ? 70 : 50;
    auto *cityButton = new Button(QRect(kInputLeft - 10, 0, cityWidth, kFieldRowHeight), row);
    cityButton->setObjectName(prefix + QStringLiteral("CityButton"));
    // The tag is what chooseCity and chooseArea use to tell which form a button belongs to.
    cityButton->setTag(order ? kOrderCityTag : kRecommendCityTag);
    f.city = new Label(cityButton->rect(), cityButton);
    f.city->setObjectName(order ? QStringLiteral("orderCityLabel") : QStringLiteral("recommentCityLabel"));
    f.city->setTextAlignment(Qt::AlignRight);
    f.city->setFont(Label::systemFont(16));
    f.city->setTextColor(kFieldGrey);
    f.city->setAdjustsFontSizeToFitWidth(true);
    f.city->setText(MobileData::sharedInstance().homeSelectedCity());
    connect(cityButton, &Button::clicked, this, [this, cityButton] { chooseCity(cityButton); });
    // QRect::right() is left + width − 1, so adding 1 gives the first free x. For the recommend
    // form that is x 154, which leaves the district button 355 − 172 − 24 = 159 wide.
    int x = cityButton->geometry().right() + 1;
    auto *cityUnit = new Label(QRect(x + 2, 0, 16, kFieldRowHeight), row);
    cityUnit->setFont(Label::systemFont(15));
    cityUnit->setText(QStringLiteral("市"));
    x += 18;
    const int areaWidth = rowWidth - x - 24;
    auto *areaButton = new Button(QRect(x, 0, areaWidth, kFieldRowHeight), row);
    areaButton->setObjectName(prefix + QStringLiteral("AreaButton"));
    areaButton->setTag(order ? kOrderAreaTag : kRecommendAreaTag);
    f.area = addField(areaButton, areaButton->rect(), QStringLiteral("选择"));
    f.area->setObjectName(prefix + QStringLiteral("AreaLabel"));
    f.area->setTextAlignment(Qt::AlignRight);
    f.area->setFont(Label::systemFont(16));
    f.area->setTextColor(kFieldGrey);
    // The district field only displays the value; it takes no input of its own, and the area
    // button under it handles the tap.
    f.area->setUserInteractionEnabled(false);
    connect(areaButton, &Button::clicked, this, [this, areaButton] { chooseArea(areaButton); });
    f.areaTitle = new Label(QRect(x + areaWidth + 2, 0, 20, kFieldRowHeight), row);
    f.areaTitle->setObjectName(QStringLiteral("areaTitle_") + prefix);
    f.areaTitle->setFont(Label::systemFont(15));
    f.areaTitle->setText(kAreaTitle);

    // 4. Project: the whole row opens the project picker.
    row = addRow(f.panel, index++, QStringLiteral("ico_building"), QStringLiteral("意向楼盘"));
    f.building = addField(row, QRect(kInputLeft, 0, rowWidth - kInputLeft - 34, kFieldRowHeight), QStringLiteral("请选择楼盘"));
    f.building->setObjectName(prefix + QStringLiteral("BuildingName"));
    f.building->setUserInteractionEnabled(false);
    auto *houseButton = new Button(QRect(rowWidth - 30, 8, 24, 24), row);
    houseButton->setImageNamed(QStringLiteral("btn_addhouse"));
    connect(houseButton, &Button::clicked, this, [this] { addBuilding(); });
    // Added last, this button covers the whole row above the other widgets; both it and the house
    // button open the project picker.
    auto *rowButton = new Button(row->rect(), row);
    rowButton->setObjectName(prefix + QStringLiteral("BuildingButton"));
    connect(rowButton, &Button::clicked, this, [this] { addBuilding(); });

    // 5. Viewing date (booking only).
    if (order) {
        row = addRow(f.panel, index++, QStringLiteral("ico_cal"), QStringLiteral("看房日期"));
        auto *dateButton = new Button(QRect(kInputLeft, 0, rowWidth - kInputLeft - 10, kFieldRowHeight), row);
        dateButton->setObjectName(QStringLiteral("selectDateButton"));
        f.date = addField(dateButton, dateButton->rect(), QStringLiteral("选择日期"));
        f.date->setObjectName(QStringLiteral("selectedDateLabel"));
        f.date->setUserInteractionEnabled(false);
        connect(dateButton, &Button::clicked, this, [this] { selectDate(); });
    }

    // Remarks.
    row = addRow(f.panel, index++, QStringLiteral("ico_note"), QStringLiteral("备注"));
    f.remarks = addField(row, QRect(kInputLeft, 0, rowWidth - kInputLeft - 10, kFieldRowHeight), QStringLiteral("填写内容（选填）"));
    f.remarks->setObjectName(prefix + QStringLiteral("RemarksText"));
    // With this delegate, editing the remarks field calls textFieldDidBeginEditing and
    // textFieldDidEndEditing, which move the view.
    f.remarks->setDelegate(this);

    // Submit button below the form.
    const int submitTop = panelHeight + m_segment->geometry().bottom() + 1 + 50;
    f.submit = new Button(QRect(10, submitTop, width - 20, 40), view());
    f.submit->setObjectName(prefix + QStringLiteral("Button"));
    f.submit->setCornerRadius(20);
    f.submit->setBorderWidth(2);
    f.submit->setBorderColor(QColor(255, 161, 120));
    f.submit->setBackgroundColor(QColor(242, 90, 37));
    f.submit->setTitleColor(Qt::white);
    f.submit->titleLabel()->setFont(Label::systemFont(17));
    f.submit->setTitle(order ? QStringLiteral("预约看房") : QStringLiteral("马上推荐"));
    if (order) {
        connect(f.submit, &Button::clicked, this, [this] { orderButtonPressed(); });
        f.panel->hide();
        f.submit->hide();
    } else {
        connect(f.submit, &Button::clicked, this, [this] { recommendButtonPressed(); });
    }
}

// --- Switching forms ---

void RecommondHomeViewController::controlPressed()
{
    // An index other than 0 or 1, such as −1 when nothing is selected, changes nothing and starts
    // no load.
    const int index = m_segment->selectedSegmentIndex();
    if (index == 1) {
        m_recommend.panel->hide();
        m_recommend.submit->hide();
        m_order.panel->show();
        m_order.submit->show();
        m_buildingFrom = kFromOrder;
        m_contactFrom = kContactOrder;
        m_changeAreaIden = kFromOrderArea;
    } else if (index == 0) {
        m_order.panel->hide();
        m_order.submit->hide();
        m_recommend.panel->show();
        m_recommend.submit->show();
        m_buildingFrom = kFromRecommend;
        m_contactFrom = kContactRecommend;
        m_changeAreaIden = kFromRecommendArea;
    } else {
        return;
    }
    // Cached districts are dropped before loading those of the newly shown form's city.
    MobileData::sharedInstance().allDistrictsArray().clear();
    getDistricts();
}

// --- Submitting ---

void RecommondHomeViewController::showAlert(const QString &message, const QString &title)
{
    auto *alert = new platform::AlertView(title, message, nullptr, QStringLiteral("OK"));
    alert->show();
}

bool RecommondHomeViewController::checkForm(Form &f, bool withDate)
{
    hideKeyBoard();
    QString message;
    // Checks run in order and only the first failure is reported. The phone must be exactly 11
    // characters long, so a 10-character entry gets the 11-digit message. The district and remarks
    // are optional.
    if (f.name->text().isEmpty())
        message = QStringLiteral("请输入姓名");
    else if (f.phone->text().isEmpty())
        message = QStringLiteral("请输入手机号码");
    else if (f.phone->text().size() != 11)
        message = QStringLiteral("请输入11位手机号码");
    else if (f.city->text().isEmpty())
        message = QStringLiteral("请选择城市");
    else if (f.building->text().isEmpty())
        message = QStringLiteral("请选择楼盘");
    else if (withDate && f.date->text().isEmpty())
        message = QStringLiteral("请选择日期");
    if (message.isEmpty())
        return true;
    showAlert(message);
    return false;
}

void RecommondHomeViewController::recommendButtonPressed()
{
    if (checkForm(m_recommend, false))
        checkRecommendIsLogin();
}

void RecommondHomeViewController::presentLogin(const QString &fromWhere)
{
    // fromWhere tells the login screen which origin the sign-in came from.
    auto *login = new LoginViewController;
    login->setFromWhere(fromWhere);
    auto *navigation = new platform::NavigationController(login);
    presentViewController(navigation, true);
    // Refused while another screen is presented: nobody owns it then.
    if (!navigation->presentingViewController())
        navigation->deleteLater();
}

void RecommondHomeViewController::checkRecommendIsLogin()
{
    const MobileData &data = MobileData::sharedInstance();
    // Being signed in here means having both a token and a phone number. Otherwise the flag is
    // raised so that the "requestRecommend" notification resumes this submission after sign-in.
    if (!data.userToken().isEmpty() && !data.telNum().isEmpty()) {
        requestRecommend();
        return;
    }
    m_recommendAfterLogin = true;
    presentLogin(MaxLoginOrigin::Recommend);
}

void RecommondHomeViewController::requestRecommend()
{
    sendForm(RecommendForm);
}

void RecommondHomeViewController::orderButtonPressed()
{
    if (checkForm(m_order, true))
        checkOrderIsLogin();
}

void RecommondHomeViewController::checkOrderIsLogin()
{
    const MobileData &data = MobileData::sharedInstance();
    if (!data.userToken().isEmpty() && !data.telNum().isEmpty()) {
        requestOrder();
        return;
    }
    // Same as the recommend path, with its own flag and origin, resumed by "requestOrder".
    m_orderAfterLogin = true;
    presentLogin(MaxLoginOrigin::Order);
}

void RecommondHomeViewController::requestOrder()
{
    sendForm(OrderForm);
}

void RecommondHomeViewController::sendForm(FormKind kind)
{
    Form &f = form(kind);
    // The project id comes from the record kept with the project name. It is empty when no record
    // is kept, because setBuildingName drops the record whenever the name is empty.
    const QString buildingId = JsonReader::text(f.buildingRecord, QStringLiteral("id"));
    const QString brokerId = MobileData::sharedInstance().userToken();
    auto done = [this, kind](const platform::HttpResponse &response, const ServerAnswer &answer) {
        formRequestDone(kind, response, answer);
    };
    // The recommend form sends the remarks as recommendMark. The booking form sends them as
    // bespeakMark and adds the date as bespeakTime.
    if (kind == RecommendForm) {
        ScreenRequest::get(QStringLiteral("%@/rest/broker/brokerRecommendClient?clientName=%@&clientPhone=%@"
                                          "&recommendedBuilding=%@&brokerId=%@&recommendMark=%@"),
                           {f.name->text(), f.phone->text(), buildingId, brokerId, f.remarks->text()}, this, done,
                           silentProgress(view(), false));
    } else {
        ScreenRequest::get(QStringLiteral("%@/rest/broker/beSpeakedClientByBroker?clientName=%@&clientPhone=%@"
                                          "&recommendedBuilding=%@&brokerId=%@&bespeakMark=%@&bespeakTime=%@"),
                           {f.name->text(), f.phone->text(), buildingId, brokerId, f.remarks->text(), f.date->text()},
                           this, done, silentProgress(view(), false));
    }
}

void RecommondHomeViewController::formRequestDone(FormKind kind, const platform::HttpResponse &response,
                                                  const ServerAnswer &answer)
{
    // A network failure only takes the indicator down.
    if (response.hasError())
        return;
    // After an accepted submission, clearText empties both forms, not only the one that was sent.
    if (answer.isAccepted()) {
        showAlert(kind == RecommendForm ? QStringLiteral("推荐成功！") : QStringLiteral("预约成功！"));
        clearText();
        return;
    }
    // A refusal of the recommend form shows the server's refusal text; the booking form shows a
    // fixed failure message.
    showAlert(kind == RecommendForm ? answer.refusalText() : QStringLiteral("提交失败"));
}

void RecommondHomeViewController::clearText()
{
    // The booking date and the district titles are left as they are.
    for (Form *f : {&m_recommend, &m_order}) {
        f->name->setText(QString());
        f->phone->setText(QString());
        f->city->setText(QString());
        f->area->setText(QString());
        setBuildingName(*f, QString(), {});
        f->remarks->setText(QString());
    }
}

void RecommondHomeViewController::hideKeyBoard()
{
    // Only name, phone and remarks take typing. The fields are guarded pointers, so null ones are
    // skipped.
    for (Form *f : {&m_recommend, &m_order})
        for (TextField *field : {f->name.data(), f->phone.data(), f->remarks.data()})
            if (field && field->hasFocus())
                field->resignFirstResponder();
}

// --- Moving the screen for the remarks fields ---

void RecommondHomeViewController::moveViewBy(int dy)
{
    QWidget *root = view();
    // The rest position is captured only when no shift is active, so a begin and end pair returns
    // the view to it. Example: the recommend remarks field moves the view to rest − 70, and ending
    // the edit brings it back to rest.
    if (m_viewShift == 0)
        m_viewRestY = root->y();
    m_viewShift += dy;
    platform::Animator::animatePos(root, QPoint(root->x(), m_viewRestY - m_viewShift), 300,
                                   platform::AnimationCurve::EaseInOut, this);
}

void RecommondHomeViewController::textFieldDidBeginEditing(TextField *textField)
{
    if (textField == m_recommend.remarks)
        moveViewBy(kRecommendRemarksShift);
    else if (textField == m_order.remarks)
        moveViewBy(kOrderRemarksShift);
}

void RecommondHomeViewController::textFieldDidEndEditing(TextField *textField)
{
    if (textField == m_recommend.remarks)
        moveViewBy(-kRecommendRemarksShift);
    else if (textField == m_order.remarks)
        moveViewBy(-kOrderRemarksShift);
}

// --- Hand-over ---

void RecommondHomeViewController::changeRecommondHomeTab_notification(const QVariantMap &object)
{
    // view() is called for its effect of loading the view, because the form widgets used below
    // must exist.
    view();
    const QString jumpType = JsonReader::text(object, QStringLiteral("jumpType"));
    FormKind kind;
    if (jumpType == QLatin1String("jumpType_recommend")) {
        kind = RecommendForm;
        m_segment->setSelectedSegmentIndex(0);
    } else if (jumpType == QLatin1String("jumpType_order")) {
        kind = OrderForm;
        m_segment->setSelectedSegmentIndex(1);
    } else {
        // An unknown jump type only refreshes the form already shown.
        controlPressed();
        return;
    }
    Form &f = form(kind);
    f.city->setText(JsonReader::text(object, QStringLiteral("city")));
    f.area->setText(JsonReader::text(object, QStringLiteral("area")));
    // The project detail stored the project it hands over.
    setBuildingName(f, JsonReader::text(object, QStringLiteral("name")), MobileData::sharedInstance().selectedBuilding());
    m_buildingId = JsonReader::text(object, QStringLiteral("buildingId"));
    // This shows the chosen form and reloads the districts and projects for the city just set.
    controlPressed();
}

void RecommondHomeViewController::setBuildingName(Form &f, const QString &name, const QVariantMap &record)
{
    f.building->setText(name);
    // A record is kept only together with a non-empty name, so clearing the name also clears the
    // id that sendForm reads.
    f.buildingRecord = name.isEmpty() ? QVariantMap() : record;
}

// --- Lists of the shown form's city ---

void RecommondHomeViewController::getDistricts()
{
    // The city is that of the form named by m_buildingFrom, which is the form currently shown.
    const QString city = (m_buildingFrom == kFromRecommend ? m_recommend.city : m_order.city)->text();
    ScreenRequest::get(QStringLiteral("%@/sys/getDistricts/%@"), {city}, this,
                       [this](const platform::HttpResponse &response, const ServerAnswer &answer) {
                           requestDistrictsDone(response, answer);
                       },
                       silentProgress(view(), true));
}

void RecommondHomeViewController::requestDistrictsDone(const platform::HttpResponse &response,
                                                       const ServerAnswer &answer)
{
    // A failed district list loads no project list.
    if (response.hasError())
        return;
    // The districts are stored for the district picker, then the projects of the same city are
    // loaded.
    ChooseDistrictViewController::storeDistricts(answer);
    queryBuildingList((m_buildingFrom == kFromRecommend ? m_recommend.city : m_order.city)->text());
}

void RecommondHomeViewController::queryBuildingList(const QString &city)
{
    // The form this load is for, fixed now: a later form switch or district
    // choice starts its own load.
    int target = -1;
    // m_changeAreaIden decides the target form. When it is empty, target stays −1: the request
    // still goes out, but its answer is dropped.
    if (m_changeAreaIden == kFromRecommendArea)
        target = RecommendForm;
    else if (m_changeAreaIden == kFromOrderArea)
        target = OrderForm;
    int generation = 0;
    if (target >= 0) {
        (target == RecommendForm ? m_buildingListArray : m_buildingListArray_order).clear();
        // Raising the counter makes earlier loads for this form stale. Example: two quick district
        // picks give generations 3 and 4, so the answer for 3 no longer matches and fills nothing.
        generation = ++form(FormKind(target)).buildingListGeneration;
    }
    m_requestBuildingList = ScreenRequest::get(
        QStringLiteral("%@/rest/building/queryBuilding/%@?isRecommand=&city=%@&area=%@"),
        {1, city, MobileData::sharedInstance().selectedDistrictId()}, this,
        [this, target, generation](const platform::HttpResponse &response, const ServerAnswer &answer) {
            // A request without a target passes generation −1, which requestBuildingListDone
            // refuses.
            requestBuildingListDone(FormKind(target), target >= 0 ? generation : -1, response, answer);
        },
        silentProgress(view(), false));
}

void RecommondHomeViewController::requestBuildingListDone(FormKind kind, int generation,
                                                          const platform::HttpResponse &response,
                                                          const ServerAnswer &answer)
{
    // While the district picker is open its choice still needs the target.
    if (!m_districtChooser)
        m_changeAreaIden.clear();
    if (response.hasError() || generation < 0 || generation != form(kind).buildingListGeneration)
        return;
    // Each result row becomes a QVariantMap, from which the picker reads "name".
    QVariantList buildings;
    const QJsonArray rows = answer.resultList();
    for (const QJsonValue &row : rows)
        buildings.append(row.toObject().toVariantMap());
    (kind == RecommendForm ? m_buildingListArray : m_buildingListArray_order) = buildings;
}

// --- Pickers ---

void RecommondHomeViewController::chooseCity(Button *sender)
{
    hideKeyBoard();
    if (!sender)
        return;
    auto *chooser = new ChangeCityViewController;
    // The tag picks the form; m_changeCityIdentifier tells changeIntentCityLabel where the chosen
    // city goes.
    if (sender->tag() == kRecommendCityTag) {
        m_changeCityIdentifier = kFromRecommend;
        chooser->setSelectedCity(m_recommend.city->text());
    } else if (sender->tag() == kOrderCityTag) {
        m_changeCityIdentifier = kFromOrder;
        chooser->setSelectedCity(m_order.city->text());
    }
    // Any page but the home's and the project list's: the choice comes
    // back as "changeIntentCityLabel".
    chooser->setFromPage(QStringLiteral("fromRecommendHome"));
    presentViewController(chooser, true);
}

void RecommondHomeViewController::changeIntentCityLabel()
{
    // Ignored until the view exists, since the form widgets are built only when it loads.
    if (!isViewLoaded())
        return;
    MobileData &data = MobileData::sharedInstance();
    int segment = -1;
    if (m_changeCityIdentifier == kFromRecommend) {
        m_recommend.city->setText(data.selectedCityString());
        m_recommend.area->setText(QString());
        m_buildingListArray.clear();
        segment = 0;
    } else if (m_changeCityIdentifier == kFromOrder) {
        m_order.city->setText(data.selectedCityString());
        m_order.area->setText(QString());
        m_buildingListArray_order.clear();
        segment = 1;
    }
    // The shared city string is emptied only after a form has taken it.
    if (segment >= 0)
        data.setSelectedCityString(QStringLiteral(""));
    // Whatever form the city was for, no project of the old city stays.
    setBuildingName(m_recommend, QString(), {});
    setBuildingName(m_order, QString(), {});
    data.setSelectedDistrictId(QStringLiteral(""));
    m_changeCityIdentifier.clear();
    // Selecting the form's segment and calling controlPressed reloads the districts and projects
    // for the new city.
    if (segment >= 0) {
        m_segment->setSelectedSegmentIndex(segment);
        controlPressed();
    }
}

void RecommondHomeViewController::chooseArea(Button *sender)
{
    hideKeyBoard();
    if (!sender)
        return;
    // The picker is refused only when neither form has a city; it opens if either one has one.
    if (m_recommend.city->text().isEmpty() && m_order.city->text().isEmpty()) {
        showAlert(QStringLiteral("please choose a city first!"), QStringLiteral("Tip!"));
        return;
    }
    const bool order = sender->tag() == kOrderAreaTag;
    // Set before the picker opens; changeIntentDistrictLabel and the project load read it when the
    // choice comes back.
    m_changeAreaIden = order ? kFromOrderArea : kFromRecommendArea;

    auto *chooser = new ChooseDistrictViewController;
    chooser->setSelectedArea((order ? m_order.area : m_recommend.area)->text());
    m_districtChooser = chooser;
    // The picker is hosted by the parent controller when there is one, otherwise by this
    // controller. Its view is placed at the host view's origin at screen size and faded in over
    // 300 ms.
    platform::ViewController *host = parentViewController() ? parentViewController() : this;
    host->addChildViewController(chooser);
    QWidget *chooserView = chooser->view();
    chooserView->setParent(host->view());
    chooserView->setGeometry(QRect(QPoint(0, 0), platform::Device::screenSize()));
    platform::Animator::setOpacity(chooserView, 0.0);
    chooserView->show();
    chooserView->raise();
    platform::Animator::animateOpacity(chooserView, 1.0, 300);
}

void RecommondHomeViewController::changeIntentDistrictLabel()
{
    if (!isViewLoaded())
        return;
    FormKind kind;
    if (m_changeAreaIden == kFromRecommendArea)
        kind = RecommendForm;
    else if (m_changeAreaIden == kFromOrderArea)
        kind = OrderForm;
    else
        return;
    const QString districtName = MobileData::sharedInstance().selectedDistrictName();
    Form &f = form(kind);
    f.area->setText(districtName);
    // The "区" title shows only while no district name is set.
    f.areaTitle->setText(districtName.isEmpty() ? kAreaTitle : QString());
    setBuildingName(f, QString(), {});
    // A new district drops the chosen project and reloads that form's project list.
    queryBuildingList(f.city->text());
}

void RecommondHomeViewController::addBuilding()
{
    hideKeyBoard();
    auto *picker = new RecommendBuildingListViewController(QRect(QPoint(0, 0), platform::Device::screenSize()));
    RecommendBuildingListViewController::setActiveBuildingPicker(picker);
    picker->setRecommendNameDelegate(this);
    // The list handed over is the shown form's copy. If m_buildingFrom matches neither form, the
    // picker is deleted without being shown.
    if (m_buildingFrom == kFromRecommend) {
        picker->setSelectedBuildName(m_recommend.building->text());
        picker->showWithData(m_buildingListArray);
    } else if (m_buildingFrom == kFromOrder) {
        picker->setSelectedBuildName(m_order.building->text());
        picker->showWithData(m_buildingListArray_order);
    } else {
        picker->deleteLater();
    }
}

void RecommondHomeViewController::refreshBuildingName()
{
    const QVariantMap record = MobileData::sharedInstance().selectedBuilding();
    // The picker has written the record to MobileData. Its name and record go to the form named by
    // m_buildingFrom, then the shared slot is emptied.
    setBuildingName(form(buildingForm()), JsonReader::text(record, QStringLiteral("name")), record);
    RecommendBuildingListViewController::setActiveBuildingPicker(nullptr);
}

void RecommondHomeViewController::selectDate()
{
    hideKeyBoard();
    // The date picker is given this controller; the chosen date comes back through dateSelected or
    // refreshDate.
    auto *picker = new MaxDatePickView(QRect(QPoint(0, 0), platform::Device::screenSize()), this);
    picker->show();
}

void RecommondHomeViewController::dateSelected(const QString &date)
{
    m_order.date->setText(date);
}

void RecommondHomeViewController::refreshDate()
{
    MobileData &data = MobileData::sharedInstance();
    m_order.date->setText(data.selectedTime());
    // The shared value is emptied after use, so it is not applied a second time.
    data.setSelectedTime(QStringLiteral(""));
}

void RecommondHomeViewController::addFromContact()
{
    auto *picker = new platform::PeoplePickerNavigationController;
    picker->setPeoplePickerDelegate(this);
    presentViewController(picker, true);
    // As with the login screen, a refused presentation leaves the picker without an owner, so it
    // is deleted.
    if (!picker->presentingViewController())
        picker->deleteLater();
}

void RecommondHomeViewController::showAddressBook_notification(const QVariantMap &)
{
    // The contact goes to the form shown, whatever form view asked.
    addFromContact();
}

QString RecommondHomeViewController::contactPhone(const QString &number)
{
    // Only one prefix is removed, "+86" checked first, then every '-'. Example: "+8612-34" gives
    // "1234" and "+44-12" gives "4412"; spaces stay.
    QString phone = number;
    if (phone.startsWith(QLatin1String("+86")))
        phone.remove(0, 3);
    else if (phone.startsWith(QLatin1Char('+')))
        phone.remove(0, 1);
    phone.remove(QLatin1Char('-'));
    return phone;
}

void RecommondHomeViewController::peoplePickerNavigationControllerDidSelectPerson(
    platform::PeoplePickerNavigationController *peoplePicker, const platform::AddressBookPerson &person)
{
    // The name parts are joined with no separator, and only the first phone number is used.
    const QString name = person.lastName + person.firstName + person.middleName;
    const QString phone = person.phones.isEmpty() ? QString() : contactPhone(person.phones.first().number);
    // The contact goes to the form named by m_contactFrom.
    fillContact(contactForm(), name, phone);
    peoplePicker->dismissViewController(true);
}

void RecommondHomeViewController::peoplePickerNavigationControllerDidCancel(
    platform::PeoplePickerNavigationController *peoplePicker)
{
    peoplePicker->dismissViewController(true);
}

void RecommondHomeViewController::personalContactSelectedName(const QString &name, const QString &phone)
{
    fillContact(contactForm(), name, phone);
}

void RecommondHomeViewController::fillContact(FormKind kind, const QString &name, const QString &phone)
{
    // Nothing is filled before the view loads, because the form fields do not exist until then.
    if (!isViewLoaded())
        return;
    form(kind).name->setText(name);
    form(kind).phone->setText(phone);
}

RecommondHomeViewController::FormKind RecommondHomeViewController::buildingForm() const
{
    return m_buildingFrom == kFromOrder ? OrderForm : RecommendForm;
}

RecommondHomeViewController::FormKind RecommondHomeViewController::contactForm() const
{
    return m_contactFrom == kContactOrder ? OrderForm : RecommendForm;
}
