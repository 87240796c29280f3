#include "providers/machine_list_model.h"

#include "data/models/enums_display.h"
#include "providers/machine_provider.h"

namespace {

std::optional<QList<int>> machineRolesChanged(const Machine &a, const Machine &b)
{
    const bool same = a.name == b.name && a.code == b.code && a.type == b.type && a.sector == b.sector
        && a.status == b.status && a.installedAt == b.installedAt && a.notes == b.notes && a.createdAt == b.createdAt;
    return same ? std::nullopt : std::optional<QList<int>>(QList<int>());
}

} // namespace

MachineListModel::MachineListModel(QObject *parent)
    : RecordListModel(parent)
{
}

void MachineListModel::setProvider(MachineProvider *provider)
{
    if (m_provider == provider)
        return;
    if (m_provider)
        disconnect(m_provider, nullptr, this, nullptr);
    m_provider = provider;
    if (m_provider)
        connect(m_provider, &MachineProvider::changed, this, &MachineListModel::follow);
    resetTo(m_rows, wanted());   // a new source: nothing to follow row by row
    emit providerChanged();
}

QList<Machine> MachineListModel::wanted() const
{
    return m_provider ? m_provider->machines() : QList<Machine>();
}

void MachineListModel::follow()
{
    sync(m_rows, wanted(), machineRolesChanged);
}

int MachineListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int MachineListModel::indexOfId(const QString &id) const
{
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).id == id)
            return int(i);
    return -1;
}

QVariant MachineListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Machine &m = m_rows.at(index.row());
    switch (role) {
    case IdRole: return m.id;
    case NameRole: return m.name;
    case CodeRole: return m.code;
    case TypeRole: return enumQName(m.type);
    case TypeLabelRole: return MachineTypeX::label(m.type);
    case TypeIconRole: return MachineTypeX::icon(m.type);
    case SectorRole: return m.sector;
    case StatusRole: return enumQName(m.status);
    case StatusLabelRole: return MachineStatusX::label(m.status);
    case StatusColorRole: return MachineStatusX::color(m.status);
    case InstalledAtRole: return m.installedAt.toLocal();
    case NotesRole: return m.notes;
    case CreatedAtRole: return m.createdAt.toLocal();
    default: return {};
    }
}

QHash<int, QByteArray> MachineListModel::roleNames() const
{
    return {
        {IdRole, "id"},
        {NameRole, "name"},
        {CodeRole, "code"},
        {TypeRole, "type"},
        {TypeLabelRole, "typeLabel"},
        {TypeIconRole, "typeIcon"},
        {SectorRole, "sector"},
        {StatusRole, "status"},
        {StatusLabelRole, "statusLabel"},
        {StatusColorRole, "statusColor"},
        {InstalledAtRole, "installedAt"},
        {NotesRole, "notes"},
        {CreatedAtRole, "createdAt"},
    };
}
