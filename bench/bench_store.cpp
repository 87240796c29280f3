// Encoding, decoding and storing the sensor list, the largest value the program writes
// (every sensor with a full history of 60 readings).
#include "data/models/sensor.h"
#include "data/services/local_storage_service.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The store's tasks resume through the event loop, which needs an application object.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "korvanta_bench";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
}

std::vector<Sensor> sensors(int count)
{
    const DateTime start = DateTime::parse(QStringLiteral("2024-03-05T14:00:00.123456"));
    std::vector<Sensor> list;
    list.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        Sensor s;
        s.id = QStringLiteral("sen_lq3k9x2a1b%1").arg(i, 6, 16, QLatin1Char('0'));
        s.machineId = QStringLiteral("mac_lq3k9x2a1b00002a");
        s.name = QStringLiteral("Temperatura da carcaça %1").arg(i);
        s.type = SensorType::temperature;
        s.protocol = ConnectionProtocol::modbusTcp;
        s.host = QStringLiteral("10.0.12.31");
        s.port = 502;
        s.topicOrAddress = QStringLiteral("holding-register:40014");
        s.thresholdMin = 10.0;
        s.thresholdMax = 90.0;
        s.status = SensorStatus::connected;
        s.createdAt = start;
        for (int r = 0; r < Sensor::maxHistory; ++r)
            s.history.append({start.addMicros(std::int64_t(r) * 4000123), 58.0 + (r % 17) * 0.731});
        list.push_back(std::move(s));
    }
    return list;
}

Json encode(const std::vector<Sensor> &list)
{
    Json array = Json::array();
    for (const Sensor &s : list)
        array.push_back(s.toJson());
    return array;
}

void BM_EncodeSensors(benchmark::State &state)
{
    const std::vector<Sensor> list = sensors(int(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = encode(list).dump();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}

void BM_DecodeSensors(benchmark::State &state)
{
    const std::string text = encode(sensors(int(state.range(0)))).dump();
    for (auto _ : state) {
        const Json parsed = Json::parse(text);
        std::vector<Sensor> decoded;
        decoded.reserve(parsed.size());
        for (const Json &item : parsed)
            decoded.push_back(Sensor::fromJson(item));
        benchmark::DoNotOptimize(decoded.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

void BM_StoreSensors(benchmark::State &state)
{
    ensureApplication();
    QTemporaryDir dir;
    LocalStorageService store(dir.filePath(QStringLiteral("bench.sqlite3")));
    const Json encoded = encode(sensors(int(state.range(0))));
    const std::vector<Json> list = encoded.get<std::vector<Json>>();
    const std::size_t bytes = encoded.dump().size();
    for (auto _ : state)
        QCoro::waitFor(store.writeList(QStringLiteral("kv_sensors"), list));   // text + one durable transaction
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}

} // namespace

BENCHMARK(BM_EncodeSensors)->Arg(8)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeSensors)->Arg(8)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
// The work happens on the store thread: wall time is what counts.
BENCHMARK(BM_StoreSensors)->Arg(8)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
