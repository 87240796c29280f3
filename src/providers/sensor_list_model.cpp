#include "providers/sensor_list_model.h"

#include "data/models/enums_display.h"
#include "providers/sensor_provider.h"

namespace {

bool sameExceptHistory(const Sensor &a, const Sensor &b)
{
    return sameText(a.id, b.id) && sameText(a.machineId, b.machineId) && sameText(a.name, b.name) && a.type == b.type
        && a.protocol == b.protocol && sameText(a.host, b.host) && a.port == b.port
        && sameText(a.topicOrAddress, b.topicOrAddress) && a.samplingIntervalSeconds == b.samplingIntervalSeconds
        && a.thresholdMin == b.thresholdMin && a.thresholdMax == b.thresholdMax && a.status == b.status
        && a.createdAt == b.createdAt;
}

// A tick only replaces histories; other field changes refresh the whole row.
std::optional<QList<int>> sensorRolesChanged(const Sensor &a, const Sensor &b)
{
    if (!sameExceptHistory(a, b))
        return QList<int>();
    if (a.history.isSameWindow(b.history))
        return std::nullopt;
    // One shared list for every row: a tick changes thousands of rows.
    static const QList<int> readingRoles{SensorListModel::LastValueRole, SensorListModel::LastReadAtRole,
                                         SensorListModel::ReadingStatusRole, SensorListModel::ReadingStatusLabelRole,
                                         SensorListModel::ReadingStatusColorRole, SensorListModel::ValuesRole,
                                         SensorListModel::HistorySizeRole};
    return readingRoles;
}

// After a tick only the history differs: copying the whole record would touch every one of its
// strings, thousands of rows at a time.
void assignSensor(Sensor &row, const Sensor &sensor, const QList<int> &roles)
{
    if (roles.isEmpty())
        row = sensor;
    else
        row.history = sensor.history;
}

} // namespace

SensorListModel::SensorListModel(QObject *parent)
    : RecordListModel(parent)
{
}

void SensorListModel::setProvider(SensorProvider *provider)
{
    if (m_provider == provider)
        return;
    if (m_provider)
        disconnect(m_provider, nullptr, this, nullptr);
    m_provider = provider;
    if (m_provider)
        connect(m_provider, &SensorProvider::changed, this, &SensorListModel::follow);
    resetTo(m_rows, wanted());   // a new source: nothing to follow row by row
    emit providerChanged();
}

void SensorListModel::setMachineId(const QString &machineId)
{
    if (m_machineId == machineId)
        return;
    m_machineId = machineId;
    follow();
    emit machineIdChanged();
}

QList<Sensor> SensorListModel::wanted() const
{
    if (!m_provider)
        return {};
    return m_machineId.isEmpty() ? m_provider->sensors() : m_provider->byMachine(m_machineId);
}

void SensorListModel::follow()
{
    sync(m_rows, wanted(), sensorRolesChanged, assignSensor);
}

int SensorListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SensorListModel::indexOfId(const QString &id) const
{
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).id == id)
            return int(i);
    return -1;
}

QVariant SensorListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Sensor &s = m_rows.at(index.row());
    switch (role) {
    case IdRole: return s.id;
    case MachineIdRole: return s.machineId;
    case NameRole: return s.name;
    case TypeRole: return enumQName(s.type);
    case TypeLabelRole: return SensorTypeX::label(s.type);
    case TypeIconRole: return SensorTypeX::icon(s.type);
    case ProtocolRole: return enumQName(s.protocol);
    case ProtocolLabelRole: return ConnectionProtocolX::label(s.protocol);
    case HostRole: return s.host;
    case PortRole: return s.port ? QVariant(*s.port) : QVariant();
    case TopicOrAddressRole: return s.topicOrAddress;
    case SamplingIntervalSecondsRole: return s.samplingIntervalSeconds;
    case ThresholdMinRole: return s.thresholdMin;
    case ThresholdMaxRole: return s.thresholdMax;
    case StatusRole: return enumQName(s.status);
    case StatusLabelRole: return SensorStatusX::label(s.status);
    case StatusColorRole: return SensorStatusX::color(s.status);
    case CreatedAtRole: return s.createdAt.toLocal();
    case UnitRole: return s.unit();
    case LastValueRole: return s.lastValue() ? QVariant(*s.lastValue()) : QVariant();
    case LastReadAtRole: return s.lastReadAt() ? QVariant(s.lastReadAt()->toLocal()) : QVariant();
    case ReadingStatusRole: return enumQName(s.readingStatus());
    case ReadingStatusLabelRole: return ReadingStatusX::label(s.readingStatus());
    case ReadingStatusColorRole: return ReadingStatusX::color(s.readingStatus());
    case ValuesRole: {
        QList<qreal> values;
        values.reserve(s.history.size());
        for (const SensorReading &r : s.history)
            values.append(r.v);
        return QVariant::fromValue(values);
    }
    case HistorySizeRole: return int(s.history.size());
    default: return {};
    }
}

QHash<int, QByteArray> SensorListModel::roleNames() const
{
    return {
        {IdRole, "id"},
        {MachineIdRole, "machineId"},
        {NameRole, "name"},
        {TypeRole, "type"},
        {TypeLabelRole, "typeLabel"},
        {TypeIconRole, "typeIcon"},
        {ProtocolRole, "protocol"},
        {ProtocolLabelRole, "protocolLabel"},
        {HostRole, "host"},
        {PortRole, "port"},
        {TopicOrAddressRole, "topicOrAddress"},
        {SamplingIntervalSecondsRole, "samplingIntervalSeconds"},
        {ThresholdMinRole, "thresholdMin"},
        {ThresholdMaxRole, "thresholdMax"},
        {StatusRole, "status"},
        {StatusLabelRole, "statusLabel"},
        {StatusColorRole, "statusColor"},
        {CreatedAtRole, "createdAt"},
        {UnitRole, "unit"},
        {LastValueRole, "lastValue"},
        {LastReadAtRole, "lastReadAt"},
        {ReadingStatusRole, "readingStatus"},
        {ReadingStatusLabelRole, "readingStatusLabel"},
        {ReadingStatusColorRole, "readingStatusColor"},
        {ValuesRole, "values"},
        {HistorySizeRole, "historySize"},
    };
}
