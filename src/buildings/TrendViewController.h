#pragma once

#include "platform/PageControl.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "platform/ViewController.h"

#include <QJsonArray>
#include <QPointer>

class QTimer;

// The news list page inside the news tab: a banner carousel of up to three
// pictures as the table header, then one row per news item. It loads
// nothing itself: the news tab fills its rows and banners and tells it to
// redraw; scrolled near its end it asks for more with "addNewInfoListData".
// A banner or a row opens the news detail on the news tab's navigation
// stack.
//
// The strip holds n + 2 pages: a copy of the last banner, the n banners, a
// copy of the first, so that it can loop; a 5-second timer advances it.
class TrendViewController : public platform::ViewController,
                            public platform::TableViewDataSource,
                            public platform::TableViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kStripTag = 1000;
    static constexpr int kTableTag = 2000;
    static constexpr int kStripHeight = 180;
    static constexpr int kBannerIntervalMs = 5000;

    explicit TrendViewController(QObject *parent = nullptr);
    ~TrendViewController() override;

    // Stops the banner timer and empties the rows.
    void removeAllScrollViewData();
    // Reload the rows (after page 1 / after a further page).
    void drawScrollViewData();
    void refreshData();
    // Rebuilds the carousel from bannerArray().
    void configScrollView();

    const QJsonArray &aryDatas() const { return m_aryDatas; }
    void setAryDatas(const QJsonArray &rows) { m_aryDatas = rows; }
    const QJsonArray &bannerArray() const { return m_bannerArray; }
    void setBannerArray(const QJsonArray &banners) { m_bannerArray = banners; }
    platform::ScrollView *bannerScrollView() const { return m_bannerScrollView; }
    void setBannerScrollView(platform::ScrollView *strip) { m_bannerScrollView = strip; }
    platform::PageControl *pageControl() const { return m_pageControl; }
    void setPageControl(platform::PageControl *control) { m_pageControl = control; }
    platform::TableView *tableView() const { return m_tbView_trend; }
    QTimer *bannerTimer() const { return m_bannerTimer; }

    // The timer's step: the next banner, from the last back to the first.
    void scrollToNextPage();
    // A tap on the banner on screen.
    void clickImage();
    // Opens the banner on page `page` of the strip (1 … n).
    void gotoNewsDetail(int page);

    // Table.
    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;

    // Strip and table.
    void scrollViewDidScroll(platform::ScrollView *scrollView) override;
    void scrollViewWillBeginDragging(platform::ScrollView *scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView *scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(platform::ScrollView *scrollView) override;

protected:
    void viewDidLoad() override;

private:
    void initArray();
    void startBannerTimer();
    void stopBannerTimer();
    // The page of the strip nearest its offset, within 0 … n + 1.
    int stripPage() const;
    void moveStripToPage(int page, bool animated);
    // The strip came to rest: from a copy back to the banner it shows.
    void stripDidSettle(platform::ScrollView *scrollView);
    void loopStrip();
    void openNews(const QString &newsId);

    QJsonArray m_aryDatas;
    QJsonArray m_bannerArray;
    platform::TableView *m_tbView_trend = nullptr;
    QPointer<platform::ScrollView> m_bannerScrollView;
    QPointer<platform::PageControl> m_pageControl;
    QTimer *m_bannerTimer = nullptr;
};
