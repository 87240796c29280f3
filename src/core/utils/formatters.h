#pragma once

#include "data/models/date_time.h"
#include <QString>

// Every date, time, age and measured value shown on screen goes through here.
class Formatters
{
public:
    Formatters() = delete;

    static QString date(const DateTime &t);     // "dd/MM/yyyy", local time
    static QString dateTime(const DateTime &t); // "dd/MM/yyyy HH:mm", local time
    // Age of a past moment in words: "agora mesmo", "há 12 s", "há 5 min", "há 3 h", "há 2 d",
    // then the date. A future moment reads "agora mesmo".
    static QString relative(const DateTime &t);
    static QString relative(const DateTime &t, const DateTime &now);
    // One decimal, "." as separator, no grouping; exact halves round away from zero.
    static QString value(double x);
    static QString withUnit(const QString &unit, double x);
};
