#pragma once

#include <QColor>
#include <QPixmap>
#include <QTransform>
#include <QWidget>

namespace platform {

// A plain view with the phone platform's look: background colour (with
// alpha, or clear), a tiled pattern picture, corner radius, border, alpha,
// an integer tag and the user-interaction flag. Frames are absolute points
// set with setGeometry by the owner; no layouts.
//
// The static helpers work on any QWidget so that screens can treat Qt's own
// widgets the same way.
class View : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal alpha READ alpha WRITE setAlpha)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(int tag READ tag WRITE setTag)
public:
    // How a view follows a size change of its superview: the flexible parts
    // share the change in proportion to their sizes; the others stay.
    enum Autoresizing {
        AutoresizingNone = 0,
        FlexibleLeftMargin = 1,
        FlexibleWidth = 2,
        FlexibleRightMargin = 4,
        FlexibleTopMargin = 8,
        FlexibleHeight = 16,
        FlexibleBottomMargin = 32,
    };

    explicit View(QWidget *parent = nullptr);
    View(const QRect &frame, QWidget *parent);
    ~View() override;

    // Background colour; an invalid or transparent colour means clear.
    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const { return m_backgroundColor; }
    // A picture tiled over the background (the platform's pattern colour).
    void setBackgroundPattern(const QPixmap &picture);
    // The picture drawn into tiles of `tileSize` points, edge to edge from
    // the top left: what image views of that size side by side would show,
    // in one view (a strip of a hundred tiny views costs a row dearly).
    void setBackgroundPattern(const QPixmap &picture, const QSize &tileSize);
    void setBackgroundPatternNamed(const QString &name);

    void setCornerRadius(qreal radius);
    qreal cornerRadius() const { return m_cornerRadius; }
    void setBorderWidth(qreal width);
    qreal borderWidth() const { return m_borderWidth; }
    void setBorderColor(const QColor &color);
    QColor borderColor() const { return m_borderColor; }
    // Children are clipped to the (rounded) bounds.
    void setClipsToBounds(bool clips);
    bool clipsToBounds() const { return m_clipsToBounds; }

    void setAlpha(qreal alpha) { setWidgetAlpha(this, alpha); }
    qreal alpha() const { return widgetAlpha(this); }
    void setTag(int tag) { setWidgetTag(this, tag); }
    int tag() const { return widgetTag(this); }
    // The view's transform (translation, scale, rotation) about its centre,
    // applied when it is drawn; the frame and touch areas stay as they are.
    void setTransform(const QTransform &transform) { setWidgetTransform(this, transform); }
    QTransform transform() const { return widgetTransform(this); }
    // A combination of Autoresizing flags.
    void setAutoresizingMask(int mask) { setWidgetAutoresizingMask(this, mask); }
    int autoresizingMask() const { return widgetAutoresizingMask(this); }
    void setUserInteractionEnabled(bool enabled) { setWidgetUserInteractionEnabled(this, enabled); }
    bool isUserInteractionEnabled() const { return widgetUserInteractionEnabled(this); }

    void addSubview(QWidget *view);
    void removeAllSubviews();
    // This view or the first descendant whose tag is `tag`.
    QWidget *viewWithTag(int tag) { return widgetWithTag(this, tag); }

    // Helpers for any widget.
    static void setWidgetAlpha(QWidget *widget, qreal alpha);
    static qreal widgetAlpha(const QWidget *widget);
    static void setWidgetTransform(QWidget *widget, const QTransform &transform);
    static QTransform widgetTransform(const QWidget *widget);
    static void setWidgetAutoresizingMask(QWidget *widget, int mask);
    static int widgetAutoresizingMask(const QWidget *widget);
    // The subviews of `container` follow the size of `source` instead of
    // the container's own: a scroll view's content grows with what it
    // holds, while its subviews follow the scroll view's bounds, as on the
    // phone. Set before the first subview follows.
    static void setWidgetAutoresizingSource(QWidget *container, QWidget *source);
    static void setWidgetTag(QWidget *widget, int tag);
    static int widgetTag(const QWidget *widget);
    static void setWidgetUserInteractionEnabled(QWidget *widget, bool enabled);
    static bool widgetUserInteractionEnabled(const QWidget *widget);
    static QWidget *widgetWithTag(QWidget *root, int tag);
    static void removeAllSubviews(QWidget *widget);
    // A widget's frame in another widget's coordinates (nullptr: its window).
    static QRect convertRect(const QWidget *from, const QRect &rect, const QWidget *to);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Fills background, pattern and border; subclasses paint their content
    // after calling it.
    void paintBackground(QPainter &painter);
    QPainterPath boundsPath() const;

private:
    void updateMask();
    // The pattern's tile for a device of `ratio` pixels per point.
    const QPixmap &patternTile(qreal ratio);

    QColor m_backgroundColor;
    QPixmap m_pattern;
    QSize m_patternTileSize; // empty: the picture at its own size
    QPixmap m_patternTile;   // m_pattern drawn into one tile, for m_patternTileRatio
    qreal m_patternTileRatio = 0;
    QColor m_borderColor = Qt::black;
    qreal m_cornerRadius = 0;
    qreal m_borderWidth = 0;
    bool m_clipsToBounds = false;
};

} // namespace platform
