#pragma once

#include "platform/PhotoBrowserDataSource.h"
#include "platform/PhotoBrowserDelegate.h"
#include "platform/ViewController.h"

#include <QImage>
#include <QJsonArray>
#include <QList>
#include <QPointer>
#include <QVariantMap>

namespace platform {
class Button;
class HttpRequest;
class PhotoBrowser;
class ScrollView;
}

// The pictures and description texts of one house type, one below the
// other in a scrolling page; a tapped picture opens the full-screen photo
// browser on it. Pushed by the building detail right after
// configViewWithData().
class BuildDetailHouseTypeViewController : public platform::ViewController,
                                           public platform::PhotoBrowserDataSource,
                                           public platform::PhotoBrowserDelegate
{
    Q_OBJECT
public:
    explicit BuildDetailHouseTypeViewController(QObject *parent = nullptr);
    ~BuildDetailHouseTypeViewController() override;

    // One house-type entry of the building detail ("id", "houseType"):
    // loads the view, shows the indicator and asks for its pictures.
    void configViewWithData(const QVariantMap &data);
    // Lays out the page from the answer's elements once their pictures
    // have been fetched (in order).
    void drawScrollView(const QJsonArray &elements);
    void clickImage(platform::Button *sender);
    void backPress();

    // Photo browser: the laid-out pictures, without titles or buttons.
    int numberOfPhotosInPhotoBrowser(platform::PhotoBrowser *browser) override;
    QImage photoBrowserPhotoAtIndex(platform::PhotoBrowser *browser, int index) override;
    void photoBrowserDonePressed(platform::PhotoBrowser *browser) override;
    void photoBrowserActionButtonPressed(platform::PhotoBrowser *browser, int index) override;

    QList<QImage> images() const { return aryImages; }

protected:
    void viewDidLoad() override;

private:
    void fetchPictures(const QJsonArray &elements);
    void fetchNext();

    QPointer<platform::ScrollView> scrollView;
    QPointer<platform::PhotoBrowser> browserView;
    QPointer<platform::HttpRequest> m_request;
    QList<QImage> aryImages;
    // While the pictures of an answer are fetched one after another.
    QJsonArray m_pendingElements;
    QList<QImage> m_fetched;
    int m_nextFetch = 0;
};
