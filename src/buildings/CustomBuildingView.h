#pragma once

#include "platform/View.h"

namespace platform {
class ImageView;
class Label;
}

// One card of the home's strip of recommended projects: the picture with a
// corner mark and a dark caption bar (name, district) over its lower edge,
// then the discount, the price, the sale point and three type tags. The
// caller gives the frame and fills the parts; the card grows with its
// superview's width.
class CustomBuildingView : public platform::View
{
    Q_OBJECT
public:
    explicit CustomBuildingView(QWidget *parent = nullptr);
    CustomBuildingView(const QRect &frame, QWidget *parent);
    ~CustomBuildingView() override;

    platform::ImageView *buildingPic = nullptr;
    platform::ImageView *promotionPic = nullptr;
    platform::View *captionBar = nullptr;
    platform::Label *buildingName = nullptr;
    platform::Label *buildingLocation = nullptr;
    platform::Label *attributeLabel = nullptr;
    platform::Label *discountLabel = nullptr;
    platform::ImageView *discountImage = nullptr;
    platform::Label *priceLabel = nullptr;
    platform::Label *label = nullptr;
    platform::Label *label2 = nullptr;
    platform::Label *label3 = nullptr;

private:
    void build();
};
