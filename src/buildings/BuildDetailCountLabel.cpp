/*
 * Formats a count into the label's text and paints it in three runs, so that the first occurrence
 * of the number gets its own colour. setCount() stores the number, its colour and where it starts,
 * and paintEvent() draws the text from those values.
 */
#include "buildings/BuildDetailCountLabel.h"

#include <QPainter>

BuildDetailCountLabel::BuildDetailCountLabel(const QRect &frame, QWidget *parent)
    : Label(frame, parent)
{
}

BuildDetailCountLabel::~BuildDetailCountLabel() = default;

void BuildDetailCountLabel::setCount(const QString &format, const QString &number, const QColor &numberColor)
{
    QString text = format;
    text.replace(QLatin1String("%@"), number);
    m_number = number;
    m_numberColor = numberColor;
    // An empty number colours nothing. Otherwise the first match in the formatted text is
    // coloured, e.g. position 0 for "128次".
    m_start = number.isEmpty() ? -1 : int(text.indexOf(number));
    setText(text);
    update();
}

void BuildDetailCountLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    const QString all = text();
    const QFontMetricsF metrics(font());
    qreal x = 0;
    // Centres the single line vertically, each run continuing where the last one's advance ended.
    const qreal baseline = (height() + metrics.ascent() - metrics.descent()) / 2;
    auto draw = [&](const QString &part, const QColor &color) {
        p.setPen(color);
        p.drawText(QPointF(x, baseline), part);
        x += metrics.horizontalAdvance(part);
    };
    if (m_start < 0) {
        draw(all, textColor());
        return;
    }
    draw(all.left(m_start), textColor());
    draw(all.mid(m_start, m_number.size()), m_numberColor);
    draw(all.mid(m_start + m_number.size()), textColor());
}
