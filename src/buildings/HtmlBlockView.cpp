/*
 * Draws server HTML as read-only rich text. The constructor turns off editing, scrolling, links,
 * text interaction and mouse events, so touches and wheel turns reach the page around it.
 * loadHTMLString sets the HTML and queues didFinishLoad. fittedHeight lays the document out at the
 * current width to measure it.
 */
#include "buildings/HtmlBlockView.h"

#include <QAbstractTextDocumentLayout>
#include <QScroller>
#include <QTextDocument>
#include <QWheelEvent>

#include <cmath>

HtmlBlockView::HtmlBlockView(const QRect &frame, QWidget *parent)
    : platform::TextView(frame, parent)
{
    setEditable(false);
    setScrollEnabled(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setBackgroundColor(Qt::transparent);
    viewport()->setAutoFillBackground(false);
    // The page around it scrolls, not the block.
    QScroller::ungrabGesture(viewport());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

HtmlBlockView::~HtmlBlockView() = default;

void HtmlBlockView::loadHTMLString(const QString &html)
{
    setHtml(html);
    // The signal is queued, so slots run after loadHTMLString has returned and not inside it.
    QMetaObject::invokeMethod(this, [this] { Q_EMIT didFinishLoad(this); }, Qt::QueuedConnection);
}

int HtmlBlockView::fittedHeight() const
{
    QTextDocument *doc = document();
    // HTML that shows no text, or only whitespace, measures 0.
    if (doc->isEmpty() || doc->toPlainText().trimmed().isEmpty())
        return 0;
    // The document is laid out at the viewport width, or at the widget width while the viewport
    // has no width yet.
    doc->setTextWidth(viewport()->width() > 0 ? viewport()->width() : width());
    return int(std::ceil(doc->size().height()));
}

// An empty QVariant for every resource means no picture, style sheet or other named resource is
// ever loaded.
QVariant HtmlBlockView::loadResource(int type, const QUrl &name)
{
    Q_UNUSED(type)
    Q_UNUSED(name)
    return QVariant();
}

void HtmlBlockView::wheelEvent(QWheelEvent *event)
{
    // Ignoring the event lets the wheel pass on to the scroll view that contains the block.
    event->ignore();
}
