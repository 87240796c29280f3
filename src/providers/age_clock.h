#pragma once

#include <QtQml/qqmlregistration.h>

#include "data/models/date_time.h"
#include <QDateTime>
#include <QObject>
#include <chrono>
#include <functional>

class QTimer;

// The one clock that every relative age on screen ("há 27 s") follows: it reads the time once a
// second and announces it, so an age moves on even when nothing else changes.
class AgeClock : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Use App.clock")
    Q_PROPERTY(QDateTime now READ nowLocal NOTIFY ticked)

public:
    using Source = std::function<DateTime()>;
    static constexpr std::chrono::milliseconds interval{1000};

    explicit AgeClock(QObject *parent = nullptr);

    DateTime now() const { return m_now; }
    QDateTime nowLocal() const { return m_now.toLocal(); }
    bool running() const;

    // Where the time comes from (the system clock unless a test hands in its own); read at once.
    void setSource(Source source);
    // Reads the source and announces when the time moved; the timer calls it every second.
    void update();
    void stop();

signals:
    void ticked();

private:
    Source m_source;
    DateTime m_now;
    QTimer *m_timer;
};
