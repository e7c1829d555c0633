#include "platform/EmojiText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace platform {

namespace {

// Characters shown as emoji on their own (Unicode's emoji presentation),
// outside the supplementary planes' emoji blocks.
bool isPresentedAsEmojiInBasicPlane(char32_t c)
{
    static constexpr char32_t kSingles[] = {
        0x231A, 0x231B, 0x23E9, 0x23EA, 0x23EB, 0x23EC, 0x23F0, 0x23F3, 0x25FD, 0x25FE, 0x2614, 0x2615,
        0x267F, 0x2693, 0x26A1, 0x26AA, 0x26AB, 0x26BD, 0x26BE, 0x26C4, 0x26C5, 0x26CE, 0x26D4, 0x26EA,
        0x26F2, 0x26F3, 0x26F5, 0x26FA, 0x26FD, 0x2705, 0x270A, 0x270B, 0x2728, 0x274C, 0x274E, 0x2753,
        0x2754, 0x2755, 0x2757, 0x2795, 0x2796, 0x2797, 0x27B0, 0x27BF, 0x2B1B, 0x2B1C, 0x2B50, 0x2B55,
    };
    if (c >= 0x2648 && c <= 0x2653) // the zodiac
        return true;
    return std::find(std::begin(kSingles), std::end(kSingles), c) != std::end(kSingles);
}

bool isEmojiBase(char32_t c)
{
    // Pictographs, emoticons, transport, supplemental symbols, flags'
    // regional indicators and skin tones.
    return (c >= 0x1F000 && c <= 0x1FAFF) || isPresentedAsEmojiInBasicPlane(c);
}

// Parts that join or modify the emoji before them.
bool isEmojiJoiner(char32_t c)
{
    return c == 0x200D || c == 0xFE0F || c == 0x20E3 || (c >= 0xE0020 && c <= 0xE007F);
}

constexpr char32_t kEmojiPresentationSelector = 0xFE0F;

} // namespace

const QString &EmojiText::emojiFamily()
{
    static const QString family = QStringLiteral("Noto Color Emoji");
    return family;
}

QList<QTextLayout::FormatRange> EmojiText::ranges(const QString &text)
{
    QList<QTextLayout::FormatRange> out;
    // Everything below U+2300 is text (the joiners only count after an
    // emoji): most texts are done with after this one pass.
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x2300; }))
        return out;
    const qsizetype size = text.size();
    qsizetype i = 0;
    bool previousIsEmoji = false;
    while (i < size) {
        const char32_t c = text.at(i).isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()
            ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
            : char32_t(text.at(i).unicode());
        const qsizetype length = c > 0xFFFF ? 2 : 1;
        // A character asked for as emoji ("#️⃣", "❤️") counts as one too.
        const bool selected = i + length < size && text.at(i + length).unicode() == kEmojiPresentationSelector;
        const bool emoji = isEmojiBase(c) || selected || (previousIsEmoji && isEmojiJoiner(c));
        if (emoji) {
            if (!out.isEmpty() && out.last().start + out.last().length == i) {
                out.last().length += length;
            } else {
                QTextLayout::FormatRange range;
                range.start = int(i);
                range.length = int(length);
                range.format.setFontFamilies({emojiFamily()});
                out.append(range);
            }
        }
        previousIsEmoji = emoji;
        i += length;
    }
    return out;
}

bool EmojiText::contains(const QString &text)
{
    return !ranges(text).isEmpty();
}

namespace {

// One line of `text` laid out with its emoji in the emoji font.
void layOutLine(QTextLayout &layout, const QList<QTextLayout::FormatRange> &emoji)
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setFormats(emoji);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setPosition(QPointF(0, 0));
    layout.endLayout();
}

} // namespace

qreal EmojiText::advance(const QFont &font, const QString &text)
{
    const QList<QTextLayout::FormatRange> emoji = ranges(text);
    if (emoji.isEmpty())
        return QFontMetricsF(font).horizontalAdvance(text);
    QTextLayout layout(text, font);
    layOutLine(layout, emoji);
    return layout.lineCount() > 0 ? layout.lineAt(0).naturalTextWidth() : 0;
}

QString EmojiText::elided(const QFont &font, const QString &text, Qt::TextElideMode mode, qreal width)
{
    if (!contains(text))
        return QFontMetricsF(font).elidedText(text, mode, width);
    if (mode == Qt::ElideNone || advance(font, text) <= width)
        return text;
    // Grapheme boundaries: an emoji sequence is never cut in two.
    QList<qsizetype> bounds;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        bounds.append(at);
    bounds.prepend(0);
    const qsizetype graphemes = bounds.size() - 1;
    const QString ellipsis(QChar(0x2026));
    // The text keeping `kept` graphemes around the ellipsis.
    const auto cut = [&](qsizetype kept) -> QString {
        switch (mode) {
        case Qt::ElideLeft:
            return ellipsis + text.mid(bounds.at(graphemes - kept));
        case Qt::ElideMiddle: {
            const qsizetype head = (kept + 1) / 2;
            return text.left(bounds.at(head)) + ellipsis + text.mid(bounds.at(graphemes - (kept - head)));
        }
        default:
            return text.left(bounds.at(kept)) + ellipsis;
        }
    };
    // The most graphemes that fit, found by halving.
    qsizetype low = 0;
    qsizetype high = graphemes - 1;
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (advance(font, cut(mid)) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    return cut(low);
}

void EmojiText::draw(QPainter &painter, const QPointF &baseline, const QString &text)
{
    const QList<QTextLayout::FormatRange> emoji = ranges(text);
    if (emoji.isEmpty()) {
        painter.drawText(baseline, text);
        return;
    }
    QTextLayout layout(text, painter.font());
    layOutLine(layout, emoji);
    if (layout.lineCount() == 0)
        return;
    // The line's ascent is the larger of the two fonts'; the baseline is the
    // text font's, as for a line without emoji.
    layout.draw(&painter, QPointF(baseline.x(), baseline.y() - layout.lineAt(0).ascent()));
}

void EmojiText::draw(QPainter &painter, const QRectF &rect, Qt::Alignment alignment, const QString &text)
{
    if (!contains(text)) {
        painter.drawText(rect, int(alignment), text);
        return;
    }
    // The line box is the text font's, as for a line without emoji.
    const QFontMetricsF metrics(painter.font());
    const qreal width = advance(painter.font(), text);
    qreal x = rect.left();
    if (alignment & Qt::AlignHCenter)
        x += (rect.width() - width) / 2;
    else if (alignment & Qt::AlignRight)
        x = rect.right() - width;
    qreal top = rect.top();
    if (alignment & Qt::AlignVCenter)
        top += (rect.height() - metrics.height()) / 2;
    else if (alignment & Qt::AlignBottom)
        top = rect.bottom() - metrics.height();
    draw(painter, QPointF(x, top + metrics.ascent()), text);
}

} // namespace platform
