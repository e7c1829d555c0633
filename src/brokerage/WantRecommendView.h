#pragma once

#include "brokerage/ChooseDistrictViewControllerDelegate.h"
#include "brokerage/WantFormView.h"
#include "buildings/ChangeCityViewControllerDelegate.h"
#include "platform/TextField.h"
#include "widgets/DatePickerViewController.h"

#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

class ChangeCityViewController;
class ChooseDistrictViewController;
class ServerAnswer;

namespace platform {
struct HttpResponse;
}

// A complete recommend form as a view: customer, phone, city, district,
// project, remark and "马上推荐". Its widgets come from its layout
// (loadFromLayout()), and awakeFromNib() sets it up: the city of the home
// tab, its districts and its project list.
//
// The form keeps its own district and project: the project it sends is the
// record picked for it, dropped whenever the project field is emptied, so
// it never sends a project it does not show. A sign-in it asked for
// resumes this form only.
class WantRecommendView : public WantFormView,
                          public platform::TextFieldDelegate,
                          public ChangeCityViewControllerDelegate,
                          public ChooseDistrictViewControllerDelegate,
                          public recommendRefreshlDelegate
{
    Q_OBJECT
public:
    explicit WantRecommendView(const QRect &frame, QWidget *parent = nullptr);

    // The form with the widgets of its layout, set up.
    static WantRecommendView *loadFromLayout(QWidget *parent);
    void awakeFromNib();

    // The pickers it opened last (process-wide slots).
    static ChangeCityViewController *cityChooser();
    static ChooseDistrictViewController *districtChooser();

    // Outlets of the recommend form's own.
    platform::Button *btnRecommendNow() const { return m_btnRecommendNow; }
    void setBtnRecommendNow(platform::Button *b) { m_btnRecommendNow = b; }

    QVariantList buildingListArray() const { return m_buildingListArray; }
    // The project record this form sends (empty while none is shown).
    QVariantMap buildingRecord() const { return m_buildingRecord; }
    QString districtId() const { return m_districtId; }

    // Actions (and the contact button, addPersonPress()).
    void addBuildPress(platform::Button *sender);
    void submitPress(platform::Button *sender);
    void cityClicked();
    void areaClicked();
    void selfSingleClicked();
    void downAllTextField();

    // Pickers' results.
    void selectedCityFinished(const QString &cityName) override;
    void selectedDistrictFinish(const QString &districtName) override;
    void refreshBuildingName() override;

    // Text fields.
    void textFieldDidBeginEditing(platform::TextField *textField) override;
    void textFieldDidEndEditing(platform::TextField *textField) override;

    // Notices.
    void showAddressBook_recommend_back_notification(const QVariantMap &object);
    void requestRecommend();

private:
    void getDistricts();
    void requestDistrictsDone(const platform::HttpResponse &response, const ServerAnswer &answer);
    void queryBuildingList();
    void requestBuildingListDone(int generation, const platform::HttpResponse &response, const ServerAnswer &answer);
    void checkRecommendIsLogin();
    void recommendRequestDone(const platform::HttpResponse &response, const ServerAnswer &answer);
    void setBuilding(const QString &name, const QVariantMap &record);
    void showAlert(const QString &message);
    void moveForm(int dy);

    QPointer<platform::Button> m_btnRecommendNow;

    QVariantList m_buildingListArray;
    QVariantMap m_buildingRecord;
    QString m_districtId;
    int m_buildingListGeneration = 0;
    bool m_recommendAfterLogin = false;
};
