#include "providers/alert_list_model.h"

#include "data/models/enums_display.h"
#include "providers/alert_provider.h"

namespace {

std::optional<QList<int>> alertRolesChanged(const MachineAlert &a, const MachineAlert &b)
{
    const bool sameContent = a.machineId == b.machineId && a.sensorId == b.sensorId && a.severity == b.severity
        && a.title == b.title && a.message == b.message && a.createdAt == b.createdAt;
    if (!sameContent)
        return QList<int>();
    if (a.resolved == b.resolved && a.resolvedAt == b.resolvedAt)
        return std::nullopt;
    return QList<int>{AlertListModel::ResolvedRole, AlertListModel::ResolvedAtRole};
}

} // namespace

AlertListModel::AlertListModel(QObject *parent)
    : RecordListModel(parent)
{
}

void AlertListModel::setProvider(AlertProvider *provider)
{
    if (m_provider == provider)
        return;
    if (m_provider)
        disconnect(m_provider, nullptr, this, nullptr);
    m_provider = provider;
    if (m_provider)
        connect(m_provider, &AlertProvider::changed, this, &AlertListModel::follow);
    resetTo(m_rows, wanted());   // a new source: nothing to follow row by row
    emit providerChanged();
}

void AlertListModel::setMachineId(const QString &machineId)
{
    if (m_machineId == machineId)
        return;
    m_machineId = machineId;
    follow();
    emit machineIdChanged();
}

void AlertListModel::setOnlyActive(bool onlyActive)
{
    if (m_onlyActive == onlyActive)
        return;
    m_onlyActive = onlyActive;
    follow();
    emit onlyActiveChanged();
}

QList<MachineAlert> AlertListModel::wanted() const
{
    if (!m_provider)
        return {};
    const QList<MachineAlert> sorted = m_machineId.isEmpty() ? m_provider->all() : m_provider->forMachine(m_machineId);
    if (!m_onlyActive)
        return sorted;
    QList<MachineAlert> open;
    for (const MachineAlert &alert : sorted)
        if (!alert.resolved)
            open.append(alert);
    return open;
}

void AlertListModel::follow()
{
    sync(m_rows, wanted(), alertRolesChanged);
}

int AlertListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int AlertListModel::indexOfId(const QString &id) const
{
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).id == id)
            return int(i);
    return -1;
}

QVariant AlertListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const MachineAlert &a = m_rows.at(index.row());
    switch (role) {
    case IdRole: return a.id;
    case MachineIdRole: return a.machineId;
    case SensorIdRole: return a.sensorId;
    case SeverityRole: return enumQName(a.severity);
    case SeverityLabelRole: return AlertSeverityX::label(a.severity);
    case SeverityColorRole: return AlertSeverityX::color(a.severity);
    case SeverityIconRole: return AlertSeverityX::icon(a.severity);
    case TitleRole: return a.title;
    case MessageRole: return a.message;
    case CreatedAtRole: return a.createdAt.toLocal();
    case ResolvedRole: return a.resolved;
    case ResolvedAtRole: return a.resolvedAt ? QVariant(a.resolvedAt->toLocal()) : QVariant();
    default: return {};
    }
}

QHash<int, QByteArray> AlertListModel::roleNames() const
{
    return {
        {IdRole, "id"},
        {MachineIdRole, "machineId"},
        {SensorIdRole, "sensorId"},
        {SeverityRole, "severity"},
        {SeverityLabelRole, "severityLabel"},
        {SeverityColorRole, "severityColor"},
        {SeverityIconRole, "severityIcon"},
        {TitleRole, "title"},
        {MessageRole, "message"},
        {CreatedAtRole, "createdAt"},
        {ResolvedRole, "resolved"},
        {ResolvedAtRole, "resolvedAt"},
    };
}
