#pragma once

#include "brokerage/WantFormView.h"

// The shell of a booking form as a view: customer, phone, city, district,
// project, visit date, remark and "预约看房". Only the contact button acts:
// it asks for a contact with "showAddressBook_notification" {"type":
// "order"} and takes the name and phone that
// "showAddressBook_order_back_notification" brings.
class WantOrderView : public WantFormView
{
    Q_OBJECT
public:
    explicit WantOrderView(const QRect &frame, QWidget *parent = nullptr);

    // The form with the widgets of its layout, set up.
    static WantOrderView *loadFromLayout(QWidget *parent);
    void awakeFromNib();

    // Outlets of the booking form's own.
    platform::View *viewLookHouseDate() const { return m_viewLookHouseDate; }
    void setViewLookHouseDate(platform::View *v) { m_viewLookHouseDate = v; }
    platform::Button *btnOrderNow() const { return m_btnOrderNow; }
    void setBtnOrderNow(platform::Button *b) { m_btnOrderNow = b; }
    platform::Button *btnLookHouseDateChoose() const { return m_btnLookHouseDateChoose; }
    void setBtnLookHouseDateChoose(platform::Button *b) { m_btnLookHouseDateChoose = b; }
    platform::TextField *txtLookHouseDate() const { return m_txtLookHouseDate; }
    void setTxtLookHouseDate(platform::TextField *t) { m_txtLookHouseDate = t; }

    void showAddressBook_order_back_notification(const QVariantMap &object);

private:
    QPointer<platform::View> m_viewLookHouseDate;
    QPointer<platform::Button> m_btnOrderNow, m_btnLookHouseDateChoose;
    QPointer<platform::TextField> m_txtLookHouseDate;
};
