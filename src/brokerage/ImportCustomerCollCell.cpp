/*
 * Builds the four subviews of one customer tile inside the cell's content view: the picture, the
 * name, the phone and the count badge. The constructor styles them once and then calls
 * layoutSubviews. layoutSubviews centres the picture and the badge on the cell's width and
 * stretches both labels across it with 8 pixels left free on each side. The cell never fills in
 * any text or image itself.
 */
#include "brokerage/ImportCustomerCollCell.h"

#include "platform/ImageView.h"
#include "platform/Label.h"

ImportCustomerCollCell::ImportCustomerCollCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent)
{
    m_imageHeader = new platform::ImageView(contentView());
    m_imageHeader->setObjectName(QStringLiteral("imageHeader"));
    m_lblName = new platform::Label(contentView());
    m_lblName->setObjectName(QStringLiteral("lblName"));
    m_lblName->setFont(platform::Label::boldSystemFont(14));
    m_lblName->setTextAlignment(Qt::AlignCenter);
    m_lblName->setAdjustsFontSizeToFitWidth(true);
    m_lblName->setMinimumFontSize(10);
    m_lblPhoneNum = new platform::Label(contentView());
    m_lblPhoneNum->setObjectName(QStringLiteral("lblPhoneNum"));
    m_lblPhoneNum->setFont(platform::Label::systemFont(13));
    m_lblPhoneNum->setTextColor(QColor(153, 153, 153));
    m_lblPhoneNum->setTextAlignment(Qt::AlignCenter);
    m_lblBadgeNum = new platform::Label(contentView());
    m_lblBadgeNum->setObjectName(QStringLiteral("lblBadgeNum"));
    m_lblBadgeNum->setFont(platform::Label::boldSystemFont(12));
    m_lblBadgeNum->setTextColor(Qt::white);
    m_lblBadgeNum->setTextAlignment(Qt::AlignCenter);
    // This gives the subviews frames straight away, before the collection view sizes the cell.
    layoutSubviews();
}

ImportCustomerCollCell::~ImportCustomerCollCell() = default;

void ImportCustomerCollCell::layoutSubviews()
{
    platform::CollectionViewCell::layoutSubviews();
    // An unsized cell falls back to the 150-wide tile. With w = 150 the picture spans x 50 to 100
    // and y 18 to 68, and the 20 × 20 badge at x 88, y 12 overlaps the picture's top right corner.
    const int w = width() > 0 ? width() : 150;
    m_imageHeader->setGeometry((w - 50) / 2, 18, 50, 50);
    m_lblBadgeNum->setGeometry((w - 50) / 2 + 38, 12, 20, 20);
    m_lblName->setGeometry(8, 78, w - 16, 20);
    m_lblPhoneNum->setGeometry(8, 102, w - 16, 18);
}
