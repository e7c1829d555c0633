#pragma once

#include "platform/View.h"

#include <QMargins>
#include <QMap>

namespace platform {

class Label;
class ImageView;

// A custom-type button of the phone platform: picture, background picture,
// title and title colour per state, background colour, corner radius (from
// View). `clicked` fires on touch-up-inside: press on the button and release
// while still over it.
class Button : public View
{
    Q_OBJECT
public:
    enum State {
        Normal = 0,
        Highlighted = 1,
        Disabled = 2,
        Selected = 4,
    };
    Q_DECLARE_FLAGS(States, State)

    explicit Button(QWidget *parent = nullptr);
    Button(const QRect &frame, QWidget *parent);
    ~Button() override;

    void setTitle(const QString &title, State state = Normal);
    QString title(State state = Normal) const;
    // The title shown in the current state.
    QString currentTitle() const;
    void setTitleColor(const QColor &color, State state = Normal);
    QColor titleColor(State state = Normal) const;
    void setImage(const QPixmap &picture, State state = Normal);
    void setImageNamed(const QString &name, State state = Normal);
    QPixmap image(State state = Normal) const;
    QPixmap currentImage() const;
    void setBackgroundImage(const QPixmap &picture, State state = Normal);
    void setBackgroundImageNamed(const QString &name, State state = Normal);
    QPixmap backgroundImage(State state = Normal) const;

    // The label that draws the title: set its font, alignment, shadow here.
    Label *titleLabel() const { return m_titleLabel; }
    // The image view that draws the picture.
    ImageView *imageView() const { return m_imageView; }

    void setTitleEdgeInsets(const QMargins &insets);
    void setImageEdgeInsets(const QMargins &insets);
    void setContentEdgeInsets(const QMargins &insets);
    // Horizontal placement of picture and title (AlignLeft/HCenter/Right).
    void setContentHorizontalAlignment(Qt::Alignment alignment);
    // Pictures darken while pressed when no highlighted picture is set.
    void setAdjustsImageWhenHighlighted(bool adjusts);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlighted; }
    State state() const;

Q_SIGNALS:
    // Touch-up-inside.
    void clicked();
    void touchDown();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    template<typename T>
    T valueForState(const QMap<int, T> &map, State state) const;
    void refresh();
    void layoutContent();

    QMap<int, QString> m_titles;
    QMap<int, QColor> m_titleColors;
    QMap<int, QPixmap> m_images;
    QMap<int, QPixmap> m_backgroundImages;
    Label *m_titleLabel = nullptr;
    ImageView *m_imageView = nullptr;
    QMargins m_titleInsets;
    QMargins m_imageInsets;
    QMargins m_contentInsets;
    Qt::Alignment m_horizontalAlignment = Qt::AlignHCenter;
    bool m_selected = false;
    bool m_highlighted = false;
    bool m_tracking = false;
    bool m_adjustsImage = true;
};

} // namespace platform

Q_DECLARE_OPERATORS_FOR_FLAGS(platform::Button::States)
