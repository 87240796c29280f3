/*
 * Builds the label list from the choices table and clamps arrow-key moves.
 */
#include "features/sensors/chart_range.h"

#include <algorithm>

namespace ChartRange {

QStringList labels()
{
    QStringList out;
    for (const Choice &c : choices)
        out << QString::fromUtf8(c.label);
    return out;
}

// For example, current 4 with delta +1 gives 4, and current 0 with delta −1 gives 0.
int stepped(int current, int delta)
{
    return std::clamp(current + delta, 0, count() - 1);
}

} // namespace ChartRange
