/*
 * Builds one tab segment. The title label covers all but the bottom 2 points of the view, so the
 * view's own background shows there as the bar. setSelected recolours the title and that
 * background together.
 */
#include "widgets/TabView.h"

#include "platform/Button.h"
#include "platform/Label.h"

using namespace platform;

TabView::TabView(const QRect &frame, QWidget *parent)
    : View(frame, parent)
{
    const int w = frame.width();
    const int h = frame.height();
    setBackgroundColor(barGrey());

    m_lblTitle = new Label(QRect(0, 0, w + 1, h - 2), this);
    m_lblTitle->setBackgroundColor(Qt::white);
    m_lblTitle->setFont(Label::boldSystemFont(16));
    m_lblTitle->setTextAlignment(Qt::AlignHCenter);
    m_lblTitle->setTextColor(titleGrey());

    // The button is added after the label, so as the later sibling it lies above the label and
    // takes the taps.
    m_button = new Button(QRect(0, 0, w, h), this);
    m_button->setBackgroundColor(Qt::transparent);
}

TabView::~TabView() = default;

void TabView::setSelected(bool selected)
{
    m_selected = selected;
    m_lblTitle->setTextColor(selected ? selectedColor() : titleGrey());
    setBackgroundColor(selected ? selectedColor() : barGrey());
}
