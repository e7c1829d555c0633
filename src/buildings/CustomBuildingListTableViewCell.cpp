/*
 * Builds the building-list card once in the constructor at fixed frames, then lets
 * configCellWithItem refill it for each JSON item. Every label, image and tag is set on each call,
 * and the three tag labels are recoloured each time. Once the texts are in, layoutTexts measures
 * the district, price and caption on one line and pins them to the right edge. The name and
 * discount then get whatever width is left, so the order is always: fill the texts, then lay them
 * out.
 */
#include "buildings/CustomBuildingListTableViewCell.h"

#include "buildings/BuildingListItem.h"
#include "buildings/RemotePicture.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/View.h"
#include "shell/JsonReader.h"

namespace {
// One green shared by the name, district, sale point, price, caption and tag backgrounds.
const QColor kRowGreen(27, 186, 21);
// The card's texts end here, 5 points inside its right edge.
constexpr int kRowTextRight = 305;
// Left edge of the text column: 7 points past the thumbnail, which spans 5 to 105 inside the card.
constexpr int kRowTextLeft = 112;

// An empty text measures 0, so in layoutTexts an empty price or caption takes no room and its
// neighbours move right up to the edge.
int oneLineWidth(const platform::Label *label)
{
    return label->text().isEmpty() ? 0 : label->sizeThatFits(QSize()).width();
}
}

CustomBuildingListTableViewCell::CustomBuildingListTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::TableViewCell(Style::Default, reuseIdentifier, parent)
{
    setBackgroundColor(Qt::transparent);
    platform::View *content = contentView();
    // The card sits 5 points inside the cell on each side, and 5 + 85 + 5 gives the 95-point row
    // height.
    backView = new platform::View(QRect(5, 5, 310, 85), content);
    backView->setBackgroundColor(Qt::white);
    backView->setCornerRadius(2.5);

    buildingImage = new platform::ImageView(QRect(5, 5, 100, 75), backView);
    buildingImage->setCornerRadius(5);
    buildingImage->setClipsToBounds(true);
    buildingImage->setBackgroundColor(QColor(238, 238, 238));
    // Badge over the thumbnail's top-left corner; configCellWithItem shows it only for recommended
    // items.
    recommendView = new platform::ImageView(QRect(0, 0, 32, 32), backView);
    recommendView->setImageNamed(QStringLiteral("ico_recommend"));

    // Every label is parented to the card, so frames are in card coordinates.
    auto label = [this](const QRect &frame, qreal size, bool bold = false) {
        auto *l = new platform::Label(frame, backView);
        l->setFont(bold ? platform::Label::boldSystemFont(size) : platform::Label::systemFont(size));
        return l;
    };
    buildingName = label(QRect(112, 6, 140, 18), 15, true);
    buildingName->setTextColor(kRowGreen);
    // Placeholder frame; layoutTexts replaces its x and width on every configure.
    location = label(QRect(250, 6, 55, 18), 12);
    location->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    buildingAttri = label(QRect(112, 26, 193, 15), 12);
    buildingAttri->setTextColor(kRowGreen);
    discountImage = new platform::ImageView(QRect(112, 45, 13, 13), backView);
    discount = label(QRect(128, 44, 80, 15), 12);
    discount->setTextColor(QColor(203, 93, 25));
    subPriceLabel = label(QRect(208, 44, 26, 15), 11);
    price = label(QRect(232, 44, 73, 15), 13, true);
    price->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    int x = 112;
    // Three 45-point tags at x 112, 162 and 212, with 5 points between them.
    for (platform::Label **tag : {&label1, &label2, &label3}) {
        *tag = label(QRect(x, 63, 45, 16), 10);
        (*tag)->setTextColor(Qt::white);
        (*tag)->setTextAlignment(Qt::AlignCenter);
        (*tag)->setCornerRadius(2.5);
        (*tag)->setClipsToBounds(true);
        x += 50;
    }
}

CustomBuildingListTableViewCell::~CustomBuildingListTableViewCell() = default;

void CustomBuildingListTableViewCell::configCellWithItem(const QJsonObject &item, Thumbnail thumbnail)
{
    // The tag background goes back to green on every configure, so a reused row always starts from
    // the same colour.
    for (platform::Label *tag : {label1, label2, label3})
        tag->setBackgroundColor(kRowGreen);
    buildingName->setText(JsonReader::text(item, QStringLiteral("name")));
    buildingName->setTextColor(kRowGreen);
    location->setText(BuildingListItem::areaText(item));
    location->setTextColor(kRowGreen);
    recommendView->setVisible(BuildingListItem::isRecommended(item));

    const QString discountText = JsonReader::text(item, QStringLiteral("discount"));
    // With no discount text, an empty image name is set so the icon shows nothing.
    discountImage->setImageNamed(discountText.isEmpty() ? QString() : QStringLiteral("ico_hui.png"));
    discount->setText(discountText);

    // The followed list takes its address from followedThumbnail, every other list takes the
    // item's "picsrc".
    RemotePicture::show(buildingImage,
                        thumbnail == Thumbnail::FollowedItems
                            ? BuildingListItem::followedThumbnail(item)
                            : JsonReader::text(item, QStringLiteral("picsrc")),
                        QString());

    buildingAttri->setText(JsonReader::text(item, QStringLiteral("salePoint")));
    buildingAttri->setTextColor(kRowGreen);

    price->setText(BuildingListItem::priceText(item, true));
    price->setTextColor(kRowGreen);
    subPriceLabel->setText(BuildingListItem::priceCaption(item));
    subPriceLabel->setTextColor(kRowGreen);

    // value(i) yields an empty string past the end, and the label is hidden; with two tags, label3
    // is blanked and hidden, and any tags past the third are dropped.
    const QStringList tags = BuildingListItem::typeTags(item);
    const QList<platform::Label *> labels = {label1, label2, label3};
    for (int i = 0; i < labels.size(); ++i) {
        labels.at(i)->setText(tags.value(i));
        labels.at(i)->setVisible(i < tags.size());
    }
    // Must come after the texts are set, since the widths are measured from them.
    layoutTexts();
}

void CustomBuildingListTableViewCell::layoutTexts()
{
    // The district and the price with its caption are shown whole at the
    // right; the name and the discount take the room left of them.
    const int areaWidth = qMin(oneLineWidth(location), 120);
    // A 40-point district goes to x 265, leaving the name 265 − 4 − 112 = 149 points; a long
    // district is capped at 120 (x 185, name 69).
    location->setGeometry(kRowTextRight - areaWidth, location->y(), areaWidth, location->height());
    buildingName->setGeometry(kRowTextLeft, buildingName->y(), qMax(0, location->x() - 4 - kRowTextLeft),
                              buildingName->height());

    // Example: price 60 and caption 20 wide put the price at 245 and the caption at 222. The
    // discount then spans 222 − 4 − 128 = 90 points, and qMax keeps it at 0 if the right texts
    // crowd it out.
    const int priceWidth = oneLineWidth(price);
    price->setGeometry(kRowTextRight - priceWidth, price->y(), priceWidth, price->height());
    const int captionWidth = oneLineWidth(subPriceLabel);
    subPriceLabel->setGeometry(price->x() - 3 - captionWidth, subPriceLabel->y(), captionWidth,
                               subPriceLabel->height());
    discount->setGeometry(discount->x(), discount->y(), qMax(0, subPriceLabel->x() - 4 - discount->x()),
                          discount->height());
}
