/*
 * Builds one customer search result row. The constructor puts a white rounded card inside the
 * content view and places the head picture, the important mark, the name, project and phone labels
 * and the count badge on it. layoutSubviews then positions every part from the cell's current
 * width. Text, colours and visibility are left for the table's data source to fill.
 */
#include "brokerage/CustomerSearchCell.h"

#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/View.h"

CustomerSearchCell::CustomerSearchCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::TableViewCell(Style::Default, reuseIdentifier, parent)
{
    // Both the cell and its content view are cleared, so only the white rounded card shows, with a
    // margin of whatever lies behind it.
    setBackgroundColor(Qt::transparent);
    contentView()->setBackgroundColor(Qt::transparent);
    m_mainView = new platform::View(contentView());
    m_mainView->setBackgroundColor(Qt::white);
    m_mainView->setCornerRadius(5);
    m_imgV_Head = new platform::ImageView(m_mainView);
    m_imgV_Head->setObjectName(QStringLiteral("imgV_Head"));
    m_imgV_isImport = new platform::ImageView(m_mainView);
    m_imgV_isImport->setObjectName(QStringLiteral("imgV_isImport"));
    m_imgV_isImport->setImageNamed(QStringLiteral("ico_important.png"));
    m_lblName = new platform::Label(m_mainView);
    m_lblName->setObjectName(QStringLiteral("lblName"));
    m_lblName->setFont(platform::Label::boldSystemFont(16));
    m_lblBuild = new platform::Label(m_mainView);
    m_lblBuild->setObjectName(QStringLiteral("lblBuild"));
    m_lblBuild->setFont(platform::Label::systemFont(13));
    m_lblBuild->setTextColor(QColor(27, 186, 21));
    m_lblPhone = new platform::Label(m_mainView);
    m_lblPhone->setObjectName(QStringLiteral("lblPhone"));
    m_lblPhone->setFont(platform::Label::systemFont(13));
    m_lblPhone->setTextColor(QColor(153, 153, 153));
    m_lblBadgeNum = new platform::Label(m_mainView);
    m_lblBadgeNum->setObjectName(QStringLiteral("lblBadgeNum"));
    m_lblBadgeNum->setFont(platform::Label::boldSystemFont(12));
    m_lblBadgeNum->setTextColor(Qt::white);
    m_lblBadgeNum->setTextAlignment(Qt::AlignCenter);
}

CustomerSearchCell::~CustomerSearchCell() = default;

void CustomerSearchCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    // A width of 0 before the first layout falls back to 320. With w = 320 the card is 300 wide,
    // the name 170, project and phone 210, and the important mark sits at x 268.
    const int w = width() > 0 ? width() : 320;
    m_mainView->setGeometry(10, 5, w - 20, 70);
    m_imgV_Head->setGeometry(8, 5, 60, 60);
    // The badge overlaps the top right corner of the head picture, which spans x 8 to 68.
    m_lblBadgeNum->setGeometry(52, 2, 20, 20);
    m_lblName->setGeometry(80, 8, w - 150, 22);
    m_imgV_isImport->setGeometry(w - 52, 10, 18, 18);
    m_lblBuild->setGeometry(80, 30, w - 110, 18);
    m_lblPhone->setGeometry(80, 48, w - 110, 18);
}
