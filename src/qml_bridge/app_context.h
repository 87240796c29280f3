#pragma once

#include <QCoro/QCoroQmlTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "providers/state_graph.h"
#include "providers/age_clock.h"
#include "providers/alert_provider.h"
#include "providers/auth_provider.h"
#include "providers/machine_provider.h"
#include "providers/sensor_provider.h"
#include "providers/theme_provider.h"

class QQmlEngine;
class QJSEngine;

// The QML singleton App: the state objects of the running graph. main and the QML test runner
// create the graph and hand it over with setInstance before any QML is loaded; C++ keeps ownership.
class AppContext : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(App)   // the one name QML code reads everywhere; short on purpose
    QML_SINGLETON
    Q_PROPERTY(AuthProvider *auth READ auth CONSTANT)
    Q_PROPERTY(MachineProvider *machines READ machines CONSTANT)
    Q_PROPERTY(SensorProvider *sensors READ sensors CONSTANT)
    Q_PROPERTY(AlertProvider *alerts READ alerts CONSTANT)
    Q_PROPERTY(ThemeProvider *theme READ theme CONSTANT)
    // The clock every relative age on screen follows.
    Q_PROPERTY(AgeClock *clock READ clock CONSTANT)
    // The graph itself, for controllers that sign in and then load the plant.
    Q_PROPERTY(StateGraph *graph READ graph CONSTANT)

public:
    explicit AppContext(StateGraph *app, QObject *parent = nullptr);

    // Makes app the graph that QML engines created from now on see (nullptr: none).
    static void setInstance(StateGraph *app);
    static AppContext *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    AuthProvider *auth() const;
    MachineProvider *machines() const;
    SensorProvider *sensors() const;
    AlertProvider *alerts() const;
    ThemeProvider *theme() const;
    AgeClock *clock() const;
    StateGraph *graph() const { return m_app; }

private:
    QPointer<StateGraph> m_app;
};
