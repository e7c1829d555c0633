/*
 * Runs the recommend form. awakeFromNib() wires the text fields, the city and district labels, a
 * tap on the form and two notifications, then loads the districts and the project list for the
 * current city. Choosing a city clears the district and project and reloads the districts.
 * Choosing a district clears the project and reloads the project list, and each list reply carries
 * a generation so only the latest one is kept. Submitting validates the fields, shows sign-in
 * first when the token or phone is missing, and otherwise sends the recommendation with the chosen
 * project's id and alerts with the server's answer.
 */
#include "brokerage/WantRecommendView.h"

#include "account/LoginViewController.h"
#include "account/MaxLoginOrigin.h"
#include "brokerage/ChooseDistrictViewController.h"
#include "brokerage/FormViewLayout.h"
#include "brokerage/RecommendBuildingListViewController.h"
#include "buildings/ChangeCityViewController.h"
#include "platform/AlertView.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/HttpResponse.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/Window.h"
#include "shell/JsonReader.h"
#include "shell/MobileData.h"
#include "shell/ScreenRequest.h"
#include "shell/ServerAnswer.h"

#include <QJsonArray>

#include <utility>

using namespace platform;

namespace {

// These pointers are file-wide, so every form shares one city chooser and one district chooser.
// Being QPointers, they become null when their chooser is deleted.
QPointer<ChangeCityViewController> s_cityChooser;
QPointer<ChooseDistrictViewController> s_districtChooser;

// While the remark is being edited, the form is lifted by 100 points, and it is lowered by the
// same amount afterwards; each move takes 300 ms.
constexpr int kRemarkLift = 100;
constexpr int kMoveMs = 300;

// The screen on top of the key window, which presents for the form.
ViewController *presenter()
{
    // Returns null when there is no key window or it has no root controller. Callers then do
    // nothing.
    Window *window = Window::keyWindow();
    ViewController *top = window ? window->rootViewController() : nullptr;
    // Walks up the chain of presented controllers, stopping below one that is being dismissed, so
    // nothing is presented on a screen that is closing.
    while (top && top->presentedViewController() && !top->presentedViewController()->isBeingDismissed())
        top = top->presentedViewController();
    return top;
}

} // namespace

WantRecommendView::WantRecommendView(const QRect &frame, QWidget *parent)
    : WantFormView(frame, QStringLiteral("recommend"), parent)
{
}

ChangeCityViewController *WantRecommendView::cityChooser()
{
    return s_cityChooser;
}

ChooseDistrictViewController *WantRecommendView::districtChooser()
{
    return s_districtChooser;
}

WantRecommendView *WantRecommendView::loadFromLayout(QWidget *parent)
{
    auto *form = new WantRecommendView(QRect(0, 0, Device::screenWidth(), FormViewLayout::kHeight), parent);
    form->setObjectName(QStringLiteral("WantRecommendView"));
    FormViewLayout layout(form);
    form->addCustomerRows(layout);
    // The project name can only come from the picker, not from typing.
    form->m_txtBuildName->setUserInteractionEnabled(false);
    form->addRemarkRow(layout);
    form->m_btnRecommendNow = layout.submitButton(QStringLiteral("btnRecommendNow"), QStringLiteral("马上推荐"));

    // The lambdas hold the raw form pointer. With the form as the connect context, the connections
    // are dropped when the form is destroyed.
    connect(form->m_btnBuildChoose, &Button::clicked, form, [form] { form->addBuildPress(form->m_btnBuildChoose); });
    connect(form->m_btnRecommendNow, &Button::clicked, form, [form] { form->submitPress(form->m_btnRecommendNow); });
    form->awakeFromNib();
    return form;
}

void WantRecommendView::awakeFromNib()
{
    // 1.
    m_buildingListArray.clear();
    // 2.
    styleRows();
    // The form becomes the delegate of all four text fields, but only the remark field moves the
    // form.
    for (TextField *field : {m_txtBuildName.data(), m_txtContact.data(), m_txtPerson.data(), m_txtRemark.data()})
        if (field)
            field->setDelegate(this);
    FormViewLayout::styleSubmitButton(m_btnRecommendNow);
    // 3.
    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.addObserver(QStringLiteral("showAddressBook_recommend_back_notification"), this,
                       &WantRecommendView::showAddressBook_recommend_back_notification);
    // 4.
    new TapGestureRecognizer(m_lblCity, [this](TapGestureRecognizer *) { cityClicked(); });
    m_lblCity->setUserInteractionEnabled(true);
    // The city starts as MobileData's home selected city and the district starts empty, so the
    // first district and project requests use that city with no district.
    m_lblCity->setText(MobileData::sharedInstance().homeSelectedCity());
    m_lblArea->setText(QString());
    // Fetched at once. The reply is stored through ChooseDistrictViewController::storeDistricts
    // for the chooser to use.
    getDistricts();
    new TapGestureRecognizer(m_lblArea, [this](TapGestureRecognizer *) { areaClicked(); });
    m_lblArea->setUserInteractionEnabled(true);
    // Starts the first project list, with the empty district id.
    queryBuildingList();
    // 5.
    new TapGestureRecognizer(this, [this](TapGestureRecognizer *) { selfSingleClicked(); });
    // 6.
    center.addObserver(QStringLiteral("requestRecommend"), this, NotificationCenter::PlainCallback([this] {
                           // Only the form that asked for the sign-in sends, as it is.
                           if (std::exchange(m_recommendAfterLogin, false))
                               requestRecommend();
                       }));
}

// --- Keyboard ---

void WantRecommendView::textFieldDidBeginEditing(TextField *textField)
{
    // The begin and end callbacks must stay paired: one lifts the form by 100 points and the other
    // lowers it by the same amount.
    if (textField == m_txtRemark)
        moveForm(-kRemarkLift);
}

void WantRecommendView::textFieldDidEndEditing(TextField *textField)
{
    if (textField == m_txtRemark)
        moveForm(kRemarkLift);
}

void WantRecommendView::moveForm(int dy)
{
    // The move is relative to the current position, which is why the lift and the drop must
    // balance.
    Animator::animatePos(this, pos() + QPoint(0, dy), kMoveMs, AnimationCurve::EaseInOut, this);
}

void WantRecommendView::selfSingleClicked()
{
    downAllTextField();
}

void WantRecommendView::downAllTextField()
{
    // Only a field that has focus is asked to resign.
    for (TextField *field : {m_txtRemark.data(), m_txtPerson.data(), m_txtContact.data(), m_txtBuildName.data()})
        if (field && field->hasFocus())
            field->resignFirstResponder();
}

// --- City and district ---

void WantRecommendView::cityClicked()
{
    // A chooser left open by this form or by another one is hidden and dismissed without animation
    // before a new chooser is made.
    if (s_cityChooser) {
        if (QWidget *old = s_cityChooser->viewIfLoaded())
            old->hide();
        s_cityChooser->dismissViewController(false);
    }
    ViewController *host = presenter();
    if (!host)
        return;
    // Presented, so that its own back button closes it without a choice.
    auto *chooser = new ChangeCityViewController;
    chooser->setDelegate(this);
    chooser->setSelectedCity(m_lblCity->text());
    s_cityChooser = chooser;
    host->presentViewController(chooser, true);
    // If presenting failed, the chooser has no presenter and is deleted later, and s_cityChooser
    // then becomes null by itself.
    if (!chooser->presentingViewController())
        chooser->deleteLater();
}

void WantRecommendView::selectedCityFinished(const QString &)
{
    // The label takes the city that MobileData now holds, not the argument.
    m_lblCity->setText(MobileData::sharedInstance().selectedCityString());
    m_lblArea->setText(QString());
    // A new city resets the district id and the project. Only the districts are requested again
    // here, not the project list.
    m_districtId.clear();
    setBuilding(QString(), {});
    getDistricts();
    // Cleared so that the next cityClicked() does not try to dismiss this chooser.
    s_cityChooser = nullptr;
}

void WantRecommendView::areaClicked()
{
    Window *window = Window::keyWindow();
    if (!window)
        return;
    auto *chooser = new ChooseDistrictViewController;
    s_districtChooser = chooser;
    chooser->setDelegate(this);
    chooser->setSelectedArea(m_lblArea->text());
    QWidget *chooserView = chooser->view();
    // The chooser is not presented. Its view is placed over the whole key window as a child
    // widget.
    chooserView->setParent(window);
    chooserView->setGeometry(QRect(QPoint(0, 0), Device::screenSize()));
    chooserView->show();
    chooserView->raise();
}

void WantRecommendView::selectedDistrictFinish(const QString &districtName)
{
    m_lblArea->setText(districtName);
    // The district id is read from MobileData; the label text is only for display.
    m_districtId = MobileData::sharedInstance().selectedDistrictId();
    setBuilding(QString(), {});
    queryBuildingList();
}

// --- Lists ---

void WantRecommendView::getDistricts()
{
    ScreenRequest::get(QStringLiteral("%@/sys/getDistricts/%@"), {m_lblCity->text()}, this,
                       [this](const HttpResponse &response, const ServerAnswer &answer) {
                           requestDistrictsDone(response, answer);
                       });
}

void WantRecommendView::requestDistrictsDone(const HttpResponse &response, const ServerAnswer &answer)
{
    // On a failed request, the stored districts are left as they were.
    if (response.hasError())
        return;
    ChooseDistrictViewController::storeDistricts(answer);
}

void WantRecommendView::queryBuildingList()
{
    m_buildingListArray.clear();
    // Each call raises the generation. A reply is kept only if no later call has been made; for
    // example, the reply to query 3 arriving after query 4 started is dropped.
    const int generation = ++m_buildingListGeneration;
    ScreenRequest::get(QStringLiteral("%@/rest/building/queryBuilding/%@?isRecommand=%@&city=%@&area=%@"),
                       {1, QStringLiteral(""), m_lblCity->text(), m_districtId}, this,
                       [this, generation](const HttpResponse &response, const ServerAnswer &answer) {
                           requestBuildingListDone(generation, response, answer);
                       });
}

void WantRecommendView::requestBuildingListDone(int generation, const HttpResponse &response,
                                                const ServerAnswer &answer)
{
    // Only the list of the latest city and district counts.
    if (response.hasError() || generation != m_buildingListGeneration)
        return;
    // Appends to the list that queryBuildingList() cleared, so rows from an older reply never mix
    // in.
    const QJsonArray rows = answer.resultList();
    for (const QJsonValue &row : rows)
        m_buildingListArray.append(row.toObject().toVariantMap());
}

// --- Project and contact ---

void WantRecommendView::addBuildPress(Button *)
{
    downAllTextField();
    // The picker stays registered as the active picker until refreshBuildingName() clears the
    // registration.
    auto *picker = new RecommendBuildingListViewController(QRect(QPoint(0, 0), Device::screenSize()));
    RecommendBuildingListViewController::setActiveBuildingPicker(picker);
    picker->setSelectedBuildName(m_txtBuildName->text());
    picker->setRecommendNameDelegate(this);
    // The picker gets the projects loaded so far. Before the list reply arrives, that list is
    // empty.
    picker->showWithData(m_buildingListArray);
}

void WantRecommendView::refreshBuildingName()
{
    // The chosen project is read from MobileData rather than passed in.
    const QVariantMap record = MobileData::sharedInstance().selectedBuilding();
    setBuilding(JsonReader::text(QJsonValue::fromVariant(record.value(QStringLiteral("name")))), record);
    RecommendBuildingListViewController::setActiveBuildingPicker(nullptr);
}

void WantRecommendView::setBuilding(const QString &name, const QVariantMap &record)
{
    m_txtBuildName->setText(name);
    // An empty name always drops the record, so a cleared project cannot send an old id.
    m_buildingRecord = name.isEmpty() ? QVariantMap() : record;
}

void WantRecommendView::showAddressBook_recommend_back_notification(const QVariantMap &object)
{
    takeContact(object);
}

// --- Submitting ---

void WantRecommendView::showAlert(const QString &message)
{
    (new AlertView(QString(), message, nullptr, QStringLiteral("OK")))->show();
}

void WantRecommendView::submitPress(Button *)
{
    downAllTextField();
    QString message;
    // The checks run in this order and only the first failure is shown; for example, an empty name
    // with a 10-digit phone reports only the name. The district and the remark are not checked.
    if (m_txtPerson->text().isEmpty())
        message = QStringLiteral("请输入姓名");
    else if (m_txtContact->text().isEmpty())
        message = QStringLiteral("请输入手机号码");
    else if (m_txtContact->text().size() != 11)
        message = QStringLiteral("请输入11位手机号码");
    else if (m_lblCity->text().isEmpty())
        message = QStringLiteral("请选择城市");
    else if (m_txtBuildName->text().isEmpty())
        message = QStringLiteral("请选择楼盘");
    if (!message.isEmpty()) {
        showAlert(message);
        return;
    }
    // The sign-in check runs only after every field passes.
    checkRecommendIsLogin();
}

void WantRecommendView::checkRecommendIsLogin()
{
    const MobileData &data = MobileData::sharedInstance();
    // The request is sent at once only when both a token and a phone number are stored.
    if (!data.userToken().isEmpty() && !data.telNum().isEmpty()) {
        requestRecommend();
        return;
    }
    ViewController *host = presenter();
    if (!host)
        return;
    // Set before presenting so that the "requestRecommend" notification sent after sign-in makes
    // this form send. It is cleared again if presenting fails.
    m_recommendAfterLogin = true;
    auto *login = new LoginViewController;
    login->setFromWhere(MaxLoginOrigin::Recommend);
    auto *navigation = new NavigationController(login);
    host->presentViewController(navigation, true);
    if (!navigation->presentingViewController()) {
        m_recommendAfterLogin = false;
        navigation->deleteLater();
    }
}

void WantRecommendView::requestRecommend()
{
    // The project id is taken from the record that setBuilding() kept.
    const QString buildingId = JsonReader::text(QJsonValue::fromVariant(m_buildingRecord.value(QStringLiteral("id"))));
    ScreenRequest::Options options;
    // The request indicator is shown over this form while the request runs.
    options.hudView = this;
    ScreenRequest::get(QStringLiteral("%@/rest/broker/brokerRecommendClient?clientName=%@&clientPhone=%@"
                                      "&recommendedBuilding=%@&brokerId=%@&recommendMark=%@"),
                       {m_txtPerson->text(), m_txtContact->text(), buildingId,
                        MobileData::sharedInstance().userToken(), m_txtRemark->text()},
                       this,
                       [this](const HttpResponse &response, const ServerAnswer &answer) {
                           recommendRequestDone(response, answer);
                       },
                       options);
}

void WantRecommendView::recommendRequestDone(const HttpResponse &response, const ServerAnswer &answer)
{
    // A network failure only takes the indicator down; the form keeps its texts.
    if (response.hasError())
        return;
    // An accepted answer shows a fixed success text and any other answer shows the server's
    // refusal text. The fields are not cleared in either case.
    showAlert(answer.isAccepted() ? QStringLiteral("推荐成功！") : answer.refusalText());
}
