#pragma once

#include "buildings/DetailHomeViewDelegate.h"
#include "platform/DelegatePointer.h"
#include "platform/View.h"

namespace platform {
class ImageView;
}

// The first page of the tabbed project detail: the project's background
// picture (MobileData buildingDetailBackImage) with a translucent panel
// over its lower part: commission, "马上推荐" and "预约看房", name and
// district, discount, average price, end of the discount and the two
// counters. Everything is read from MobileData buildingDetailDict when the
// page is made; nothing is refreshed later.
class DetailHomeView : public platform::View
{
    Q_OBJECT
public:
    DetailHomeView(const QRect &frame, QWidget *parent);
    ~DetailHomeView() override;

    void setDelegate(DetailHomeViewDelegate *delegate);
    platform::ImageView *backImage() const { return m_backImage; }

    // Button actions.
    void gotoRecommendPage();
    void orderNowPress();

private:
    platform::ImageView *m_backImage = nullptr;
    platform::DelegatePointer<DetailHomeViewDelegate> m_delegate;
};
