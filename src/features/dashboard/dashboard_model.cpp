/*
 * Builds the dashboard's view state from four followed providers and an optional age clock. Each
 * provider signal runs a rebuild step inside announcing(), which snapshots the shown figures
 * before and after the step and emits changed() only when one of them moved; the two row models
 * are updated separately through setRows. rebuildSession sets the greeting and subtitle,
 * rebuildPlant sets the fleet figures and the lowest-health machines, and rebuildAlerts sets the
 * counts and the newest alerts. refresh() reloads the three data providers together.
 */
#include "features/dashboard/dashboard_model.h"

#include "core/theme/app_palette.h"
#include "core/utils/formatters.h"
#include "core/utils/async_result.h"
#include "providers/alert_provider.h"
#include "providers/auth_provider.h"
#include "providers/machine_provider.h"
#include "providers/sensor_provider.h"
#include <QCoro/QCoroQmlTask>
#include <algorithm>
#include <exception>
#include <numeric>
#include <tuple>

namespace {

// The result of settle(): a null exception pointer means the load finished normally.
struct Settled
{
    std::exception_ptr failure;
};

// Awaits a load and hands back its failure instead of throwing, so the others can finish first.
QCoro::Task<Settled> settle(QCoro::Task<> task)
{
    try {
        co_await std::move(task);
    } catch (...) {
        co_return Settled{std::current_exception()};
    }
    co_return Settled{};
}

} // namespace

DashboardModel::DashboardModel(QObject *parent)
    : QObject(parent)
    , m_machineRows(new MachineHealthListModel(this))
    , m_alertRows(new AlertPreviewListModel(this))
{
    // Fills every figure with its no-provider value, so the properties read sensibly before any
    // provider is set.
    rebuildAll();
}

DashboardModel::DashboardModel(AuthProvider *auth, MachineProvider *machines, SensorProvider *sensors,
                               AlertProvider *alerts, QObject *parent)
    : DashboardModel(parent)
{
    setProviders(auth, machines, sensors, alerts);
}

void DashboardModel::setProviders(AuthProvider *auth, MachineProvider *machines, SensorProvider *sensors,
                                  AlertProvider *alerts)
{
    // Keeps the current clock; setClock does the reverse and keeps the current providers.
    connectProviders(auth, machines, sensors, alerts, m_clock);
    emit providersChanged();
}

void DashboardModel::connectProviders(AuthProvider *auth, MachineProvider *machines, SensorProvider *sensors,
                                      AlertProvider *alerts, AgeClock *clock)
{
    // A machine change can rename or remove the machine of a shown alert. A sensor change (a tick)
    // leaves the alerts as they are, announced by the alert state before it; the ages of the shown
    // alerts follow the clock's ticks, or the sensor's when there is no clock.
    const auto machinesChanged = [this] {
        announcing([this] {
            updateLoading();
            rebuildPlant();
            rebuildAlerts();
        });
    };
    const auto sensorsChanged = [this] {
        announcing([this] {
            updateLoading();
            rebuildPlant();
            if (!m_clock)
                refreshAlertAges();
        });
    };
    // A session change touches only the greeting and subtitle.
    m_auth.follow(auth, this, [this] { announcing([this] { rebuildSession(); }); });
    m_machines.follow(machines, this, machinesChanged);
    m_sensors.follow(sensors, this, sensorsChanged);
    // Follows only readingSourceChanged, and re-announces the source text without rebuilding
    // anything.
    m_sensorSource.followSignals(sensors, this, [this] { emit readingSourceChanged(); }, &SensorProvider::readingSourceChanged);
    // Emitted once here because the sensor provider itself may have just changed.
    emit readingSourceChanged();
    m_alerts.follow(alerts, this, [this] {
        announcing([this] {
            updateLoading();
            rebuildAlerts();
        });
    });
    m_clock.followSignals(clock, this, [this] { refreshAlertAges(); }, &AgeClock::ticked);
    // Rebuilds everything from what is followed now, because the new providers may already hold
    // data.
    rebuildAll();
}

void DashboardModel::rebuildAll()
{
    announcing([this] {
        updateLoading();
        rebuildSession();
        rebuildPlant();
        rebuildAlerts();
    });
}

template <typename F> void DashboardModel::announcing(F step)
{
    // The snapshot covers only scalar figures; the row models are not part of it.
    const auto shown = [this] {
        return std::make_tuple(m_loading, m_refreshing, m_greeting, m_subtitle, m_fleet.totalMachines,
                               m_fleet.runningMachines, m_fleet.maintenanceMachines, m_fleet.totalSensors,
                               m_fleet.connectedSensors, m_fleet.averageHealth, m_activeAlerts, m_criticalAlerts,
                               m_alertTotal);
    };
    const auto before = shown();
    step();
    // Tuples compare element by element, so any number of changes inside one step yields at most
    // one changed().
    if (shown() != before)
        emit changed();
}

void DashboardModel::updateLoading()
{
    // Loading while any of the three data providers is missing or still loading.
    m_loading = !m_machines || !m_sensors || !m_alerts || m_machines->loading() || m_sensors->loading()
                || m_alerts->loading();
}

QString DashboardModel::greetingFor(const QString &name, bool hasUser)
{
    if (!hasUser)
        return QStringLiteral("Olá!");
    // Takes the first word up to the first space: the name "A B" gives "Olá, A". A name that
    // starts with a space gives an empty first word, and so the plain greeting.
    const qsizetype space = name.indexOf(QLatin1Char(' '));
    const QString first = space < 0 ? name : name.left(space);
    return first.isEmpty() ? QStringLiteral("Olá!") : QStringLiteral("Olá, ") + first;
}

void DashboardModel::rebuildSession()
{
    const std::optional<AppUser> user = m_auth ? m_auth->user() : std::nullopt;
    m_greeting = greetingFor(user ? boundedText(user->name) : QString(), user.has_value());
    // An empty company falls back to the fixed subtitle.
    m_subtitle = user && !user->company.isEmpty() ? boundedText(user->company)
                                                  : QStringLiteral("Painel de monitoramento industrial");
}

void DashboardModel::rebuildPlant()
{
    const QList<Machine> machines = m_machines ? m_machines->machines() : QList<Machine>();
    const QList<Sensor> sensors = m_sensors ? m_sensors->sensors() : QList<Sensor>();
    // The figures and each machine's health from one pass, with no sensor copied: a tick announces
    // thousands of new readings.
    const FleetHealth fleet = computeFleetHealth(machines, sensors, 0, 0);
    m_fleet = fleet.summary;
    // health[k] is read alongside machines[k], so the two lists are used as index-aligned.
    const QList<MachineHealth> &health = fleet.machines;

    // Stable, so machines of equal health keep their list order and do not swap places on a tick.
    std::vector<qsizetype> order(size_t(machines.size()));
    // Indices are sorted rather than machines, so no machine is copied during the sort.
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&health](qsizetype a, qsizetype b) { return health[a].score < health[b].score; });

    QList<MachineHealthRow> rows;
    // Stops at shownCount or at the fleet size, whichever is smaller: with 5 machines and a
    // shownCount of 3, the first three indices of the order are taken, which are the three lowest
    // scores.
    for (size_t i = 0; i < order.size() && i < size_t(shownCount); ++i) {
        const qsizetype k = order[i];
        rows.append({machines[k].id, machines[k], health[k]});
    }
    m_machineRows->setRows(rows);
}

void DashboardModel::rebuildAlerts()
{
    // A tick can raise many alerts into a list of thousands: the counts come from the alert state,
    // which keeps them, and the newest few are picked by index rather than by sorting a copy.
    const QList<MachineAlert> list = m_alerts ? m_alerts->stored() : QList<MachineAlert>();
    // The total counts every stored alert; the active and critical counts come from the provider.
    m_alertTotal = int(list.size());
    m_activeAlerts = m_alerts ? m_alerts->activeCount() : 0;
    m_criticalAlerts = m_alerts ? m_alerts->criticalActiveCount() : 0;

    // Newest first; equal times keep the stored order (newest raised first), so rows stay put.
    std::vector<qsizetype> order(size_t(list.size()));
    std::iota(order.begin(), order.end(), 0);
    // Marks the end of the prefix that gets sorted; with fewer alerts than shownCount, the whole
    // list is sorted.
    const auto shown = order.begin() + std::min<qsizetype>(shownCount, list.size());
    // partial_sort is not stable, so the index tie-break is what keeps that order: two alerts with
    // equal times at indices 4 and 7 come out 4, then 7.
    std::partial_sort(order.begin(), shown, order.end(), [&list](qsizetype a, qsizetype b) {
        if (list[a].createdAt != list[b].createdAt)
            return list[a].createdAt > list[b].createdAt;
        return a < b;
    });

    QList<AlertPreviewRow> rows;
    for (auto it = order.begin(); it != shown; ++it) {
        const MachineAlert &a = list[*it];
        const std::optional<Machine> machine = m_machines ? m_machines->byId(a.machineId) : std::nullopt;
        // An alert whose machine id no longer resolves keeps its row, with a placeholder name.
        rows.append({a.id, a, machine ? machine->name : QStringLiteral("Máquina removida"),
                     Formatters::relative(a.createdAt, now())});
    }
    m_alertRows->setRows(rows);
}

void DashboardModel::refreshAlertAges()
{
    // Copies the rows already shown and rewrites only their age text, so no alert is picked again.
    QList<AlertPreviewRow> rows = m_alertRows->rows();
    for (AlertPreviewRow &row : rows)
        row.age = Formatters::relative(row.alert.createdAt, now());
    m_alertRows->setRows(rows);
}

DateTime DashboardModel::now() const
{
    // Without a clock, the system time is used.
    return m_clock ? m_clock->now() : DateTime::now();
}

void DashboardModel::setClock(AgeClock *clock)
{
    // Follows every provider again with the new clock, then rebuilds everything.
    connectProviders(m_auth, m_machines, m_sensors, m_alerts, clock);
    emit providersChanged();
}

FleetSummary DashboardModel::summary() const
{
    // The alert counts are kept outside m_fleet and are merged into the copy here.
    FleetSummary s = m_fleet;
    s.activeAlerts = m_activeAlerts;
    s.criticalAlerts = m_criticalAlerts;
    return s;
}

QString DashboardModel::alertLine() const
{
    // Critical alerts take precedence: 2 critical and 5 active give the critical line with the
    // number 2.
    if (m_criticalAlerts >= 1)
        return QString::number(m_criticalAlerts) + QStringLiteral(" alerta(s) crítico(s) exigem atenção");
    if (m_activeAlerts >= 1)
        return QString::number(m_activeAlerts) + QStringLiteral(" alerta(s) em aberto");
    return QStringLiteral("Nenhum alerta em aberto no momento");
}

QString DashboardModel::runningText() const
{
    return QString::number(m_fleet.runningMachines) + QStringLiteral(" operando");
}

QString DashboardModel::maintenanceText() const
{
    return QString::number(m_fleet.maintenanceMachines) + QStringLiteral(" manutenção");
}

QString DashboardModel::machinesValue() const
{
    return QString::number(m_fleet.runningMachines) + QLatin1Char('/') + QString::number(m_fleet.totalMachines);
}

QString DashboardModel::sensorsValue() const
{
    return QString::number(m_fleet.connectedSensors) + QLatin1Char('/') + QString::number(m_fleet.totalSensors);
}

QString DashboardModel::alertsValue() const
{
    return QString::number(m_activeAlerts);
}

QColor DashboardModel::alertsColor() const
{
    // Green only when no alert is open.
    return QColor::fromRgba(m_activeAlerts == 0 ? AppColors::green : AppColors::red);
}

QCoro::Task<> DashboardModel::refresh()
{
    // A refresh while one is running, or without all three data providers, does nothing.
    if (m_refreshing || !m_machines || !m_sensors || !m_alerts)
        co_return;
    QPointer<DashboardModel> self(this);
    // Goes through announcing so the refreshing flag reaches the screen at once.
    announcing([this] { m_refreshing = true; });

    // Started together: each load runs while the others wait for the store.
    auto machines = settle(m_machines->load());
    auto sensors = settle(m_sensors->load());
    auto alerts = settle(m_alerts->load());
    // All three loads are awaited even if one fails, because settle catches each exception.
    const Settled results[] = {co_await std::move(machines), co_await std::move(sensors),
                               co_await std::move(alerts)};

    // If the model was destroyed during the wait, any failures are dropped.
    if (!self)
        co_return;
    announcing([this] { m_refreshing = false; });
    // Rethrows the first failure, in machines, sensors, alerts order, only after the flag is
    // cleared, so the screen leaves the refreshing state either way.
    for (const Settled &result : results)
        if (result.failure)
            std::rethrow_exception(result.failure);
}

QCoro::QmlTask DashboardModel::refreshAsync()
{
    return asyncResult(refresh(), QStringLiteral("Não foi possível atualizar os dados."));
}

bool DashboardModel::readingFromNetwork() const
{
    // Missing sensors count as not reading from the network.
    return m_sensors && m_sensors->readingMode() == ReadingSourceMode::plantNetwork;
}

QString DashboardModel::readingSourceText() const
{
    return readingFromNetwork() ? QStringLiteral("Leituras ao vivo da rede da planta")
                                : QStringLiteral("Leituras simuladas (demonstração), não vêm da planta");
}
