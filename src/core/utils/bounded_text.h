#pragma once

#include <QString>

// Stored text as a text item gets it: Qt Quick shapes the whole string even when it elides, so a
// huge stored name would freeze the window. Far more than any line can show.
inline QString boundedText(const QString &text)
{
    constexpr qsizetype shownLimit = 400;
    return text.size() <= shownLimit ? text : text.left(shownLimit);
}
