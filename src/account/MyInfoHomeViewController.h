#pragma once

#include "platform/ViewController.h"

// The broker's "mine" tab.
class MyInfoHomeViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit MyInfoHomeViewController(QObject *parent = nullptr);
    ~MyInfoHomeViewController() override;

protected:
    void viewDidLoad() override;
};
