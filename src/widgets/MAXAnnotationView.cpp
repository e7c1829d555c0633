/*
 * Draws a map callout bubble with a rounded body and a pointer at the bottom. bubblePath computes
 * the outline for any size, and paintEvent fills and strokes it.
 */
#include "widgets/MAXAnnotationView.h"

#include <QPainter>

using namespace platform;

MAXAnnotationView::MAXAnnotationView(QWidget *parent)
    : View(parent)
{
    // A translucent background lets whatever lies behind the view show outside the rounded outline
    // and around the pointer.
    setAttribute(Qt::WA_TranslucentBackground);
}

MAXAnnotationView::MAXAnnotationView(const QRect &frame, QWidget *parent)
    : View(frame, parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

MAXAnnotationView::~MAXAnnotationView() = default;

QPainterPath MAXAnnotationView::bubblePath(const QSizeF &size)
{
    const qreal radius = 5;
    // A 1-pixel inset at the left, top and right keeps the 1-pixel stroke inside the view.
    const qreal left = 1;
    const qreal top = 1;
    const qreal right = left + size.width() - 2;
    const qreal bottom = size.height() - 5; // the body's bottom
    // The pointer tip sits 3 left of the body's centre. For a 100 by 60 view: the body's bottom is
    // at 55, the tip at (46, 60), and the pointer base runs from 41 to 51.
    const qreal tipX = (size.width() - 2) / 2 - 3;
    const qreal tipY = size.height();
    const qreal halfPointer = 5;

    QPainterPath path;
    path.moveTo(left + radius, top);
    path.lineTo(right - radius, top);
    // Negative sweeps trace the outline clockwise: the top edge left to right, down the right
    // side, then back along the bottom through the pointer.
    path.arcTo(QRectF(right - 2 * radius, top, 2 * radius, 2 * radius), 90, -90);
    path.lineTo(right, bottom - radius);
    path.arcTo(QRectF(right - 2 * radius, bottom - 2 * radius, 2 * radius, 2 * radius), 0, -90);
    path.lineTo(tipX + halfPointer, bottom);
    path.lineTo(tipX, tipY);
    path.lineTo(tipX - halfPointer, bottom);
    path.lineTo(left + radius, bottom);
    path.arcTo(QRectF(left, bottom - 2 * radius, 2 * radius, 2 * radius), 270, -90);
    path.lineTo(left, top + radius);
    path.arcTo(QRectF(left, top, 2 * radius, 2 * radius), 180, -90);
    path.closeSubpath();
    return path;
}

void MAXAnnotationView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = bubblePath(size());
    QColor fill(Qt::white);
    fill.setAlphaF(0.99);
    painter.fillPath(path, fill);
    QColor stroke(Qt::black);
    stroke.setAlphaF(0.9);
    QPen pen(stroke, 1);
    pen.setCapStyle(Qt::SquareCap);
    painter.strokePath(path, pen);
}
