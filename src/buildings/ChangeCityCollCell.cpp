/*
 * Builds and lays out one tile of the city chooser: an icon, the city name and a second line. Both
 * constructors call build(), which makes the three children and lays them out once.
 * configCellWithCityName() fills the tile, and layoutSubviews() places its children again whenever
 * the tile's size changes.
 */
#include "buildings/ChangeCityCollCell.h"

#include "platform/ImageView.h"
#include "platform/Label.h"

namespace {
constexpr int kIconSize = 45;
constexpr int kIconTop = 25;
}

ChangeCityCollCell::ChangeCityCollCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent)
{
    build();
}

ChangeCityCollCell::ChangeCityCollCell(const QRect &frame, QWidget *parent)
    : platform::CollectionViewCell(QString(), parent)
{
    // The frame is set before build() so the first layout already uses the real width.
    setGeometry(frame);
    build();
}

ChangeCityCollCell::~ChangeCityCollCell() = default;

void ChangeCityCollCell::build()
{
    // The tile starts transparent until configCellWithCityName() gives it its own colour.
    setBackgroundColor(Qt::transparent);
    imageIcon = new platform::ImageView(contentView());
    lblCityName = new platform::Label(contentView());
    lblCityName->setFont(platform::Label::systemFont(14));
    lblCityName->setTextAlignment(Qt::AlignCenter);
    lblCitySubName = new platform::Label(contentView());
    lblCitySubName->setFont(platform::Label::systemFont(12));
    lblCitySubName->setTextAlignment(Qt::AlignCenter);
    layoutSubviews();
}

void ChangeCityCollCell::layoutSubviews()
{
    platform::CollectionViewCell::layoutSubviews();
    // The base class may lay the tile out before build() has made the children, and that pass must
    // do nothing.
    if (!imageIcon)
        return;
    const int w = width();
    // Frames are whole points: a 100-point tile puts the icon at 27.
    imageIcon->setGeometry((w - kIconSize) / 2, kIconTop, kIconSize, kIconSize);
    // The name starts 12 points below the icon: 25 + 45 + 12 = 82.
    const int nameTop = kIconTop + kIconSize + 12;
    lblCityName->setGeometry(0, nameTop, w, 15);
    // The second line starts 2 points below the 15-point name, at 82 + 17 = 99.
    lblCitySubName->setGeometry(0, nameTop + 15 + 2, w, 15);
}

void ChangeCityCollCell::configCellWithCityName(const QString &cityName, const QString &citySubName,
                                                const QPixmap &icon, const QColor &backgroundColor,
                                                const QColor &textColor)
{
    lblCityName->setText(cityName);
    lblCitySubName->setText(citySubName);
    imageIcon->setImage(icon);
    // The same colour goes on every text and the background, because a reused tile keeps the last
    // city's values until they are set again.
    setBackgroundColor(backgroundColor);
    lblCityName->setTextColor(textColor);
    lblCitySubName->setTextColor(textColor);
}
