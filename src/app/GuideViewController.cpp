/*
 * Builds the first-run guide: a paging scroll view holding three full-screen pictures, with a page
 * indicator that the scroll view's delegate callback keeps in step. The transparent button on page
 * three calls gotoMainView. That clears the first-launch flag, covers the guide with the third
 * picture cut in two by splitImageIntoTwoParts, and slides the halves apart. When the animation
 * ends, animationDidStop removes the halves, presents the tab screen inside a navigation
 * controller with its bar hidden, and half a second later posts the notification that starts the
 * tab screen.
 */
#include "app/GuideViewController.h"

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/PageControl.h"
#include "platform/UserDefaults.h"
#include "app/MainViewController.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <cmath>

GuideViewController::GuideViewController(QObject *parent)
    : platform::ViewController(parent)
{
}

GuideViewController::~GuideViewController() = default;

void GuideViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    const int w = platform::Device::screenWidth();
    const int h = platform::Device::screenHeight();

    // The scroll view covers the screen exactly, so paging snaps the offset to whole multiples of
    // the screen width.
    m_pageScroll = new platform::ScrollView(QRect(0, 0, w, h), view());
    m_pageScroll->setPagingEnabled(true);
    m_pageScroll->setBounces(false);
    m_pageScroll->setShowsHorizontalScrollIndicator(false);
    m_pageScroll->setShowsVerticalScrollIndicator(false);

    // 3. The pictures: tall screens have their own, others the short ones.
    const bool tall = h == 568;
    const QStringList pictures = tall
        ? QStringList {QStringLiteral("userguid_page1.png"), QStringLiteral("userguid_page2.png"),
                       QStringLiteral("userguid_page3.png")}
        : QStringList {QStringLiteral("userguid_page1_iPhone4.png"), QStringLiteral("userguid_page2_iPhone4.png"),
                       QStringLiteral("userguid_page3_iPhone4.png")};
    QList<platform::ImageView *> pages;
    // Page i sits at x = w*i; with w = 320 the pages start at 0, 320 and 640 inside a content
    // width of 960.
    for (int i = 0; i < kPageCount; ++i) {
        // 5. One screen apart, the full screen each.
        auto *page = new platform::ImageView(QRect(w * i, 0, w, h), nullptr);
        // The first page is seen at once; the other two are read meanwhile.
        if (i == 0)
            page->setImageNamed(pictures.at(i));
        else
            page->loadImageNamed(pictures.at(i));
        m_pageScroll->addSubview(page);
        pages.append(page);
    }
    m_imageView0 = pages.at(0);
    m_imageView1 = pages.at(1);
    // This third page is the picture that gotoMainView later splits.
    m_imageView = pages.at(2);

    // 4. Content of three pages.
    m_pageScroll->setContentSize(QSizeF(w * kPageCount, h));

    // 1.–2. Page indicator; the guide follows the scrolling.
    m_pageControl = new platform::PageControl(QRect(141, h - 40, 38, 36), view());
    m_pageControl->setNumberOfPages(kPageCount);
    m_pageControl->setCurrentPage(0);
    m_pageScroll->setDelegate(this);

    // 6. The closing button near the bottom of page 3.
    m_closeButton = new platform::Button(QRect(w * 2 + 50, h - 100, 200, 80), nullptr);
    m_closeButton->setObjectName(QStringLiteral("guideCloseButton"));
    m_closeButton->setBackgroundColor(Qt::transparent);
    connect(m_closeButton, &platform::Button::clicked, this, &GuideViewController::gotoMainView);
    m_pageScroll->addSubview(m_closeButton);
}

void GuideViewController::scrollViewDidScroll(platform::ScrollView *scrollView)
{
    if (!m_pageControl || !scrollView)
        return;
    const double w = platform::Device::screenWidth();
    // The offset is rounded to the nearest page. With w = 320, offset 0 gives floor(-0.5) + 1 = 0
    // and offset 200 gives floor(0.125) + 1 = 1, so the indicator switches halfway between pages.
    const int page = int(std::floor((scrollView->contentOffset().x() - w / 2) / w)) + 1;
    m_pageControl->setCurrentPage(page);
}

void GuideViewController::gotoMainView()
{
    // m_closing is never cleared, so further taps during or after the animation do nothing.
    if (m_closing)
        return;
    m_closing = true;
    const int w = platform::Device::screenWidth();
    const int h = platform::Device::screenHeight();

    // 1. Later launches go straight to the tab screen.
    platform::UserDefaults::standard().setBool(false, QStringLiteral("firstLaunch"));

    // 2.–3. The two halves over the guide.
    const QImage picture = m_imageView ? m_imageView->image().toImage() : QImage();
    // If the third page is gone, the null picture yields two 1×1 transparent images, and the
    // halves still animate.
    const QList<QImage> parts = splitImageIntoTwoParts(picture);
    m_left = new platform::ImageView(QRect(0, 0, w, h), view());
    m_right = new platform::ImageView(QRect(0, 0, w, h), view());
    if (parts.size() == 2) {
        m_left->setImage(parts.at(0));
        m_right->setImage(parts.at(1));
    }
    m_left->show();
    m_right->show();
    // The halves are raised and the scroll view and indicator hidden, so only the halves stay
    // visible.
    m_left->raise();
    m_right->raise();
    if (m_pageScroll)
        m_pageScroll->hide();
    if (m_pageControl)
        m_pageControl->hide();

    // 4. The doors open.
    (new platform::Animator(1000, platform::AnimationCurve::EaseInOut))
        ->moveTo(m_left, QPoint(-160, 0))
        .moveTo(m_right, QPoint(160, 0))
        .onFinished(this, [this](bool finished) { animationDidStop(QStringLiteral("split"), finished); })
        .start();
}

void GuideViewController::animationDidStop(const QString &animationId, bool finished)
{
    Q_UNUSED(finished)
    if (animationId != QLatin1String("split"))
        return;
    if (m_left)
        m_left->deleteLater();
    if (m_right)
        m_right->deleteLater();

    auto *main = new MainViewController;
    auto *navigation = new platform::NavigationController(main);
    navigation->setNavigationBarHidden(true, false);
    presentViewController(navigation, true);
    // If the presentation is refused, nothing owns the navigation controller, so it is deleted and
    // the start notification is never posted.
    if (!navigation->presentingViewController()) {
        navigation->deleteLater();
        return;
    }
    platform::Animator::after(500, this, [this] { requestDrawTabBar(); });
}

void GuideViewController::requestDrawTabBar()
{
    platform::NotificationCenter::defaultCenter().postNotification(
        QStringLiteral("getAppInfoAfterGetDeviceToken_notification"));
}

QList<QImage> GuideViewController::splitImageIntoTwoParts(const QImage &image)
{
    // The parts are made in device pixels: a 320×480 picture at ratio 2 gives 640×960 images.
    const qreal scale = qApp ? qApp->devicePixelRatio() : 1.0;
    const QSizeF size = image.isNull() ? QSizeF() : image.deviceIndependentSize();
    const qreal w = size.width();
    const qreal h = size.height();

    // The zigzag seam from the top edge to the bottom edge.
    QList<QPointF> seam;
    // There are eleven seam points, with x alternating between w/2 − w/20 and w/2 + w/20. For w =
    // 320 and h = 480 they run (144,0), (176,48), (144,96) … (144,480).
    for (int i = 0; i <= 10; ++i) {
        const int d = (i % 2 == 0) ? -1 : 1;
        seam.append(QPointF(w / 2 + (w / 20) * d, (h / 10) * i));
    }

    auto part = [&](const QPointF &start, const QPointF &end) {
        QImage out(qMax(1, int(std::lround(w * scale))), qMax(1, int(std::lround(h * scale))),
                   QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::transparent);
        out.setDevicePixelRatio(scale);
        if (!image.isNull()) {
            // Each outline runs from one top corner down the seam to the bottom corner on the same
            // side, then closes. The left part uses (0,0) and (0,h), the right part (w,0) and
            // (w,h).
            QPainterPath outline(start);
            for (const QPointF &p : seam)
                outline.lineTo(p);
            outline.lineTo(end);
            outline.closeSubpath();
            QPainter painter(&out);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.setClipPath(outline);
            // Drawing into the logical rectangle lets the device pixel ratio scale the picture to
            // the full image.
            painter.drawImage(QRectF(0, 0, w, h), image);
        }
        return out;
    };
    return {part(QPointF(0, 0), QPointF(0, h)), part(QPointF(w, 0), QPointF(w, h))};
}
