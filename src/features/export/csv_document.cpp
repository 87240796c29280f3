/*
 * Builds the text of the CSV exports. text, number and dateTime format single cells, and document
 * joins finished cells into lines and adds the header and the leading mark. The three builders for
 * live readings, history ranges and alerts each format every field through those helpers before
 * handing rows to document, which does no escaping of its own, so any new builder must do the
 * same.
 */
#include "features/export/csv_document.h"

#include "data/models/enums_display.h"
#include <QLocale>

namespace CsvDocument {

QString text(const QString &value)
{
    QString cell = value;
    if (!cell.isEmpty()) {
        const QChar first = cell.front();
        // The apostrophe goes in before the quoting check, so a name such as "-5 bar" is written
        // as '-5 bar and a spreadsheet shows it as text; numbers go through number() and are never
        // prefixed.
        if (first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' || first == u'\r')
            cell.prepend(u'\'');
    }
    // Quoting is decided on the already prefixed cell; inner quotes are doubled, so a"b becomes
    // "a""b".
    const bool quote = cell.contains(u';') || cell.contains(u'"') || cell.contains(u'\n') || cell.contains(u'\r');
    if (!quote)
        return cell;
    cell.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + cell + u'"';
}

QString number(double value)
{
    // At most three decimals, trailing zeros dropped; decimal comma, no thousands separator.
    QString out = QString::number(value, 'f', 3);
    // Example: 1500 is formatted as "1500.000", then three zeros and the point are chopped, giving
    // "1500"; 23.4567 rounds to "23.457" and stays. The loop ends once no point is left, so zeros
    // of the integer part survive.
    while (out.contains(u'.') && (out.endsWith(u'0') || out.endsWith(u'.')))
        out.chop(1);
    // Small negatives such as -0.0001 round to "-0.000", shrink to "-0" and are written as 0.
    if (out == QStringLiteral("-0"))
        out = QStringLiteral("0");
    out.replace(u'.', u',');
    return out;
}

QString dateTime(const DateTime &value)
{
    return value.toLocal().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QByteArray document(const QStringList &header, const QList<QStringList> &rows)
{
    QString out;
    const auto line = [&out](const QStringList &cells) {
        out += cells.join(u';');
        out += QStringLiteral("\r\n");
    };
    line(header);
    for (const QStringList &row : rows)
        line(row);
    // The byte-order mark precedes the UTF-8 bytes so the spreadsheet reads accented names as
    // UTF-8.
    return QByteArrayLiteral("\xEF\xBB\xBF") + out.toUtf8();
}

QByteArray readings(const Sensor &sensor, const QString &machineName)
{
    // Every row names what it measured, so rows pasted or merged elsewhere still say it.
    QList<QStringList> rows;
    rows.reserve(sensor.history.size());
    const QString name = text(sensor.name);
    const QString machine = text(machineName);
    const QString unit = text(sensor.unit());
    for (const SensorReading &r : sensor.history)
        rows.append({dateTime(r.t), name, machine, number(r.v), unit});
    return document({QStringLiteral("Data e hora"), QStringLiteral("Sensor"), QStringLiteral("Máquina"),
                     QStringLiteral("Valor"), QStringLiteral("Unidade")},
                    rows);
}

QByteArray historyReadings(const Sensor &sensor, const QString &machineName, const QList<HistoryPoint> &points)
{
    QList<QStringList> rows;
    rows.reserve(points.size());
    const QString name = text(sensor.name);
    const QString machine = text(machineName);
    const QString unit = text(sensor.unit());
    const QString reading = QStringLiteral("Leitura");
    const QString minute = QStringLiteral("Minuto (resumo)");
    for (const HistoryPoint &p : points) {
        // atMs holds milliseconds while fromMicros takes microseconds, hence the factor of 1000.
        const DateTime at = DateTime::fromMicros(p.atMs * 1000);
        rows.append({dateTime(at), name, machine, p.minuteRow ? minute : reading, number(p.mean), number(p.min),
                     number(p.max), QString::number(p.count), unit});
    }
    return document({QStringLiteral("Data e hora"), QStringLiteral("Sensor"), QStringLiteral("Máquina"),
                     QStringLiteral("Tipo"), QStringLiteral("Valor"), QStringLiteral("Mínimo"), QStringLiteral("Máximo"),
                     QStringLiteral("Leituras"), QStringLiteral("Unidade")},
                    rows);
}

QByteArray alerts(const QList<MachineAlert> &alerts, const NameOf &machineName, const NameOf &sensorName)
{
    QList<QStringList> rows;
    rows.reserve(alerts.size());
    for (const MachineAlert &a : alerts) {
        // The resolution time is written only for a resolved alert that has one; an open alert
        // gets an empty last cell.
        rows.append({dateTime(a.createdAt), text(AlertSeverityX::label(a.severity)), text(a.title), text(a.message),
                     text(machineName(a.machineId)), text(sensorName(a.sensorId)),
                     a.resolved ? QStringLiteral("Resolvido") : QStringLiteral("Aberto"),
                     a.resolved && a.resolvedAt ? dateTime(*a.resolvedAt) : QString()});
    }
    return document({QStringLiteral("Criado em"), QStringLiteral("Gravidade"), QStringLiteral("Título"),
                     QStringLiteral("Mensagem"), QStringLiteral("Máquina"), QStringLiteral("Sensor"),
                     QStringLiteral("Situação"), QStringLiteral("Resolvido em")},
                    rows);
}

QString fileName(const QString &prefix, const QString &subject, const QDate &day)
{
    QString slug;
    // NFKD splits accented letters into base letter plus mark, so "Vibração" yields "vibracao".
    // Any other character, non-ASCII letters without a decomposition included, becomes one "-",
    // never at the start and never twice in a row.
    for (const QChar c : subject.normalized(QString::NormalizationForm_KD).toLower()) {
        if (c.isLetterOrNumber() && c.unicode() < 128)
            slug += c;
        else if (c.isMark())
            continue;   // accents go, their letters stay
        else if (!slug.isEmpty() && !slug.endsWith(u'-'))
            slug += u'-';
    }
    while (slug.endsWith(u'-'))
        slug.chop(1);
    slug = slug.left(60);
    const QString stamp = day.toString(QStringLiteral("yyyy-MM-dd"));
    // An empty slug, as with an empty subject, leaves only prefix, "-" and the date, as in
    // "leituras-yyyy-MM-dd.csv".
    return prefix + (slug.isEmpty() ? QString() : u'-' + slug) + u'-' + stamp + QStringLiteral(".csv");
}

} // namespace CsvDocument
