/*
 * Holds MachineAlert's resolution copy and instantiates its record codec in this translation unit.
 */
#include "data/models/alert.h"

#include "data/models/record_codec.h"

MachineAlert MachineAlert::copyWith(bool resolved, std::optional<DateTime> resolvedAt) const
{
    MachineAlert a = *this;
    a.resolved = resolved;
    if (resolvedAt)
        a.resolvedAt = resolvedAt;
    return a;
}

template struct RecordCodec<MachineAlert>;
