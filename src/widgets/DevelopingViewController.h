#pragma once

#include "platform/ViewController.h"

// The "开发中" placeholder page: a green top bar with the title, a back
// button and the notice "对不起，此页面正在开发中，请稍后...". It is shown as
// a child screen (open()) and slides out to the right on back.
class DevelopingViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit DevelopingViewController(QObject *parent = nullptr);
    ~DevelopingViewController() override;

    // Adds a new page as a child of the opener's parent controller (or of
    // the opener itself when it has none) and slides it in.
    static DevelopingViewController *open(platform::ViewController *opener);

    // The back button: slides out, leaves the parent and is deleted later.
    void btnClick();
    void backClicked();

    int topHeight() const { return m_topHeight; }

protected:
    void viewDidLoad() override;

private:
    int m_topHeight;
    bool m_closing = false;
};
