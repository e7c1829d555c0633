#pragma once

#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/View.h"

#include <QPointer>

// The price strip of the building detail screen: the price, an icon right
// after it, and the buttons "马上推荐" (recommendNow) and "预约看房"
// (orderNow) at the right. It builds a default layout for its frame; a
// screen may replace any of the four parts with its own widgets (held
// weakly). configViewWithPrice() fits the price label to its text and keeps
// the icon clear of the recommend button.
class PriceView : public platform::View
{
    Q_OBJECT
public:
    explicit PriceView(const QRect &frame, QWidget *parent = nullptr);
    ~PriceView() override;

    platform::Label *priceLabel() const { return m_priceLabel; }
    platform::ImageView *imageIcon() const { return m_imageIcon; }
    platform::Button *recommendNow() const { return m_recommendNow; }
    platform::Button *orderNow() const { return m_orderNow; }
    void setPriceLabel(platform::Label *label) { m_priceLabel = label; }
    void setImageIcon(platform::ImageView *icon) { m_imageIcon = icon; }
    void setRecommendNow(platform::Button *button) { m_recommendNow = button; }
    void setOrderNow(platform::Button *button) { m_orderNow = button; }

    // Shows the price, sizes the label to it (shrinking label and font when
    // the icon would reach the recommend button) and returns the view's own
    // height.
    qreal configViewWithPrice(const QString &price);

private:
    void placeIcon();

    QPointer<platform::Label> m_priceLabel;
    QPointer<platform::ImageView> m_imageIcon;
    QPointer<platform::Button> m_recommendNow;
    QPointer<platform::Button> m_orderNow;
};
