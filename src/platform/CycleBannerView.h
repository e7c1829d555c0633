#pragma once

#include "platform/CycleBannerViewDataSource.h"
#include "platform/CycleBannerViewDelegate.h"
#include "platform/DelegatePointer.h"
#include "platform/ImageView.h"
#include "platform/View.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>

class QTimer;

namespace platform {

class PageControl;
class ScrollView;

// A cycling picture banner: one remote picture per page, swiped sideways
// page by page, page dots at the bottom, an optional autoplay timer that
// moves to the next page, and a tap report with the picture's index.
//
// With looping on (and more than one picture) the last page is followed
// by the first again in both directions; with looping off the banner
// stops at both ends and autoplay goes back to the first page after the
// last. The pictures are loaded through the image cache by address.
//
//   auto *banner = new CycleBannerView(QRect(0, 0, 320, 120), page);
//   banner->setAutoplayInterval(5);
//   banner->setSelectionHandler([this](int index) { open(index); });
//   banner->setImageURLs(addresses);
//   banner->reloadData();
class CycleBannerView : public View
{
    Q_OBJECT
public:
    using SelectionHandler = std::function<void(int index)>;

    CycleBannerView(const QRect &frame, QWidget *parent);
    ~CycleBannerView() override;

    // Instead of the setters below, a data source may give the addresses,
    // the content mode per picture and the picture shown when there are
    // none (asked on reloadData()); a delegate hears taps and page turns.
    void setDataSource(CycleBannerViewDataSource *dataSource);
    void setDelegate(CycleBannerViewDelegate *delegate);

    // The picture addresses, shown from the next reloadData().
    void setImageURLs(const QStringList &addresses) { m_addresses = addresses; }
    QStringList imageURLs() const { return m_addresses; }
    // Picture shown while a page's picture loads (by name; none when empty).
    void setPlaceholderImageName(const QString &name) { m_placeholder = name; }
    void setContentMode(ContentMode mode) { m_contentMode = mode; }

    void setLoops(bool loops) { m_loops = loops; }
    bool loops() const { return m_loops; }
    // Seconds between automatic page turns; 0 or less turns autoplay off.
    void setAutoplayInterval(double seconds);
    double autoplayInterval() const { return m_autoplaySeconds; }
    bool isAutoplaying() const;

    // Rebuilds the pages from the addresses and shows the first one.
    void reloadData();

    int numberOfPages() const { return int(m_addresses.size()); }
    // The index of the picture on show (0 when there is none).
    int currentIndex() const { return m_current; }
    void scrollToIndex(int index, bool animated);
    // One automatic page turn.
    void showNext();

    // Called with the index of a tapped picture (also emitted as
    // didSelectItem).
    void setSelectionHandler(SelectionHandler handler) { m_onSelect = std::move(handler); }

    ScrollView *scrollView() const { return m_scroll; }
    PageControl *pageControl() const { return m_dots; }
    // The picture view of each page, in page order on screen (with looping
    // the two copies at the ends included).
    QList<ImageView *> pageViews() const { return m_pages; }

Q_SIGNALS:
    void didSelectItem(int index);
    void didScrollToIndex(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    bool isLooping() const { return m_loops && m_addresses.size() > 1; }
    int pageWidth() const { return width() > 0 ? width() : 1; }
    // The picture index of a page on screen.
    int indexOfPage(int page) const;
    int pageOfIndex(int index) const;
    void layoutPages();
    void onScrolled();
    // After a page turn ends: a copy at either end is swapped for the page
    // it stands for.
    void settle();
    void settleNow();
    void restartTimer();

    ScrollView *m_scroll = nullptr;
    PageControl *m_dots = nullptr;
    QTimer *m_timer = nullptr;
    QList<ImageView *> m_pages;
    DelegatePointer<CycleBannerViewDataSource> m_dataSource;
    DelegatePointer<CycleBannerViewDelegate> m_delegate;
    QStringList m_addresses;
    QString m_placeholder;
    ContentMode m_contentMode = ContentMode::ScaleToFill;
    SelectionHandler m_onSelect;
    double m_autoplaySeconds = 0;
    bool m_loops = true;
    int m_current = 0;
    int m_dragStartPage = 0;
};

} // namespace platform
