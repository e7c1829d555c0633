/*
 * A table row widget built on ReusableCell. It creates its text label, detail label and image view
 * inside the content view only when first asked for, and layoutSubviews places them according to
 * the cell style. A standard or custom accessory sits at the right edge, and a one-pixel separator
 * runs along the bottom. The selected and highlighted flags both feed updateHighlightState, which
 * shows the selected background view; when there is none, paintEvent fills the cell with flat grey
 * instead. The touch handlers set and clear the highlight, asking the owning TableView whether
 * selection is allowed and which row is selected.
 */
#include "platform/SystemColors.h"
#include "platform/TableViewCell.h"

#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/TableView.h"

#include <QPainter>

namespace platform {

namespace {
// Left inset of the image and text, gap between image and text, and gap between the accessory and
// the right edge.
constexpr int kMargin = 15;
const QColor kHighlight(217, 217, 217);
const QColor kDetailGrey(142, 142, 147);

// The chevron of the disclosure accessory.
class DisclosureIndicator : public QWidget
{
public:
    // Transparent for mouse events so that a press on the chevron reaches the cell underneath.
    explicit DisclosureIndicator(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        resize(8, 13);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(QColor(199, 199, 204), 2);
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        // The three points span x 1.5–6.5 and y 1.5–11.5, so the 2-pixel stroke stays inside the
        // 8×13 widget.
        const QPointF points[] = {{1.5, 1.5}, {6.5, 6.5}, {1.5, 11.5}};
        painter.drawPolyline(points, 3);
    }
};

class Checkmark : public QWidget
{
public:
    explicit Checkmark(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // 14×11 fits the polyline from (1, 6) to (13, 1) drawn with a 2-pixel pen.
        resize(14, 11);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(SystemColors::blue(), 2));
        const QPointF points[] = {{1, 6}, {5, 10}, {13, 1}};
        painter.drawPolyline(points, 3);
    }
};
} // namespace

// The separator starts hidden until setSeparatorVisible is called. The 320×44 size gives
// layoutSubviews real numbers before the owner sizes the cell.
TableViewCell::TableViewCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : ReusableCell(reuseIdentifier, parent)
    , m_style(style)
{
    setBackgroundColor(Qt::white);
    m_separator = new View(this);
    m_separator->setBackgroundColor(QColor(200, 199, 204));
    m_separator->setUserInteractionEnabled(false);
    m_separator->hide();
    resize(320, 44);
}

TableViewCell::~TableViewCell() = default;

Label *TableViewCell::textLabel()
{
    if (!m_textLabel) {
        m_textLabel = new Label(contentView());
        m_textLabel->setObjectName(QStringLiteral("textLabel"));
        // Value2 uses a small, blue, right-aligned title, which fits the fixed 67-pixel title
        // column in layoutSubviews.
        m_textLabel->setFont(Label::systemFont(m_style == Style::Value2 ? 12 : 17));
        if (m_style == Style::Value2) {
            m_textLabel->setTextColor(SystemColors::blue());
            m_textLabel->setTextAlignment(Qt::AlignRight);
        }
        m_textLabel->show();
        // Layout runs again at once so the new label gets its geometry without waiting for a
        // resize.
        layoutSubviews();
    }
    return m_textLabel;
}

Label *TableViewCell::detailTextLabel()
{
    if (!m_detailTextLabel) {
        m_detailTextLabel = new Label(contentView());
        m_detailTextLabel->setObjectName(QStringLiteral("detailTextLabel"));
        switch (m_style) {
        case Style::Value1:
            m_detailTextLabel->setFont(Label::systemFont(17));
            m_detailTextLabel->setTextColor(kDetailGrey);
            m_detailTextLabel->setTextAlignment(Qt::AlignRight);
            break;
        case Style::Subtitle:
            m_detailTextLabel->setFont(Label::systemFont(12));
            break;
        default:
            m_detailTextLabel->setFont(Label::systemFont(15));
            break;
        }
        // The default style has no detail text.
        m_detailTextLabel->setVisible(m_style != Style::Default);
        layoutSubviews();
    }
    return m_detailTextLabel;
}

ImageView *TableViewCell::imageView()
{
    if (!m_imageView) {
        m_imageView = new ImageView(contentView());
        m_imageView->setObjectName(QStringLiteral("cellImageView"));
        m_imageView->setContentMode(ContentMode::Center);
        m_imageView->show();
        layoutSubviews();
    }
    return m_imageView;
}

void TableViewCell::setBackgroundView(QWidget *view)
{
    if (backgroundView() == view)
        return;
    ReusableCell::setBackgroundView(view);
    updateHighlightState();
}

void TableViewCell::setSelectedBackgroundView(QWidget *view)
{
    if (m_selectedBackgroundView == view)
        return;
    replaceOwnedView(m_selectedBackgroundView, view);
    if (view)
        view->lower();
    updateHighlightState();
}

void TableViewCell::setAccessoryType(AccessoryType type)
{
    if (m_accessoryType == type)
        return;
    m_accessoryType = type;
    // The view is swapped only when there is no accessory or the current one is a standard one. A
    // custom view from setAccessoryView stays in place, but the new type is still recorded.
    // DetailDisclosureButton reuses the chevron; any other type leaves no accessory.
    if (!m_accessoryView || m_accessoryView->objectName() == QLatin1String("standardAccessory")) {
        delete m_accessoryView;
        m_accessoryView = nullptr;
        QWidget *standard = nullptr;
        if (type == AccessoryType::DisclosureIndicator || type == AccessoryType::DetailDisclosureButton)
            standard = new DisclosureIndicator(this);
        else if (type == AccessoryType::Checkmark)
            standard = new Checkmark(this);
        if (standard) {
            standard->setObjectName(QStringLiteral("standardAccessory"));
            standard->show();
            m_accessoryView = standard;
        }
    }
    // Changing the accessory changes accessoryWidth and therefore the content view's width, so
    // layout must run again.
    layoutSubviews();
}

void TableViewCell::setAccessoryView(QWidget *view)
{
    if (m_accessoryView == view)
        return;
    // The previous accessory, custom or standard, is deleted. The new view is reparented to the
    // cell, so the cell owns it from then on.
    delete m_accessoryView;
    m_accessoryView = view;
    if (view) {
        view->setParent(this);
        view->show();
    }
    layoutSubviews();
}

void TableViewCell::setSelected(bool selected, bool animated)
{
    m_selected = selected;
    updateHighlightState();
}

void TableViewCell::setHighlighted(bool highlighted, bool animated)
{
    m_highlighted = highlighted;
    updateHighlightState();
}

void TableViewCell::updateHighlightState()
{
    // Lit when either flag is set, unless the selection style is None. The same rule is repeated
    // in paintEvent.
    const bool lit = (m_selected || m_highlighted) && m_selectionStyle != SelectionStyle::None;
    if (m_selectedBackgroundView) {
        m_selectedBackgroundView->setVisible(lit);
        if (lit)
            m_selectedBackgroundView->stackUnder(contentView());
    }
    if (m_textLabel)
        m_textLabel->setHighlighted(lit);
    if (m_detailTextLabel)
        m_detailTextLabel->setHighlighted(lit);
    if (m_imageView)
        m_imageView->setHighlighted(lit);
    update();
}

void TableViewCell::setSeparatorVisible(bool visible)
{
    m_separator->setVisible(visible);
    // Raised so the line draws over the background views and the content view.
    if (visible)
        m_separator->raise();
}

void TableViewCell::setSeparatorColor(const QColor &color)
{
    m_separator->setBackgroundColor(color);
}

void TableViewCell::setSeparatorInset(const QMargins &inset)
{
    m_separatorInset = inset;
    layoutSubviews();
}

TableView *TableViewCell::tableView() const
{
    // Null when the cell's list is not a TableView.
    return qobject_cast<TableView *>(list());
}

void TableViewCell::prepareForReuse()
{
    // Clears both flags and refreshes, so a reused cell does not show the previous row's
    // highlight.
    m_highlighted = false;
    m_selected = false;
    updateHighlightState();
}

int TableViewCell::accessoryWidth() const
{
    if (!m_accessoryView)
        return 0;
    // For example, the standard chevron (8 wide) gives 8 + 15 + 10 = 33; a custom 24-wide view
    // gives 24 + 15 = 39.
    return m_accessoryView->width() + kMargin + (m_accessoryView->objectName() == QLatin1String("standardAccessory") ? 10 : 0);
}

void TableViewCell::layoutSubviews()
{
    const int w = width();
    const int h = height();
    if (QWidget *background = backgroundView())
        background->setGeometry(rect());
    if (m_selectedBackgroundView)
        m_selectedBackgroundView->setGeometry(rect());
    const int accessory = accessoryWidth();
    // With a 320-wide cell and a chevron, the content view is 320 − 33 = 287 wide.
    contentView()->setGeometry(0, 0, qMax(0, w - accessory), h);
    if (m_accessoryView) {
        const QSize a = m_accessoryView->size();
        // The accessory's right edge sits kMargin from the cell's edge, centred vertically: the
        // chevron lands at x = 297, y = (44 − 13) / 2 = 15.
        m_accessoryView->move(w - kMargin - a.width(), (h - a.height()) / 2);
    }
    m_separator->setGeometry(m_separatorInset.left(), h - 1, qMax(0, w - m_separatorInset.left() - m_separatorInset.right()), 1);

    const int cw = contentView()->width();
    int x = kMargin;
    if (m_imageView && m_imageView->hasImage()) {
        // The image is capped to an h×h square, and text then starts one margin past it. For
        // example, a 29-wide image gives x = 15 + 29 + 15 = 59.
        const QSize s = m_imageView->sizeHint().boundedTo(QSize(h, h));
        m_imageView->setGeometry(kMargin, (h - s.height()) / 2, s.width(), s.height());
        x = kMargin + s.width() + kMargin;
    } else if (m_imageView) {
        // An image view with no image collapses to zero size, and text keeps starting at kMargin.
        m_imageView->setGeometry(kMargin, 0, 0, 0);
    }
    // With an accessory, the content view already ends at the accessory's margin, so no further
    // right margin is taken.
    const int right = accessory ? cw : cw - kMargin;
    switch (m_style) {
    case Style::Default:
        if (m_textLabel)
            m_textLabel->setGeometry(x, 0, qMax(0, right - x), h);
        break;
    case Style::Value1: {
        int detailWidth = 0;
        if (m_detailTextLabel) {
            // The detail keeps its fitted width, capped at two thirds of the free span. For
            // example, right = 305 and x = 15 give a cap of 193, and the title gets 305 − 15 − 193
            // − 8 = 89.
            detailWidth = qMin(m_detailTextLabel->sizeThatFits(QSize()).width(), qMax(0, (right - x) * 2 / 3));
            m_detailTextLabel->setGeometry(right - detailWidth, 0, detailWidth, h);
        }
        if (m_textLabel) {
            const int available = qMax(0, right - x - (detailWidth ? detailWidth + 8 : 0));
            m_textLabel->setGeometry(x, 0, available, h);
        }
        break;
    }
    case Style::Value2: {
        // Fixed title column; the detail starts 6 pixels after it and takes the rest up to
        // `right`.
        const int titleWidth = 67;
        if (m_textLabel)
            m_textLabel->setGeometry(x, 0, titleWidth, h);
        if (m_detailTextLabel)
            m_detailTextLabel->setGeometry(x + titleWidth + 6, 0, qMax(0, right - x - titleWidth - 6), h);
        break;
    }
    case Style::Subtitle: {
        // With an empty or absent detail, the title fills the full height, as in Default.
        const bool hasDetail = m_detailTextLabel && !m_detailTextLabel->text().isEmpty();
        if (!hasDetail) {
            if (m_textLabel)
                m_textLabel->setGeometry(x, 0, qMax(0, right - x), h);
            break;
        }
        const int titleHeight = m_textLabel ? QFontMetrics(m_textLabel->font()).height() : 0;
        const int detailHeight = QFontMetrics(m_detailTextLabel->font()).height();
        // The two lines are centred as a block. For example, h = 44 with line heights 20 and 15
        // gives top = 4, and the detail then starts at y = 24.
        const int top = (h - titleHeight - detailHeight) / 2;
        if (m_textLabel)
            m_textLabel->setGeometry(x, top, qMax(0, right - x), titleHeight);
        m_detailTextLabel->setGeometry(x, top + titleHeight, qMax(0, right - x), detailHeight);
        break;
    }
    }
}

void TableViewCell::paintEvent(QPaintEvent *event)
{
    const bool lit = (m_selected || m_highlighted) && m_selectionStyle != SelectionStyle::None;
    // With no selected background view, the grey fill replaces the base painting entirely while
    // lit.
    if (lit && !m_selectedBackgroundView) {
        QPainter painter(this);
        painter.fillRect(rect(), kHighlight);
        return;
    }
    View::paintEvent(event);
}

void TableViewCell::touchBegan()
{
    // Only highlights when the cell belongs to a TableView that allows selection.
    if (TableView *table = tableView(); table && table->allowsSelection())
        setHighlighted(true);
}

void TableViewCell::touchCancelled(bool movedAway)
{
    // A released press keeps the highlight of the selected row.
    TableView *table = tableView();
    // The highlight is cleared when the press moved away, when the cell is not selected, when
    // there is no table, or when the table's selected row is a different index path.
    if (movedAway || !m_selected || !table || table->indexPathForSelectedRow() != indexPath())
        setHighlighted(false);
}

void TableViewCell::touchTapped()
{
    // Only the flag is cleared here; the visible highlight changes at the next call that runs
    // updateHighlightState.
    m_highlighted = false;
}

void TableViewCell::wasEnqueued()
{
    // Clears both flags without a refresh; prepareForReuse runs updateHighlightState when the cell
    // is handed out again.
    m_highlighted = false;
    m_selected = false;
}

} // namespace platform
