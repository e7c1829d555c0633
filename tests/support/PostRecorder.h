#pragma once

#include "platform/NotificationCenter.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// Records the notifications posted under the given names: the names in the
// order they were posted, and each one's object.
class PostRecorder : public QObject
{
public:
    explicit PostRecorder(const QStringList &names)
    {
        for (const QString &name : names)
            platform::NotificationCenter::defaultCenter().addObserver(
                name, this, platform::NotificationCenter::ObjectCallback([this, name](const QVariantMap &object) {
                    posted.append(name);
                    objects.append(object);
                }));
    }
    explicit PostRecorder(const QString &name)
        : PostRecorder(QStringList{name})
    {
    }

    QStringList posted;
    QList<QVariantMap> objects;
};
