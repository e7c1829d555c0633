#pragma once

#include "platform/DelegatePointer.h"
#include "platform/WindowOverlay.h"

#include <QStringList>

namespace platform {

class AlertView;

class AlertViewDelegate
{
public:
    virtual ~AlertViewDelegate() = default;
    // The cancel button is index 0 when there is one; the other buttons
    // follow in the order given.
    virtual void alertViewClickedButtonAtIndex(AlertView *alertView, int buttonIndex) {}
    virtual void alertViewDidDismiss(AlertView *alertView, int buttonIndex) {}
};

// A non-blocking alert on the key window: title, message and buttons in the
// platform's order (two buttons side by side with cancel on the left; three
// or more stacked with cancel last). Pressing a button, Escape (the cancel
// button) or dismissWithClickedButtonIndex reports the index through the
// delegate and clickedButtonAtIndex, then the alert goes away and deletes
// itself. Several different alerts may be on screen; the latest is on top.
class AlertView : public WindowOverlay
{
    Q_OBJECT
public:
    // Longest title or message kept; longer ones end in an ellipsis.
    static constexpr int kMaxTextLength = 1000;

    AlertView(const QString &title, const QString &message, AlertViewDelegate *delegate,
              const QString &cancelButtonTitle, const QStringList &otherButtonTitles = {});
    ~AlertView() override;

    void setDelegate(AlertViewDelegate *delegate);
    AlertViewDelegate *delegate() const;
    void setTag(int tag) { m_tag = tag; }
    int tag() const { return m_tag; }
    QString title() const { return m_title; }
    QString message() const { return m_message; }
    void setTitle(const QString &title);
    void setMessage(const QString &message);

    int addButtonWithTitle(const QString &title);
    int numberOfButtons() const { return int(m_buttonTitles.size()); }
    // Titles by index (cancel first when present).
    QStringList buttonTitles() const { return m_buttonTitles; }
    QString buttonTitleAtIndex(int index) const;
    // -1 when the alert has no cancel button.
    int cancelButtonIndex() const { return m_hasCancel ? 0 : -1; }
    int firstOtherButtonIndex() const;
    // Titles in the order they appear on screen.
    QStringList displayedButtonTitles() const;

    // Puts the alert on the key window (or the active window). While an
    // alert with the same title, message, buttons, tag and delegate is up,
    // this one is not shown but deleted (later): the same text from the
    // same screen shows once at a time, however often it is asked for.
    void show();
    bool isSameAlertAs(const AlertView &other) const;
    bool isVisibleAlert() const { return isShownOverlay(); }
    // As if the button at `index` had been pressed.
    void dismissWithClickedButtonIndex(int index, bool animated = true);

    // Alerts shown and not yet dismissed, oldest first.
    static QList<AlertView *> visibleAlerts();
    // The widget that hosts overlays: the key window, else the active
    // window, else any visible top-level window.
    static QWidget *hostWindow() { return WindowOverlay::hostWindow(); }

Q_SIGNALS:
    void clickedButtonAtIndex(int buttonIndex);
    void didDismiss(int buttonIndex);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void buildContent() override;
    void hostResized() override;

private:
    void layoutCard();

    QString m_title;
    QString m_message;
    QStringList m_buttonTitles;
    DelegatePointer<AlertViewDelegate> m_delegate;
    QWidget *m_card = nullptr;
    int m_tag = 0;
    bool m_hasCancel = false;
};

} // namespace platform
