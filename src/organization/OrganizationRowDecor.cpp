/*
 * Decorates ranked rows with a medal and a strip of side tiles, and lays out a name followed by
 * its count. showMedal creates the medal as a named direct child of the cell. Later calls on the
 * same cell find it by that name and reuse it, so a recycled cell never gains a second medal. The
 * medal watches its cell for resizes and keeps its place. placeCountAfterName measures the count
 * first, narrows the name so the count fits, then puts the count after the name's drawn text.
 */
#include "organization/OrganizationRowDecor.h"

#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/Label.h"

#include <QEvent>
#include <QRect>

#include <cmath>
#include <QWidget>

namespace {

// The object name showMedal searches the cell's direct children for, so a reused cell finds its
// existing medal instead of getting another.
const char *const kMedalName = "rankMedal";

// The medal keeps to the right end of its cell.
class Medal : public platform::ImageView
{
public:
    // Installs itself as the cell's event filter, which is how it learns of the cell's resizes.
    explicit Medal(QWidget *cell)
        : platform::ImageView(QRect(OrganizationRowDecor::medalLeft(cell), 0, 27, 45), cell)
    {
        setObjectName(QLatin1String(kMedalName));
        cell->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only resizes of its own cell move the medal, and every event is still passed on.
        // Example: a cell widened to 355 moves the medal to x 305.
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            move(OrganizationRowDecor::medalLeft(parentWidget()), 0);
        return platform::ImageView::eventFilter(watched, event);
    }
};

} // namespace

int OrganizationRowDecor::medalLeft(const QWidget *cell)
{
    // The medal is 27 wide, so this leaves 23 points to its right.
    return cell->width() - 50;
}

int OrganizationRowDecor::textRightEdge(const QWidget *cell)
{
    // With a 355-wide cell, texts end at 302.
    return medalLeft(cell) - 3;
}

void OrganizationRowDecor::placeCountAfterName(platform::Label *name, const QRect &nameFrame, platform::Label *count,
                                               int countY, int rightEdge)
{
    // Measured with an unbounded width and Clip, so the result is the whole text on one line,
    // rounded up to whole points.
    const auto oneLineWidth = [](const platform::Label *label) {
        return int(std::ceil(platform::Label::textSize(label->text(), label->font(), QSizeF(1e6, label->height()),
                                                       platform::LineBreakMode::Clip)
                                 .width()));
    };
    const int countWidth = oneLineWidth(count);
    // The name gets the room left of the count and a 10-point gap, clamped to 0 at least and its
    // frame width at most. Example: rightEdge 302, count 40, frame x 64 width 150 gives 188,
    // clamped to 150. A count of 100 leaves 128.
    const int nameWidth = qBound(0, rightEdge - countWidth - 10 - nameFrame.x(), nameFrame.width());
    name->setGeometry(QRect(nameFrame.topLeft(), QSize(nameWidth, nameFrame.height())));
    // After the name as it is drawn: a name cut short ends in its ellipsis,
    // short of its label's right edge.
    const int x = nameFrame.x() + name->drawnTextWidth() + 10;
    // The count is at least its own text's width and stretches to rightEdge when there is room.
    // Example: name drawn 80 wide at x 64 gives x 154 and width max(40, 148) = 148.
    count->setGeometry(x, countY, qMax(countWidth, rightEdge - x), count->height());
}

void OrganizationRowDecor::showMedal(QWidget *cell, int row)
{
    static const char *const pictures[] = {"ico_gold", "ico_silver", "ico_copper"};
    auto *medal = cell->findChild<platform::ImageView *>(QLatin1String(kMedalName), Qt::FindDirectChildrenOnly);
    // Rows outside 0 to 2 hide a medal left on a reused cell from a top row and never create one.
    if (row < 0 || row > 2) {
        if (medal)
            medal->hide();
        return;
    }
    if (!medal)
        medal = new Medal(cell);
    medal->setImageNamed(QLatin1String(pictures[row]));
    medal->move(medalLeft(cell), 0);
    medal->show();
    // Raised so it draws above sibling views added to the cell after it.
    medal->raise();
}

void OrganizationRowDecor::addSideTiles(QWidget *cell, int top)
{
    const QPixmap picture = platform::ImageView::imageNamed(QStringLiteral("img_side"));
    // Tiles are half the picture's pixel size. The floor of 1 keeps a missing or empty picture
    // from dividing by zero below.
    const int w = qMax(1, picture.width() / 2);
    const int h = qMax(1, picture.height() / 2);
    const int screenWidth = platform::Device::screenWidth();
    // Rounds up so the screen is fully covered. Example: width 375 and w 20 give 19 tiles, a strip
    // 380 wide.
    const int tiles = (screenWidth + w - 1) / w;
    // One view draws the whole strip.
    auto *strip = new platform::View(QRect(0, top, tiles * w, h), cell);
    strip->setUserInteractionEnabled(false);
    strip->setBackgroundPattern(picture, QSize(w, h));
}
