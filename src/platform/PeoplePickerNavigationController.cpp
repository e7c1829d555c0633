/*
 * Builds a navigation controller whose root screen is a plain table of address book people, with a
 * cancel button on the bar and a label that shows when the list comes back empty. The constructor
 * lays out the table and the label in the root view, then calls load(). load() asks for access and
 * then loads people asynchronously; the answer replaces m_people, sets the loaded flag and reloads
 * the table. The table asks this object for rows and cells. A selection, or the cancel button, is
 * forwarded to the weakly held delegate when one is set.
 */
#include "platform/PeoplePickerNavigationController.h"

#include "platform/AddressBook.h"
#include "platform/BarButtonItem.h"
#include "platform/Label.h"
#include "platform/NavigationItem.h"
#include "platform/TableViewCell.h"
#include "platform/View.h"

#include <QWidget>

namespace platform {

PeoplePickerNavigationController::PeoplePickerNavigationController(QObject *parent)
    : NavigationController(new ViewController, parent)
{
    // The root controller handed to the base constructor is what topViewController() returns here.
    ViewController *list = topViewController();
    list->setTitle(QStringLiteral("所有联系人"));
    list->navigationItem()->setRightBarButtonItem(
        BarButtonItem::withTitle(QStringLiteral("取消"), [this] { cancelPress(); }));

    QWidget *listView = list->view();
    // The table starts at the root view's current rect; the autoresizing mask keeps it following
    // that view's width and height.
    m_tableView = new TableView(listView->rect(), TableView::Style::Plain, listView);
    m_tableView->setObjectName(QStringLiteral("peoplePickerList"));
    View::setWidgetAutoresizingMask(m_tableView, View::FlexibleWidth | View::FlexibleHeight);
    m_tableView->setRowHeight(54);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);

    // The label spans the full width at y 40 and stays hidden until a load finds nobody.
    m_emptyLabel = new Label(QRect(0, 40, listView->width(), 30), listView);
    m_emptyLabel->setTextAlignment(Qt::AlignHCenter);
    m_emptyLabel->setTextColor(QColor(153, 153, 153));
    m_emptyLabel->setText(QStringLiteral("没有联系人"));
    m_emptyLabel->hide();

    load();
}

PeoplePickerNavigationController::~PeoplePickerNavigationController() = default;

void PeoplePickerNavigationController::setPeoplePickerDelegate(PeoplePickerNavigationControllerDelegate *delegate)
{
    m_delegate = delegate;
}

PeoplePickerNavigationControllerDelegate *PeoplePickerNavigationController::peoplePickerDelegate() const
{
    return m_delegate.get();
}

QString PeoplePickerNavigationController::displayName(const AddressBookPerson &person)
{
    // The last name comes first with no separator; formattedName is used only when both parts are
    // empty.
    const QString name = person.lastName + person.firstName;
    if (!name.isEmpty())
        return name;
    return person.formattedName;
}

void PeoplePickerNavigationController::cancelPress()
{
    if (auto *delegate = m_delegate.get())
        delegate->peoplePickerNavigationControllerDidCancel(this);
}

void PeoplePickerNavigationController::load()
{
    // Without access the address book yields nobody.
    AddressBook::instance()->requestAccess(this, [this](bool) {
        AddressBook::instance()->loadPeople(this, [this](const QList<AddressBookPerson> &people) {
            m_people = people;
            m_loaded = true;
            m_emptyLabel->setVisible(m_people.isEmpty());
            m_tableView->reloadData();
        });
    });
}

int PeoplePickerNavigationController::numberOfRowsInSection(TableView *, int)
{
    return int(m_people.size());
}

TableViewCell *PeoplePickerNavigationController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    static const QString identifier = QStringLiteral("PersonCell");
    // A reusable cell with the same identifier is taken first; a new Subtitle cell is made only
    // when none is free.
    TableViewCell *cell = tableView->dequeueReusableCell(identifier);
    if (!cell)
        cell = new TableViewCell(TableViewCell::Style::Subtitle, identifier);
    // value() gives a default-constructed person for a row out of range, so such a row shows empty
    // texts.
    const AddressBookPerson person = m_people.value(indexPath.row);
    cell->textLabel()->setText(displayName(person));
    // Only the first phone number is shown, and the detail is empty when the person has none.
    cell->detailTextLabel()->setText(person.phones.isEmpty() ? QString() : person.phones.first().number);
    return cell;
}

void PeoplePickerNavigationController::didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    // The row is deselected before any check, so it does not stay highlighted even when the row is
    // out of range or no delegate is set.
    tableView->deselectRow(indexPath, true);
    if (indexPath.row < 0 || indexPath.row >= m_people.size())
        return;
    // The delegate gets its own copy, which stays valid even if the delegate's handling replaces
    // m_people.
    const AddressBookPerson person = m_people.at(indexPath.row);
    if (auto *delegate = m_delegate.get())
        delegate->peoplePickerNavigationControllerDidSelectPerson(this, person);
}

} // namespace platform
