/*
 * Shows the address book entries that ContactHelper delivers as a plain table, one subtitle cell
 * per entry with its "name" as the title and its "phone" as the detail. viewDidLoad builds the
 * table, makes this object its data source and delegate, then asks ContactHelper for the entries.
 * Its callback stores them in m_aryDatas and reloads the table, so the table has no rows until the
 * callback runs. A row tap reports the entry to the delegate first and only then dismisses the
 * page.
 */
#include "account/PersonalContactViewController.h"

#include "platform/BarButtonItem.h"
#include "platform/Label.h"
#include "platform/NavigationItem.h"
#include "platform/TableViewCell.h"
#include "platform/View.h"
#include "shell/ContactHelper.h"

namespace {
const QString kContactCellIdentifier = QStringLiteral("contactCell");
} // namespace

PersonalContactViewController::PersonalContactViewController(QObject *parent)
    : platform::ViewController(parent)
{
    setTitle(QStringLiteral("手机通讯录"));
}

PersonalContactViewController::~PersonalContactViewController() = default;

void PersonalContactViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    // The cancel button's callback holds a guarded pointer, so a tap that arrives after this page
    // is destroyed does nothing.
    QPointer<PersonalContactViewController> self(this);
    navigationItem()->setLeftBarButtonItem(platform::BarButtonItem::withTitle(QStringLiteral("取消"), [self] {
        if (self)
            self->backPress();
    }));
    m_tbView = new platform::TableView(view()->rect(), platform::TableView::Style::Plain, view());
    m_tbView->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    // Cells for kContactCellIdentifier come from this factory; the subtitle style supplies the
    // detail label that cellForRowAtIndexPath fills with the phone.
    m_tbView->registerCell(kContactCellIdentifier, [] {
        auto *cell = new platform::TableViewCell(platform::TableViewCell::Style::Subtitle, kContactCellIdentifier);
        cell->setAccessoryType(platform::TableViewCell::AccessoryType::DisclosureIndicator);
        cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
        return cell;
    });
    m_tbView->setDataSource(this);
    m_tbView->setDelegate(this);
    // Each delivery replaces the whole list; reloadData then asks numberOfRowsInSection and
    // cellForRowAtIndexPath again.
    ContactHelper::getLocationAddressBook(this, [this](const QList<QVariantMap> &entries) {
        m_aryDatas = entries;
        if (m_tbView)
            m_tbView->reloadData();
    });
}

void PersonalContactViewController::backPress()
{
    dismissViewController(true);
}

int PersonalContactViewController::numberOfRowsInSection(platform::TableView *tableView, int section)
{
    // One flat section: the count is the number of stored entries, which is zero until the address
    // book callback has filled m_aryDatas.
    Q_UNUSED(tableView)
    Q_UNUSED(section)
    return int(m_aryDatas.size());
}

platform::TableViewCell *PersonalContactViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                                const platform::IndexPath &indexPath)
{
    platform::TableViewCell *cell = tableView->dequeueReusableCell(kContactCellIdentifier, indexPath);
    // Relies on the table asking only for rows below numberOfRowsInSection.
    const QVariantMap &entry = m_aryDatas.at(indexPath.row);
    cell->textLabel()->setText(entry.value(QStringLiteral("name")).toString());
    cell->detailTextLabel()->setText(entry.value(QStringLiteral("phone")).toString());
    return cell;
}

void PersonalContactViewController::didSelectRowAtIndexPath(platform::TableView *tableView,
                                                            const platform::IndexPath &indexPath)
{
    Q_UNUSED(tableView)
    if (indexPath.row < 0 || indexPath.row >= m_aryDatas.size())
        return;
    // Taken as a copy so the name and phone stay valid whatever the delegate call does to this
    // page.
    const QVariantMap entry = m_aryDatas.at(indexPath.row);
    // The delegate may destroy this page; the guard is checked before dismissing it.
    QPointer<PersonalContactViewController> self(this);
    if (PersonalContactViewControllerDelegate *d = m_delegate.get())
        d->personalContactSelectedName(entry.value(QStringLiteral("name")).toString(),
                                       entry.value(QStringLiteral("phone")).toString());
    if (self)
        backPress();
}
