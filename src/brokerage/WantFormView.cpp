/*
 * Holds the shared part of the two customer forms. A subclass passes its address-book type to the
 * constructor, then calls addCustomerRows() and addRemarkRow() on its FormViewLayout in the order
 * its rows should appear, then styleRows(). The contact button posts a request notification
 * carrying that type. The subclass calls takeContact() when its matching reply notification
 * arrives.
 */
#include "brokerage/WantFormView.h"

#include "brokerage/FormViewLayout.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "platform/TextField.h"

using namespace platform;

WantFormView::WantFormView(const QRect &frame, const QString &contactType, QWidget *parent)
    : View(frame, parent)
    , m_contactType(contactType)
{
}

WantFormView::~WantFormView()
{
    // Subclasses add the observers, but all of them are removed here at once, keyed by this form.
    NotificationCenter::defaultCenter().removeObserver(this);
}

void WantFormView::addCustomerRows(FormViewLayout &layout)
{
    m_viewPerson = layout.row(QStringLiteral("viewPerson"), QStringLiteral("ico_user"));
    m_txtPerson = layout.field(m_viewPerson, QStringLiteral("txtPerson"), QStringLiteral("客户姓名"));
    m_btnPerson = layout.rowButton(m_viewPerson, QStringLiteral("btnPerson"), QStringLiteral("btn_addcontact"));
    m_viewContact = layout.row(QStringLiteral("viewContact"), QStringLiteral("ico_phone"));
    m_txtContact = layout.field(m_viewContact, QStringLiteral("txtContact"), QStringLiteral("客户手机号码"));
    m_txtContact->setKeyboardType(TextField::KeyboardType::PhonePad);
    m_viewCity = layout.row(QStringLiteral("viewCity"), QStringLiteral("ico_location"));
    m_lblCity = layout.label(m_viewCity, QStringLiteral("lblCity"), 0);
    m_lblArea = layout.label(m_viewCity, QStringLiteral("lblArea"), 1);
    m_viewBuild = layout.row(QStringLiteral("viewBuild"), QStringLiteral("ico_building"));
    m_txtBuildName = layout.field(m_viewBuild, QStringLiteral("txtBuildName"), QStringLiteral("请选择楼盘"));
    m_btnBuildChoose = layout.rowButton(m_viewBuild, QStringLiteral("btnBuildChoose"), QStringLiteral("btn_addhouse"));

    // Only the contact button is wired here. The project button's click is left to subclasses.
    connect(m_btnPerson, &Button::clicked, this, [this] { addPersonPress(m_btnPerson); });
}

void WantFormView::addRemarkRow(FormViewLayout &layout)
{
    m_viewRemark = layout.row(QStringLiteral("viewRemark"), QStringLiteral("ico_note"));
    m_txtRemark = layout.field(m_viewRemark, QStringLiteral("txtRemark"), QStringLiteral("备注"));
}

void WantFormView::styleRows()
{
    // Styles the five shared rows in layout order. Rows that a subclass adds, such as the
    // visit-date row, are styled by that subclass.
    for (View *row : {m_viewPerson.data(), m_viewContact.data(), m_viewCity.data(), m_viewBuild.data(),
                      m_viewRemark.data()})
        FormViewLayout::styleRow(row);
}

void WantFormView::addPersonPress(Button *)
{
    NotificationCenter::defaultCenter().postNotification(QStringLiteral("showAddressBook_notification"),
                                                         {{QStringLiteral("type"), m_contactType}});
}

void WantFormView::takeContact(const QVariantMap &object)
{
    // Each field is checked because the outlet setters can replace it or leave it null. A missing
    // "name" or "phone" key sets empty text.
    if (m_txtPerson)
        m_txtPerson->setText(object.value(QStringLiteral("name")).toString());
    if (m_txtContact)
        m_txtContact->setText(object.value(QStringLiteral("phone")).toString());
}
