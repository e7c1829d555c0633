#pragma once

#include "platform/View.h"

#include <QPainterPath>

// A callout bubble for a map pin: a white rounded body with a pointer at
// the bottom, outlined in black. It only draws; a map screen places it over
// its pin and puts the callout's content inside.
class MAXAnnotationView : public platform::View
{
    Q_OBJECT
public:
    explicit MAXAnnotationView(QWidget *parent = nullptr);
    MAXAnnotationView(const QRect &frame, QWidget *parent);
    ~MAXAnnotationView() override;

    // The bubble's outline for a view of `size`.
    static QPainterPath bubblePath(const QSizeF &size);

protected:
    void paintEvent(QPaintEvent *event) override;
};
