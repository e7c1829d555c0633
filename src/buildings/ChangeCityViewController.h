#pragma once

#include "buildings/ChangeCityViewControllerDelegate.h"
#include "platform/CollectionView.h"
#include "platform/DelegatePointer.h"
#include "platform/ViewController.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantList>

namespace platform {
class Button;
}

// The modal city chooser: eleven cities as coloured tiles in three
// columns. A choice goes into MobileData::selectedCityString and the
// notification that the opener's `fromPage` selects tells the opener to
// take it ("fromHome" → "changeLocationLabel", "fromBuildingList" →
// "refreshBuildingListData", anything else → "changeIntentCityLabel");
// then the chooser closes. Without a city ever chosen on the home tab it
// has no back button.
class ChangeCityViewController : public platform::ViewController,
                                 public platform::CollectionViewDataSource,
                                 public platform::CollectionViewDelegate
{
    Q_OBJECT
public:
    static inline const QString kFromHome = QStringLiteral("fromHome");
    static inline const QString kFromBuildingList = QStringLiteral("fromBuildingList");
    static constexpr int kTileHeight = 156;

    struct City
    {
        QString cityName;
        QString strCitySubname;
        QString usSelectedIcon;
        QString selectedIcon;
        QColor backgroundColor;
        QColor textColor;
    };

    explicit ChangeCityViewController(QObject *parent = nullptr);
    ~ChangeCityViewController() override;

    void setFromPage(const QString &fromPage) { m_fromPage = fromPage; }
    QString fromPage() const { return m_fromPage; }
    void setSelectedCity(const QString &city) { m_selectedCity = city; }
    QString selectedCity() const { return m_selectedCity; }
    // Accepted and not read: the chooser always offers its own cities.
    void setCityArr(const QVariantList &cities) { m_cityArr = cities; }
    void setDelegate(ChangeCityViewControllerDelegate *delegate) { m_delegate = delegate; }
    void setIsFromeHomeView(bool fromHome) { m_isFromeHomeView = fromHome; }

    // The eleven cities, in tile order.
    static QList<City> cities();
    // The notification a choice posts for an opener.
    static QString notificationForFromPage(const QString &fromPage);

    platform::CollectionView *colView() const { return m_colView; }
    platform::Button *backButton() const { return m_backButton; }

    void changeLabel();
    void backClicked();

    // Collection data source and delegate.
    int numberOfItemsInSection(platform::CollectionView *collectionView, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                        const platform::IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(platform::CollectionView *collectionView,
                                  const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    QString m_fromPage;
    QString m_selectedCity;
    QVariantList m_cityArr;
    platform::DelegatePointer<ChangeCityViewControllerDelegate> m_delegate;
    bool m_isFromeHomeView = false;
    QList<City> m_cityArray;
    QPointer<platform::CollectionView> m_colView;
    QPointer<platform::Button> m_backButton;
};
