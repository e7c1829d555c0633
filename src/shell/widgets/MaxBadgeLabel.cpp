/*
 * Builds a red badge label with white text for counts and places it at a host widget's top-right
 * corner, either inside the host or straddling its edge. The constructors and setTextForNum size
 * the badge from the text's measured width. setTextForNum shows the badge only when intValue reads
 * a count above zero from the text.
 */
#include "shell/widgets/MaxBadgeLabel.h"

#include <cmath>
#include <limits>

using namespace platform;

MaxBadgeLabel::MaxBadgeLabel(QWidget *parent)
    : Label(QRect(0, 0, 0, kHeight), parent)
{
    applyLook();
}

MaxBadgeLabel::MaxBadgeLabel(const QRect &frame, QWidget *parent)
    : Label(frame, parent)
{
}

MaxBadgeLabel::MaxBadgeLabel(const QPoint &point, const QString &num, QWidget *parent)
    : Label(QRect(point, QSize(initialWidth(num), kHeight)), parent)
{
    applyLook();
    setCornerRadius(7);
    setText(num);
}

MaxBadgeLabel::MaxBadgeLabel(QWidget *view, const QString &num, int tag)
    : Label(view)
{
    applyLook();
    const int w = initialWidth(num);
    const int viewWidth = view ? view->width() : 0;
    // kInsideTag keeps the badge 10 to the left of the view's right edge and 5 below its top. Any
    // other tag puts the badge's horizontal centre on the right edge and lifts it 7 above the top.
    if (tag == kInsideTag)
        setGeometry(viewWidth - w - 10, 5, w, kHeight);
    else
        setGeometry(int(viewWidth - w / 2.0), -7, w, kHeight);
    setCornerRadius(7);
    setText(num);
    if (view)
        show();
}

MaxBadgeLabel::~MaxBadgeLabel() = default;

void MaxBadgeLabel::applyLook()
{
    setFont(systemFont(13));
    setTextAlignment(Qt::AlignHCenter);
    setTextColor(Qt::white);
    setBackgroundColor(QColor(241, 81, 57));
    setUserInteractionEnabled(true);
}

qreal MaxBadgeLabel::measureWidth(const QString &num)
{
    return textSize(num, systemFont(13), QSizeF(0, kHeight), LineBreakMode::CharWrap).width();
}

int MaxBadgeLabel::initialWidth(const QString &num)
{
    const qreal measure = measureWidth(num);
    // Text narrower than kHeight gets width kHeight, so a single digit gives a square frame; wider
    // text gets 5 extra, rounded up.
    return measure < kHeight ? kHeight : int(std::ceil(measure + 5));
}

// Reads a leading integer the way atoi does: leading spaces, an optional sign, then digits up to
// the first non-digit. For example, " 12ab" gives 12, and "abc" or "" gives 0. A magnitude past
// the int range returns INT_MAX, or INT_MIN after a minus sign.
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
    // Unlike initialWidth, this always adds 5 to the larger of the measure and kHeight.
    const qreal measure = num.isNull() ? qreal(kHeight) : measureWidth(num);
    const qreal w = qMax(measure, qreal(kHeight));
    const int width = int(std::ceil(w + 5));
    const int superWidth = parentWidget() ? parentWidget()->width() : 0;
    if (isInSuperView)
        setGeometry(int(superWidth - w - 15), 2, width, kHeight);
    else
        setGeometry(int(superWidth - w / 2 - 5), -9, width, kHeight);
    setText(num);
    // So "0", a negative count or non-numeric text hides the badge.
    const bool shown = intValue(num) > 0;
    // A badge without a superview is never shown as a window of its own.
    if (!shown)
        hide();
    else if (parentWidget())
        show();
    setCornerRadius(7);
}
