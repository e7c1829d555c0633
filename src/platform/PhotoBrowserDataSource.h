#pragma once

#include <QImage>
#include <QString>

namespace platform {

class PhotoBrowser;

// What a photo browser shows. Implementers should be QObjects: the browser
// then never asks a data source that has been destroyed.
class PhotoBrowserDataSource
{
public:
    virtual ~PhotoBrowserDataSource() = default;
    virtual int numberOfPhotosInPhotoBrowser(PhotoBrowser *browser) = 0;
    virtual QImage photoBrowserPhotoAtIndex(PhotoBrowser *browser, int index) = 0;
    virtual QString photoBrowserTitleForPhotoAtIndex(PhotoBrowser *, int) { return QString(); }
    virtual QString photoBrowserDescriptionForPhotoAtIndex(PhotoBrowser *, int) { return QString(); }
    virtual bool photoBrowserShowsActionButtonForPhotoAtIndex(PhotoBrowser *, int) { return false; }
};

} // namespace platform
