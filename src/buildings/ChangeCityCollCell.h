#pragma once

#include "platform/CellScrollView.h"
#include "platform/CollectionViewCell.h"

#include <QColor>
#include <QPixmap>

namespace platform {
class ImageView;
class Label;
}

// One tile of the city chooser: a 45-point icon centred near the top, the
// city's name and its second line below it, on the tile's own colour.
class ChangeCityCollCell : public platform::CollectionViewCell
{
    Q_OBJECT
public:
    explicit ChangeCityCollCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);
    ChangeCityCollCell(const QRect &frame, QWidget *parent);
    ~ChangeCityCollCell() override;

    void configCellWithCityName(const QString &cityName, const QString &citySubName, const QPixmap &icon,
                                const QColor &backgroundColor, const QColor &textColor);

    platform::ImageView *imageIcon = nullptr;
    platform::Label *lblCityName = nullptr;
    platform::Label *lblCitySubName = nullptr;

protected:
    void layoutSubviews() override;

private:
    void build();
};
