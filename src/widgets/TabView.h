#pragma once

#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/View.h"

#include <QPointer>

// One segment of a segmented tab strip: a bold title with a coloured bar
// under it (the view's own background showing 2 points below the white
// title) and a transparent button over both, which the owner wires.
class TabView : public platform::View
{
    Q_OBJECT
public:
    explicit TabView(const QRect &frame, QWidget *parent = nullptr);
    ~TabView() override;

    platform::Label *lblTitle() const { return m_lblTitle; }
    platform::Button *button() const { return m_button; }

    // Selected: green title and bar; otherwise grey title on a grey bar.
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

    static QColor selectedColor() { return QColor(89, 187, 45); }
    static QColor titleGrey() { return QColor(153, 153, 153); }
    static QColor barGrey() { return QColor(230, 230, 230); }

private:
    QPointer<platform::Label> m_lblTitle;
    QPointer<platform::Button> m_button;
    bool m_selected = false;
};
