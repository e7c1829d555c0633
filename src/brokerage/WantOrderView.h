#pragma once

#include "platform/View.h"

#include <QPointer>
#include <QVariantMap>

namespace platform {
class Button;
class Label;
class TextField;
}

// The shell of a booking form as a view: customer, phone, city, district,
// project, visit date, remark and "预约看房". Only the contact button acts:
// it asks for a contact with "showAddressBook_notification" {"type":
// "order"} and takes the name and phone that
// "showAddressBook_order_back_notification" brings.
class WantOrderView : public platform::View
{
    Q_OBJECT
public:
    explicit WantOrderView(const QRect &frame, QWidget *parent = nullptr);
    ~WantOrderView() override;

    // The form with the widgets of its layout, set up.
    static WantOrderView *loadFromLayout(QWidget *parent);
    void awakeFromNib();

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
    platform::View *viewLookHouseDate() const { return m_viewLookHouseDate; }
    void setViewLookHouseDate(platform::View *v) { m_viewLookHouseDate = v; }
    platform::Label *lblCity() const { return m_lblCity; }
    void setLblCity(platform::Label *l) { m_lblCity = l; }
    platform::Label *lblArea() const { return m_lblArea; }
    void setLblArea(platform::Label *l) { m_lblArea = l; }
    platform::Button *btnPerson() const { return m_btnPerson; }
    void setBtnPerson(platform::Button *b) { m_btnPerson = b; }
    platform::Button *btnBuildChoose() const { return m_btnBuildChoose; }
    void setBtnBuildChoose(platform::Button *b) { m_btnBuildChoose = b; }
    platform::Button *btnOrderNow() const { return m_btnOrderNow; }
    void setBtnOrderNow(platform::Button *b) { m_btnOrderNow = b; }
    platform::Button *btnLookHouseDateChoose() const { return m_btnLookHouseDateChoose; }
    void setBtnLookHouseDateChoose(platform::Button *b) { m_btnLookHouseDateChoose = b; }
    platform::TextField *txtPerson() const { return m_txtPerson; }
    void setTxtPerson(platform::TextField *t) { m_txtPerson = t; }
    platform::TextField *txtContact() const { return m_txtContact; }
    void setTxtContact(platform::TextField *t) { m_txtContact = t; }
    platform::TextField *txtBuildName() const { return m_txtBuildName; }
    void setTxtBuildName(platform::TextField *t) { m_txtBuildName = t; }
    platform::TextField *txtRemark() const { return m_txtRemark; }
    void setTxtRemark(platform::TextField *t) { m_txtRemark = t; }
    platform::TextField *txtLookHouseDate() const { return m_txtLookHouseDate; }
    void setTxtLookHouseDate(platform::TextField *t) { m_txtLookHouseDate = t; }

    void addPersonPress(platform::Button *sender);
    void showAddressBook_order_back_notification(const QVariantMap &object);

private:
    QPointer<platform::View> m_viewPerson, m_viewContact, m_viewCity, m_viewBuild, m_viewRemark, m_viewLookHouseDate;
    QPointer<platform::Label> m_lblCity, m_lblArea;
    QPointer<platform::Button> m_btnPerson, m_btnBuildChoose, m_btnOrderNow, m_btnLookHouseDateChoose;
    QPointer<platform::TextField> m_txtPerson, m_txtContact, m_txtBuildName, m_txtRemark, m_txtLookHouseDate;
};
