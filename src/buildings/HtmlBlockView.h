#pragma once

#include "platform/TextView.h"

#include <QPointer>

// A block of HTML from the server, drawn as rich text: no scripts run and
// nothing is loaded by the view itself (pictures, style sheets and links
// named in the HTML stay unloaded; links do not open). Transparent, without
// scrolling. When its HTML is loaded it reports didFinishLoad on the next
// turn of the event loop, like a web view, and fittedHeight() tells the
// height its content needs at the view's width.
class HtmlBlockView : public platform::TextView
{
    Q_OBJECT
public:
    HtmlBlockView(const QRect &frame, QWidget *parent);
    ~HtmlBlockView() override;

    void loadHTMLString(const QString &html);
    // The height of the content at the current width; 0 when the HTML
    // shows nothing.
    int fittedHeight() const;

    QVariant loadResource(int type, const QUrl &name) override;

Q_SIGNALS:
    void didFinishLoad(HtmlBlockView *view);

protected:
    void wheelEvent(QWheelEvent *event) override;
};
