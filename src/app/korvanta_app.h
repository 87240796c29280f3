#pragma once

#include "providers/state_graph.h"

#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>
#include <QObject>
#include <memory>

class LocalStorageService;
class AuthRepository;
template <typename T> class RecordRepository;
struct Machine;
struct Sensor;
class AlertRepository;
class AuthProvider;
class MachineProvider;
class AlertProvider;
class SensorProvider;
class ThemeProvider;
class AgeClock;
class ReadingHistoryRepository;
class WsClient;

// The root of the program: the repositories over the one store and the five state objects, built in
// order, kept for the whole run and disposed in order. The store is handed in (the program passes
// LocalStorageService::instance(), tests a store in a temporary folder).
class KorvantaApp : public StateGraph
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Use App.graph")

public:
    explicit KorvantaApp(LocalStorageService &store, QObject *parent = nullptr);
    ~KorvantaApp() override;   // disposes if dispose() was not called

    LocalStorageService &store() const { return m_store; }
    AuthProvider *auth() const override { return m_auth.get(); }
    MachineProvider *machines() const override { return m_machines.get(); }
    AlertProvider *alerts() const override { return m_alerts.get(); }
    SensorProvider *sensors() const override { return m_sensors.get(); }
    ReadingHistoryRepository *history() const { return m_historyRepository.get(); }
    ThemeProvider *theme() const override { return m_theme.get(); }
    AgeClock *clock() const override { return m_clock.get(); }

    // Loads the machine, sensor and alert lists side by side and seeds the demo plant into an empty plant.
    QCoro::Task<> loadAppData() override;

    // Stops the tick, lets the operations in flight finish so the writes they held back are started,
    // and waits until every started store write has finished.
    // Safe to call more than once; the state objects stay readable afterwards.
    void dispose();
    bool disposed() const { return m_disposed; }

private:
    void linkSensorsToAlerts();
    void drainHeldWrites();

    LocalStorageService &m_store;
    std::unique_ptr<AuthRepository> m_authRepository;
    std::unique_ptr<RecordRepository<Machine>> m_machineRepository;
    std::unique_ptr<RecordRepository<Sensor>> m_sensorRepository;
    std::unique_ptr<AlertRepository> m_alertRepository;
    std::unique_ptr<ReadingHistoryRepository> m_historyRepository;
    std::unique_ptr<AuthProvider> m_auth;
    std::unique_ptr<MachineProvider> m_machines;
    std::unique_ptr<AlertProvider> m_alerts;
    std::unique_ptr<SensorProvider> m_sensors;
    std::unique_ptr<WsClient> m_liveChannel;   // made with the sensor state, never opened
    std::unique_ptr<ThemeProvider> m_theme;
    std::unique_ptr<AgeClock> m_clock;
    bool m_disposed = false;
};
