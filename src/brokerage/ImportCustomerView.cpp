#include "brokerage/ImportCustomerView.h"

#include "brokerage/ImportCustomerCollCell.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "shell/JsonReader.h"
#include "shell/MobileData.h"

namespace {

const QString kImportCellIdentifier = QStringLiteral("Cells");
constexpr int kTileWidth = 150;
constexpr int kTileHeight = 140;
const QColor kSeparatorColor(241, 241, 241);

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
    m_collectionView->setSectionInset(QMarginsF(9.25, 1, 9.25, 0));
    m_collectionView->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    m_collectionView->registerCell(kImportCellIdentifier, [] { return new ImportCustomerCollCell(kImportCellIdentifier); });
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
}

ImportCustomerView::~ImportCustomerView() = default;

const QList<QColor> &ImportCustomerView::aryHeadColors()
{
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
    m_countLabel->setText(QStringLiteral("共%1个客户").arg(totalSize));
    m_collectionView->reloadData();
    drawSeparators();
}

void ImportCustomerView::drawSeparators()
{
    for (const QPointer<QWidget> &line : std::as_const(m_separators))
        delete line.data();
    m_separators.clear();
    QWidget *content = m_collectionView->contentView();
    const int w = m_collectionView->width();
    auto addLine = [&](const QRect &frame) {
        auto *line = new platform::View(frame, content);
        line->setBackgroundColor(kSeparatorColor);
        line->setUserInteractionEnabled(false);
        line->lower();
        line->show();
        m_separators.append(line);
    };
    for (int i = 0; i < m_aryCustomers.size(); ++i)
        addLine(QRect(10, kTileHeight * i, w - 20, 1));
    const int length = m_aryCustomers.isEmpty() ? 0 : (kTileHeight / 2) * (int(m_aryCustomers.size()) + 1);
    if (length > 0)
        addLine(QRect(w / 2, 0, 1, length));
}

int ImportCustomerView::numberOfItemsInSection(platform::CollectionView *, int)
{
    return int(m_aryCustomers.size());
}

platform::CollectionViewCell *ImportCustomerView::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                                         const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<ImportCustomerCollCell *>(collectionView->dequeueReusableCell(kImportCellIdentifier, indexPath));
    const CustomerModel customer = m_aryCustomers.value(indexPath.row);
    const QColor color = aryHeadColors().at(indexPath.row % aryHeadColors().size());

    platform::ImageView *picture = cell->imageHeader();
    picture->setBackgroundColor(color);
    picture->setCornerRadius(25);
    picture->setClipsToBounds(true);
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
    badge->setHidden(customer._buildingNum.isEmpty() || JsonReader::leadingInteger(customer._buildingNum) == 0);
    return cell;
}

void ImportCustomerView::didSelectItemAtIndexPath(platform::CollectionView *, const platform::IndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_aryCustomers.size())
        return;
    if (ImportCustomerViewDelegate *delegate = m_delegate.get())
        delegate->didSelectedIndex(this, indexPath.row, m_aryCustomers.at(indexPath.row)._id);
}

void ImportCustomerView::scrollViewDidScroll(platform::ScrollView *scrollView)
{
    const qreal contentHeight = scrollView->contentSize().height();
    const qreal bottom = scrollView->height() + scrollView->contentOffset().y();
    if (0.8 * contentHeight < bottom && m_aryCustomers.size() < m_totalSize) {
        platform::NotificationCenter::defaultCenter().postNotification(
            QStringLiteral("requestCustomerData_notification"),
            QVariantMap{{QStringLiteral("customerType"), int(m_myCustomerType)}});
    }
}
