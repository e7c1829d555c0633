#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace platform {

// The map component's manager: started once at launch with the map
// service's access key and kept for the life of the process. The map views
// of the application draw without a remote service, so starting only checks
// that a key is given.
class MapManager : public QObject
{
    Q_OBJECT
public:
    explicit MapManager(QObject *parent = nullptr);
    ~MapManager() override;

    // `listener` (optional) is told nothing on the desktop; kept for the
    // call's form. True when a key was given.
    bool start(const QString &key, QObject *listener = nullptr);
    bool isStarted() const { return m_started; }
    QString key() const { return m_key; }
    int startCount() const { return m_startCount; }

private:
    QString m_key;
    QPointer<QObject> m_listener;
    bool m_started = false;
    int m_startCount = 0;
};

} // namespace platform
