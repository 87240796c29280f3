/*
 * Defines an alert raised for one sensor of a machine, and how its record is read and written. The
 * RecordForm specialization pairs each stored field name with its member: identity, severity,
 * texts and creation time are required, and the resolution state is defaulted. copyWith gives a
 * resolved or reopened copy and leaves the original unchanged.
 */
#pragma once

#include "data/models/date_time.h"
#include "data/models/enums.h"
#include "data/models/record_form.h"
#include <QString>
#include <optional>

struct MachineAlert
{
    QString id;
    QString machineId;
    QString sensorId;
    AlertSeverity severity = AlertSeverity::info;
    QString title;
    QString message;
    DateTime createdAt;
    bool resolved = false;
    // Empty until a resolution time is given; copyWith can set it but never clear it.
    std::optional<DateTime> resolvedAt;

    // resolvedAt keeps its value when absent: there is no way back to none.
    MachineAlert copyWith(bool resolved, std::optional<DateTime> resolvedAt = std::nullopt) const;
};

template <> struct RecordForm<MachineAlert> : RecordFields::Declaration<MachineAlert>
{
    static constexpr const char *name = "MachineAlert";
    static constexpr auto fields = std::tuple{
        required("id", &MachineAlert::id),
        required("machineId", &MachineAlert::machineId),
        required("sensorId", &MachineAlert::sensorId),
        required("severity", &MachineAlert::severity),
        required("title", &MachineAlert::title),
        required("message", &MachineAlert::message),
        required("createdAt", &MachineAlert::createdAt),
        defaulted("resolved", &MachineAlert::resolved),
        defaulted("resolvedAt", &MachineAlert::resolvedAt),
    };
};
