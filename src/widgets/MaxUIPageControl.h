#pragma once

#include "platform/PageControl.h"

#include <QPixmap>

// Page dots drawn with pictures: "ico_poit_select" for the current page and
// "ico_poit_nomal" for the others. The pictures are (re)applied on every
// page change, whether set by the owner or by a tap on the control.
class MaxUIPageControl : public platform::PageControl
{
    Q_OBJECT
public:
    explicit MaxUIPageControl(QWidget *parent = nullptr);
    MaxUIPageControl(const QRect &frame, QWidget *parent);
    ~MaxUIPageControl() override;

    // Sets the page as the platform control does, then updateDots().
    void setCurrentPage(int page);
    // Gives every dot its picture: the active one at the current page.
    void updateDots();

    QPixmap activeImage() const { return m_activeImage; }
    QPixmap inactiveImage() const { return m_inactiveImage; }
    // The picture the dot at `index` shows; null when there is no such dot.
    QPixmap imageForDot(int index) const;

private:
    QPixmap m_activeImage;
    QPixmap m_inactiveImage;
};
