#include "brokerage/WantOrderView.h"

#include "brokerage/FormViewLayout.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "platform/TextField.h"

using namespace platform;

WantOrderView::WantOrderView(const QRect &frame, QWidget *parent)
    : View(frame, parent)
{
}

WantOrderView::~WantOrderView()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

WantOrderView *WantOrderView::loadFromLayout(QWidget *parent)
{
    auto *form = new WantOrderView(QRect(0, 0, Device::screenWidth(), FormViewLayout::kHeight + 50), parent);
    form->setObjectName(QStringLiteral("WantOrderView"));
    FormViewLayout layout(form);
    form->m_viewPerson = layout.row(QStringLiteral("viewPerson"), QStringLiteral("ico_user"));
    form->m_txtPerson = layout.field(form->m_viewPerson, QStringLiteral("txtPerson"), QStringLiteral("客户姓名"));
    form->m_btnPerson = layout.rowButton(form->m_viewPerson, QStringLiteral("btnPerson"), QStringLiteral("btn_addcontact"));
    form->m_viewContact = layout.row(QStringLiteral("viewContact"), QStringLiteral("ico_phone"));
    form->m_txtContact = layout.field(form->m_viewContact, QStringLiteral("txtContact"), QStringLiteral("客户手机号码"));
    form->m_viewCity = layout.row(QStringLiteral("viewCity"), QStringLiteral("ico_location"));
    form->m_lblCity = layout.label(form->m_viewCity, QStringLiteral("lblCity"), 0);
    form->m_lblArea = layout.label(form->m_viewCity, QStringLiteral("lblArea"), 1);
    form->m_viewBuild = layout.row(QStringLiteral("viewBuild"), QStringLiteral("ico_building"));
    form->m_txtBuildName = layout.field(form->m_viewBuild, QStringLiteral("txtBuildName"), QStringLiteral("请选择楼盘"));
    form->m_btnBuildChoose = layout.rowButton(form->m_viewBuild, QStringLiteral("btnBuildChoose"),
                                              QStringLiteral("btn_addhouse"));
    form->m_viewLookHouseDate = layout.row(QStringLiteral("viewLookHouseDate"), QStringLiteral("ico_cal"));
    form->m_txtLookHouseDate = layout.field(form->m_viewLookHouseDate, QStringLiteral("txtLookHouseDate"),
                                            QStringLiteral("看房日期"));
    form->m_btnLookHouseDateChoose = layout.rowButton(form->m_viewLookHouseDate, QStringLiteral("btnLookHouseDateChoose"),
                                                      QString());
    form->m_viewRemark = layout.row(QStringLiteral("viewRemark"), QStringLiteral("ico_note"));
    form->m_txtRemark = layout.field(form->m_viewRemark, QStringLiteral("txtRemark"), QStringLiteral("备注"));
    form->m_btnOrderNow = layout.submitButton(QStringLiteral("btnOrderNow"), QStringLiteral("预约看房"));

    connect(form->m_btnPerson, &Button::clicked, form, [form] { form->addPersonPress(form->m_btnPerson); });
    form->awakeFromNib();
    return form;
}

void WantOrderView::awakeFromNib()
{
    for (View *row : {m_viewPerson.data(), m_viewContact.data(), m_viewCity.data(), m_viewBuild.data(),
                      m_viewRemark.data(), m_viewLookHouseDate.data()})
        FormViewLayout::styleRow(row);
    FormViewLayout::styleSubmitButton(m_btnOrderNow);
    NotificationCenter::defaultCenter().addObserver(QStringLiteral("showAddressBook_order_back_notification"), this,
                                                    &WantOrderView::showAddressBook_order_back_notification);
}

void WantOrderView::addPersonPress(Button *)
{
    NotificationCenter::defaultCenter().postNotification(QStringLiteral("showAddressBook_notification"),
                                                         {{QStringLiteral("type"), QStringLiteral("order")}});
}

void WantOrderView::showAddressBook_order_back_notification(const QVariantMap &object)
{
    m_txtPerson->setText(object.value(QStringLiteral("name")).toString());
    m_txtContact->setText(object.value(QStringLiteral("phone")).toString());
}
