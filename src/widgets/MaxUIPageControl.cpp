/*
 * Replaces the page control's dots with two named pictures. The constructor connects valueChanged
 * to updateDots, and setCurrentPage calls it as well, so the pictures are reloaded and reapplied
 * after a page change made either by a tap or by the owner. imageForDot answers from the two
 * cached pictures.
 */
#include "widgets/MaxUIPageControl.h"

#include "platform/Images.h"

using namespace platform;

MaxUIPageControl::MaxUIPageControl(QWidget *parent)
    : PageControl(parent)
{
    connect(this, &PageControl::valueChanged, this, &MaxUIPageControl::updateDots);
}

MaxUIPageControl::MaxUIPageControl(const QRect &frame, QWidget *parent)
    : MaxUIPageControl(parent)
{
    setGeometry(frame);
}

MaxUIPageControl::~MaxUIPageControl() = default;

void MaxUIPageControl::setCurrentPage(int page)
{
    PageControl::setCurrentPage(page);
    updateDots();
}

void MaxUIPageControl::updateDots()
{
    m_activeImage = Images::named(QStringLiteral("ico_poit_select.png"));
    m_inactiveImage = Images::named(QStringLiteral("ico_poit_nomal.png"));
    // The control draws its dots itself; a control with no dots has none
    // to change.
    if (numberOfPages() <= 0)
        return;
    setDotImages(m_inactiveImage, m_activeImage);
}

QPixmap MaxUIPageControl::imageForDot(int index) const
{
    // Any index is out of range when there are no pages, so the result is then a null pixmap.
    if (index < 0 || index >= numberOfPages())
        return QPixmap();
    return index == currentPage() ? m_activeImage : m_inactiveImage;
}
