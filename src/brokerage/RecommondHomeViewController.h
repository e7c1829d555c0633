#pragma once

#include "account/PersonalContactViewControllerDelegate.h"
#include "platform/PeoplePickerNavigationController.h"
#include "platform/TextField.h"
#include "platform/ViewController.h"
#include "widgets/DatePickerViewController.h"
#include "widgets/MaxDatePickView.h"

#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

class ChooseDistrictViewController;
class ServerAnswer;

namespace platform {
class Button;
class HttpRequest;
class Label;
class SegmentedControl;
class View;
struct HttpResponse;
}

// The recommend tab: two forms on one segmented control, "我要推荐"
// (recommend a customer to a project) and "我要预约" (book a viewing). Each
// form takes the customer's name and phone (typed or from the address
// book), the city, district and project (pickers) and a remark; the booking
// form also a viewing date. A submission is checked field by field, needs a
// signed-in broker (a guest signs in first and the form goes out after) and
// is sent in one GET request.
//
// The forms' cities start as the home tab's city. The district list of the
// shown form's city is loaded at start and on every form switch, and the
// project list of a form after every district list and district choice.
// A project detail (or the home tab) hands a project over through
// "changeRecommondHomeTab_notification", observed from creation on.
//
// Each form keeps the project record it shows: the one picked for it or
// handed over to it. A form sends that project's id, and whatever empties
// the form's project field also drops its record, so a form never sends a
// project it does not show.
class RecommondHomeViewController : public platform::ViewController,
                                    public platform::TextFieldDelegate,
                                    public MaxDatePickViewDelegate,
                                    public recommendRefreshlDelegate,
                                    public platform::PeoplePickerNavigationControllerDelegate,
                                    public PersonalContactViewControllerDelegate
{
    Q_OBJECT
public:
    // Button tags of the city and district buttons.
    static constexpr int kRecommendCityTag = 1000;
    static constexpr int kOrderCityTag = 2000;
    static constexpr int kRecommendAreaTag = 1100;
    static constexpr int kOrderAreaTag = 1200;

    explicit RecommondHomeViewController(QObject *parent = nullptr);
    ~RecommondHomeViewController() override;

    // 0 recommend form, 1 booking form.
    int selectedSegment() const;
    // The project id of the last hand-over from a project detail (kept, not sent).
    QString buildingId() const { return m_buildingId; }
    QVariantList buildingListArray() const { return m_buildingListArray; }
    QVariantList buildingListArray_order() const { return m_buildingListArray_order; }

    // Form switch (the segmented control's value changed).
    void controlPressed();

    // Recommend form submission.
    void recommendButtonPressed();
    void checkRecommendIsLogin();
    void requestRecommend();
    // Booking form submission.
    void orderButtonPressed();
    void checkOrderIsLogin();
    void requestOrder();

    void clearText();
    void hideKeyBoard();

    // Text-field delegate (remarks fields).
    void textFieldDidBeginEditing(platform::TextField *textField) override;
    void textFieldDidEndEditing(platform::TextField *textField) override;

    // The hand-over from a project detail or the home tab.
    void changeRecommondHomeTab_notification(const QVariantMap &object);

    // Lists of the shown form's city.
    void getDistricts();
    void queryBuildingList(const QString &city);

    // Pickers.
    void chooseCity(platform::Button *sender);
    void changeIntentCityLabel();
    void chooseArea(platform::Button *sender);
    void changeIntentDistrictLabel();
    void addBuilding();
    void refreshBuildingName() override;
    void selectDate();
    void dateSelected(const QString &date) override;
    void refreshDate() override;
    void addFromContact();
    void showAddressBook_notification(const QVariantMap &object);
    void peoplePickerNavigationControllerDidSelectPerson(platform::PeoplePickerNavigationController *peoplePicker,
                                                         const platform::AddressBookPerson &person) override;
    void peoplePickerNavigationControllerDidCancel(platform::PeoplePickerNavigationController *peoplePicker) override;
    void personalContactSelectedName(const QString &name, const QString &phone) override;

    // The phone text taken from an address-book number: without a leading
    // "+86" (or else a leading "+") and without any "-".
    static QString contactPhone(const QString &number);

protected:
    void viewDidLoad() override;

private:
    // The widgets of one form.
    struct Form
    {
        QPointer<platform::View> panel;
        QPointer<platform::TextField> name;
        QPointer<platform::TextField> phone;
        QPointer<platform::Label> city;
        QPointer<platform::TextField> area;
        QPointer<platform::Label> areaTitle;
        QPointer<platform::TextField> building;
        QPointer<platform::TextField> date;
        QPointer<platform::TextField> remarks;
        QPointer<platform::Button> submit;
        // The project record the form shows (empty when none).
        QVariantMap buildingRecord;
        // Project-list loads asked for this form; only the latest answer counts.
        int buildingListGeneration = 0;
    };
    enum FormKind { RecommendForm, OrderForm };

    void initRecommendView();
    void initOrderView();
    void buildForm(Form &form, FormKind kind);
    platform::View *addRow(platform::View *panel, int index, const QString &icon, const QString &title);
    platform::TextField *addField(QWidget *row, const QRect &frame, const QString &placeholder);

    Form &form(FormKind kind) { return kind == RecommendForm ? m_recommend : m_order; }
    FormKind buildingForm() const;
    FormKind contactForm() const;
    void setBuildingName(Form &form, const QString &name, const QVariantMap &record);
    bool checkForm(Form &form, bool withDate);
    void showAlert(const QString &message, const QString &title = QString());
    void presentLogin(const QString &fromWhere);
    void sendForm(FormKind kind);
    void formRequestDone(FormKind kind, const platform::HttpResponse &response, const ServerAnswer &answer);
    void requestDistrictsDone(const platform::HttpResponse &response, const ServerAnswer &answer);
    void requestBuildingListDone(FormKind kind, int generation, const platform::HttpResponse &response,
                                 const ServerAnswer &answer);
    void moveViewBy(int dy);
    void fillContact(FormKind kind, const QString &name, const QString &phone);

    QPointer<platform::SegmentedControl> m_segment;
    Form m_recommend;
    Form m_order;

    // Which form the next action concerns.
    QString m_buildingFrom;
    QString m_contactFrom;
    QString m_changeAreaIden;
    QString m_changeCityIdentifier;

    QVariantList m_buildingListArray;
    QVariantList m_buildingListArray_order;
    QPointer<platform::HttpRequest> m_requestBuildingList;
    QString m_buildingId;
    QPointer<ChooseDistrictViewController> m_districtChooser;

    // A submission waits for the sign-in it asked for.
    bool m_recommendAfterLogin = false;
    bool m_orderAfterLogin = false;
    // How far the view is moved up for a remarks field, and where it rests.
    int m_viewShift = 0;
    int m_viewRestY = 0;
};
