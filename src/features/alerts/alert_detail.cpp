/*
 * Backs the alert detail sheet. open() copies one alert from the alert provider, and title,
 * message, severity and dates are then read from that copy. Machine and sensor names are looked up
 * live on each read through the followed providers, whose changes emit lookupChanged. toggle()
 * resolves or reopens the copied alert through the provider and reports the outcome to QML. Set
 * the alert provider before open(): without it, open() finds nothing and clears the sheet.
 */
#include "features/alerts/alert_detail.h"

#include "providers/record_list_model.h"
#include "core/utils/async_result.h"
#include "core/utils/formatters.h"
#include "data/models/enums_display.h"
#include "providers/alert_provider.h"
#include "providers/machine_provider.h"
#include "providers/sensor_provider.h"

AlertDetail::AlertDetail(QObject *parent)
    : QObject(parent)
{
}

template <typename P>
void AlertDetail::follow(Followed<P> &field, P *provider)
{
    // On a false result neither signal is sent. The callback given emits lookupChanged, so
    // bindings re-read the names.
    if (!field.follow(provider, this, [this] { emit lookupChanged(); }))
        return;
    emit providersChanged();
    emit lookupChanged();
}

void AlertDetail::setAlerts(AlertProvider *alerts)
{
    // Setting the same provider again emits nothing.
    if (m_alerts == alerts)
        return;
    m_alerts = alerts;
    emit providersChanged();
}

void AlertDetail::setMachines(MachineProvider *machines) { follow(m_machines, machines); }
void AlertDetail::setSensors(SensorProvider *sensors) { follow(m_sensors, sensors); }

bool AlertDetail::open(const QString &alertId)
{
    std::optional<MachineAlert> found;
    // Linear scan of the stored alerts; the first matching id wins.
    if (m_alerts)
        for (const MachineAlert &alert : m_alerts->stored())
            if (alert.id == alertId) {
                found = alert;
                break;
            }
    // Replaces the shown alert even on a miss, so a failed open shows nothing rather than the
    // previous alert.
    m_alert = std::move(found);
    emit alertChanged();
    // The lookups depend on the alert's machine and sensor ids, so they are re-read with it.
    emit lookupChanged();
    return m_alert.has_value();
}

QCoro::Task<> AlertDetail::toggleTask()
{
    // Thrown inside the coroutine, so the failure travels with the task to whoever awaits it.
    if (!m_alerts || !m_alert)
        throw std::runtime_error("no alert to change");
    // The provider outlives the sheet; the record was copied, so nothing here is touched after the wait.
    AlertProvider *alerts = m_alerts;
    const QString id = m_alert->id;
    // Chooses by the copy's resolved flag. The copy is not updated afterwards, so the sheet keeps
    // its opened state.
    if (m_alert->resolved) {
        QCoro::Task<> reopening = alerts->reopen(id);
        co_await reopening;
    } else {
        QCoro::Task<> resolving = alerts->resolve(id);
        co_await resolving;
    }
}

QCoro::QmlTask AlertDetail::toggle()
{
    // The given text is paired with the task as the message for a failure.
    return asyncResult(toggleTask(), QStringLiteral("Não foi possível atualizar o alerta."));
}

// Every getter returns an empty value while no alert is open.
QString AlertDetail::alertId() const { return m_alert ? m_alert->id : QString(); }
QString AlertDetail::title() const { return m_alert ? boundedText(m_alert->title) : QString(); }
QString AlertDetail::message() const { return m_alert ? boundedText(m_alert->message) : QString(); }
QString AlertDetail::severityIcon() const { return m_alert ? AlertSeverityX::icon(m_alert->severity) : QString(); }
QColor AlertDetail::severityColor() const { return m_alert ? AlertSeverityX::color(m_alert->severity) : QColor(); }
bool AlertDetail::resolved() const { return m_alert && m_alert->resolved; }
QString AlertDetail::createdAtText() const { return m_alert ? Formatters::dateTime(m_alert->createdAt) : QString(); }

QString AlertDetail::resolvedAtText() const
{
    // Checks resolved as well as resolvedAt, so a reopened alert's kept timestamp stays hidden.
    if (!m_alert || !m_alert->resolved || !m_alert->resolvedAt)
        return {};
    return Formatters::dateTime(*m_alert->resolvedAt);
}

QString AlertDetail::machineId() const { return m_alert ? m_alert->machineId : QString(); }

bool AlertDetail::machineExists() const
{
    // False when the machine provider is unset or the machine was removed since the alert was
    // raised.
    return m_alert && m_machines && m_machines->byId(m_alert->machineId).has_value();
}

QString AlertDetail::machineName() const
{
    if (!m_alert || !m_machines)
        return {};
    const auto machine = m_machines->byId(m_alert->machineId);
    // An empty name covers both an unset provider and a removed machine.
    return machine ? boundedText(machine->name) : QString();
}

bool AlertDetail::sensorExists() const
{
    return m_alert && m_sensors && m_sensors->byId(m_alert->sensorId).has_value();
}

QString AlertDetail::sensorName() const
{
    if (!m_alert || !m_sensors)
        return {};
    // The same live lookup as for machines, against the sensor provider.
    const auto sensor = m_sensors->byId(m_alert->sensorId);
    return sensor ? boundedText(sensor->name) : QString();
}
