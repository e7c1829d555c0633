/*
 * Shows one photo at a time over the host window, with a top bar (done button, an "n / count"
 * counter, an optional action button) and title and description labels at the bottom.
 * showFromIndex moves the browser onto the overlay host, covers it and calls showPhoto. showPhoto
 * clamps the index and takes the image, texts and action-button visibility from the data source
 * each time. Arrow keys, Escape, swipes and taps in the outer thirds move between photos or report
 * done. Presses on the image view are routed through the event filter into the same mouse
 * handlers. The data source and the delegate are each checked before every use.
 */
#include "platform/PhotoBrowser.h"

#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/PhotoBrowserDataSource.h"
#include "platform/PhotoBrowserDelegate.h"
#include "platform/WindowOverlay.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace platform {

namespace {
// kBarHeight is the top bar's height and the top of the photo area; kSwipeDistance is the
// horizontal travel between press and release that counts as a swipe.
constexpr int kBarHeight = 64;
constexpr int kSwipeDistance = 40;
} // namespace

PhotoBrowser::PhotoBrowser(PhotoBrowserDataSource *dataSource, PhotoBrowserDelegate *delegate,
                           QWidget *parent)
    : View(parent)
    , m_dataSource(dataSource)
    , m_delegate(delegate)
{
    setObjectName(QStringLiteral("photoBrowser"));
    setBackgroundColor(Qt::black);
    // Strong focus lets setFocus in showFromIndex give the browser the arrow and Escape keys.
    setFocusPolicy(Qt::StrongFocus);
    build();
    // Qualified because the class's hide(completion) hides the base overload; the browser stays
    // hidden until showFromIndex.
    QWidget::hide();
}

PhotoBrowser::~PhotoBrowser() = default;

void PhotoBrowser::build()
{
    m_photo = new ImageView(this);
    m_photo->setObjectName(QStringLiteral("photoBrowserPhoto"));
    m_photo->setContentMode(ContentMode::ScaleAspectFit);
    // Taps on the picture page through the photos (handled by this view).
    m_photo->installEventFilter(this);

    m_topBar = new View(this);
    m_topBar->setBackgroundColor(QColor(0, 0, 0, 160));
    m_done = new Button(m_topBar);
    m_done->setObjectName(QStringLiteral("photoBrowserDone"));
    m_done->setTitle(QStringLiteral("完成"));
    m_done->setTitleColor(Qt::white);
    connect(m_done, &Button::clicked, this, [this] {
        // The browser does not hide itself here; the delegate decides what done means.
        if (PhotoBrowserDelegate *d = m_delegate.get())
            d->photoBrowserDonePressed(this);
    });
    m_counter = new Label(m_topBar);
    m_counter->setObjectName(QStringLiteral("photoBrowserCounter"));
    m_counter->setTextColor(Qt::white);
    m_counter->setTextAlignment(Qt::AlignHCenter);
    m_counter->setFont(Label::systemFont(16));
    m_action = new Button(m_topBar);
    m_action->setObjectName(QStringLiteral("photoBrowserAction"));
    m_action->setTitle(QStringLiteral("分享"));
    m_action->setTitleColor(Qt::white);
    connect(m_action, &Button::clicked, this, [this] {
        // The index passed is the one current at the moment of the click.
        if (PhotoBrowserDelegate *d = m_delegate.get())
            d->photoBrowserActionButtonPressed(this, m_index);
    });

    m_title = new Label(this);
    m_title->setObjectName(QStringLiteral("photoBrowserTitle"));
    m_title->setTextColor(Qt::white);
    m_title->setFont(Label::boldSystemFont(15));
    m_description = new Label(this);
    m_description->setObjectName(QStringLiteral("photoBrowserDescription"));
    m_description->setTextColor(QColor(220, 220, 220));
    m_description->setFont(Label::systemFont(13));
    m_description->setNumberOfLines(3);
    layoutParts();
}

void PhotoBrowser::layoutParts()
{
    const int w = width();
    const int h = height();
    // The photo fills the space between the bar and a 70-pixel strip for the title and
    // description; std::max keeps heights non-negative, so a height of 100 leaves the photo 0
    // high.
    m_photo->setGeometry(0, kBarHeight, w, std::max(0, h - kBarHeight - 70));
    m_topBar->setGeometry(0, 0, w, kBarHeight);
    m_done->setGeometry(8, 20, 54, 44);
    // The counter fills the space between the two 54-pixel buttons: at width 320 it runs from x 70
    // to 250.
    m_counter->setGeometry(70, 20, std::max(0, w - 140), 44);
    m_action->setGeometry(w - 62, 20, 54, 44);
    m_title->setGeometry(10, h - 66, std::max(0, w - 20), 20);
    m_description->setGeometry(10, h - 44, std::max(0, w - 20), 40);
}

void PhotoBrowser::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    // Every part is placed by hand, so each resize has to lay them out again.
    layoutParts();
}

int PhotoBrowser::photoCount() const
{
    PhotoBrowserDataSource *source = m_dataSource.get();
    // A negative count from the data source becomes 0. const_cast is needed because the data
    // source API takes a non-const browser.
    return source ? std::max(0, source->numberOfPhotosInPhotoBrowser(const_cast<PhotoBrowser *>(this))) : 0;
}

void PhotoBrowser::showFromIndex(int index)
{
    const int count = photoCount();
    if (count == 0)
        return;
    // Without a host window, the browser keeps its current parent and geometry.
    if (QWidget *host = WindowOverlay::hostWindow()) {
        if (parentWidget() != host)
            setParent(host);
        setGeometry(host->rect());
    }
    m_showing = true;
    // A requested index of 9 with 5 photos shows the fifth photo.
    showPhoto(std::clamp(index, 0, count - 1));
    show();
    raise();
    setFocus();
}

void PhotoBrowser::hide(std::function<void()> completion)
{
    m_showing = false;
    QWidget::hide();
    // The completion runs synchronously, right after the widget is hidden.
    if (completion)
        completion();
}

void PhotoBrowser::showPhoto(int index)
{
    PhotoBrowserDataSource *source = m_dataSource.get();
    const int count = photoCount();
    if (!source || count == 0)
        return;
    // The index is clamped again because the count is read afresh and may differ from the
    // caller's.
    m_index = std::clamp(index, 0, count - 1);
    m_photo->setImage(source->photoBrowserPhotoAtIndex(this, m_index));
    // The counter is 1-based: index 1 of 5 reads "2 / 5".
    m_counter->setText(QStringLiteral("%1 / %2").arg(m_index + 1).arg(count));
    m_title->setText(source->photoBrowserTitleForPhotoAtIndex(this, m_index));
    m_description->setText(source->photoBrowserDescriptionForPhotoAtIndex(this, m_index));
    m_action->setVisible(source->photoBrowserShowsActionButtonForPhotoAtIndex(this, m_index));
}

void PhotoBrowser::showNext()
{
    // Paging stops at either end and does not wrap around.
    if (m_index + 1 < photoCount())
        showPhoto(m_index + 1);
}

void PhotoBrowser::showPrevious()
{
    if (m_index > 0)
        showPhoto(m_index - 1);
}

void PhotoBrowser::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Right:
        showNext();
        return;
    case Qt::Key_Left:
        showPrevious();
        return;
    case Qt::Key_Escape:
        if (PhotoBrowserDelegate *d = m_delegate.get())
            d->photoBrowserDonePressed(this);
        return;
    default:
        View::keyPressEvent(event);
    }
}

void PhotoBrowser::mousePressEvent(QMouseEvent *event)
{
    // Kept so that the release can measure the horizontal travel of a swipe.
    m_pressAt = event->position().toPoint();
}

void PhotoBrowser::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const int dx = at.x() - m_pressAt.x();
    // Swipes are checked before taps, so dragging 40 pixels or more to the left goes to the next
    // photo. Shorter moves count as taps: at width 300, a release before x 100 goes back, one
    // after x 200 goes forward, and one in the middle does nothing.
    if (dx <= -kSwipeDistance)
        showNext();
    else if (dx >= kSwipeDistance)
        showPrevious();
    else if (at.x() < width() / 3)
        showPrevious();
    else if (at.x() > width() * 2 / 3)
        showNext();
}

bool PhotoBrowser::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_photo
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The event is rebuilt in the browser's coordinates because the handlers compare positions
        // with the browser's own width.
        QMouseEvent mapped(event->type(), m_photo->mapTo(this, mouse->position().toPoint()),
                           mouse->globalPosition(), mouse->button(), mouse->buttons(), mouse->modifiers());
        if (event->type() == QEvent::MouseButtonPress)
            mousePressEvent(&mapped);
        else
            mouseReleaseEvent(&mapped);
        // Returning true consumes the event, so the image view never handles these presses itself.
        return true;
    }
    return View::eventFilter(watched, event);
}

} // namespace platform
