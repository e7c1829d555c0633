/*
 * Draws a three-column year/month/day wheel and turns pointer input into date changes. Every input
 * path (drag, click, wheel) goes through spin, which builds a valid next date and hands it to
 * setDate. setDate repaints and emits dateChanged. During a drag only the dragged column is drawn
 * shifted by m_dragOffset.
 */
#include "widgets/DateWheelPicker.h"

#include "platform/Label.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

using namespace platform;

namespace {

// Maps a value into first to first+count-1 circularly; the extra "+ count" keeps the remainder
// non-negative. For example, wrap(0, 1, 12) gives 12 and wrap(13, 1, 12) gives 1.
int wrap(int value, int first, int count)
{
    const int index = ((value - first) % count + count) % count;
    return first + index;
}

} // namespace

DateWheelPicker::DateWheelPicker(QWidget *parent)
    : View(parent)
    , m_date(QDate::currentDate())
{
}

DateWheelPicker::DateWheelPicker(const QRect &frame, QWidget *parent)
    : View(frame, parent)
    , m_date(QDate::currentDate())
{
}

DateWheelPicker::~DateWheelPicker() = default;

void DateWheelPicker::setDate(const QDate &date)
{
    if (!date.isValid() || date == m_date)
        return;
    m_date = date;
    update();
    Q_EMIT dateChanged(m_date);
}

int DateWheelPicker::valueFor(Column column, int offset) const
{
    switch (column) {
    case YearColumn:
        // Years do not wrap; rows above year 1 get empty text in textFor.
        return m_date.year() + offset;
    case MonthColumn:
        return wrap(m_date.month() + offset, 1, 12);
    case DayColumn:
        return wrap(m_date.day() + offset, 1, m_date.daysInMonth());
    }
    return 0;
}

QString DateWheelPicker::textFor(Column column, int offset) const
{
    const int value = valueFor(column, offset);
    switch (column) {
    case YearColumn:
        return value >= 1 ? QStringLiteral("%1年").arg(value) : QString();
    case MonthColumn:
        return QStringLiteral("%1月").arg(value);
    case DayColumn:
        return QStringLiteral("%1日").arg(value);
    }
    return QString();
}

void DateWheelPicker::spin(Column column, int rows)
{
    if (rows == 0)
        return;
    QDate next;
    switch (column) {
    case YearColumn: {
        // Year and month changes first build the first of the target month to learn its length,
        // then clamp the day. For example, 31 Jan plus one month becomes 28 or 29 Feb.
        const int year = qBound(1, m_date.year() + rows, 9999);
        next = QDate(year, m_date.month(), 1);
        next = QDate(year, m_date.month(), qMin(m_date.day(), next.daysInMonth()));
        break;
    }
    case MonthColumn: {
        const int month = wrap(m_date.month() + rows, 1, 12);
        next = QDate(m_date.year(), month, 1);
        next = QDate(m_date.year(), month, qMin(m_date.day(), next.daysInMonth()));
        break;
    }
    case DayColumn:
        // Days wrap inside the current month: 31 May plus one day gives 1 May, not 1 June.
        next = QDate(m_date.year(), m_date.month(), wrap(m_date.day() + rows, 1, m_date.daysInMonth()));
        break;
    }
    setDate(next);
}

QRect DateWheelPicker::columnRect(Column column) const
{
    // Year a little wider than month and day.
    const int w = width();
    // For a width of 300: year 120, month 90, day 90. Any odd remainder goes to the day column.
    const int yearWidth = w * 2 / 5;
    const int monthWidth = (w - yearWidth) / 2;
    switch (column) {
    case YearColumn:
        return QRect(0, 0, yearWidth, height());
    case MonthColumn:
        return QRect(yearWidth, 0, monthWidth, height());
    case DayColumn:
        return QRect(yearWidth + monthWidth, 0, w - yearWidth - monthWidth, height());
    }
    return QRect();
}

DateWheelPicker::Column DateWheelPicker::columnAt(int x) const
{
    if (x < columnRect(MonthColumn).left())
        return YearColumn;
    if (x < columnRect(DayColumn).left())
        return MonthColumn;
    return DayColumn;
}

void DateWheelPicker::paintEvent(QPaintEvent *event)
{
    View::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    const qreal centre = height() / 2.0;
    // Enough rows on each side to fill half the height, plus one so a partly scrolled row at the
    // edge is still drawn.
    const int reach = int(std::ceil(centre / kRowHeight)) + 1;
    const QFont font = Label::systemFont(20);
    painter.setFont(font);

    for (int c = YearColumn; c <= DayColumn; ++c) {
        const auto column = Column(c);
        const QRect span = columnRect(column);
        const qreal offset = (c == m_dragColumn) ? m_dragOffset : 0;
        painter.save();
        painter.setClipRect(span);
        for (int i = -reach; i <= reach; ++i) {
            const qreal mid = centre + i * kRowHeight + offset;
            // Distance from the band as a fraction of half the height. Rows past 1.05 are skipped,
            // and opacity falls from 1 at the centre to a floor of 0.15.
            const qreal distance = std::abs(mid - centre) / qMax<qreal>(centre, 1);
            if (distance > 1.05)
                continue;
            const qreal alpha = qBound<qreal>(0.15, 1.0 - distance * 0.8, 1.0);
            QColor color = std::abs(mid - centre) < kRowHeight / 2.0 ? QColor(0, 0, 0) : QColor(120, 120, 120);
            color.setAlphaF(alpha);
            painter.setPen(color);
            painter.drawText(QRectF(span.left(), mid - kRowHeight / 2.0, span.width(), kRowHeight),
                             Qt::AlignCenter, textFor(column, i));
        }
        painter.restore();
    }

    // The band of the chosen row.
    painter.setPen(QPen(QColor(200, 199, 204), 1));
    const qreal top = centre - kRowHeight / 2.0;
    painter.drawLine(QPointF(0, top), QPointF(width(), top));
    painter.drawLine(QPointF(0, top + kRowHeight), QPointF(width(), top + kRowHeight));
}

void DateWheelPicker::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        View::mousePressEvent(event);
        return;
    }
    m_dragColumn = columnAt(int(event->position().x()));
    // m_pressY marks where the press started, for the drag threshold; m_lastY tracks the pointer
    // for incremental offsets.
    m_pressY = m_lastY = event->position().y();
    m_dragOffset = 0;
    m_dragged = false;
    event->accept();
}

void DateWheelPicker::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragColumn < 0)
        return;
    const qreal y = event->position().y();
    // Moves of 4 pixels or less still count as a click at release.
    if (std::abs(y - m_pressY) > 4)
        m_dragged = true;
    m_dragOffset += y - m_lastY;
    m_lastY = y;
    // Moving the rows down brings earlier values to the middle.
    while (m_dragOffset > kRowHeight / 2.0) {
        // Each half-row crossing spins one value and shifts the offset back a whole row, so the
        // rows stay under the pointer. For example, a 20-pixel drag down gives offset 20, which is
        // past 17, so it becomes -14 and the column spins by -1.
        m_dragOffset -= kRowHeight;
        spin(Column(m_dragColumn), -1);
    }
    while (m_dragOffset < -kRowHeight / 2.0) {
        m_dragOffset += kRowHeight;
        spin(Column(m_dragColumn), 1);
    }
    update();
    event->accept();
}

void DateWheelPicker::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragColumn < 0)
        return;
    const auto column = Column(m_dragColumn);
    m_dragColumn = -1;
    m_dragOffset = 0;
    if (!m_dragged) {
        // A click on a row turns it to the middle.
        const qreal rows = (event->position().y() - height() / 2.0) / kRowHeight;
        spin(column, int(std::lround(rows)));
    }
    update();
    event->accept();
}

void DateWheelPicker::wheelEvent(QWheelEvent *event)
{
    // Mouse wheels report 120 units per notch. The remainder keeps high-resolution deltas until
    // they add up to a whole step, and truncating division treats both directions alike. Wheeling
    // up (positive) moves to earlier values.
    m_wheelRemainder += event->angleDelta().y();
    const int steps = m_wheelRemainder / 120;
    m_wheelRemainder -= steps * 120;
    if (steps != 0)
        spin(columnAt(int(event->position().x())), -steps);
    event->accept();
}
