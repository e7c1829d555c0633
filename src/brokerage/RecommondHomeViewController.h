#pragma once

#include "platform/ViewController.h"

#include <QVariantMap>

// The recommend tab: the recommend form (segment 0) and the booking form
// (segment 1). It follows "changeRecommondHomeTab_notification" from its
// creation on, also while another tab is shown.
class RecommondHomeViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit RecommondHomeViewController(QObject *parent = nullptr);
    ~RecommondHomeViewController() override;

    // 0 recommend form, 1 booking form.
    int selectedSegment() const { return m_selectedSegment; }
    // The hand-off last received with "changeRecommondHomeTab_notification".
    QVariantMap lastHandOff() const { return m_lastHandOff; }

    void changeRecommondHomeTab_notification(const QVariantMap &object);

protected:
    void viewDidLoad() override;

private:
    int m_selectedSegment = 0;
    QVariantMap m_lastHandOff;
};
