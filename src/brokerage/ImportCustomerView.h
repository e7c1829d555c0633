#pragma once

#include "brokerage/ImportCustomerViewDelegate.h"
#include "brokerage/MaxCustomerListType.h"
#include "platform/CollectionView.h"
#include "platform/DelegatePointer.h"
#include "platform/View.h"
#include "shell/CustomerModel.h"

#include <QColor>
#include <QList>
#include <QPointer>

#include "platform/Label.h"

// One customer list: the count line "共%d个客户" and a grid of customer
// tiles, two a row. Scrolling past 80 % of the content asks the screen for
// the next page ("requestCustomerData_notification") while fewer rows are
// held than the server's total.
class ImportCustomerView : public platform::View,
                           public platform::CollectionViewDataSource,
                           public platform::CollectionViewDelegate
{
    Q_OBJECT
public:
    ImportCustomerView(const QRect &frame, QWidget *parent = nullptr);
    ~ImportCustomerView() override;

    void setDelegate(ImportCustomerViewDelegate *delegate) { m_delegate = delegate; }
    void setMyCustomerType(MaxCustomerListType type) { m_myCustomerType = type; }
    MaxCustomerListType myCustomerType() const { return m_myCustomerType; }

    void reloadDatasWithData(const QList<CustomerModel> &data, MaxCustomerListType customerType, int totalSize);

    const QList<CustomerModel> &aryCustomers() const { return m_aryCustomers; }
    int totalSize() const { return m_totalSize; }
    platform::CollectionView *collectionView() const { return m_collectionView; }
    platform::Label *countLabel() const { return m_countLabel; }

    // The six tile colours, used in turn by row.
    static const QList<QColor> &aryHeadColors();

    int numberOfItemsInSection(platform::CollectionView *collectionView, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(platform::CollectionView *collectionView,
                                  const platform::IndexPath &indexPath) override;
    void scrollViewDidScroll(platform::ScrollView *scrollView) override;

private:
    void drawSeparators();

    QList<CustomerModel> m_aryCustomers;
    int m_totalSize = 0;
    MaxCustomerListType m_myCustomerType = MaxCustomerListTypeImportant;
    platform::DelegatePointer<ImportCustomerViewDelegate> m_delegate;
    QPointer<platform::Label> m_countLabel;
    QPointer<platform::CollectionView> m_collectionView;
    QList<QPointer<QWidget>> m_separators;
};
