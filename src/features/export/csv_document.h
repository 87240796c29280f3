#pragma once

#include "data/models/alert.h"
#include "data/models/sensor.h"
#include "data/services/reading_history_store.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Spreadsheet files as a spreadsheet program set to Brazilian Portuguese opens them: UTF-8 with a
// byte-order mark, ";" between fields, decimal comma, dd/MM/yyyy HH:mm:ss, CRLF line ends.
namespace CsvDocument {

// A text cell: quoted when it holds a separator, a quote or a line break; a cell that a spreadsheet
// would take for a formula (starting with = + - @, a tab or a carriage return) is led by a quote mark.
QString text(const QString &value);
// At most three decimals ("23,457", "1500").
QString number(double value);
QString dateTime(const DateTime &value);

// Header and rows of cells already made by the functions above.
QByteArray document(const QStringList &header, const QList<QStringList> &rows);

// The sensor's readings, oldest first, each row with the sensor's and machine's names and the unit.
QByteArray readings(const Sensor &sensor, const QString &machineName);

// A range of the sensor's long history, oldest first: each row says whether it is a reading or the
// summary of a thinned minute (its mean as the value, with its smallest and largest reading and
// how many readings it stands for).
QByteArray historyReadings(const Sensor &sensor, const QString &machineName, const QList<HistoryPoint> &points);

using NameOf = std::function<QString(const QString &id)>;
// The alerts in the order given, with the names of their machine and sensor ("" when gone).
QByteArray alerts(const QList<MachineAlert> &alerts, const NameOf &machineName, const NameOf &sensorName);

// "leituras-sensor-de-vibracao-2026-12-15.csv"-like names: letters and digits kept, the rest joined by "-".
QString fileName(const QString &prefix, const QString &subject, const QDate &day);

} // namespace CsvDocument
