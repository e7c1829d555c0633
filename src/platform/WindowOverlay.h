#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace platform {

// A modal layer over the whole key window that dims what lies below: the
// common part of alerts and action sheets. It follows the window's size,
// takes the keyboard focus while it is the top layer, and after it has
// been dismissed hands the focus to the layer below and deletes itself.
class WindowOverlay : public QWidget
{
    Q_OBJECT
public:
    ~WindowOverlay() override;

    bool isShownOverlay() const { return m_shown && !m_dismissed; }

    // Overlays shown and not yet dismissed, oldest first (all kinds, or of
    // one kind).
    static QList<WindowOverlay *> shownOverlays();
    template <typename T>
    static QList<T *> shownOverlaysOf()
    {
        QList<T *> out;
        for (WindowOverlay *overlay : shownOverlays())
            if (auto *typed = qobject_cast<T *>(overlay))
                out.append(typed);
        return out;
    }

    // The widget that hosts overlays: the key window, else the active
    // window, else any visible top-level window.
    static QWidget *hostWindow();

protected:
    explicit WindowOverlay(const QString &objectName);

    // Covers `host` (or, with no host, stands alone at the phone's size),
    // lets the subclass build its content, then shows and focuses itself.
    // Returns false when it was already shown.
    bool presentOn(QWidget *host);
    // Builds the content for the current size (called by presentOn).
    virtual void buildContent() = 0;
    // The host's size changed (the overlay already covers it again).
    virtual void hostResized() {}
    // Starts dismissing: false when already dismissed. The subclass then
    // reports the button and calls finishDismiss().
    bool beginDismiss();
    // Hides, gives the focus to the overlay below and deletes itself later.
    void finishDismiss();

    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_host;
    bool m_shown = false;
    bool m_dismissed = false;
};

} // namespace platform
