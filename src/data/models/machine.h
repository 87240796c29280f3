/*
 * Declares the Machine record and the form from which its codec reads and writes each machine as a
 * JSON object, keys in the order listed.
 */
#pragma once

#include "data/models/date_time.h"
#include "data/models/enums.h"
#include "data/models/record_form.h"
#include <QString>

// No copyWith: the machine form builds a new Machine with the old id and createdAt.
struct Machine
{
    QString id;
    QString name;
    QString code;
    MachineType type = MachineType::motor;
    QString sector;
    MachineStatus status = MachineStatus::running;
    DateTime installedAt;
    QString notes;
    DateTime createdAt;
};

template <> struct RecordForm<Machine> : RecordFields::Declaration<Machine>
{
    static constexpr const char *name = "Machine";
    // Fields are read in this order, so the first bad one is reported; notes alone may be missing
    // or null, keeping the default-built QString.
    static constexpr auto fields = std::tuple{
        required("id", &Machine::id),
        required("name", &Machine::name),
        required("code", &Machine::code),
        required("type", &Machine::type),
        required("sector", &Machine::sector),
        required("status", &Machine::status),
        required("installedAt", &Machine::installedAt),
        defaulted("notes", &Machine::notes),
        required("createdAt", &Machine::createdAt),
    };
};
