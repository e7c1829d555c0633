#pragma once

#include "platform/ViewController.h"

#include <QString>
#include <QStringList>

// A screen that records every appearance callback as "<name>.<callback>"
// in one log shared by all probes, so a test can assert the exact order
// across containers.
class AppearanceProbe : public platform::ViewController
{
public:
    explicit AppearanceProbe(const QString &name)
        : m_name(name)
    {
        setTitle(name);
    }

    // How often the view was loaded.
    int loads = 0;

    static QStringList &log()
    {
        static QStringList entries;
        return entries;
    }
    // The log so far; the log is empty afterwards.
    static QStringList takeLog()
    {
        QStringList entries = log();
        log().clear();
        return entries;
    }

protected:
    void viewDidLoad() override { ++loads; }
    void viewWillAppear(bool) override { log() << m_name + ".willAppear"; }
    void viewDidAppear(bool) override { log() << m_name + ".didAppear"; }
    void viewWillDisappear(bool) override { log() << m_name + ".willDisappear"; }
    void viewDidDisappear(bool) override { log() << m_name + ".didDisappear"; }

private:
    QString m_name;
};
