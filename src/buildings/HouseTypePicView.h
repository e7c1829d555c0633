#pragma once

#include "platform/ScrollView.h"
#include "platform/View.h"

#include <QList>

namespace platform {
class Label;
}

// The "户型赏析" page of the tabbed project detail: five picture tabs
// ("户型图", "效果图", "交通图", "实景图", "样板间") over a sideways pager of
// five vertical pages. Each page stacks the pictures of one of the global
// lists (houseTypeArr, effectiveTypeArr, trafficTypeArr, realScenArr,
// sampleTypeArr, read once when the view is made) from the top, 5 points
// apart, in the order they become available: pictures already in the disk
// cache at once in list order, downloads as they arrive. A picture that
// fails takes no room. Tapping a caption or swiping the pager switches tab.
class HouseTypePicView : public platform::View, public platform::ScrollViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kTabCount = 5;
    static constexpr int kPagerTag = 1001;

    HouseTypePicView(const QRect &frame, QWidget *parent);
    ~HouseTypePicView() override;

    void pic1Clicked();
    void pic2Clicked();
    void pic3Clicked();
    void pic4Clicked();
    void pic5Clicked();
    void scrollviewToPage(int page);
    void scrollViewDidEndDecelerating(platform::ScrollView *scrollView) override;

    // The tab shown white (the selected one).
    int selectedTab() const { return m_selected; }
    platform::ScrollView *contentScrollView() const { return m_contentScrollView; }
    platform::ScrollView *page(int index) const { return m_pages.value(index); }

private:
    void selectTab(int index);
    void fillPage(int index, const QVariantList &addresses);
    void place(int index, platform::View *pictureView, const QImage &picture);

    QList<platform::View *> m_trends;   // trend … trend5
    QList<platform::Label *> m_captions; // typePic … templatePic
    platform::ScrollView *m_contentScrollView = nullptr;
    QList<platform::ScrollView *> m_pages; // typeScrollView … templateScrollView
    QList<int> m_nextY;
    int m_selected = 0;
};
