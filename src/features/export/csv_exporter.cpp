/*
 * Exports sensor readings, history ranges and alerts to CSV files for QML. Each write* coroutine
 * gathers data from the providers on the calling thread, builds the bytes with CsvDocument and
 * hands them to writeOffThread, which runs writeWhole on the thread pool and turns a non-empty
 * problem into SaveFailed. The export* entry points wrap those tasks in messageOf, so QML receives
 * an empty string or a message instead of an exception.
 */
#include "features/export/csv_exporter.h"

#include "data/repositories/reading_history_repository.h"
#include "features/export/csv_document.h"
#include "core/theme/line_chart_geometry.h"
#include <QCoro/QCoroFuture>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>
#include <stdexcept>

namespace {

const QString kWriteFailed = QStringLiteral("Não foi possível salvar o arquivo.");

// What went wrong, in the user's words; empty when the file was written whole.
QString writeWhole(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    const QString folder = QDir::toNativeSeparators(info.absolutePath());
    // These two cases are checked before opening so the message can name the missing folder or the
    // entry that is a folder.
    if (!info.absoluteDir().exists())
        return kWriteFailed + QStringLiteral(" A pasta “") + folder + QStringLiteral("” não existe.");
    if (info.isDir())
        return kWriteFailed + QStringLiteral(" “") + info.fileName() + QStringLiteral("” é uma pasta.");
    // Whole or nothing: a failed write leaves any earlier file as it was.
    QSaveFile file(path);
    // Maps the QSaveFile error to a cause: no free space, no permission on the folder (open and
    // permission errors alike), or a general write error.
    const auto cause = [&file, &folder]() -> QString {
        switch (file.error()) {
        case QFileDevice::ResourceError:
            return kWriteFailed + QStringLiteral(" Não há espaço livre no disco.");
        case QFileDevice::OpenError:
        case QFileDevice::PermissionsError:
            return kWriteFailed + QStringLiteral(" Sem permissão para gravar em “") + folder + QStringLiteral("”.");
        default:
            return kWriteFailed + QStringLiteral(" Erro de gravação no disco.");
        }
    };
    if (!file.open(QIODevice::WriteOnly))
        return cause();
    // On a short write the cause is taken, then cancelWriting drops the partial data so commit
    // never replaces the target.
    if (file.write(bytes) != bytes.size()) {
        const QString why = cause();
        file.cancelWriting();
        return why;
    }
    if (!file.commit())
        return cause();
    return QString();
}

// Path and bytes are taken by value so they live in the coroutine frame across the co_await. An
// empty path fails at once, before any thread is used.
QCoro::Task<> writeOffThread(QString path, QByteArray bytes)
{
    if (path.isEmpty())
        throw CsvExporter::SaveFailed(kWriteFailed + QStringLiteral(" Informe o nome do arquivo."));
    QFuture<QString> written = QtConcurrent::run(writeWhole, path, bytes);
    const QString problem = co_await written;
    if (!problem.isEmpty())
        throw CsvExporter::SaveFailed(problem);
}

// SaveFailed yields its own message, any other exception (such as the runtime_error for an unknown
// sensor) the general kWriteFailed text, and success an empty string.
QCoro::Task<QString> messageOf(QCoro::Task<> task)
{
    try {
        co_await std::move(task);
    } catch (const CsvExporter::SaveFailed &e) {
        co_return e.message;
    } catch (...) {
        co_return kWriteFailed;
    }
    co_return QString();
}

} // namespace

CsvExporter::CsvExporter(QObject *parent) : QObject(parent) {}

QString CsvExporter::readingsFileName(const QString &sensorId) const
{
    // An unknown sensor or a missing provider leaves the subject empty, so the name becomes
    // "leituras-" plus the date.
    const auto sensor = m_sensors ? m_sensors->byId(sensorId) : std::nullopt;
    return CsvDocument::fileName(QStringLiteral("leituras"), sensor ? sensor->name : QString(), QDate::currentDate());
}

QString CsvExporter::alertsFileName() const
{
    const auto user = m_auth ? m_auth->user() : std::nullopt;
    // A company made only of spaces counts as none and falls back to "planta".
    const QString plant = user && !user->company.trimmed().isEmpty() ? user->company : QStringLiteral("planta");
    return CsvDocument::fileName(QStringLiteral("alertas"), plant, QDate::currentDate());
}

QString CsvExporter::displayPath(const QString &path) const
{
    return QDir::toNativeSeparators(path);
}

QCoro::Task<> CsvExporter::writeReadings(QString sensorId, QString path)
{
    const auto sensor = m_sensors ? m_sensors->byId(sensorId) : std::nullopt;
    if (!sensor)
        throw std::runtime_error("no such sensor");
    const auto machine = m_machines ? m_machines->byId(sensor->machineId) : std::nullopt;
    // The document is built here on the calling thread; only the disk write goes off-thread. A
    // machine not found leaves the machine column empty.
    auto write = writeOffThread(path, CsvDocument::readings(*sensor, machine ? machine->name : QString()));
    co_await std::move(write);
}

QCoro::Task<> CsvExporter::writeRange(QString sensorId, int range, QString path)
{
    const std::int64_t span = ChartRange::spanMs(range);
    // A span of 0 is the live choice, exported from the sensor's own history list exactly as
    // writeReadings does.
    if (span == 0) {
        auto live = writeReadings(sensorId, path);
        co_await std::move(live);
        co_return;
    }
    const auto sensor = m_sensors ? m_sensors->byId(sensorId) : std::nullopt;
    ReadingHistoryRepository *history = m_sensors ? m_sensors->history() : nullptr;
    if (!sensor || !history)
        throw std::runtime_error("no such sensor");
    const auto machine = m_machines ? m_machines->byId(sensor->machineId) : std::nullopt;
    const QString machineName = machine ? machine->name : QString();
    // The window runs from end - span to end, with end fixed when the export starts.
    const std::int64_t end = DateTime::now().msecsSinceEpoch();
    QList<HistoryPoint> points;
    // A failed history read becomes a SaveFailed with its own message rather than the general text
    // messageOf would give.
    try {
        auto reading = history->read(sensorId, end - span, end);
        points = co_await std::move(reading);
    } catch (const std::exception &) {
        throw SaveFailed(kWriteFailed + QStringLiteral(" O histórico de leituras não pôde ser lido."));
    }
    auto write = writeOffThread(path, CsvDocument::historyReadings(*sensor, machineName, points));
    co_await std::move(write);
}

QCoro::Task<> CsvExporter::writeAlerts(QStringList alertIds, QString path)
{
    if (!m_alerts)
        throw std::runtime_error("no alerts");
    // Indexing stored() by id lets the output follow alertIds' order; ids not found are skipped
    // and an id listed twice gives two rows.
    QHash<QString, MachineAlert> byId;
    for (const MachineAlert &a : m_alerts->stored())
        byId.insert(a.id, a);
    QList<MachineAlert> chosen;
    for (const QString &id : alertIds)
        if (const auto it = byId.constFind(id); it != byId.constEnd())
            chosen.append(*it);
    // The lookups hold QPointers, so a provider destroyed in the meantime yields an empty name
    // rather than a call on a freed object.
    const QPointer<MachineProvider> machines = m_machines;
    const QPointer<SensorProvider> sensors = m_sensors;
    const auto machineName = [machines](const QString &id) {
        const auto m = machines ? machines->byId(id) : std::nullopt;
        return m ? m->name : QString();
    };
    const auto sensorName = [sensors](const QString &id) {
        const auto s = sensors ? sensors->byId(id) : std::nullopt;
        return s ? s->name : QString();
    };
    auto write = writeOffThread(path, CsvDocument::alerts(chosen, machineName, sensorName));
    co_await std::move(write);
}

QCoro::QmlTask CsvExporter::exportReadings(const QString &sensorId, const QString &path)
{
    return messageOf(writeReadings(sensorId, path));
}

QCoro::QmlTask CsvExporter::exportRange(const QString &sensorId, int range, const QString &path)
{
    return messageOf(writeRange(sensorId, range, path));
}

QCoro::QmlTask CsvExporter::exportAlerts(const QStringList &alertIds, const QString &path)
{
    return messageOf(writeAlerts(alertIds, path));
}
