#pragma once

#include <QVariantMap>

struct Machine;
struct MachineAlert;
struct MachineHealth;

// What the machine and alert tiles show, as plain maps a QML tile reads by field name. Enumeration
// values travel by name together with their label, icon and colour, so tiles spell out nothing.

// id, name, code, sector, type, status, typeIcon, statusLabel, statusColor
QVariantMap machineTileData(const Machine &machine);
// status, statusColor, score, sensorCount, connectedCount
QVariantMap healthTileData(const MachineHealth &health);
// id, title, severity, severityIcon, severityColor, resolved
QVariantMap alertTileData(const MachineAlert &alert);
