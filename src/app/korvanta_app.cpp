#include "app/korvanta_app.h"

#include "build_settings.h"
#include "core/utils/app_data_loader.h"
#include "data/repositories/alert_repository.h"
#include "data/repositories/auth_repository.h"
#include "data/repositories/machine_repository.h"
#include "data/repositories/reading_history_repository.h"
#include "data/repositories/sensor_repository.h"
#include "data/services/acquisition/broker_secrets.h"
#include "data/services/acquisition/modbus_source.h"
#include "data/services/acquisition/reading_source_choice.h"
#include "data/services/api_client.h"
#include "data/services/local_storage_service.h"
#include "data/services/ws_client.h"
#include "providers/age_clock.h"
#include "providers/alert_provider.h"
#include "providers/auth_provider.h"
#include "providers/machine_provider.h"
#include "providers/sensor_provider.h"
#include "providers/theme_provider.h"
#include "providers/write_gate.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>

namespace {
constexpr int drainLimitMs = 30000;

std::unique_ptr<AlertRepository> makeAlertRepository(LocalStorageService &store)
{
    if (BuildSettings::useRemoteApi)
        return std::make_unique<ApiAlertRepository>(ApiClient::instance());
    return std::make_unique<LocalAlertRepository>(store);
}
} // namespace

KorvantaApp::KorvantaApp(LocalStorageService &store, QObject *parent)
    : StateGraph(parent)
    , m_store(store)
    , m_authRepository(std::make_unique<LocalAuthRepository>(store))
    , m_machineRepository(std::make_unique<LocalMachineRepository>(store))
    , m_sensorRepository(std::make_unique<LocalSensorRepository>(store))
    , m_alertRepository(makeAlertRepository(store))
    , m_historyRepository(std::make_unique<ReadingHistoryRepository>(store))
{
    m_auth = std::make_unique<AuthProvider>(*m_authRepository);
    m_machines = std::make_unique<MachineProvider>(*m_machineRepository);
    m_alerts = std::make_unique<AlertProvider>(*m_alertRepository);
    m_sensors = std::make_unique<SensorProvider>(*m_sensorRepository);
    m_sensors->setPreference(std::make_unique<ReadingSourcePreference>(store));
    m_sensors->setBrokerSecrets(std::make_unique<BrokerSecrets>());
    m_sensors->addNetworkSource(std::make_unique<ModbusSource>());
    m_sensors->setHistory(m_historyRepository.get());
    m_liveChannel = std::make_unique<WsClient>();
    linkSensorsToAlerts();
    // Re-linked on every announcement of the alert state; the sensor state itself is never rebuilt.
    connect(m_alerts.get(), &AlertProvider::changed, this, &KorvantaApp::linkSensorsToAlerts);
    m_theme = std::make_unique<ThemeProvider>(store);
    m_clock = std::make_unique<AgeClock>();
}

KorvantaApp::~KorvantaApp()
{
    dispose();
}

void KorvantaApp::linkSensorsToAlerts()
{
    m_sensors->setAlertProvider(m_alerts.get());
}

QCoro::Task<> KorvantaApp::loadAppData()
{
    const QString storeFile = m_store.filePath();
    QCoro::Task<> loading = ::loadAppData(*m_machines, *m_sensors, *m_alerts);
    try {
        co_await std::move(loading);
    } catch (PlantDataUnreadable &unreadable) {
        unreadable.storeFile = storeFile;   // so the user is told which file it is
        throw;
    }
}

void KorvantaApp::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    disconnect(m_alerts.get(), &AlertProvider::changed, this, &KorvantaApp::linkSensorsToAlerts);
    m_sensors->dispose();       // the tick stops and every broker connection closes
    m_liveChannel->disconnect();
    m_clock->stop();
    drainHeldWrites();
    m_store.waitForIdle();      // every write already started reaches the disk
}

void KorvantaApp::drainHeldWrites()
{
    // A snapshot held behind a read-modify-write is only started when that operation resumes, which
    // needs the event loop; the program's loop has already returned, so run one here until every
    // gate has settled. A bound keeps a server that never answers from holding the exit.
    const QList<WriteGate *> gates{m_machines->writeGate(), m_sensors->writeGate(), m_alerts->writeGate()};
    const auto allSettled = [gates] {
        return std::all_of(gates.begin(), gates.end(), [](WriteGate *g) { return g->settled(); });
    };
    if (allSettled() || !QCoreApplication::instance())
        return;
    QEventLoop loop;
    for (WriteGate *gate : gates)
        connect(gate, &WriteGate::becameSettled, &loop, [&loop, allSettled] {
            if (allSettled())
                loop.quit();
        });
    QTimer::singleShot(drainLimitMs, &loop, &QEventLoop::quit);
    if (!allSettled())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
}
