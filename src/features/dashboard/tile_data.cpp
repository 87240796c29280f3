/*
 * Turns a machine, its health figures and an alert into QVariantMap values keyed by the field
 * names QML tiles read. Each enumeration goes in twice: as its name through enumQName and as the
 * label, icon or colour from its X helper, so a tile can compare by name and draw without further
 * lookups.
 */
#include "features/dashboard/tile_data.h"

#include "core/utils/health.h"
#include "data/models/alert.h"
#include "data/models/enums_display.h"
#include "data/models/machine.h"

QVariantMap machineTileData(const Machine &machine)
{
    return {
        {QStringLiteral("id"), machine.id},
        {QStringLiteral("name"), machine.name},
        {QStringLiteral("code"), machine.code},
        {QStringLiteral("sector"), machine.sector},
        {QStringLiteral("type"), enumQName(machine.type)},
        {QStringLiteral("status"), enumQName(machine.status)},
        {QStringLiteral("typeIcon"), MachineTypeX::icon(machine.type)},
        {QStringLiteral("statusLabel"), MachineStatusX::label(machine.status)},
        {QStringLiteral("statusColor"), MachineStatusX::color(machine.status)},
    };
}

// Carries no id or name, so a tile pairs it with the machine's map from machineTileData; score and
// both counts pass through unchanged.
QVariantMap healthTileData(const MachineHealth &health)
{
    return {
        {QStringLiteral("status"), enumQName(health.status)},
        {QStringLiteral("statusColor"), ReadingStatusX::color(health.status)},
        {QStringLiteral("score"), health.score},
        {QStringLiteral("sensorCount"), health.sensorCount},
        {QStringLiteral("connectedCount"), health.connectedCount},
    };
}

QVariantMap alertTileData(const MachineAlert &alert)
{
    return {
        {QStringLiteral("id"), alert.id},
        {QStringLiteral("title"), alert.title},
        {QStringLiteral("severity"), enumQName(alert.severity)},
        {QStringLiteral("severityIcon"), AlertSeverityX::icon(alert.severity)},
        {QStringLiteral("severityColor"), AlertSeverityX::color(alert.severity)},
        {QStringLiteral("resolved"), alert.resolved},
    };
}
