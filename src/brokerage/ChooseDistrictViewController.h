#pragma once

#include "brokerage/ChooseDistrictViewControllerDelegate.h"
#include "platform/DelegatePointer.h"
#include "platform/ViewController.h"

#include <QPointer>
#include <QVariantList>

class ServerAnswer;

namespace platform {
class Button;
class ScrollView;
}

// The district picker: a dimmed overlay over the whole screen with a white
// list in the lower half, "不限" (the whole city) first, then the districts
// of the city the opener loaded (MobileData::allDistrictsArray, taken when
// the list is built). The row whose name is `selectedArea` is green.
//
// A choice fades the overlay out, stores the district (name and id) in the
// global state, posts "changeIntentDistrictLabel", tells the delegate and
// removes the picker; a touch on the dimmed area only closes it. The picker
// chooses from the rows it shows, so a district list replaced while it is
// open changes nothing of what a row stands for.
class ChooseDistrictViewController : public platform::ViewController
{
    Q_OBJECT
public:
    static constexpr int kWholeCityTag = 1101;
    static constexpr int kRowHeight = 46;

    explicit ChooseDistrictViewController(QObject *parent = nullptr);
    ~ChooseDistrictViewController() override;

    // Keeps the districts of a "getDistricts" answer ("objValue") as the
    // list the next picker shows (MobileData::allDistrictsArray), each
    // record's "id" and "name" read as texts.
    static void storeDistricts(const ServerAnswer &answer);

    QString selectedArea() const { return m_selectedArea; }
    void setSelectedArea(const QString &selectedArea) { m_selectedArea = selectedArea; }
    // Held weakly; optional.
    void setDelegate(ChooseDistrictViewControllerDelegate *delegate) { m_delegate = delegate; }
    ChooseDistrictViewControllerDelegate *delegate() const { return m_delegate.get(); }

    platform::ScrollView *districtScrollView() const { return m_scrollView; }

    // The pressed row button.
    void chooseDistrict(platform::Button *sender);

protected:
    void loadView() override;
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initDistrict();
    platform::Button *addRow(int index, const QString &name, int tag, bool marked);
    void closeThen(std::function<void()> then);
    void removeFromScreen();

    QString m_selectedArea;
    platform::DelegatePointer<ChooseDistrictViewControllerDelegate> m_delegate;
    QPointer<platform::ScrollView> m_scrollView;
    // The district records the rows show.
    QVariantList m_districts;
    bool m_closing = false;
};
