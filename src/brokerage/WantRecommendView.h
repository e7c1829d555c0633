#pragma once

#include "brokerage/ChooseDistrictViewControllerDelegate.h"
#include "buildings/ChangeCityViewControllerDelegate.h"
#include "platform/TextField.h"
#include "platform/View.h"
#include "widgets/DatePickerViewController.h"

#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

class ChangeCityViewController;
class ChooseDistrictViewController;
class ServerAnswer;

namespace platform {
class Button;
class Label;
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
class WantRecommendView : public platform::View,
                          public platform::TextFieldDelegate,
                          public ChangeCityViewControllerDelegate,
                          public ChooseDistrictViewControllerDelegate,
                          public recommendRefreshlDelegate
{
    Q_OBJECT
public:
    explicit WantRecommendView(const QRect &frame, QWidget *parent = nullptr);
    ~WantRecommendView() override;

    // The form with the widgets of its layout, set up.
    static WantRecommendView *loadFromLayout(QWidget *parent);
    void awakeFromNib();

    // The pickers it opened last (process-wide slots).
    static ChangeCityViewController *cityChooser();
    static ChooseDistrictViewController *districtChooser();

    // Outlets.
    platform::View *viewPerson() const { return m_viewPerson; }
    void setViewPerson(platform::View *v) { m_viewPerson = v; }
    platform::View *viewContact() const { return m_viewContact; }
    void setViewContact(platform::View *v) { m_viewContact = v; }
    platform::View *viewCity() const { return m_viewCity; }
    void setViewCity(platform::View *v) { m_viewCity = v; }
    platform::View *viewBuild() const { return m_viewBuild; }
    void setViewBuild(platform::View *v) { m_viewBuild = v; }
    platform::View *viewRemark() const { return m_viewRemark; }
    void setViewRemark(platform::View *v) { m_viewRemark = v; }
    platform::Label *lblCity() const { return m_lblCity; }
    void setLblCity(platform::Label *l) { m_lblCity = l; }
    platform::Label *lblArea() const { return m_lblArea; }
    void setLblArea(platform::Label *l) { m_lblArea = l; }
    platform::Button *btnPerson() const { return m_btnPerson; }
    void setBtnPerson(platform::Button *b) { m_btnPerson = b; }
    platform::Button *btnBuildChoose() const { return m_btnBuildChoose; }
    void setBtnBuildChoose(platform::Button *b) { m_btnBuildChoose = b; }
    platform::Button *btnRecommendNow() const { return m_btnRecommendNow; }
    void setBtnRecommendNow(platform::Button *b) { m_btnRecommendNow = b; }
    platform::TextField *txtPerson() const { return m_txtPerson; }
    void setTxtPerson(platform::TextField *t) { m_txtPerson = t; }
    platform::TextField *txtContact() const { return m_txtContact; }
    void setTxtContact(platform::TextField *t) { m_txtContact = t; }
    platform::TextField *txtBuildName() const { return m_txtBuildName; }
    void setTxtBuildName(platform::TextField *t) { m_txtBuildName = t; }
    platform::TextField *txtRemark() const { return m_txtRemark; }
    void setTxtRemark(platform::TextField *t) { m_txtRemark = t; }

    QVariantList buildingListArray() const { return m_buildingListArray; }
    // The project record this form sends (empty while none is shown).
    QVariantMap buildingRecord() const { return m_buildingRecord; }
    QString districtId() const { return m_districtId; }

    // Actions.
    void addPersonPress(platform::Button *sender);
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

    QPointer<platform::View> m_viewPerson, m_viewContact, m_viewCity, m_viewBuild, m_viewRemark;
    QPointer<platform::Label> m_lblCity, m_lblArea;
    QPointer<platform::Button> m_btnPerson, m_btnBuildChoose, m_btnRecommendNow;
    QPointer<platform::TextField> m_txtPerson, m_txtContact, m_txtBuildName, m_txtRemark;

    QVariantList m_buildingListArray;
    QVariantMap m_buildingRecord;
    QString m_districtId;
    int m_buildingListGeneration = 0;
    bool m_recommendAfterLogin = false;
};
