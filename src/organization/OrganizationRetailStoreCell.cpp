/*
 * Builds the ranking row: a white card 92 points high inside the 100-point row, carrying the logo,
 * name, count, and two captioned values. Each element records its layout frame in a Qt property. A
 * row of another arrangement can then shift elements and still find their base position.
 * placeCountAfterName uses the recorded frames to set the count just after the name.
 */
#include "organization/OrganizationRetailStoreCell.h"

#include "organization/OrganizationRowDecor.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/TableView.h"
#include "platform/Label.h"

namespace {

// The dynamic property that holds each element's frame as laid out.
const char *const kLayoutFrame = "layoutFrame";

platform::Label *makeStoreLabel(const QRect &frame, QWidget *parent, const QFont &font, const QColor &color)
{
    auto *label = new platform::Label(frame, parent);
    label->setFont(font);
    label->setTextColor(color);
    // Every label made here records its frame, which layoutFrame reads back.
    label->setProperty(kLayoutFrame, frame);
    return label;
}

} // namespace

OrganizationRetailStoreCell::OrganizationRetailStoreCell(const QString &reuseIdentifier)
    : platform::TableViewCell(Style::Default, reuseIdentifier)
{
    // Widths follow the screen, not the table.
    const int w = platform::Device::screenWidth();
    setBackgroundColor(Qt::transparent);
    // 92 of the 100 points; the remaining 8 stay transparent, since the cell background is cleared
    // above.
    m_cellContentView = new platform::View(QRect(0, 0, w, 92), contentView());
    m_cellContentView->setBackgroundColor(Qt::white);

    m_headImageView = new platform::ImageView(QRect(12, 14, 64, 64), m_cellContentView);
    // The logo is not made through makeStoreLabel, so its frame is recorded here.
    m_headImageView->setProperty(kLayoutFrame, m_headImageView->geometry());
    m_headImageView->setContentMode(platform::ContentMode::ScaleAspectFill);

    const QColor grey(164, 164, 164);
    // The name runs from x 100 to 240, so the count at 250 starts 10 points clear of it.
    m_retailStoreNameLabel = makeStoreLabel(QRect(100, 12, 140, 22), m_cellContentView,
                                       platform::Label::boldSystemFont(15), QColor(27, 186, 21));
    // Beside the name's frame, so that a name too long for it is not written over.
    m_retailStorePersonNumLabel = makeStoreLabel(QRect(250, 14, 70, 20), m_cellContentView,
                                            platform::Label::systemFont(13), grey);
    m_totalTransactionTitleLabel = makeStoreLabel(QRect(100, 42, 70, 18), m_cellContentView,
                                             platform::Label::systemFont(13), grey);
    m_totalTransactionTitleLabel->setText(QStringLiteral("成交套数:"));
    m_totalTransactionNumLabel = makeStoreLabel(QRect(170, 42, 110, 18), m_cellContentView,
                                           platform::Label::boldSystemFont(13), QColor(234, 49, 30));
    m_totalCommissionTitleLabel = makeStoreLabel(QRect(100, 64, 70, 18), m_cellContentView,
                                            platform::Label::systemFont(13), grey);
    m_totalCommissionTitleLabel->setText(QStringLiteral("佣金总额:"));
    m_totalCommissionNumLabel = makeStoreLabel(QRect(170, 64, 110, 18), m_cellContentView,
                                          platform::Label::boldSystemFont(13), QColor(234, 49, 30));

    // Prepared as the layout is loaded.
    m_headImageView->setCornerRadius(3);
    m_headImageView->setClipsToBounds(true);
    // The side tiles are given the card's height, 92.
    OrganizationRowDecor::addSideTiles(this, m_cellContentView->height());
}

OrganizationRetailStoreCell::~OrganizationRetailStoreCell() = default;

QRect OrganizationRetailStoreCell::layoutFrame(const QWidget *element)
{
    // An element that has no recorded frame gives a null QRect, as QVariant::toRect does for an
    // invalid value.
    return element->property(kLayoutFrame).toRect();
}

void OrganizationRetailStoreCell::setNameFrame(const QRect &frame)
{
    m_retailStoreNameLabel->setGeometry(frame);
    // Geometry and the recorded frame change together, so placeCountAfterName starts from the new
    // frame.
    m_retailStoreNameLabel->setProperty(kLayoutFrame, frame);
}

void OrganizationRetailStoreCell::placeCountAfterName()
{
    // Passes the name's recorded frame, the count's recorded y, and the right edge of the text
    // area for this cell.
    OrganizationRowDecor::placeCountAfterName(m_retailStoreNameLabel, layoutFrame(m_retailStoreNameLabel),
                                              m_retailStorePersonNumLabel,
                                              layoutFrame(m_retailStorePersonNumLabel).y(),
                                              OrganizationRowDecor::textRightEdge(this));
}
