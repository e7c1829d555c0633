#pragma once

#include "platform/View.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>

class FormViewLayout;

namespace platform {
class Button;
class Label;
class TextField;
}

// What the recommend and booking form views have in common: the customer,
// phone, city/district, project and remark rows with their outlets, and the
// contact button. The contact button asks the address book for a contact
// with "showAddressBook_notification" {"type": <the form's type>}; the form
// that observes its own back notice takes the "name" and "phone" it brings
// with takeContact(). Observers end with the form.
class WantFormView : public platform::View
{
    Q_OBJECT
public:
    ~WantFormView() override;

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
    platform::TextField *txtPerson() const { return m_txtPerson; }
    void setTxtPerson(platform::TextField *t) { m_txtPerson = t; }
    platform::TextField *txtContact() const { return m_txtContact; }
    void setTxtContact(platform::TextField *t) { m_txtContact = t; }
    platform::TextField *txtBuildName() const { return m_txtBuildName; }
    void setTxtBuildName(platform::TextField *t) { m_txtBuildName = t; }
    platform::TextField *txtRemark() const { return m_txtRemark; }
    void setTxtRemark(platform::TextField *t) { m_txtRemark = t; }

    // The contact button.
    void addPersonPress(platform::Button *sender);

protected:
    // `contactType` is what the form asks the address book with
    // ("recommend", "order").
    WantFormView(const QRect &frame, const QString &contactType, QWidget *parent);

    // The customer (with the contact button, wired), phone, city/district
    // and project rows, in this order.
    void addCustomerRows(FormViewLayout &layout);
    void addRemarkRow(FormViewLayout &layout);
    // The look of the five rows above.
    void styleRows();
    // Puts a contact's "name" and "phone" into the customer and phone fields.
    void takeContact(const QVariantMap &object);

    QPointer<platform::View> m_viewPerson, m_viewContact, m_viewCity, m_viewBuild, m_viewRemark;
    QPointer<platform::Label> m_lblCity, m_lblArea;
    QPointer<platform::Button> m_btnPerson, m_btnBuildChoose;
    QPointer<platform::TextField> m_txtPerson, m_txtContact, m_txtBuildName, m_txtRemark;

private:
    QString m_contactType;
};
