/*
 * Binds Machine to the generic list repositories under the store key kv_machines.
 */
#pragma once

#include "data/models/machine.h"
#include "data/repositories/local_record_repository.h"

template <> struct StoredListKey<Machine>
{
    static QString key() { return QStringLiteral("kv_machines"); }
};

using MachineRepository = RecordRepository<Machine>;
using LocalMachineRepository = LocalRecordRepository<Machine>;
