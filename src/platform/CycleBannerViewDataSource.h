#pragma once

#include "platform/ImageView.h"

#include <QString>
#include <QStringList>

namespace platform {

class CycleBannerView;

// What a cycling banner shows. Implementers should be QObjects: the banner
// then never asks a data source that has been destroyed.
class CycleBannerViewDataSource
{
public:
    virtual ~CycleBannerViewDataSource() = default;
    // The picture addresses, in order; the banner loads them.
    virtual QStringList cycleBannerViewImageURLs(CycleBannerView *banner) = 0;
    virtual ContentMode cycleBannerViewContentModeForImageIndex(CycleBannerView *, int)
    {
        return ContentMode::ScaleToFill;
    }
    // The picture (by name) shown while the list is empty.
    virtual QString cycleBannerViewPlaceHolderImageOfZeroBanner(CycleBannerView *) { return QString(); }
};

} // namespace platform
