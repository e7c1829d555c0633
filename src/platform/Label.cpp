/*
 * Breaks a label's text into lines with QTextLayout, truncating the last kept line through
 * EmojiText, and measures each line by how far its ink reaches. sizeThatFits, textSize and
 * painting all go through the same layOut, so measured and drawn lines agree. Painting caches its
 * lines in m_painted, keyed by the widget size; setters that change text, font, line count, break
 * mode or shrinking clear that cache. paintEvent centres the block of lines vertically and places
 * each line by its ink width, drawing any shadow before the text.
 */
#include "platform/Label.h"

#include "platform/EmojiText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

struct LaidOutText
{
    QStringList lines;
    qreal width = 0;
};

// How far a line's ink reaches: its advance, or further where the last
// glyph reaches past it (the "㎡" of the CJK fonts), so that a label sized
// to its text, or text set flush right, draws that glyph whole.
// Lines with emoji are measured with the emoji in their own font (which
// reaches no further than its advance).
qreal inkWidth(const QFont &font, const QString &line)
{
    // Emoji lines skip the tight-bounds check and use EmojiText's advance.
    if (EmojiText::contains(line))
        return EmojiText::advance(font, line);
    const QFontMetricsF fm(font);
    const qreal advance = fm.horizontalAdvance(line);
    if (line.isEmpty())
        return advance;
    // The tight bounding rect's right edge passes the advance only when the last glyph overhangs.
    return qMax(advance, fm.tightBoundingRect(line).right());
}

Qt::TextElideMode elideModeFor(LineBreakMode mode)
{
    switch (mode) {
    case LineBreakMode::TruncateHead:
        return Qt::ElideLeft;
    case LineBreakMode::TruncateMiddle:
        return Qt::ElideMiddle;
    case LineBreakMode::TruncateTail:
        return Qt::ElideRight;
    default:
        return Qt::ElideNone;
    }
}

// Breaks `text` into lines no wider than `width` (<= 0: unbounded), at most
// `maxLines` (<= 0: unbounded); the last kept line is truncated per `mode`
// when text remains.
LaidOutText layOut(const QString &source, const QFont &font, qreal width, int maxLines, LineBreakMode mode)
{
    LaidOutText out;
    QString text = source;
    // "\r\n" is replaced first so a Windows line end becomes one separator; replacing '\n' first
    // would leave a stray '\r' before it.
    text.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    // Empty text gives no lines and width 0, which callers turn into a size of 0 × 0.
    if (text.isEmpty())
        return out;
    if (maxLines == 1) {
        // One line: no wrapping, only truncation.
        QString line = text;
        line.replace(QChar::LineSeparator, QLatin1Char(' '));
        const Qt::TextElideMode elide = elideModeFor(mode);
        // Half a pixel of slack: at width 100, a line of advance 100.4 is kept whole.
        if (width > 0 && elide != Qt::ElideNone && EmojiText::advance(font, line) > width + 0.5)
            line = EmojiText::elided(font, line, elide, width);
        out.lines.append(line);
        out.width = inkWidth(font, line);
        return out;
    }

    QTextLayout layout(text, font);
    QTextOption option;
    // CharWrap breaks anywhere; every other mode breaks at word boundaries and falls back to
    // breaking anywhere for a word longer than the line.
    option.setWrapMode(mode == LineBreakMode::CharWrap ? QTextOption::WrapAnywhere
                                                       : QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Without a width, lines break only at the line separators.
    if (width <= 0)
        option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    // The emoji ranges get their own format so that layout measures them in the emoji font.
    layout.setFormats(EmojiText::ranges(text));
    layout.beginLayout();
    struct Span { int start; int length; qreal natural; };
    QList<Span> spans;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        if (width > 0)
            line.setLineWidth(width);
        else
            line.setNumColumns(text.size());
        spans.append({line.textStart(), line.textLength(), line.naturalTextWidth()});
    }
    layout.endLayout();

    // Truncation applies only when the text wraps to more lines than allowed.
    const bool truncated = maxLines > 0 && spans.size() > maxLines;
    const int kept = truncated ? maxLines : int(spans.size());
    for (int i = 0; i < kept; ++i) {
        const Span &span = spans.at(i);
        QString line = text.mid(span.start, span.length);
        qreal natural = span.natural;
        const bool last = i == kept - 1;
        // The last kept line takes all the remaining text, joined with spaces and elided into one
        // line: with maxLines 2 and four wrapped lines, lines two to four become the elided second
        // line.
        if (last && truncated) {
            const Qt::TextElideMode elide = elideModeFor(mode);
            // Wrap and clip modes have no elide mode; the last kept line stays as laid out and
            // later lines are simply dropped.
            if (elide != Qt::ElideNone) {
                QString rest = text.mid(span.start);
                rest.replace(QChar::LineSeparator, QLatin1Char(' '));
                line = EmojiText::elided(font, rest, elide, width > 0 ? width : 1e9);
                natural = EmojiText::advance(font, line);
            }
        }
        // A line ending at a break keeps its separator in its span, so it is chopped here before
        // drawing.
        while (line.endsWith(QChar::LineSeparator))
            line.chop(1);
        out.lines.append(line);
        // The reported width is the widest natural width, not the ink width.
        out.width = qMax(out.width, natural);
    }
    return out;
}

} // namespace

Label::Label(QWidget *parent)
    : View(parent)
    , m_font(systemFont(17))
{
    // Labels take no touches unless asked to, like the platform's.
    setUserInteractionEnabled(false);
}

Label::Label(const QRect &frame, QWidget *parent)
    : Label(parent)
{
    setGeometry(frame);
}

Label::~Label() = default;

void Label::setText(const QString &source)
{
    // The text is bounded before the comparison, so a long text that cuts down to the current one
    // changes nothing.
    const QString text = boundedText(source, kMaxTextLength);
    if (m_text == text)
        return;
    m_text = text;
    // The cached lines are keyed only by size, so they must be dropped here; updateGeometry lets
    // layouts ask for the new sizeHint.
    invalidateLayout();
    updateGeometry();
    update();
}

void Label::setFont(const QFont &font)
{
    m_font = font;
    invalidateLayout();
    // QWidget's own font is kept in step, while all measuring here uses m_font.
    QWidget::setFont(font);
    updateGeometry();
    update();
}

void Label::setTextColor(const QColor &color)
{
    m_textColor = color;
    update();
}

void Label::setTextAlignment(Qt::Alignment alignment)
{
    // Only horizontal bits are kept; vertical placement is always centred by paintEvent.
    m_alignment = alignment & Qt::AlignHorizontal_Mask;
    update();
}

void Label::setNumberOfLines(int lines)
{
    // A negative count becomes 0, meaning as many lines as needed.
    m_numberOfLines = qMax(0, lines);
    invalidateLayout();
    updateGeometry();
    update();
}

void Label::setLineBreakMode(LineBreakMode mode)
{
    m_lineBreakMode = mode;
    invalidateLayout();
    update();
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts)
{
    m_adjustsFontSize = adjusts;
    invalidateLayout();
    update();
}

void Label::setMinimumScaleFactor(qreal factor)
{
    m_minimumScaleFactor = qBound<qreal>(0, factor, 1);
    invalidateLayout();
    update();
}

void Label::setMinimumFontSize(qreal pixelSize)
{
    // A font set in points has pixelSize() -1, so QFontInfo supplies the resolved size. For
    // example, a 20 px font with a minimum of 12 gives factor 0.6; a size of 0 gives factor 0.
    const qreal size = m_font.pixelSize() > 0 ? m_font.pixelSize() : QFontInfo(m_font).pixelSize();
    setMinimumScaleFactor(size > 0 ? pixelSize / size : 0);
}

void Label::setShadowColor(const QColor &color)
{
    m_shadowColor = color;
    update();
}

void Label::setShadowOffset(const QPointF &offset)
{
    m_shadowOffset = offset;
    update();
}

void Label::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    update();
}

void Label::setHighlightedTextColor(const QColor &color)
{
    m_highlightedTextColor = color;
    update();
}

QFont Label::effectiveFont() const
{
    // Shrinking applies only to a single line with text and a positive width.
    if (!m_adjustsFontSize || m_numberOfLines != 1 || m_text.isEmpty() || width() <= 0)
        return m_font;
    QFont font = m_font;
    const int base = m_font.pixelSize() > 0 ? m_font.pixelSize() : QFontInfo(m_font).pixelSize();
    // A factor of 0 means 0.1, and the minimum is at least 1 px. For example, base 17 with factor
    // 0.5 gives ceil(8.5) = 9, so sizes 17 down to 9 are tried.
    const int minimum = qMax(1, int(std::ceil(base * (m_minimumScaleFactor > 0 ? m_minimumScaleFactor : 0.1))));
    QString single = m_text;
    single.replace(QLatin1Char('\n'), QLatin1Char(' '));
    for (int size = base; size >= minimum; --size) {
        font.setPixelSize(size);
        if (EmojiText::advance(font, single) <= width())
            return font;
    }
    // When nothing fits, the minimum size is used and layOut truncates the text per the break
    // mode.
    font.setPixelSize(minimum);
    return font;
}

QString Label::displayText(const QFont &font, int width) const
{
    return layOut(m_text, font, width, m_numberOfLines, m_lineBreakMode).lines.join(QLatin1Char('\n'));
}

void Label::invalidateLayout()
{
    m_painted = PaintedLines();
}

QString Label::boundedText(const QString &text, int maxLength)
{
    if (maxLength <= 0 || text.size() <= maxLength)
        return text;
    // The ellipsis is the last character, so the result has exactly maxLength characters (4000
    // gives 3999 plus the ellipsis). A high surrogate left at the cut is dropped with its pair.
    int keep = maxLength - 1;
    if (keep > 0 && text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.left(keep) + QChar(0x2026);
}

QSizeF Label::textSize(const QString &text, const QFont &font, const QSizeF &bounds, LineBreakMode mode)
{
    const QFontMetricsF fm(font);
    const qreal lineHeight = fm.height();
    int maxLines = 0;
    // The bound height allows as many whole lines as fit, with 0.01 of slack for rounding and at
    // least one line; at height 40 with 20 px lines, two lines fit.
    if (bounds.height() > 0)
        maxLines = qMax(1, int(std::floor((bounds.height() + 0.01) / lineHeight)));
    const LaidOutText laid = layOut(text, font, bounds.width(), maxLines, mode);
    if (laid.lines.isEmpty())
        return {0, 0};
    const qreal height = laid.lines.size() * lineHeight;
    qreal width = laid.width;
    // Ink can reach past the bound, but the reported width never exceeds it.
    if (bounds.width() > 0)
        width = qMin(width, bounds.width());
    return {std::ceil(width), std::ceil(height)};
}

QFont Label::systemFont(qreal pixelSize)
{
    QFont font;
    // Rounded to whole pixels, never below 1.
    font.setPixelSize(qMax(1, int(std::lround(pixelSize))));
    return font;
}

QFont Label::boldSystemFont(qreal pixelSize)
{
    QFont font = systemFont(pixelSize);
    font.setBold(true);
    return font;
}

QFont Label::fontWithName(const QString &name, qreal pixelSize)
{
    QFont font = systemFont(pixelSize);
    QString family = name;
    // A name such as "Family-BoldItalic" yields family "Family", bold and italic. A leading dash
    // is not treated as a variant separator.
    const int dash = family.indexOf(QLatin1Char('-'));
    if (dash > 0) {
        const QString variant = family.mid(dash + 1);
        family = family.left(dash);
        font.setBold(variant.contains(QLatin1String("Bold"), Qt::CaseInsensitive));
        font.setItalic(variant.contains(QLatin1String("Italic"), Qt::CaseInsensitive)
                       || variant.contains(QLatin1String("Oblique"), Qt::CaseInsensitive));
    }
    if (!family.isEmpty())
        font.setFamilies({family, QFont().family()});
    return font;
}

QSize Label::sizeThatFits(const QSize &size) const
{
    const QFont font = m_font;
    const qreal lineHeight = QFontMetricsF(font).height();
    // One line is measured unbounded and with Clip, so the result is the text's full width, in
    // m_font rather than the shrunk font.
    const qreal boundWidth = m_numberOfLines == 1 ? 0 : size.width();
    const LaidOutText laid = layOut(m_text, font, boundWidth, m_numberOfLines,
                                    m_numberOfLines == 1 ? LineBreakMode::Clip : m_lineBreakMode);
    if (laid.lines.isEmpty())
        return {0, 0};
    return {int(std::ceil(laid.width)), int(std::ceil(laid.lines.size() * lineHeight))};
}

void Label::sizeToFit()
{
    const QSize fitted = sizeThatFits(QSize(width() > 0 ? width() : 0, 0));
    resize(fitted);
}

QSize Label::sizeHint() const
{
    return sizeThatFits(QSize(width(), 0));
}

const Label::PaintedLines &Label::paintedLines() const
{
    // Only the size is checked here; the other inputs clear the cache through invalidateLayout.
    if (!m_painted.valid || m_painted.size != size()) {
        const QFont font = effectiveFont();
        const qreal lineHeight = QFontMetricsF(font).height();
        const LineBreakMode mode = m_lineBreakMode;
        LaidOutText laid = layOut(m_text, font, width(), m_numberOfLines, mode);
        // Lines that do not fit the height are dropped (the last shown one
        // truncated) like the platform does.
        const int fitting = qMax(1, int(std::floor((height() + 0.5) / lineHeight)));
        if (laid.lines.size() > fitting && m_numberOfLines != 1)
            laid = layOut(m_text, font, width(), fitting, mode);
        QList<qreal> widths;
        for (const QString &line : std::as_const(laid.lines))
            widths.append(inkWidth(font, line));
        m_painted = {true, size(), font, laid.lines, widths};
    }
    return m_painted;
}

int Label::drawnTextWidth() const
{
    if (m_text.isEmpty())
        return 0;
    const QList<qreal> &widths = paintedLines().widths;
    return widths.isEmpty() ? 0 : int(std::ceil(*std::max_element(widths.begin(), widths.end())));
}

void Label::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBackground(painter);
    if (m_text.isEmpty())
        return;
    // Called for its effect of filling m_painted, which is read directly below.
    paintedLines();
    const QStringList &lines = m_painted.lines;
    if (lines.isEmpty())
        return;
    const QFont &font = m_painted.font;
    painter.setFont(font);
    const QFontMetricsF fm(font);
    const qreal lineHeight = fm.height();
    const qreal total = lines.size() * lineHeight;
    // Text taller than the label starts above its top, overflowing equally at top and bottom.
    qreal y = (height() - total) / 2;
    const QColor color = (m_highlighted && m_highlightedTextColor.isValid()) ? m_highlightedTextColor : m_textColor;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        const qreal lineWidth = m_painted.widths.value(i);
        qreal x = 0;
        // Centring wins over right alignment when both bits are set; otherwise lines start at x 0.
        if (m_alignment & Qt::AlignHCenter)
            x = (width() - lineWidth) / 2;
        else if (m_alignment & Qt::AlignRight)
            x = width() - lineWidth;
        const QPointF baseline(x, y + fm.ascent());
        // The shadow is drawn first, so the text covers it; the default offset (0, -1) puts it one
        // pixel above.
        if (m_shadowColor.isValid() && m_shadowColor.alpha() > 0) {
            painter.setPen(m_shadowColor);
            EmojiText::draw(painter, baseline + m_shadowOffset, line);
        }
        painter.setPen(color);
        EmojiText::draw(painter, baseline, line);
        y += lineHeight;
    }
}

} // namespace platform
