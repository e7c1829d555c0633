#pragma once

#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/PageControl.h"
#include "platform/ScrollView.h"
#include "platform/ViewController.h"

#include <QImage>
#include <QList>
#include <QPointer>

// The guide pages of the very first run: three full-screen pictures paged
// sideways. A tap near the bottom of the third page ends the guide: the
// picture splits along a zigzag seam, the halves slide apart, the tab screen
// is presented over the guide and told half a second later to start.
class GuideViewController : public platform::ViewController, public platform::ScrollViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kPageCount = 3;

    explicit GuideViewController(QObject *parent = nullptr);
    ~GuideViewController() override;

    void scrollViewDidScroll(platform::ScrollView *scrollView) override;
    // The closing button's action.
    void gotoMainView();
    void animationDidStop(const QString &animationId, bool finished);
    // Tells the tab screen to start.
    void requestDrawTabBar();

    // The picture cut along the zigzag seam: left part first, each of the
    // picture's full size and transparent beyond the seam.
    static QList<QImage> splitImageIntoTwoParts(const QImage &image);

    platform::ScrollView *pageScroll() const { return m_pageScroll; }
    platform::PageControl *pageControl() const { return m_pageControl; }
    platform::Button *closeButton() const { return m_closeButton; }
    platform::ImageView *left() const { return m_left; }
    platform::ImageView *right() const { return m_right; }

protected:
    void viewDidLoad() override;

private:
    QPointer<platform::ScrollView> m_pageScroll;
    QPointer<platform::PageControl> m_pageControl;
    QPointer<platform::ImageView> m_imageView0;
    QPointer<platform::ImageView> m_imageView1;
    QPointer<platform::ImageView> m_imageView;
    QPointer<platform::Button> m_closeButton;
    QPointer<platform::ImageView> m_left;
    QPointer<platform::ImageView> m_right;
    bool m_closing = false;
};
