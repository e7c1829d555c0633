#include "platform/BarButton.h"

#include "platform/EmojiText.h"

#include <QPainter>
#include <QStyleOptionButton>

#include <cmath>

namespace platform {

namespace {
// Room between a picture and the title, as the style leaves it.
constexpr int kBarButtonIconSpacing = 4;
} // namespace

BarButton::BarButton(QWidget *parent)
    : QPushButton(parent)
{
    setFlat(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void BarButton::setTitleColor(const QColor &colour)
{
    if (colour == m_titleColor)
        return;
    m_titleColor = colour;
    update();
}

QSize BarButton::sizeHint() const
{
    // The title and its padding; a picture alone is its icon size.
    if (text().isEmpty() && !icon().isNull())
        return iconSize();
    const QString title = text().isEmpty() ? QStringLiteral("XXXX") : text();
    QSize textSize = fontMetrics().size(Qt::TextShowMnemonic, title);
    // A title with emoji is as wide as it is drawn (paintEvent).
    if (EmojiText::contains(title))
        textSize.setWidth(int(std::ceil(EmojiText::advance(font(), title))));
    return {textSize.width() + 2 * kTitlePadding, textSize.height()};
}

QSize BarButton::minimumSizeHint() const
{
    return sizeHint();
}

void BarButton::paintEvent(QPaintEvent *)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    if (!text().isEmpty())
        option.rect.adjust(kTitlePadding, 0, -kTitlePadding, 0);
    option.palette.setColor(QPalette::ButtonText, m_titleColor);
    QPainter painter(this);
    const QString title = option.text;
    if (!EmojiText::contains(title)) {
        style()->drawControl(QStyle::CE_PushButtonLabel, &option, &painter, this);
        return;
    }
    // A title with emoji is drawn as labels draw it (the style's label
    // would take them from the text font, in black and white); the style
    // draws the picture, if any, left of it, the two centred together.
    const qreal titleWidth = EmojiText::advance(font(), title);
    QRectF titleRect(option.rect);
    if (!option.icon.isNull()) {
        const int iconWidth = option.iconSize.width();
        const qreal left = titleRect.left() + (titleRect.width() - iconWidth - kBarButtonIconSpacing - titleWidth) / 2;
        option.text.clear();
        option.rect = QRect(int(std::lround(left)), option.rect.top(), iconWidth, option.rect.height());
        style()->drawControl(QStyle::CE_PushButtonLabel, &option, &painter, this);
        titleRect = QRectF(left + iconWidth + kBarButtonIconSpacing, titleRect.top(), titleWidth, titleRect.height());
    }
    painter.setFont(font());
    painter.setPen(m_titleColor);
    EmojiText::draw(painter, titleRect, Qt::AlignCenter, title);
}

} // namespace platform
