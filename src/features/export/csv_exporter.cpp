#include "features/export/csv_exporter.h"

#include "core/utils/async_result.h"
#include "features/export/csv_document.h"
#include <QCoro/QCoroFuture>
#include <QDate>
#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>
#include <stdexcept>

namespace {

const QString kWriteFailed = QStringLiteral("Não foi possível salvar o arquivo. Verifique a pasta escolhida e tente novamente.");

// Whole or nothing: a failed write leaves any earlier file as it was.
bool writeWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QCoro::Task<> writeOffThread(QString path, QByteArray bytes)
{
    if (path.isEmpty())
        throw std::runtime_error("no file");
    QFuture<bool> written = QtConcurrent::run(writeWhole, path, bytes);
    const bool ok = co_await written;
    if (!ok)
        throw std::runtime_error("write failed");
}

} // namespace

CsvExporter::CsvExporter(QObject *parent) : QObject(parent) {}

QString CsvExporter::readingsFileName(const QString &sensorId) const
{
    const auto sensor = m_sensors ? m_sensors->byId(sensorId) : std::nullopt;
    return CsvDocument::fileName(QStringLiteral("leituras"), sensor ? sensor->name : QString(), QDate::currentDate());
}

QString CsvExporter::alertsFileName() const
{
    const auto user = m_auth ? m_auth->user() : std::nullopt;
    const QString plant = user && !user->company.trimmed().isEmpty() ? user->company : QStringLiteral("planta");
    return CsvDocument::fileName(QStringLiteral("alertas"), plant, QDate::currentDate());
}

QUrl CsvExporter::defaultFolder() const
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QUrl::fromLocalFile(folder);
}

QString CsvExporter::displayPath(const QUrl &file) const
{
    return QDir::toNativeSeparators(file.toLocalFile());
}

QCoro::Task<> CsvExporter::writeReadings(QString sensorId, QString path)
{
    const auto sensor = m_sensors ? m_sensors->byId(sensorId) : std::nullopt;
    if (!sensor)
        throw std::runtime_error("no such sensor");
    auto write = writeOffThread(path, CsvDocument::readings(*sensor));
    co_await std::move(write);
}

QCoro::Task<> CsvExporter::writeAlerts(QStringList alertIds, QString path)
{
    if (!m_alerts)
        throw std::runtime_error("no alerts");
    QHash<QString, MachineAlert> byId;
    for (const MachineAlert &a : m_alerts->stored())
        byId.insert(a.id, a);
    QList<MachineAlert> chosen;
    for (const QString &id : alertIds)
        if (const auto it = byId.constFind(id); it != byId.constEnd())
            chosen.append(*it);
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

QCoro::QmlTask CsvExporter::exportReadings(const QString &sensorId, const QUrl &file)
{
    return asyncResult(writeReadings(sensorId, file.toLocalFile()), kWriteFailed);
}

QCoro::QmlTask CsvExporter::exportAlerts(const QStringList &alertIds, const QUrl &file)
{
    return asyncResult(writeAlerts(alertIds, file.toLocalFile()), kWriteFailed);
}
