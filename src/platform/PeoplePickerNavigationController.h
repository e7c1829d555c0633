#pragma once

#include "platform/AddressBookPerson.h"
#include "platform/DelegatePointer.h"
#include "platform/NavigationController.h"
#include "platform/TableView.h"

#include <QList>
#include <QPointer>

namespace platform {

class Label;
class PeoplePickerNavigationController;

// Hears the people picker. Every operation is optional.
class PeoplePickerNavigationControllerDelegate
{
public:
    virtual ~PeoplePickerNavigationControllerDelegate() = default;
    // A person was tapped. The picker stays up: the owner dismisses it.
    virtual void peoplePickerNavigationControllerDidSelectPerson(PeoplePickerNavigationController *peoplePicker,
                                                                 const AddressBookPerson &person)
    {
    }
    // "取消" was pressed. The picker stays up: the owner dismisses it.
    virtual void peoplePickerNavigationControllerDidCancel(PeoplePickerNavigationController *peoplePicker) {}
};

// The address book's people picker, presented modally: a list "所有联系人"
// of everybody in the address book (AddressBook::instance(), asked for
// access first) with "取消" on the right of the bar. A person's row shows
// the name as the phone shows it (last name, then first name) and the first
// phone number below. Without access, or with an empty address book, the
// list is empty and says so.
class PeoplePickerNavigationController : public NavigationController,
                                         public TableViewDataSource,
                                         public TableViewDelegate
{
    Q_OBJECT
public:
    explicit PeoplePickerNavigationController(QObject *parent = nullptr);
    ~PeoplePickerNavigationController() override;

    // Held weakly.
    void setPeoplePickerDelegate(PeoplePickerNavigationControllerDelegate *delegate);
    PeoplePickerNavigationControllerDelegate *peoplePickerDelegate() const;

    QList<AddressBookPerson> people() const { return m_people; }
    // True once the address book has answered.
    bool isLoaded() const { return m_loaded; }
    TableView *peopleTableView() const { return m_tableView; }

    // The name a row shows for a person.
    static QString displayName(const AddressBookPerson &person);

    void cancelPress();

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    void load();

    DelegatePointer<PeoplePickerNavigationControllerDelegate> m_delegate;
    QList<AddressBookPerson> m_people;
    QPointer<TableView> m_tableView;
    QPointer<Label> m_emptyLabel;
    bool m_loaded = false;
};

} // namespace platform
