#pragma once

#include <QString>

// One line per event on standard output (requests, "sent" SMS codes).
// Tests switch it off to keep their output readable.
class ServerLog
{
public:
    static void write(const QString &line);
    static void setEnabled(bool enabled);
    static bool isEnabled();
};
