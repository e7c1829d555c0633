#include "platform/TextView.h"

#include "platform/Label.h"

#include <QApplication>
#include <QScrollBar>
#include <QScroller>

namespace platform {

TextView::TextView(QWidget *parent)
    : QTextBrowser(parent)
{
    setFrameShape(QFrame::NoFrame);
    setReadOnly(false);
    setTextInteractionFlags(Qt::TextEditorInteraction);
    setOpenLinks(false);
    setFont(Label::systemFont(12));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The scroll bar is drawn in the application's colours, not in those of
    // the page or of the view it sits on: every role its own.
    QPalette bar = QApplication::palette(verticalScrollBar());
    bar.setResolveMask(~QPalette::ResolveMask(0));
    verticalScrollBar()->setPalette(bar);
    updateStyle();
}

TextView::TextView(const QRect &frame, QWidget *parent)
    : TextView(parent)
{
    setGeometry(frame);
}

TextView::~TextView() = default;

void TextView::setEditable(bool editable)
{
    setReadOnly(!editable);
    setTextInteractionFlags(editable ? Qt::TextEditorInteraction
                                     : Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    // A read-only text scrolls by dragging like a phone's text view.
    if (editable)
        QScroller::ungrabGesture(viewport());
    else
        QScroller::grabGesture(viewport(), QScroller::LeftMouseButtonGesture);
}

void TextView::setTextColor(const QColor &color)
{
    m_textColor = color;
    updateStyle();
}

void TextView::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    updateStyle();
}

void TextView::setTextAlignment(Qt::Alignment alignment)
{
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(alignment);
    cursor.mergeBlockFormat(format);
}

void TextView::setScrollEnabled(bool enabled)
{
    setVerticalScrollBarPolicy(enabled ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    if (!enabled)
        QScroller::ungrabGesture(viewport());
}

void TextView::updateStyle()
{
    // Colours through the palette, not a style sheet: a sheet makes Qt
    // install its sheet style on the view and its children and re-polish
    // them on every change. The text and what is behind it only; the
    // scroll bar keeps the application's colours.
    QPalette pal = palette();
    pal.setColor(QPalette::Text, m_textColor);
    pal.setColor(QPalette::Base, m_backgroundColor);
    setPalette(pal);
}

} // namespace platform
