#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

// Switches the process to another time zone for as long as it lives, then back.
class ZoneSwitch
{
public:
    explicit ZoneSwitch(const char *zone) : m_saved(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ZoneSwitch()
    {
        if (m_had)
            qputenv("TZ", m_saved);
        else
            qunsetenv("TZ");
        tzset();
    }
    ZoneSwitch(const ZoneSwitch &) = delete;
    ZoneSwitch &operator=(const ZoneSwitch &) = delete;

private:
    QByteArray m_saved;
    bool m_had;
};
