// Encoding, decoding and storing the sensor list, the largest value the program writes
// (every sensor with a full history of 60 readings).
#include "data/models/record_text.h"
#include "data/models/sensor.h"
#include "data/repositories/sensor_repository.h"
#include "data/services/local_storage_service.h"
#include "plant.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>

namespace {

const QString key = QStringLiteral("kv_sensors");

// Readings with a few decimals, or (simulated) full-precision reals like the simulator's, whose
// shortest text is longer and needs the general algorithm.
QList<Sensor> sensors(int count, bool simulated = false)
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> around(55.0, 75.0);
    const DateTime start = DateTime::parse(QStringLiteral("2024-03-05T14:00:00.123456"));
    QList<Sensor> list;
    list.reserve(count);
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
            s.history.append({start.addMicros(std::int64_t(r) * 4000123), simulated ? around(random) : 58.0 + (r % 17) * 0.731});
        list.append(std::move(s));
    }
    return list;
}

std::string encode(const QList<Sensor> &list)
{
    JsonTextWriter writer(RecordText::sizeHint(list));
    RecordText::encode(writer, list);
    return std::string(writer.text());
}

void BM_EncodeSensors(benchmark::State &state)
{
    const QList<Sensor> list = sensors(int(state.range(0)), state.range(1) != 0);
    std::size_t bytes = 0;
    for (auto _ : state) {
        JsonTextWriter writer(RecordText::sizeHint(list));
        RecordText::encode(writer, list);
        bytes = writer.text().size();
        benchmark::DoNotOptimize(writer.text().data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}

void BM_DecodeSensors(benchmark::State &state)
{
    const std::string text = encode(sensors(int(state.range(0))));
    QByteArray bytes;
    bytes.reserve(qsizetype(text.size() + RecordText::textPadding));
    bytes.append(text.data(), qsizetype(text.size()));
    for (auto _ : state) {
        const QList<Sensor> decoded = RecordText::decode<Sensor>(bytes, key);
        benchmark::DoNotOptimize(decoded.constData());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

// Each store pair runs in one process against one store file, the reference right after its
// subject: the ratio of the two is the figure that counts, absolute times move from run to run.

// A store in a temporary folder that already holds the list, as in a running program (the file
// and its pages exist).
struct SavedList
{
    explicit SavedList(int count)
        : ready((bench::ensureApplication(), true)), store(dir.filePath(QStringLiteral("bench.sqlite3"))),
          repository(store), list(sensors(count)), bytes(encode(list).size())
    {
        QCoro::waitFor(repository.saveAll(list));
    }

    bool ready;   // the store's tasks need the application object first
    QTemporaryDir dir;
    LocalStorageService store;
    LocalSensorRepository repository;
    const QList<Sensor> list;
    const std::size_t bytes;
};

// Encoding plus one durable transaction, through the repository.
void BM_StoreSensors(benchmark::State &state)
{
    SavedList saved(int(state.range(0)));
    for (auto _ : state)
        QCoro::waitFor(saved.repository.saveAll(saved.list));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(saved.bytes));
}

// The same text, already encoded, committed the same way.
void BM_StoreSensorsRawText(benchmark::State &state)
{
    SavedList saved(int(state.range(0)));
    const auto text = std::make_shared<const std::string>(encode(saved.list));
    for (auto _ : state) {
        std::function<void(StoreTransaction &)> job = [text](StoreTransaction &tx) { tx.setUtf8(key, *text); };
        QCoro::waitFor(saved.store.transact<void>(std::move(job)));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text->size()));
}

// Reading, parsing and building the records, through the repository.
void BM_LoadSensors(benchmark::State &state)
{
    SavedList saved(int(state.range(0)));
    for (auto _ : state) {
        const QList<Sensor> loaded = QCoro::waitFor(saved.repository.loadAll());
        if (loaded.size() != saved.list.size())
            state.SkipWithError("wrong count");
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(saved.bytes));
}

// The store handing back the same text raw.
void BM_LoadSensorsRawText(benchmark::State &state)
{
    SavedList saved(int(state.range(0)));
    for (auto _ : state) {
        std::function<QByteArray(StoreTransaction &)> job = [](StoreTransaction &tx) { return tx.getUtf8(key).value_or(QByteArray()); };
        const QByteArray raw = QCoro::waitFor(saved.store.transact<QByteArray>(std::move(job)));
        if (std::size_t(raw.size()) != saved.bytes)
            state.SkipWithError("wrong size");
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(saved.bytes));
}

} // namespace

// Second argument: 1 for full-precision (simulated) readings.
BENCHMARK(BM_EncodeSensors)->Args({8, 0})->Args({1000, 0})->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeSensors)->Arg(8)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
// The work happens on the store thread: wall time is what counts. Each pair side by side.
BENCHMARK(BM_StoreSensors)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_StoreSensorsRawText)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_LoadSensors)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_LoadSensorsRawText)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
