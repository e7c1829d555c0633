/*
 * Runs the selection screen as its own table data source and table delegate. loadView builds the
 * grouped table over the root view and watches the root's resizes to keep the table the same size.
 * viewDidLoad adds the back button and loads the rows. A row tap reports the entry and then calls
 * backClicked, which tells the delegate and pops the screen. m_popping and the QPointer checks
 * stop a second tap from reporting again, and stop work on the controller once a delegate call has
 * destroyed it.
 */
#include "widgets/SelectionViewController.h"

#include "platform/BarButtonItem.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/TableViewCell.h"

#include <QEvent>

using namespace platform;

namespace {
const QString kCellIdentifier = QStringLiteral("myCell");
}

SelectionViewController::SelectionViewController(QObject *parent)
    : ViewController(parent)
{
}

SelectionViewController::~SelectionViewController() = default;

void SelectionViewController::setSelectionArray(const QList<QVariantMap> &array)
{
    m_selectionArray = array;
    // Before loadView there is no table, so the array is only stored; the first reload happens in
    // viewDidLoad.
    if (m_tbView)
        m_tbView->reloadData();
}

void SelectionViewController::loadView()
{
    ViewController::loadView();
    QWidget *root = viewIfLoaded();
    m_tbView = new TableView(root->rect(), TableView::Style::Grouped, root);
    m_tbView->setDataSource(this);
    m_tbView->setDelegate(this);
    m_tbView->setShowsVerticalScrollIndicator(false);
    m_tbView->registerCell(kCellIdentifier,
                           [] { return new TableViewCell(TableViewCell::Style::Default, kCellIdentifier); });
    m_tbView->setSeparatorStyle(TableView::SeparatorStyle::SingleLine);
    m_tbView->setBackgroundColor(Qt::transparent);
    // The table follows the view's size.
    root->installEventFilter(this);
}

void SelectionViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    // The view is the white screen view ViewController::loadView() made.
    QPointer<SelectionViewController> self(this);
    navigationItem()->setLeftBarButtonItem(BarButtonItem::withImage(
        QStringLiteral("btn_back"), QSize(30, 30), [self] {
            if (self)
                self->backClicked();
        }));
    m_tbView->reloadData();
}

bool SelectionViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched == viewIfLoaded() && m_tbView)
        m_tbView->setGeometry(viewIfLoaded()->rect());
    return ViewController::eventFilter(watched, event);
}

int SelectionViewController::numberOfRowsInSection(TableView *, int)
{
    // The section argument is ignored, so the whole array is the row count.
    return int(m_selectionArray.size());
}

TableViewCell *SelectionViewController::cellForRowAtIndexPath(TableView *tableView,
                                                              const IndexPath &indexPath)
{
    TableViewCell *cell = tableView->dequeueReusableCell(kCellIdentifier, indexPath);
    // QList::value gives an empty map for a row out of range, and a missing "value" key gives an
    // empty string, so such a cell shows no text.
    cell->textLabel()->setText(m_selectionArray.value(indexPath.row).value(QStringLiteral("value")).toString());
    return cell;
}

qreal SelectionViewController::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return 44;
}

void SelectionViewController::didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    // m_popping drops taps that arrive while the screen is already closing, so the delegate hears
    // at most one pick.
    if (m_popping || indexPath.row < 0 || indexPath.row >= m_selectionArray.size())
        return;
    const QVariantMap entry = m_selectionArray.at(indexPath.row);
    // The delegate may destroy this controller inside selectedIndex, so self is checked before
    // backClicked touches it.
    QPointer<SelectionViewController> self(this);
    if (auto *delegate = m_delegate.get())
        delegate->selectedIndex(indexPath.row, entry.value(QStringLiteral("key")).toString(),
                                entry.value(QStringLiteral("value")).toString());
    if (self)
        backClicked();
}

void SelectionViewController::backClicked()
{
    if (m_popping)
        return;
    // The flag is set before the delegate is called, so a re-entrant backClicked returns at once.
    m_popping = true;
    QPointer<SelectionViewController> self(this);
    if (auto *delegate = m_delegate.get())
        delegate->SelectionViewControllerBackPress();
    if (!self)
        return;
    // Without a navigation controller nothing is popped, so the flag is cleared and the screen can
    // be closed again later.
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
    else
        m_popping = false;
}
