/*
 * Records each start call's key and listener, counts the calls, and succeeds only when the key has
 * non-blank text.
 */
#include "platform/MapManager.h"

namespace platform {

MapManager::MapManager(QObject *parent)
    : QObject(parent)
{
}

MapManager::~MapManager() = default;

bool MapManager::start(const QString &key, QObject *listener)
{
    ++m_startCount;
    m_key = key;
    m_listener = listener;
    m_started = !key.trimmed().isEmpty();
    return m_started;
}

} // namespace platform
