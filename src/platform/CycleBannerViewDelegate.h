#pragma once

namespace platform {

class CycleBannerView;

// Told about taps and page changes of a cycling banner. Implementers
// should be QObjects: the banner then never calls one that is gone.
class CycleBannerViewDelegate
{
public:
    virtual ~CycleBannerViewDelegate() = default;
    virtual void cycleBannerViewDidSelectAtIndex(CycleBannerView *, int) {}
    virtual void cycleBannerViewDidScrollToIndex(CycleBannerView *, int) {}
};

} // namespace platform
