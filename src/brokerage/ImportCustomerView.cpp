/*
 * Serves as the data source and delegate of its own collection view. reloadDatasWithData stores
 * the page of customers, the list type and the server's total, then updates the count line,
 * reloads the grid and rebuilds the separator widget. Each tile takes a colour from a six-entry
 * palette by its row. A tap passes the row and the customer's id to the delegate. Scrolling near
 * the end posts a load-more notice while fewer customers are held than the total.
 */
#include "brokerage/ImportCustomerView.h"

#include "brokerage/ImportCustomerCollCell.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "shell/JsonReader.h"
#include "shell/MobileData.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

const QString kImportCellIdentifier = QStringLiteral("Cells");
constexpr int kTileWidth = 150;
constexpr int kTileHeight = 140;
const QColor kSeparatorColor(241, 241, 241);

// The grid's separators as one view that draws only the lines in the part
// being painted: a rule under every tile row and the line between the two
// columns. However many customers the list holds, it is one widget.
class ImportCustomerGridLines : public platform::View
{
public:
    // The height is the larger of the rule span and the column line. For 3 rules the rule span is
    // 140·2 + 1 = 281 and the column line is 280, so the height is 281. For 1 rule the span is 1
    // and the column line is 140, so the height is 140.
    ImportCustomerGridLines(int rules, int columnLength, int width, QWidget *parent)
        : platform::View(QRect(0, 0, width, qMax(rules > 0 ? kTileHeight * (rules - 1) + 1 : 0, columnLength)), parent)
        , m_rules(rules)
        , m_columnLength(columnLength)
    {
        // The widget sits behind the tiles and takes no touches itself.
        setUserInteractionEnabled(false);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        const QRect dirty = event->rect();
        // Only the rules that cross the repainted area are drawn. For a dirty area from y 300 to
        // 500, first is 2 and last is min(rules − 1, 3).
        const int first = qMax(0, dirty.top() / kTileHeight);
        const int last = qMin(m_rules - 1, dirty.bottom() / kTileHeight);
        for (int i = first; i <= last; ++i)
            painter.fillRect(QRect(10, kTileHeight * i, width() - 20, 1), kSeparatorColor);
        // The middle vertical line is clipped to the dirty area, so a partial repaint fills only
        // the part it needs.
        if (m_columnLength > 0)
            painter.fillRect(QRect(width() / 2, 0, 1, m_columnLength).intersected(dirty), kSeparatorColor);
    }

private:
    int m_rules;
    int m_columnLength;
};

} // namespace

ImportCustomerView::ImportCustomerView(const QRect &frame, QWidget *parent)
    : platform::View(frame, parent)
{
    m_countLabel = new platform::Label(this);
    m_countLabel->setObjectName(QStringLiteral("customerCount"));
    m_countLabel->setGeometry(10, 0, width() - 10, 24);
    m_countLabel->setFont(platform::Label::systemFont(12));
    m_countLabel->setTextColor(QColor(170, 170, 170));

    m_collectionView = new platform::CollectionView(QRect(0, 24, width(), height() - 24), this);
    m_collectionView->setBackgroundColor(Qt::transparent);
    m_collectionView->setItemSize(QSizeF(kTileWidth, kTileHeight));
    m_collectionView->setMinimumLineSpacing(1);
    m_collectionView->setMinimumInteritemSpacing(1);
    // Two 150-wide tiles, the 1-pixel gap between them and two 9.25 insets add up to 319.5 pixels
    // across.
    m_collectionView->setSectionInset(QMarginsF(9.25, 1, 9.25, 0));
    m_collectionView->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    // cellForItemAtIndexPath dequeues with this same identifier, and its static_cast depends on
    // every cell under it being an ImportCustomerCollCell.
    m_collectionView->registerCell(kImportCellIdentifier, [] { return new ImportCustomerCollCell(kImportCellIdentifier); });
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
}

ImportCustomerView::~ImportCustomerView() = default;

const QList<QColor> &ImportCustomerView::aryHeadColors()
{
    // The static palette is built once, on the first call, and shared by all instances.
    static const QList<QColor> colors = {
        QColor(71, 197, 207), QColor(248, 175, 69), QColor(252, 92, 111),
        QColor(119, 112, 202), QColor(82, 132, 218), QColor(235, 112, 163),
    };
    return colors;
}

void ImportCustomerView::reloadDatasWithData(const QList<CustomerModel> &data, MaxCustomerListType customerType,
                                             int totalSize)
{
    m_aryCustomers = data;
    m_myCustomerType = customerType;
    m_totalSize = totalSize;
    // The count line shows the server's total, not the number of customers held so far.
    m_countLabel->setText(QStringLiteral("共%1个客户").arg(totalSize));
    m_collectionView->reloadData();
    // The separator widget is sized from the customer count, so it must be rebuilt after each
    // reload.
    drawSeparators();
}

void ImportCustomerView::drawSeparators()
{
    // Every earlier separator widget is deleted before a new one is made. A QPointer whose widget
    // is already gone yields null, and deleting null does nothing.
    for (const QPointer<QWidget> &line : std::as_const(m_separators))
        delete line.data();
    m_separators.clear();
    // The count is capped so the widget's height stays under Qt's maximum widget size: 16777215 /
    // 140 = 119837, less 2 gives 119835.
    const int count = int(qMin<qsizetype>(m_aryCustomers.size(), (16777215 / kTileHeight) - 2));
    // The column line is 70 · (count + 1). For example, 5 customers give 420, which is the height
    // of their three tile rows.
    const int length = count == 0 ? 0 : (kTileHeight / 2) * (count + 1);
    if (count == 0)
        return;
    // Parented to the collection's content view, the lines scroll with the tiles. lower() keeps
    // them beneath the cells, and show() is needed because the parent is already visible.
    auto *lines = new ImportCustomerGridLines(count, length, m_collectionView->width(), m_collectionView->contentView());
    lines->lower();
    lines->show();
    m_separators.append(lines);
}

int ImportCustomerView::numberOfItemsInSection(platform::CollectionView *, int)
{
    return int(m_aryCustomers.size());
}

platform::CollectionViewCell *ImportCustomerView::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                                         const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<ImportCustomerCollCell *>(collectionView->dequeueReusableCell(kImportCellIdentifier, indexPath));
    // value() returns a default CustomerModel for a row outside the list instead of failing.
    const CustomerModel customer = m_aryCustomers.value(indexPath.row);
    // Colours cycle by row. Row 7 takes palette entry 7 % 6 = 1.
    const QColor color = aryHeadColors().at(indexPath.row % aryHeadColors().size());

    platform::ImageView *picture = cell->imageHeader();
    picture->setBackgroundColor(color);
    picture->setCornerRadius(25);
    picture->setClipsToBounds(true);
    // The placeholder picture depends on the gender text: "2" selects ico_girl.png, and any other
    // value selects ico_boy.png.
    MobileData::sharedInstance().imageCacheWithURL(
        customer._picsrc, picture,
        customer._gender == QLatin1String("2") ? QStringLiteral("ico_girl.png") : QStringLiteral("ico_boy.png"));

    cell->lblName()->setText(QStringLiteral("%1(%2)").arg(customer._name, customer._buildingName));
    cell->lblName()->setTextColor(color);
    cell->lblPhoneNum()->setText(customer._phone);

    platform::Label *badge = cell->lblBadgeNum();
    badge->setText(customer._buildingNum);
    badge->setBackgroundColor(color);
    badge->setCornerRadius(10);
    badge->setBorderWidth(2);
    badge->setBorderColor(Qt::white);
    // The badge is hidden when the building count is empty or its leading integer is 0, as with
    // "0".
    badge->setHidden(customer._buildingNum.isEmpty() || JsonReader::leadingInteger(customer._buildingNum) == 0);
    return cell;
}

void ImportCustomerView::didSelectItemAtIndexPath(platform::CollectionView *, const platform::IndexPath &indexPath)
{
    // A row outside the held list is ignored, so the delegate never gets an invalid index.
    if (indexPath.row < 0 || indexPath.row >= m_aryCustomers.size())
        return;
    // With no delegate set, or once the delegate is gone, a tap does nothing.
    if (ImportCustomerViewDelegate *delegate = m_delegate.get())
        delegate->didSelectedIndex(this, indexPath.row, m_aryCustomers.at(indexPath.row)._id);
}

void ImportCustomerView::scrollViewDidScroll(platform::ScrollView *scrollView)
{
    const qreal contentHeight = scrollView->contentSize().height();
    const qreal bottom = scrollView->height() + scrollView->contentOffset().y();
    // The notice is sent once the visible bottom passes 80 % of the content. With content 1400
    // tall, a view 500 tall and an offset of 700, the bottom is 1200, which is more than 1120, so
    // the notice goes out. It is posted on every scroll event while both conditions hold, and
    // receivers tell the lists apart by customerType.
    if (0.8 * contentHeight < bottom && m_aryCustomers.size() < m_totalSize) {
        platform::NotificationCenter::defaultCenter().postNotification(
            QStringLiteral("requestCustomerData_notification"),
            QVariantMap{{QStringLiteral("customerType"), int(m_myCustomerType)}});
    }
}
