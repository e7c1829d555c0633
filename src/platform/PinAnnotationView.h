#pragma once

#include "platform/View.h"

#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QList>
#include <QString>

namespace platform {

class PointAnnotation;

// The pin that marks a place: a coloured head on a needle whose bottom
// centre stands on the place. Positions given to it are in pin coordinates
// (the pin's own 16 × 32 bounds, origin at its top left); an accessory view
// (a callout bubble) may reach outside those bounds: the widget grows to
// hold it while the pin stays where it is on the map.
class PinAnnotationView : public View
{
    Q_OBJECT
public:
    enum class PinColor { Red, Green, Purple };
    static constexpr int kWidth = 16;
    static constexpr int kHeight = 32;

    PinAnnotationView(PointAnnotation *annotation, const QString &reuseIdentifier,
                      QWidget *parent = nullptr);
    ~PinAnnotationView() override;

    PointAnnotation *annotation() const { return m_annotation; }
    // The pin's own bounds, in pin coordinates: (0, 0, 16, 32).
    QRect bounds() const { return QRect(0, 0, kWidth, kHeight); }
    // Adds `view` at its current position taken in pin coordinates.
    void addAccessoryView(QWidget *view);
    QList<QWidget *> accessoryViews() const;
    // Where the pin stands (its bottom centre), in widget coordinates.
    QPoint anchorPoint() const;
    QString reuseIdentifier() const { return m_reuseIdentifier; }
    PinColor pinColor() const { return m_pinColor; }
    void setPinColor(PinColor color);
    static QColor colorOf(PinColor color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void fitAccessories();

    QPoint m_origin; // the pin's (0, 0) inside the widget
    QList<QPointer<QWidget>> m_accessories;
    QList<QRect> m_accessoryFrames; // in pin coordinates
    PointAnnotation *m_annotation = nullptr;
    QString m_reuseIdentifier;
    PinColor m_pinColor = PinColor::Red;
};

} // namespace platform
