#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace platform {

// A tap recogniser attached to any widget (through an event filter): a
// press and release over the widget (or a child that lets the press through)
// with little movement is a tap. It fires once `numberOfTapsRequired` taps
// follow each other quickly. It is owned by (a child of) the widget.
class TapGestureRecognizer : public QObject
{
    Q_OBJECT
public:
    using Action = std::function<void(TapGestureRecognizer *recognizer)>;

    // Attaches to `view`; `action` (optional) runs on each recognised tap.
    explicit TapGestureRecognizer(QWidget *view, Action action = {});
    ~TapGestureRecognizer() override;

    // Attaches a new recogniser to `view` whose action runs `slot` on
    // `receiver` only while `receiver` is alive.
    template<typename Receiver, typename Slot>
    static TapGestureRecognizer *attach(QWidget *view, Receiver *receiver, Slot slot)
    {
        auto *recognizer = new TapGestureRecognizer(view);
        QObject::connect(recognizer, &TapGestureRecognizer::recognized, receiver, slot);
        return recognizer;
    }

    QWidget *view() const { return m_view; }
    void setAction(Action action) { m_action = std::move(action); }
    void setNumberOfTapsRequired(int taps) { m_tapsRequired = taps < 1 ? 1 : taps; }
    int numberOfTapsRequired() const { return m_tapsRequired; }
    // Taps counted for the gesture just recognised.
    int numberOfTaps() const { return m_tapCount; }
    // Touches: always one with a mouse.
    int numberOfTouches() const { return 1; }
    // When set, the release that completes a tap goes no further: a row
    // holding the view is not selected by it. Off by default.
    void setCancelsTouchesInView(bool cancels) { m_cancelsTouchesInView = cancels; }
    bool cancelsTouchesInView() const { return m_cancelsTouchesInView; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    // Where the last tap happened, in `widget`'s coordinates (nullptr: the
    // recogniser's view).
    QPoint locationInView(const QWidget *widget = nullptr) const;

Q_SIGNALS:
    void recognized(platform::TapGestureRecognizer *recognizer);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_view;
    Action m_action;
    QPoint m_pressGlobal;
    QPoint m_lastGlobal;
    qint64 m_lastTapTime = 0;
    int m_tapsRequired = 1;
    int m_tapCount = 0;
    int m_pendingTaps = 0;
    bool m_pressed = false;
    bool m_enabled = true;
    bool m_cancelsTouchesInView = false;
};

} // namespace platform
