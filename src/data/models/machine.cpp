/*
 * Compiles Machine's JSON codec here, so simdjson stays out of headers.
 */
#include "data/models/machine.h"

#include "data/models/record_codec.h"

template struct RecordCodec<Machine>;
