#pragma once

#include <QString>

// Stored text as a text item gets it. Qt Quick lays out the whole string even when it elides, so a
// huge stored value (a name, a code, a company) would hold the window for seconds. Every stored
// text on its way to a screen passes here; the stored value itself stays whole.
inline constexpr qsizetype shownTextLimit = 400;   // far more than any line can show

inline QString boundedText(const QString &text)
{
    return text.size() <= shownTextLimit ? text : text.left(shownTextLimit);
}
