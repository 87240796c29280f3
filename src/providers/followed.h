#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

// A typed source one object follows: a guarded pointer and the connections to its announcements.
// Pointing it elsewhere drops those connections, and only those, before making the next; a source
// that is destroyed reads as null. Every controller and list model follows its sources so.
template <typename Source>
class Followed
{
public:
    Followed() = default;
    Followed(const Followed &) = delete;
    Followed &operator=(const Followed &) = delete;
    ~Followed() { drop(); }

    Source *get() const { return m_source.data(); }
    operator Source *() const { return m_source.data(); }
    Source *operator->() const { return m_source.data(); }

    // Follows source's changed() with onChange, run in receiver's context; false, with nothing
    // done, when it already follows source. onChange is not run now: the caller knows what a new
    // source needs.
    template <typename F>
    bool follow(Source *source, const QObject *receiver, F onChange)
    {
        return followSignals(source, receiver, onChange, &Source::changed);
    }

    // The same for other signals of the source (a model's row signals), each running onChange.
    template <typename F, typename... Signals>
    bool followSignals(Source *source, const QObject *receiver, F onChange, Signals... announcements)
    {
        if (m_source == source)
            return false;
        drop();
        m_source = source;
        if (source)
            (m_connections.append(QObject::connect(source, announcements, receiver, onChange)), ...);
        return true;
    }

private:
    void drop()
    {
        for (const QMetaObject::Connection &c : std::as_const(m_connections))
            QObject::disconnect(c);
        m_connections.clear();
    }

    QPointer<Source> m_source;
    QList<QMetaObject::Connection> m_connections;
};
