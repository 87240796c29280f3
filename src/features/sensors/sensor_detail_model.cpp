/*
 * Backs one sensor's detail page, keeping only the sensor id. Each announcement re-reads the
 * sensor, its machine line, its info rows and up to five newest alerts, then works out the chart
 * series and axis once and emits changed. Sensor and machine announcements go through
 * followSensor, which rescans alerts only when the sensor appears or disappears; alert
 * announcements go through rebuild. The live range draws the sensor's in-memory readings by
 * position. Other ranges read the history repository asynchronously under a generation counter, so
 * only the newest read is shown, and then append the ticks that arrive and slide the window.
 * Toggling status and removal call the sensor provider and resolve to "" or a message.
 */
#include "features/sensors/sensor_detail_model.h"

#include "core/utils/async_result.h"
#include "core/utils/formatters.h"
#include "data/models/enums_display.h"
#include "data/repositories/reading_history_repository.h"
#include "core/theme/line_chart_geometry.h"

#include <cmath>

namespace {

// A whole number without "-0".
QString whole(double x)
{
    // std::round(-0.3) gives -0.0. Adding 0.0 turns it into +0.0, so the result prints as "0".
    return QString::number(std::round(x) + 0.0, 'f', 0);
}

DetailRow infoRow(const char *id, const QString &icon, const QString &label, const QString &value)
{
    return {QString::fromLatin1(id), ShownText(icon), ShownText(label), ShownText(value)};
}

} // namespace

SensorDetailModel::SensorDetailModel(QObject *parent)
    : QObject(parent)
    , m_related(new RelatedAlertListModel(this))
    , m_info(new DetailRowListModel(this))
{
}

// A tick changes the sensor list every few seconds: it refreshes what the sensor shows, while the
// alert history (a pass over every alert) is looked at again only when alerts change or the
// sensor comes or goes.
void SensorDetailModel::setSensors(SensorProvider *p)
{
    // Only a real provider change refreshes the page. Later announcements from the provider run
    // the cheap followSensor path.
    if (!m_sensors.follow(p, this, [this] { followSensor(); }))
        return;
    followSensor();
    emit providersChanged();
}

void SensorDetailModel::setMachines(MachineProvider *p)
{
    if (!m_machines.follow(p, this, [this] { followSensor(); }))
        return;
    followSensor();
    emit providersChanged();
}

void SensorDetailModel::setAlerts(AlertProvider *p)
{
    // Alert changes need rebuild, because only rebuild rescans the alert list.
    if (!m_alerts.follow(p, this, [this] { rebuild(); }))
        return;
    rebuild();
    emit providersChanged();
}

void SensorDetailModel::setSensorId(const QString &id)
{
    if (m_sensorId == id)
        return;
    m_sensorId = id;
    rebuild();
    // A timed range must be read again for the new id. The live range draws from the sensor
    // itself, so it needs no read.
    if (m_range != ChartRange::live)
        reloadHistory();
}

void SensorDetailModel::setRange(int range)
{
    // An out-of-range index is ignored, so range always stays a valid index into the choices.
    if (range == m_range || !ChartRange::isValid(range))
        return;
    m_range = range;
    emit rangeChanged();
    // The old range's points and error are dropped, so the new range never draws them.
    m_points.clear();
    m_historyProblem.clear();
    if (range == ChartRange::live) {
        // Bumping the generation makes a read still running for the old range fail its check and
        // discard its result.
        ++m_historyGeneration;   // a read still running is not shown
        m_historyLoading = false;
        refreshChart();
        emit changed();
        return;
    }
    reloadHistory();
}

void SensorDetailModel::stepRange(int delta)
{
    setRange(ChartRange::stepped(m_range, delta));
}

QStringList SensorDetailModel::rangeLabels() const
{
    return ChartRange::labels();
}

QCoro::Task<> SensorDetailModel::reloadHistory()
{
    const std::int64_t span = ChartRange::spanMs(m_range);
    ReadingHistoryRepository *history = m_sensors ? m_sensors->history() : nullptr;
    // Live (span 0) or no repository: nothing to read.
    if (span == 0 || !history)
        co_return;
    const quint64 generation = ++m_historyGeneration;
    // One end time serves both the read and m_rangeEndMs. For 1 h the read covers [end −
    // 3,600,000, end] by raw rows; byMinute is true only for 7 and 30 days.
    const std::int64_t end = DateTime::now().msecsSinceEpoch();
    m_historyLoading = true;
    refreshChart();
    emit changed();
    QPointer<SensorDetailModel> self(this);
    QList<HistoryPoint> points;
    QString problem;
    try {
        QCoro::Task<QList<HistoryPoint>> reading = history->read(m_sensorId, end - span, end, ChartRange::byMinute(m_range));
        points = co_await std::move(reading);
    } catch (const std::exception &) {
        problem = QStringLiteral("Não foi possível ler o histórico de leituras. As leituras ao vivo continuam.");
    }
    if (!self || generation != m_historyGeneration)
        co_return;   // gone, or another range was chosen meanwhile
    m_points = std::move(points);
    m_rangeEndMs = end;
    m_historyProblem = problem;
    m_historyLoading = false;
    // This runs after m_historyLoading is cleared, because followLiveReadings does nothing while
    // loading.
    followLiveReadings();
    refreshChart();
    emit changed();
}

// The ticks since the read go on the end of the shown range, which slides with them.
void SensorDetailModel::followLiveReadings()
{
    // Does nothing live, while loading, after a failed read or when the sensor is gone.
    if (m_range == ChartRange::live || m_historyLoading || !m_historyProblem.isEmpty() || !m_sensor)
        return;
    // Only ticks newer than the last shown point are appended, or newer than the range start when
    // nothing is shown. Each becomes a point with min = mean = max = v and count 1.
    const std::int64_t lastShown = m_points.isEmpty() ? m_rangeEndMs - ChartRange::spanMs(m_range) : m_points.last().atMs;
    for (const SensorReading &r : m_sensor->history) {
        const std::int64_t at = r.t.msecsSinceEpoch();
        if (at > lastShown)
            m_points.append({at, r.v, r.v, r.v, 1, false});
    }
    if (!m_points.isEmpty())
        m_rangeEndMs = std::max(m_rangeEndMs, m_points.last().atMs);
    const std::int64_t start = m_rangeEndMs - ChartRange::spanMs(m_range);
    // For example, with a 1 h range a tick at 10:00:04 moves the end there, and points before
    // 09:00:04 are dropped.
    while (!m_points.isEmpty() && m_points.first().atMs < start)
        m_points.removeFirst();
}

ChartSeries SensorDetailModel::liveSeries() const
{
    QList<double> vals;
    if (m_sensor) {
        vals.reserve(m_sensor->history.size());
        for (const SensorReading &r : m_sensor->history)
            vals.append(r.v);
    }
    return ChartSeries::live(vals);
}

ChartSeries SensorDetailModel::rangeSeries() const
{
    ChartSeries out;
    out.isTimed = true;
    out.to = double(m_rangeEndMs);
    out.from = out.to - double(ChartRange::spanMs(m_range));
    // A gap of 12,000 ms goes to the series, and minute rows get a 60,000 ms width while raw rows
    // get 0.
    out.gap = double(gapMs);
    out.points.resize(m_points.size());
    SeriesPoint *to = out.points.data();
    for (const HistoryPoint &p : m_points)
        *to++ = {double(p.atMs), p.min, p.mean, p.max, p.count, p.minuteRow ? 60'000.0 : 0.0};
    return out;
}

bool SensorDetailModel::hasChart() const
{
    // The live chart needs at least two readings to draw a line.
    if (m_range == ChartRange::live)
        return m_sensor && m_sensor->history.size() >= 2;
    return !m_historyLoading && m_historyProblem.isEmpty() && !m_points.isEmpty();
}

QString SensorDetailModel::chartMessage() const
{
    if (hasChart())
        return {};
    // The message checks run in order: waiting live, loading, read error, empty period.
    if (m_range == ChartRange::live)
        return QStringLiteral("Aguardando leituras para exibir o gráfico…");
    if (m_historyLoading)
        return QStringLiteral("Carregando o histórico…");
    if (!m_historyProblem.isEmpty())
        return m_historyProblem;
    return QStringLiteral("Nenhuma leitura neste período.");
}

void SensorDetailModel::rebuild()
{
    readSensor();
    readRelatedAlerts();
    refreshChart();
    emit changed();
}

void SensorDetailModel::followSensor()
{
    const bool wasFound = m_sensor.has_value();
    readSensor();
    followLiveReadings();
    // The alert rescan happens only when found flips, so a tick every few seconds does not walk
    // every alert.
    if (m_sensor.has_value() != wasFound)
        readRelatedAlerts();
    refreshChart();
    emit changed();
}

void SensorDetailModel::readSensor()
{
    m_sensor = m_sensors ? m_sensors->byId(m_sensorId) : std::nullopt;
    m_machineLine.clear();
    if (m_sensor && m_machines) {
        // The machine line is "name · code" only when the sensor's machine exists; otherwise it
        // stays empty.
        if (const std::optional<Machine> machine = m_machines->byId(m_sensor->machineId))
            m_machineLine = boundedText(machine->name) + QStringLiteral(" · ") + boundedText(machine->code);
    }
    m_info->setRows(infoRowList());
}

void SensorDetailModel::readRelatedAlerts()
{
    QList<RelatedAlertRow> rows;
    if (m_sensor && m_alerts) {
        for (const MachineAlert &a : m_alerts->all()) {   // newest first
            if (a.sensorId != m_sensorId)
                continue;
            rows.append({a.id, a});
            // Relies on all() being newest first, and stops after five matches.
            if (rows.size() == relatedAlertCount)
                break;
        }
    }
    m_related->setRows(rows);
}

QString SensorDetailModel::name() const
{
    return m_sensor ? boundedText(m_sensor->name) : QString();
}

bool SensorDetailModel::hasValue() const
{
    return m_sensor && m_sensor->lastValue().has_value();
}

QString SensorDetailModel::valueText() const
{
    return hasValue() ? Formatters::value(*m_sensor->lastValue()) : QStringLiteral("--");
}

QString SensorDetailModel::unit() const
{
    return m_sensor ? m_sensor->unit() : QString();
}

QString SensorDetailModel::readingStatusLabel() const
{
    return m_sensor ? ReadingStatusX::label(m_sensor->readingStatus()) : QString();
}

QColor SensorDetailModel::readingStatusColor() const
{
    return ReadingStatusX::color(m_sensor ? m_sensor->readingStatus() : ReadingStatus::normal);
}

QString SensorDetailModel::statusLabel() const
{
    return m_sensor ? SensorStatusX::label(m_sensor->status) : QString();
}

QColor SensorDetailModel::statusColor() const
{
    return SensorStatusX::color(m_sensor ? m_sensor->status : SensorStatus::disconnected);
}

QVariant SensorDetailModel::lastReadAt() const
{
    if (!m_sensor || !m_sensor->lastReadAt())
        return {};
    return m_sensor->lastReadAt()->toLocal();
}

void SensorDetailModel::refreshChart()
{
    m_series = m_range == ChartRange::live ? liveSeries() : rangeSeries();
    QList<double> vals;
    if (m_range == ChartRange::live) {
        // The live axis spans the means. A timed range uses the lowest min and highest max: bands
        // (2, 5) and (1, 4) give {1, 5}. An empty range leaves only the thresholds.
        vals = m_series.means();
    } else if (!m_points.isEmpty()) {
        // The bands' ends: a spike widens the axis as a reading of its own would.
        double low = m_points.first().min, high = m_points.first().max;
        for (const HistoryPoint &p : m_points) {
            low = std::min(low, p.min);
            high = std::max(high, p.max);
        }
        vals = {low, high};
    }
    m_axis = LineChartGeometry::sensorChartAxis(vals, thresholdMin(), thresholdMax());
}

QList<DetailRow> SensorDetailModel::infoRowList() const
{
    if (!m_sensor)
        return {};
    const Sensor &s = *m_sensor;
    // With a port the address is host:port, for example "plc" with port 502 gives "plc:502".
    // Without a port it is the host alone.
    const QString address = s.port ? s.host + QLatin1Char(':') + QString::number(*s.port) : s.host;
    return {
        infoRow("protocol", ConnectionProtocolX::icon(s.protocol), QStringLiteral("Protocolo"),
                ConnectionProtocolX::label(s.protocol)),
        infoRow("address", QStringLiteral("lan_outlined"),
                s.protocol == ConnectionProtocol::modbusRtu ? QStringLiteral("Porta serial") : QStringLiteral("Endereço"),
                address),
        infoRow("topic", QStringLiteral("tag_rounded"), QStringLiteral("Tópico / registrador"), s.topicOrAddress),
        infoRow("interval", QStringLiteral("timer_outlined"), QStringLiteral("Intervalo de amostragem"),
                QString::number(s.samplingIntervalSeconds) + QLatin1Char('s')),
        infoRow("range", QStringLiteral("tune_rounded"), QStringLiteral("Faixa segura"),
                whole(s.thresholdMin) + QStringLiteral(" – ") + whole(s.thresholdMax) + QLatin1Char(' ') + s.unit()),
    };
}

QString SensorDetailModel::linkReason() const
{
    return m_sensor && m_sensors ? boundedText(m_sensors->linkReason(m_sensor->id)) : QString();
}

QString SensorDetailModel::toggleLabel() const
{
    return m_sensor && m_sensor->status == SensorStatus::connected ? QStringLiteral("Desconectar")
                                                                   : QStringLiteral("Reconectar");
}

QCoro::Task<> SensorDetailModel::toggle()
{
    if (!m_sensor || !m_sensors)
        co_return;
    // A connected sensor goes to disconnected; any other status goes back to connected.
    const SensorStatus next =
        m_sensor->status == SensorStatus::connected ? SensorStatus::disconnected : SensorStatus::connected;
    QPointer<SensorProvider> sensors = m_sensors.get();
    QCoro::Task<> change = sensors->setStatus(m_sensorId, next);
    co_await change;
}

QCoro::Task<> SensorDetailModel::remove()
{
    if (!m_sensors)
        co_return;
    QPointer<SensorProvider> sensors = m_sensors.get();
    QCoro::Task<> removal = sensors->removeSensor(m_sensorId);
    co_await removal;
}

QCoro::QmlTask SensorDetailModel::toggleStatus()
{
    // asyncResult turns a failure of toggle into this message.
    return asyncResult(toggle(), QStringLiteral("Não foi possível alterar a conexão do sensor. Tente novamente."));
}

QCoro::QmlTask SensorDetailModel::removeSensor()
{
    return asyncResult(remove(), QStringLiteral("Não foi possível remover o sensor. Tente novamente."));
}
