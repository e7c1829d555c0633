#pragma once

#include <QString>
#include <QTextLayout>

class QFont;
class QPainter;
class QPointF;
class QRectF;

namespace platform {

// Emoji in text are drawn from the colour emoji font. Qt takes a character
// from the text font whenever that font has it, and the text font has
// black-and-white forms of many emoji (DejaVu Sans has the smileys), so
// names such as "😀🏠" came out half in colour, half not. Text that holds
// emoji is laid out with the emoji's ranges set in the emoji font; text
// without them takes the plain, cheaper paths. Measuring, truncating and
// drawing all go through here so that widths agree with what is drawn.
class EmojiText
{
public:
    static const QString &emojiFamily();

    // Whether `text` holds a character drawn from the emoji font.
    static bool contains(const QString &text);
    // The ranges of `text` drawn from the emoji font (empty: none).
    static QList<QTextLayout::FormatRange> ranges(const QString &text);

    // The advance of `text` on one line.
    static qreal advance(const QFont &font, const QString &text);
    // `text` cut to `width` with "…" where `mode` says, whole graphemes only.
    static QString elided(const QFont &font, const QString &text, Qt::TextElideMode mode, qreal width);
    // Draws one line of `text` with its left end of the baseline at `baseline`.
    static void draw(QPainter &painter, const QPointF &baseline, const QString &text);
    // Draws one line of `text` in `rect` where QPainter::drawText(rect,
    // alignment, text) puts it (text without emoji is drawn by that call).
    // Controls that draw their titles themselves (segments, bar buttons)
    // draw them through here.
    static void draw(QPainter &painter, const QRectF &rect, Qt::Alignment alignment, const QString &text);
};

} // namespace platform
