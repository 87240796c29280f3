#include "providers/machine_list_model.h"

#include "data/models/enums_display.h"

namespace {

using R = RoleSpec<Machine>;
// In the order of MachineListModel::Role.
const R kRoles[] = {
    {"id", [](const Machine &m) -> QVariant { return m.id; }},
    {"name", [](const Machine &m) -> QVariant { return boundedText(m.name); }},
    {"code", [](const Machine &m) -> QVariant { return boundedText(m.code); }},
    {"type", [](const Machine &m) -> QVariant { return enumQName(m.type); }},
    {"typeLabel", [](const Machine &m) -> QVariant { return MachineTypeX::label(m.type); }},
    {"typeIcon", [](const Machine &m) -> QVariant { return MachineTypeX::icon(m.type); }},
    {"sector", [](const Machine &m) -> QVariant { return boundedText(m.sector); }},
    {"status", [](const Machine &m) -> QVariant { return enumQName(m.status); }},
    {"statusLabel", [](const Machine &m) -> QVariant { return MachineStatusX::label(m.status); }},
    {"statusColor", [](const Machine &m) -> QVariant { return MachineStatusX::color(m.status); }},
    {"installedAt", [](const Machine &m) -> QVariant { return m.installedAt.toLocal(); }},
    {"notes", [](const Machine &m) -> QVariant { return boundedText(m.notes); }},
    {"createdAt", [](const Machine &m) -> QVariant { return m.createdAt.toLocal(); }},
};
static_assert(std::size(kRoles) == MachineListModel::CreatedAtRole - Qt::UserRole);

} // namespace

MachineListModel::MachineListModel(QObject *parent)
    : ProviderListModel(kRoles, parent)
{
}

QList<Machine> MachineListModel::source() const
{
    return m_provider ? m_provider->machines() : QList<Machine>();
}

std::optional<QList<int>> MachineListModel::changedRoles(const Machine &a, const Machine &b) const
{
    const bool same = a.name == b.name && a.code == b.code && a.type == b.type && a.sector == b.sector
        && a.status == b.status && a.installedAt == b.installedAt && a.notes == b.notes && a.createdAt == b.createdAt;
    return same ? std::nullopt : std::optional<QList<int>>(QList<int>());
}
