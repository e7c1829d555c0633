/*
 * A fading drop-down list that is its own table data source and delegate. Rows come from the
 * string list at a fixed 40 high. A tap on a row goes to didSelectRowAtIndexPath, which reports
 * the index and fades out; a tap on the footer below the rows only fades out. show() and dismiss()
 * change opacity and the shown flag, never the hierarchy.
 */
#include "widgets/MaxPullDownMenu.h"

#include "widgets/KitColors.h"

#include "platform/Animator.h"
#include "platform/Label.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/TableViewCell.h"

using namespace platform;

MaxPullDownMenu::MaxPullDownMenu(const QRect &frame, const QStringList &array, QWidget *parent)
    : View(frame, parent)
    , m_dataArray(array)
{
    auto *blur = new View(rect(), this);
    blur->setBackgroundColor(KitColors::darkOverlay());

    // The table starts 40 above the menu's top edge and cannot scroll.
    m_teamTableView = new TableView(QRect(0, -40, width(), height()), TableView::Style::Grouped, this);
    m_teamTableView->setDataSource(this);
    m_teamTableView->setDelegate(this);
    m_teamTableView->setShowsVerticalScrollIndicator(false);
    m_teamTableView->setSeparatorStyle(TableView::SeparatorStyle::SingleLine);
    m_teamTableView->setBackgroundColor(Qt::transparent);
    m_teamTableView->setScrollEnabled(false);
    m_teamTableView->setRowHeight(kRowHeight);

    // The empty area below the rows closes the menu.
    const int footerHeight = qMax(0, height() - (int(m_dataArray.size()) * kRowHeight + 44));
    // Made without a parent and handed to the table as its footer.
    auto *footer = new View(QRect(0, 0, width(), footerHeight), nullptr);
    footer->setBackgroundColor(Qt::transparent);
    footer->setUserInteractionEnabled(true);
    TapGestureRecognizer::attach(footer, this, &MaxPullDownMenu::uesrSingleClicked);
    m_teamTableView->setTableFooterView(footer);

    m_oldTableViewHeight = m_teamTableView->height();
    m_oldSelfHeight = height();

    m_teamTableView->reloadData();
    // Starts fully transparent, so only show() makes it appear.
    Animator::setOpacity(this, 0.0);
}

MaxPullDownMenu::~MaxPullDownMenu() = default;

void MaxPullDownMenu::show()
{
    m_shown = true;
    raise();
    Animator::animateOpacity(this, 1.0, 300, AnimationCurve::EaseInOut, this);
}

void MaxPullDownMenu::dismiss()
{
    m_shown = false;
    Animator::animateOpacity(this, 0.0, 300, AnimationCurve::EaseInOut, this);
}

void MaxPullDownMenu::uesrSingleClicked()
{
    dismiss();
}

int MaxPullDownMenu::numberOfRowsInSection(TableView *, int)
{
    return int(m_dataArray.size());
}

TableViewCell *MaxPullDownMenu::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    static const QString identifier = QStringLiteral("MaxPullDownMenuCell");
    // Reuses a free cell by identifier and makes one only when none is available. value() gives an
    // empty text for a row outside the list.
    TableViewCell *cell = tableView->dequeueReusableCell(identifier);
    if (!cell)
        cell = new TableViewCell(TableViewCell::Style::Value1, identifier);
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    cell->textLabel()->setText(m_dataArray.value(indexPath.row));
    return cell;
}

qreal MaxPullDownMenu::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return kRowHeight;
}

void MaxPullDownMenu::didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    // The delegate may delete the menu in its callback, so dismiss() runs only if the menu
    // survived.
    QPointer<MaxPullDownMenu> self(this);
    if (auto *delegate = m_delegate.get())
        delegate->maxPullDownMenuClickWithIndex(indexPath.row);
    if (self)
        dismiss();
}
