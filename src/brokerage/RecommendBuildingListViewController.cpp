/*
 * A full-window dimmed overlay for picking one project from a list. showWithData moves it onto the
 * key window and fades it in, filling the table only when the fade ends. A pick writes the record
 * to MobileData, tells the delegate, and dismiss fades the overlay out and deletes it. A
 * function-local QPointer slot holds the picker opened last and reads null once that picker is
 * destroyed.
 */
#include "brokerage/RecommendBuildingListViewController.h"

#include "platform/Animator.h"
#include "platform/Label.h"
#include "platform/TableViewCell.h"
#include "platform/Window.h"
#include "shell/MobileData.h"

#include <QMouseEvent>

using namespace platform;

namespace {
// Because the slot is a QPointer, activeBuildingPicker returns null rather than a dangling pointer
// after the picker is deleted.
QPointer<RecommendBuildingListViewController> &slot()
{
    static QPointer<RecommendBuildingListViewController> picker;
    return picker;
}
const QString kProjectCell = QStringLiteral("identifier");
const QString kMoreCell = QStringLiteral("MoreCell");
} // namespace

RecommendBuildingListViewController::RecommendBuildingListViewController(const QRect &frame, QWidget *parent)
    : View(frame, parent)
{
    // The table covers the lower half of the frame; an 812-high frame puts it at y 406 with height
    // 406. It starts fully transparent.
    m_buildingListtableView = new TableView(QRect(0, height() / 2, width(), height() / 2), TableView::Style::Plain, this);
    m_buildingListtableView->setObjectName(QStringLiteral("buildingList"));
    m_buildingListtableView->setDataSource(this);
    m_buildingListtableView->setDelegate(this);
    m_buildingListtableView->setBackgroundColor(Qt::white);
    Animator::setOpacity(m_buildingListtableView, 0.0);
}

RecommendBuildingListViewController::~RecommendBuildingListViewController() = default;

RecommendBuildingListViewController *RecommendBuildingListViewController::activeBuildingPicker()
{
    return slot().data();
}

void RecommendBuildingListViewController::setActiveBuildingPicker(RecommendBuildingListViewController *picker)
{
    slot() = picker;
}

void RecommendBuildingListViewController::showWithData(const QVariantList &list)
{
    // The overlay is made invisible before it joins the window, so it does not show at full
    // opacity before the fade.
    Animator::setOpacity(this, 0.0);
    // Without a key window the overlay keeps its parent and is not shown, but the fade below still
    // runs.
    if (Window *window = Window::keyWindow()) {
        setParent(window);
        setGeometry(QRect(QPoint(0, 0), size()));
        show();
        raise();
    }
    // The list fades in with the picker, as part of its layer: a layer
    // inside another that is being drawn translucent paints in a nested
    // painter, which Qt's widgets cannot do (QPainter warnings, nothing drawn).
    Animator::setOpacity(m_buildingListtableView, 1.0);
    (new Animator(300, AnimationCurve::EaseInOut))
        ->fadeTo(this, 1.0)
        .onFinished(this, [this, list](bool) {
            // Rows are set only after the fade, so the table stays empty while the overlay fades
            // in.
            m_buildingListArray = list;
            m_buildingListtableView->reloadData();
        })
        .start();
    // The dimming is black at alpha 76, since int(0.3 * 255) truncates 76.5.
    setBackgroundColor(QColor(0, 0, 0, int(0.3 * 255)));
}

void RecommendBuildingListViewController::dismiss()
{
    // The flag turns a second call into a no-op, such as a tap during the fade-out. This keeps
    // deleteLater queued only once and makes didSelectRowAtIndexPath ignore picks from then on.
    if (m_dismissing)
        return;
    m_dismissing = true;
    Animator::animateOpacity(this, 0.0, 300, AnimationCurve::EaseInOut, this, [this](bool) {
        hide();
        // deleteLater defers the deletion to the event loop, because this runs inside a callback
        // that belongs to the object itself.
        deleteLater();
    });
}

int RecommendBuildingListViewController::numberOfRowsInSection(TableView *, int)
{
    // There is one more row than projects; with 3 projects the table has 4 rows, and index 3 is
    // the blank row.
    return int(m_buildingListArray.size()) + 1;
}

TableViewCell *RecommendBuildingListViewController::cellForRowAtIndexPath(TableView *tableView,
                                                                         const IndexPath &indexPath)
{
    // Rows at or past the end of the list get the blank "MoreCell", which has no selection
    // highlight.
    if (indexPath.row >= m_buildingListArray.size()) {
        TableViewCell *cell = tableView->dequeueReusableCell(kMoreCell);
        if (!cell) {
            cell = new TableViewCell(TableViewCell::Style::Default, kMoreCell);
            cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        }
        return cell;
    }
    TableViewCell *cell = tableView->dequeueReusableCell(kProjectCell);
    // A reused cell is kept only if it still carries its "buildingName" label; otherwise a new
    // cell with that label is built.
    Label *label = cell ? cell->contentView()->findChild<Label *>(QStringLiteral("buildingName")) : nullptr;
    if (!cell || !label) {
        cell = new TableViewCell(TableViewCell::Style::Subtitle, kProjectCell);
        // The label starts at x 15 and is the picker's width less 10.
        label = new Label(QRect(15, 10, width() - 10, 25), cell->contentView());
        label->setObjectName(QStringLiteral("buildingName"));
    }
    const QString name = m_buildingListArray.at(indexPath.row).toMap().value(QStringLiteral("name")).toString();
    label->setText(name);
    // Marking compares names only, so two projects with the same name are both shown green and
    // ticked.
    const bool marked = name == m_selectedBuildName;
    label->setTextColor(marked ? QColor(27, 186, 21) : QColor(Qt::black));
    cell->setAccessoryType(marked ? TableViewCell::AccessoryType::Checkmark : TableViewCell::AccessoryType::None);
    return cell;
}

qreal RecommendBuildingListViewController::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return kRowHeight;
}

void RecommendBuildingListViewController::didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath);
    // The blank row, indexes out of range, and taps during the fade-out are ignored after the
    // deselection.
    if (m_dismissing || indexPath.row < 0 || indexPath.row >= m_buildingListArray.size())
        return;
    MobileData::sharedInstance().setSelectedBuilding(m_buildingListArray.at(indexPath.row).toMap());
    // The guard lets dismiss run only if this picker still exists after the delegate call returns.
    QPointer<RecommendBuildingListViewController> self(this);
    // The delegate is held weakly; if it is gone, the notification is skipped.
    if (auto *delegate = m_recommendNameDelegate.get())
        delegate->refreshBuildingName();
    if (self)
        dismiss();
}

void RecommendBuildingListViewController::mousePressEvent(QMouseEvent *event)
{
    // The list takes its own touches; this is the dimmed area.
    event->accept();
    // Accepting the press keeps it from reaching the widgets under the overlay.
    dismiss();
}
