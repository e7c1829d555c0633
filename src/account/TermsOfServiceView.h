#pragma once

#include "account/TermsOfServiceViewDelegate.h"
#include "platform/DelegatePointer.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

namespace platform {
class ScrollView;
class View;
}

// The rule-agreement dialog: a white 260 × 400 panel titled "法律条款"
// over a dark cover on the key window, with the rule text and the buttons
// "不同意" and "同意". Each button fades the dialog out and then tells the
// delegate (not kept alive by the dialog).
class TermsOfServiceView : public QWidget
{
    Q_OBJECT
public:
    // Adds itself to the key window (or `host` when given) covering `frame`.
    explicit TermsOfServiceView(const QRect &frame, QWidget *host = nullptr);
    ~TermsOfServiceView() override;

    void setDelegate(TermsOfServiceViewDelegate *delegate) { m_delegate = delegate; }
    TermsOfServiceViewDelegate *delegate() const { return m_delegate.get(); }

    // Springs the panel open and shows `text` in the scroll area.
    void showWithContextString(const QString &text);
    // Fades out in 0.3 s, then removes (deletes) the dialog.
    void dismiss();

    void cancelPress();
    void okPress();

    QWidget *contentView() const;
    QRect showFrame() const { return m_showFrame; }
    QRect hiddenFrame() const { return m_hiddenFrame; }

private:
    QPointer<platform::View> m_contentView;
    QPointer<platform::ScrollView> m_scrollContentView;
    QRect m_showFrame;
    QRect m_hiddenFrame;
    platform::DelegatePointer<TermsOfServiceViewDelegate> m_delegate;
    bool m_dismissing = false;
};
