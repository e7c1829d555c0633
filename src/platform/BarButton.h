#pragma once

#include <QColor>
#include <QPushButton>

namespace platform {

// The borderless button of a navigation bar: a picture, or a title in the
// bar's tint, on nothing (no panel, no frame, no press shading).
//
// It draws the label itself, with the style's own label code (the same
// placement of the picture and the text as a flat push button's), so it
// needs no style sheet: a sheet is parsed and matched for every button
// made, and bars make their buttons on every push and pop.
// A title with emoji is drawn as labels draw it (EmojiText), the emoji
// from the colour emoji font.
class BarButton : public QPushButton
{
    Q_OBJECT
public:
    explicit BarButton(QWidget *parent = nullptr);

    // Title colour (the bar's tint); every state draws it.
    QColor titleColor() const { return m_titleColor; }
    void setTitleColor(const QColor &colour);

    // Room left and right of a title (none around a picture).
    static constexpr int kTitlePadding = 4;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_titleColor = Qt::black;
};

} // namespace platform
