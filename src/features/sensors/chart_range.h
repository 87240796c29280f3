#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// The sensor chart's range choice: "Ao vivo" (the sensor's newest readings, by position) or a
// span of the long history ending now.
namespace ChartRange {

struct Choice
{
    const char *label;
    std::int64_t spanMs;   // 0: live
};

inline constexpr std::array<Choice, 5> choices{{
    {"Ao vivo", 0},
    {"1 h", 3'600'000},
    {"24 h", 86'400'000},
    {"7 dias", 7 * 86'400'000LL},
    {"30 dias", 30 * 86'400'000LL},
}};
inline constexpr int live = 0;

inline int count() { return int(choices.size()); }
inline bool isValid(int index) { return index >= 0 && index < count(); }
inline std::int64_t spanMs(int index) { return isValid(index) ? choices[std::size_t(index)].spanMs : 0; }
QStringList labels();
// Wider than a day, a chart has more minutes than pixels: it reads a row a minute.
inline bool byMinute(int index) { return spanMs(index) > 86'400'000; }
// An arrow key's move from `current` by `delta`, stopping at either end.
int stepped(int current, int delta);

} // namespace ChartRange
