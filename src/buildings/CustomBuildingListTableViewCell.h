#pragma once

#include "platform/CellScrollView.h"
#include "platform/TableViewCell.h"

#include <QJsonObject>

namespace platform {
class ImageView;
class Label;
class View;
}

// The row of the building lists (all projects of a city, the search
// results, the followed projects), 95 points high: a rounded card with the
// thumbnail, name, district, sale point, discount, price, up to three type
// tags and the "recommended" badge.
class CustomBuildingListTableViewCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 95;

    // Where the thumbnail's address comes from.
    enum class Thumbnail { Picsrc, FollowedItems };

    explicit CustomBuildingListTableViewCell(const QString &reuseIdentifier = QString(),
                                             QWidget *parent = nullptr);
    ~CustomBuildingListTableViewCell() override;

    // Shows one building list item. Every view is set, so a reused row
    // keeps nothing of the item it showed before.
    void configCellWithItem(const QJsonObject &item, Thumbnail thumbnail);

    platform::View *backView = nullptr;
    platform::ImageView *buildingImage = nullptr;
    platform::Label *buildingName = nullptr;
    platform::Label *location = nullptr;
    platform::Label *buildingAttri = nullptr;
    platform::ImageView *discountImage = nullptr;
    platform::Label *discount = nullptr;
    platform::Label *price = nullptr;
    platform::Label *subPriceLabel = nullptr;
    platform::Label *label1 = nullptr;
    platform::Label *label2 = nullptr;
    platform::Label *label3 = nullptr;
    platform::ImageView *recommendView = nullptr;

private:
    void layoutTexts();
};
