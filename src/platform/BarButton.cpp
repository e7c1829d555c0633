#include "platform/BarButton.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace platform {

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
    const QSize textSize = fontMetrics().size(Qt::TextShowMnemonic, text().isEmpty() ? QStringLiteral("XXXX") : text());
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
    style()->drawControl(QStyle::CE_PushButtonLabel, &option, &painter, this);
}

} // namespace platform
