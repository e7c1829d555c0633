/*
 * Builds the row: a white rounded card inset 10 points at each side and 5 at the top, 65 high
 * inside the 75-point row. On the card sit a round icon, a bold name and a green right-aligned
 * amount. addTable builds the list and registers this cell under its default identifier "myCell".
 * The pages dequeue that identifier and cast the cell back to this type.
 */
#include "organization/OrganizationSoldUnitsCell.h"

#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/TableView.h"
#include "platform/Label.h"

OrganizationSoldUnitsCell::OrganizationSoldUnitsCell(const QString &reuseIdentifier)
    : platform::TableViewCell(Style::Default, reuseIdentifier)
{
    // On a 375-wide screen the card is 355 wide.
    const int w = platform::Device::screenWidth() - 20;
    // Transparent so the table's grey shows around the card.
    setBackgroundColor(Qt::transparent);
    m_cellContentView = new platform::View(QRect(10, 5, w, 65), contentView());
    m_cellContentView->setBackgroundColor(Qt::white);

    m_imageIcon = new platform::ImageView(QRect(12, 12, 40, 40), m_cellContentView);
    m_imageIcon->setImageNamed(QStringLiteral("userimg_default"));
    m_imageIcon->setContentMode(platform::ContentMode::ScaleAspectFill);

    m_nameLabel = new platform::Label(QRect(64, 22, 150, 20), m_cellContentView);
    m_nameLabel->setFont(platform::Label::boldSystemFont(15));
    m_nameLabel->setTextColor(QColor(51, 51, 51));

    // The amount ends 12 points inside the card's right edge, matching the icon's 12-point left
    // inset. For w 355 it spans 255 to 343.
    m_amountLabel = new platform::Label(QRect(w - 100, 22, 88, 20), m_cellContentView);
    m_amountLabel->setFont(platform::Label::boldSystemFont(15));
    m_amountLabel->setTextColor(QColor(27, 186, 21));
    m_amountLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Prepared as the layout is loaded.
    m_cellContentView->setCornerRadius(5);
    m_imageIcon->setCircular(true);
    m_imageIcon->setClipsToBounds(true);
}

OrganizationSoldUnitsCell::~OrganizationSoldUnitsCell() = default;

platform::TableView *OrganizationSoldUnitsCell::addTable(const QRect &frame, QWidget *parent,
                                                         platform::TableViewDataSource *dataSource,
                                                         platform::TableViewDelegate *delegate)
{
    auto *table = new platform::TableView(frame, platform::TableView::Style::Plain, parent);
    table->setShowsVerticalScrollIndicator(false);
    table->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    table->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    table->setBackgroundColor(QColor(236, 236, 236));
    // 75 = 5 above the card + 65 card + 5 below.
    table->setRowHeight(kRowHeight);
    table->setAllowsSelection(false);
    // The factory's default identifier matches the one registered, so dequeued cells are of this
    // type.
    table->registerCell(QStringLiteral("myCell"), [] { return new OrganizationSoldUnitsCell; });
    table->setDataSource(dataSource);
    table->setDelegate(delegate);
    return table;
}
