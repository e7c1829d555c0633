/*
 * Assembles the booking form. loadFromLayout() creates the view and adds the shared customer rows,
 * the visit-date row, the remark row and the submit button, in that order. It then calls
 * awakeFromNib() to style them and to listen for the address-book reply for type "order". The
 * contact reply is the only thing handled; the date and submit buttons get no click handler.
 */
#include "brokerage/WantOrderView.h"

#include "brokerage/FormViewLayout.h"
#include "platform/Device.h"
#include "platform/NotificationCenter.h"

using namespace platform;

WantOrderView::WantOrderView(const QRect &frame, QWidget *parent)
    : WantFormView(frame, QStringLiteral("order"), parent)
{
}

WantOrderView *WantOrderView::loadFromLayout(QWidget *parent)
{
    // Unlike the recommend form, this frame is 50 points taller than FormViewLayout::kHeight.
    auto *form = new WantOrderView(QRect(0, 0, Device::screenWidth(), FormViewLayout::kHeight + 50), parent);
    form->setObjectName(QStringLiteral("WantOrderView"));
    FormViewLayout layout(form);
    form->addCustomerRows(layout);
    form->m_viewLookHouseDate = layout.row(QStringLiteral("viewLookHouseDate"), QStringLiteral("ico_cal"));
    form->m_txtLookHouseDate = layout.field(form->m_viewLookHouseDate, QStringLiteral("txtLookHouseDate"),
                                            QStringLiteral("看房日期"));
    form->m_btnLookHouseDateChoose = layout.rowButton(form->m_viewLookHouseDate, QStringLiteral("btnLookHouseDateChoose"),
                                                      QString());
    form->addRemarkRow(layout);
    form->m_btnOrderNow = layout.submitButton(QStringLiteral("btnOrderNow"), QStringLiteral("预约看房"));
    // awakeFromNib() must come after the layout calls, because it styles the rows they created.
    form->awakeFromNib();
    return form;
}

void WantOrderView::awakeFromNib()
{
    styleRows();
    FormViewLayout::styleRow(m_viewLookHouseDate);
    FormViewLayout::styleSubmitButton(m_btnOrderNow);
    NotificationCenter::defaultCenter().addObserver(QStringLiteral("showAddressBook_order_back_notification"), this,
                                                    &WantOrderView::showAddressBook_order_back_notification);
}

void WantOrderView::showAddressBook_order_back_notification(const QVariantMap &object)
{
    takeContact(object);
}
