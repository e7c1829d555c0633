#pragma once

#include "platform/View.h"

namespace platform {

// Page dots: one per page, the current one highlighted; optionally drawn
// with pictures instead of dots. A tap left or right of the current dot
// moves one page, like the platform's control.
class PageControl : public View
{
    Q_OBJECT
public:
    explicit PageControl(QWidget *parent = nullptr);
    PageControl(const QRect &frame, QWidget *parent);
    ~PageControl() override;

    void setNumberOfPages(int count);
    int numberOfPages() const { return m_count; }
    void setCurrentPage(int page);
    int currentPage() const { return m_current; }
    void setHidesForSinglePage(bool hides);
    void setPageIndicatorTintColor(const QColor &color);
    void setCurrentPageIndicatorTintColor(const QColor &color);
    // Pictures for the other dots and the current dot (null: painted dots).
    void setDotImages(const QPixmap &normal, const QPixmap &current);
    // Size the dots need for `pageCount` pages.
    QSize sizeForNumberOfPages(int pageCount) const;

Q_SIGNALS:
    void valueChanged(int page);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void updateVisibility();

    int m_count = 0;
    int m_current = 0;
    bool m_hidesForSinglePage = false;
    QColor m_tint {255, 255, 255, 128};
    QColor m_currentTint = Qt::white;
    QPixmap m_dot;
    QPixmap m_currentDot;
};

} // namespace platform
