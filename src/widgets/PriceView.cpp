/*
 * Lays out the price strip and fits it to a price. The constructor puts the label at the left, the
 * icon at x 135, and two 70-wide buttons at the right, all centred vertically. configViewWithPrice
 * sizes the label to its measured text, and placeIcon moves the icon 5 points after it. If the
 * icon would then cross the recommend button, the label is narrowed and its font may shrink. Any
 * part may have been replaced or deleted through the setters, so each step checks its QPointer
 * first.
 */
#include "widgets/PriceView.h"

#include "widgets/KitColors.h"

#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"

#include <cmath>

using namespace platform;

namespace {

Button *makeActionButton(const QRect &frame, const QString &title, const QColor &color, QWidget *parent)
{
    auto *button = new Button(frame, parent);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->titleLabel()->setFont(Label::systemFont(13));
    button->setBackgroundColor(color);
    button->setCornerRadius(3);
    return button;
}

} // namespace

PriceView::PriceView(const QRect &frame, QWidget *parent)
    : View(frame, parent)
{
    const int w = frame.width();
    const int h = frame.height();
    setBackgroundColor(Qt::white);

    m_priceLabel = new Label(QRect(10, (h - 24) / 2, 120, 24), this);
    m_priceLabel->setFont(Label::boldSystemFont(18));
    m_priceLabel->setTextColor(KitColors::redOrange());

    m_imageIcon = new ImageView(QRect(135, (h - 16) / 2, 16, 16), this);
    m_imageIcon->setImageNamed(QStringLiteral("ico_price"));

    // The buttons at w - 160 and w - 80 leave 10 points between them and 10 at the right; for
    // example, w = 375 gives 215 to 285 and 295 to 365.
    m_recommendNow = makeActionButton(QRect(w - 160, (h - 30) / 2, 70, 30), QStringLiteral("马上推荐"),
                                      KitColors::orange(), this);
    m_orderNow = makeActionButton(QRect(w - 80, (h - 30) / 2, 70, 30), QStringLiteral("预约看房"),
                                  KitColors::green(), this);
}

PriceView::~PriceView() = default;

void PriceView::placeIcon()
{
    if (!m_imageIcon || !m_priceLabel)
        return;
    const QRect label = m_priceLabel->geometry();
    m_imageIcon->move(label.x() + label.width() + 5, m_imageIcon->y());
}

qreal PriceView::configViewWithPrice(const QString &price)
{
    if (!m_priceLabel)
        return height();
    m_priceLabel->setText(price);
    const QSizeF measured = Label::textSize(price, m_priceLabel->font(), QSizeF(0, m_priceLabel->height()),
                                            m_priceLabel->lineBreakMode());
    // ceil rounds the measured width up so that truncating to int cannot cut the text; for
    // example, 87.3 becomes 88.
    m_priceLabel->resize(int(std::ceil(measured.width())), m_priceLabel->height());
    placeIcon();

    if (m_imageIcon && m_recommendNow) {
        const int iconRight = m_imageIcon->x() + m_imageIcon->width();
        const int buttonLeft = m_recommendNow->x();
        if (iconRight > buttonLeft) {
            // The label shrinks by the overlap plus 10, so the icon ends 10 points before the
            // button. For example, a label at 10 that is 200 wide puts the icon at 215 against a
            // button at 215. The overlap is 16 and the shrink 26, so the label becomes 174 wide
            // and the icon moves to 189 to 205. qMax keeps the width from going negative.
            const int shrink = iconRight - buttonLeft + 10;
            m_priceLabel->resize(qMax(0, m_priceLabel->width() - shrink), m_priceLabel->height());
            m_priceLabel->setAdjustsFontSizeToFitWidth(true);
            placeIcon();
        }
    }
    m_priceLabel->setBackgroundColor(Qt::transparent);
    return height();
}
