/*
 * A count badge that hides itself for a count below 1 and, when its frame reaches past its
 * superview, shows a BadgeOverhang copy of itself in the superview's parent. The constructors set
 * the look, size the badge from the measured count, place it and call syncOverhang(). eventFilter
 * watches both the badge and its current superview: show, move, resize and parent changes re-sync
 * the copy, a hide hides it, and a badge paint repaints it only when lookKey() has changed.
 */
#include "widgets/MaxBadgeLabel.h"

#include "platform/View.h"

#include <QEvent>
#include <QPainter>

#include <cmath>
#include <limits>

using namespace platform;

namespace {

// Draws the badge it belongs to, exactly as the badge draws itself; takes
// no touches.
class BadgeOverhang : public QWidget
{
public:
    // The copy is a child of `host`, so the host deletes it too, but it reads everything it draws
    // from `badge` at paint time.
    BadgeOverhang(MaxBadgeLabel *badge, QWidget *host)
        : QWidget(host)
        , m_badge(badge)
    {
        setObjectName(QStringLiteral("badgeOverhang"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_badge)
            return;
        // The badge's look: the rounded fill and the count centred in it.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF bounds = rect();
        // The radius is clamped to half the height, so a radius of 7 on a 15-high badge stays 7
        // (min(7, 7.5)).
        const qreal radius = qMin(m_badge->cornerRadius(), bounds.height() / 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_badge->backgroundColor());
        painter.drawRoundedRect(bounds, radius, radius);
        painter.setPen(m_badge->textColor());
        painter.setFont(m_badge->effectiveFont());
        painter.drawText(bounds, Qt::AlignCenter | Qt::TextSingleLine, m_badge->text());
    }

private:
    // A guarded pointer: a copy that outlives its badge paints nothing instead of reading a
    // deleted object.
    QPointer<MaxBadgeLabel> m_badge;
};

// Text, corner radius and both colours in ARGB hex, joined by '|'. A change in this key is what
// makes a badge paint repaint the copy; geometry changes are handled by the move and resize events
// instead.
QString lookKey(const MaxBadgeLabel *badge)
{
    return badge->text() + QLatin1Char('|') + QString::number(badge->cornerRadius())
        + QLatin1Char('|') + badge->backgroundColor().name(QColor::HexArgb)
        + QLatin1Char('|') + badge->textColor().name(QColor::HexArgb);
}

} // namespace

MaxBadgeLabel::MaxBadgeLabel(QWidget *parent)
    : Label(QRect(0, 0, 0, kHeight), parent)
{
    applyLook();
}

MaxBadgeLabel::MaxBadgeLabel(const QRect &frame, QWidget *parent)
    : Label(frame, parent)
{
    // Sets no look, but still installs the filter so this badge's events reach eventFilter.
    installEventFilter(this);
}

MaxBadgeLabel::MaxBadgeLabel(const QPoint &point, const QString &num, QWidget *parent)
    : Label(QRect(point, QSize(initialWidth(num), kHeight)), parent)
{
    applyLook();
    setCornerRadius(7);
    setText(num);
    // A count of 0 or less shows no badge, from the start.
    if (intValue(num) < 1)
        hide();
}

// For a 100-wide view and a narrow count (w = 15), tag 99 places the badge at (75, 5). Any other
// tag places it at (int(92.5) = 92, -7), 7 past the right edge and 7 above the top, which
// syncOverhang() then mirrors.
MaxBadgeLabel::MaxBadgeLabel(QWidget *view, const QString &num, int tag)
    : Label(view)
{
    applyLook();
    const int w = initialWidth(num);
    const int viewWidth = view ? view->width() : 0;
    if (tag == kInsideTag)
        setGeometry(viewWidth - w - 10, 5, w, kHeight);
    else
        setGeometry(int(viewWidth - w / 2.0), -7, w, kHeight);
    setCornerRadius(7);
    setText(num);
    // A count of 0 or less shows no badge, from the start.
    if (intValue(num) < 1)
        hide();
    else if (view)
        show();
    syncOverhang();
}

MaxBadgeLabel::~MaxBadgeLabel()
{
    // The superview can outlive the badge, so the filter is taken off it. The copy is deleted by
    // hand because its parent is the host, not the badge.
    if (m_watchedSuperview)
        m_watchedSuperview->removeEventFilter(this);
    delete m_overhang.data();
}

void MaxBadgeLabel::applyLook()
{
    setFont(systemFont(13));
    setTextAlignment(Qt::AlignHCenter);
    setTextColor(Qt::white);
    setBackgroundColor(QColor(241, 81, 57));
    setUserInteractionEnabled(true);
    installEventFilter(this);
}

qreal MaxBadgeLabel::measureWidth(const QString &num)
{
    return textSize(num, systemFont(13), QSizeF(0, kHeight), LineBreakMode::CharWrap).width();
}

int MaxBadgeLabel::initialWidth(const QString &num)
{
    const qreal measure = measureWidth(num);
    // Counts narrower than the height give a 15-wide badge; wider ones get 5 of padding, rounded
    // up: a measure of 22.3 gives ceil(27.3) = 28.
    return measure < kHeight ? kHeight : int(std::ceil(measure + 5));
}

// Skips leading white space, takes one sign, then reads digits up to the first non-digit: "
// -12ab" gives -12, while "abc" and "" give 0. A value beyond int range saturates to the int
// maximum or minimum.
int MaxBadgeLabel::intValue(const QString &text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    while (i < n && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9')) {
        value = value * 10 + (text.at(i).unicode() - '0');
        if (value > std::numeric_limits<int>::max())
            return negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
        ++i;
    }
    return int(negative ? -value : value);
}

void MaxBadgeLabel::setTextForNum(const QString &num, bool isInSuperView)
{
    const qreal measure = num.isNull() ? qreal(kHeight) : measureWidth(num);
    const qreal w = qMax(measure, qreal(kHeight));
    // Placement uses the unpadded w, while the frame gets w + 5 rounded up. For a 100-wide
    // superview and a measure of 22.3 the width is 28; inside it sits at x = int(62.7) = 62,
    // straddling at x = int(83.85) = 83, reaching 11 past the edge.
    const int width = int(std::ceil(w + 5));
    const int superWidth = parentWidget() ? parentWidget()->width() : 0;
    if (isInSuperView)
        setGeometry(int(superWidth - w - 15), 2, width, kHeight);
    else
        setGeometry(int(superWidth - w / 2 - 5), -9, width, kHeight);
    setText(num);
    const bool shown = intValue(num) > 0;
    // A badge without a superview is never shown as a window of its own.
    if (!shown)
        hide();
    else if (parentWidget())
        show();
    setCornerRadius(7);
    syncOverhang();
}

void MaxBadgeLabel::watchSuperview()
{
    QWidget *superview = parentWidget();
    // Re-attaching only on a real change keeps a single filter on the current superview and none
    // on a former one.
    if (m_watchedSuperview == superview)
        return;
    if (m_watchedSuperview)
        m_watchedSuperview->removeEventFilter(this);
    m_watchedSuperview = superview;
    if (superview)
        superview->installEventFilter(this);
}

void MaxBadgeLabel::syncOverhang()
{
    watchSuperview();
    QWidget *superview = parentWidget();
    QWidget *host = superview ? superview->parentWidget() : nullptr;
    const auto *superviewView = qobject_cast<View *>(superview);
    const bool clipped = superviewView && superviewView->clipsToBounds();
    // No copy is kept when there is no grandparent to draw in, when the superview is a View that
    // clips to its bounds, or when the badge's frame lies wholly inside the superview.
    if (!host || clipped || superview->rect().contains(geometry())) {
        delete m_overhang.data();
        return;
    }
    // After a reparenting, the copy is rebuilt under the new host.
    if (m_overhang && m_overhang->parentWidget() != host)
        delete m_overhang.data();
    if (!m_overhang)
        m_overhang = new BadgeOverhang(this, host);
    // The badge's frame is in superview coordinates; shifting it by the superview's position gives
    // host coordinates.
    m_overhang->setGeometry(geometry().translated(superview->pos()));
    // Directly above the superview, under whatever already covers it.
    m_overhang->stackUnder(superview);
    superview->stackUnder(m_overhang);
    m_overhang->setVisible(!isHidden() && !superview->isHidden());
    m_overhangText = lookKey(this);
    m_overhang->update();
}

bool MaxBadgeLabel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this || watched == m_watchedSuperview) {
        switch (event->type()) {
        case QEvent::Hide:
            // Never builds anything here: a hide also comes while a view
            // is being destroyed.
            if (m_overhang)
                m_overhang->hide();
            break;
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ParentChange:
            syncOverhang();
            break;
        case QEvent::Paint:
            // Only the badge's own paints are checked, and only while a copy exists.
            if (watched == this && m_overhang && lookKey(this) != m_overhangText) {
                m_overhangText = lookKey(this);
                m_overhang->update();
            }
            break;
        default:
            break;
        }
    }
    return Label::eventFilter(watched, event);
}
