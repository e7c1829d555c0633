#pragma once

#include "platform/DelegatePointer.h"
#include "platform/View.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class QTimer;

namespace platform {

class CycleBannerViewDataSource;
class CycleBannerViewDelegate;
class ImageView;
class PageControl;

// A banner of remote pictures, one page at a time, with page dots at the
// bottom. A swipe moves one page; with looping on the last page leads back
// to the first (and the first to the last); autoplay moves to the next page
// every interval (only when there is more than one page). A tap tells the
// delegate. The pictures come from the data source's addresses on
// reloadData(), each loaded through the image cache into its page.
class CycleBannerView : public View
{
    Q_OBJECT
public:
    explicit CycleBannerView(const QRect &frame, QWidget *parent = nullptr);
    ~CycleBannerView() override;

    void setDataSource(CycleBannerViewDataSource *dataSource);
    void setDelegate(CycleBannerViewDelegate *delegate);

    void setContinuous(bool continuous);
    bool isContinuous() const { return m_continuous; }
    // Seconds between automatic page moves; 0 or less: no autoplay.
    void setAutoPlayTimeInterval(int seconds);
    int autoPlayTimeInterval() const { return m_interval; }
    bool isAutoPlaying() const;

    void reloadData();

    QStringList imageURLs() const { return m_urls; }
    int currentPage() const { return m_current; }
    int numberOfPages() const { return int(m_urls.size()); }
    // The page views (the placeholder page when there are no addresses).
    QList<ImageView *> pageViews() const;

    void scrollToPage(int page, bool animated);
    void showNextPage();
    void showPreviousPage();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void layoutPages();
    void restartTimer();

    DelegatePointer<CycleBannerViewDataSource> m_dataSource;
    DelegatePointer<CycleBannerViewDelegate> m_delegate;
    QWidget *m_strip = nullptr;
    QList<QPointer<ImageView>> m_pages;
    PageControl *m_pageControl = nullptr;
    QTimer *m_timer = nullptr;
    QStringList m_urls;
    bool m_continuous = true;
    int m_interval = 0;
    int m_current = 0;
    QPoint m_pressAt;
};

} // namespace platform
