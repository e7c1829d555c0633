#pragma once

#include "platform/ProgressHUD.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QStringList>

// Texts of the text-only notices shown, in order. At instant animation speed
// a notice may vanish at once, so the recorder notes each as it appears.
class NoticeRecorder : public QObject
{
public:
    // Into `messages`, or into `out` when one is given.
    explicit NoticeRecorder(QStringList *out = nullptr)
        : m_out(out ? out : &messages)
    {
        qApp->installEventFilter(this);
    }
    ~NoticeRecorder() override { qApp->removeEventFilter(this); }

    QStringList messages;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *hud = qobject_cast<platform::ProgressHUD *>(watched))
                if (hud->mode() == platform::ProgressHUD::Mode::Text)
                    m_out->append(hud->labelText());
        return false;
    }

private:
    QStringList *m_out;
};
