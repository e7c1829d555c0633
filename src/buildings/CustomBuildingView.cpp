/*
 * Builds one empty recommended-project card; both constructors run build(), which creates every
 * part at fixed frames. Frames given in half points pass through at(), which rounds them outward
 * to whole points. The card resizes with its superview's width, and the caller fills the picture,
 * the mark and the texts.
 */
#include "buildings/CustomBuildingView.h"

#include "platform/ImageView.h"
#include "platform/Label.h"

namespace {
const QColor kStripGreen(0, 185, 62);

// A frame with half points, widened to whole points.
QRect at(double x, double y, double w, double h)
{
    // toAlignedRect takes the smallest whole rectangle that covers the frame: (2.5, 2.5, 147, 104)
    // becomes (2, 2, 148, 105).
    return QRectF(x, y, w, h).toAlignedRect();
}
} // namespace

CustomBuildingView::CustomBuildingView(QWidget *parent)
    : platform::View(parent)
{
    build();
}

CustomBuildingView::CustomBuildingView(const QRect &frame, QWidget *parent)
    : platform::View(frame, parent)
{
    build();
}

CustomBuildingView::~CustomBuildingView() = default;

void CustomBuildingView::build()
{
    setAutoresizingMask(FlexibleWidth);
    auto text = [this](QWidget *parent, const QRect &frame, qreal size, const QColor &color) {
        auto *l = new platform::Label(frame, parent);
        l->setFont(platform::Label::systemFont(size));
        l->setTextColor(color);
        l->setBackgroundColor(Qt::transparent);
        return l;
    };

    buildingPic = new platform::ImageView(at(2.5, 2.5, 147, 104), this);
    buildingPic->setClipsToBounds(true);
    promotionPic = new platform::ImageView(QRect(0, 0, 25, 25), this);
    promotionPic->setBackgroundColor(Qt::transparent);
    // The bar spans y 83 to 107 and so covers the picture's bottom 24 points in black at alpha 153
    // (60 %).
    captionBar = new platform::View(at(2.5, 83, 147, 24), this);
    captionBar->setBackgroundColor(QColor(0, 0, 0, 153));
    // Name and district sit in the bar's own coordinates, and so move with it.
    buildingName = text(captionBar, QRect(5, 5, 75, 12), 12, Qt::white);
    buildingLocation = text(captionBar, QRect(90, 5, 50, 12), 11, Qt::white);
    buildingLocation->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    attributeLabel = text(this, at(5, 124.5, 142, 12), 11, kStripGreen);
    discountLabel = text(this, at(21, 111.5, 65, 11), 12, QColor(203, 93, 25));
    discountImage = new platform::ImageView(at(5, 109.5, 13, 13), this);
    priceLabel = text(this, at(89, 109.5, 63, 13), 14, kStripGreen);
    // The price shrinks its font instead of being cut at 63 points.
    priceLabel->setAdjustsFontSizeToFitWidth(true);
    int x = 5;
    // Tags at x 5, 55 and 105, 45 points wide, each with the strip green behind white text.
    for (platform::Label **tag : {&label, &label2, &label3}) {
        *tag = text(this, at(x, 139.5, 45, 14), 10, Qt::white);
        (*tag)->setTextAlignment(Qt::AlignCenter);
        (*tag)->setBackgroundColor(kStripGreen);
        (*tag)->setCornerRadius(2);
        (*tag)->setClipsToBounds(true);
        x += 50;
    }
}
