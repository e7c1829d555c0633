#include "platform/TextView.h"

#include "platform/Label.h"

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
    setStyleSheet(QStringLiteral("QTextBrowser { color: %1; background: %2; border: none; }")
                      .arg(m_textColor.name(QColor::HexArgb), m_backgroundColor.name(QColor::HexArgb)));
}

} // namespace platform
