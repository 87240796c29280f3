// Live readings from a local mosquitto broker: how fast Korvanta takes in a plant's stream against
// mosquitto_sub receiving the same stream in the same run, and what one tick costs the interface
// thread when every sensor's value came from the network.
#include "../tests/cpp/mqtt_broker_fixture.h"
#include "data/services/acquisition/mqtt_source.h"
#include "plant.h"
#include "providers/sensor_list_model.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <mosquitto.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

// Room for a whole burst in the broker's queues for each subscriber.
const QString benchBrokerConfig = QStringLiteral("max_queued_messages 0\nmax_inflight_messages 0\n");

// The tick benchmarks' plant, every sensor on the broker.
bench::PlantShape mqttPlant(int count, int port)
{
    bench::PlantShape shape = bench::tickShape(count);
    shape.mqttPort = port;
    return shape;
}

// Publishes `messages` values round the sensors' topics at QoS 1: paced at `perSecond`, or as fast
// as the broker takes them when 0. Returns once the broker has acknowledged every one.
class Publisher
{
public:
    Publisher(int port, QStringList topics) : m_port(port), m_topics(std::move(topics)) {}

    void publish(int messages, int perSecond)
    {
        mosquitto *client = mosquitto_new(nullptr, true, this);
        mosquitto_max_inflight_messages_set(client, 0);
        mosquitto_publish_callback_set(client, [](mosquitto *, void *self, int) { ++static_cast<Publisher *>(self)->m_acked; });
        mosquitto_connect(client, "127.0.0.1", m_port, 30);
        mosquitto_loop_start(client);
        m_acked = 0;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < messages; ++i) {
            const QByteArray topic = m_topics.at(i % m_topics.size()).toUtf8();
            const QByteArray payload = QByteArray::number(58.0 + (i % 7) * 0.5);
            mosquitto_publish(client, nullptr, topic.constData(), int(payload.size()), payload.constData(), 1, false);
            if (perSecond > 0 && i % 25 == 24)
                std::this_thread::sleep_until(start + std::chrono::microseconds(qint64(i + 1) * 1'000'000 / perSecond));
        }
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (m_acked.load() < messages && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        mosquitto_disconnect(client);
        mosquitto_loop_stop(client, false);
        mosquitto_destroy(client);
    }

private:
    int m_port;
    QStringList m_topics;
    std::atomic<int> m_acked{0};
};

// mosquitto_sub on every sensor topic, each message's arrival time stamped by mosquitto_sub itself.
class Reference
{
public:
    explicit Reference(int port)
    {
        m_sub.start(QStringLiteral("mosquitto_sub"),
                    {QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"), QString::number(port),
                     QStringLiteral("-t"), QStringLiteral("bench/#"), QStringLiteral("-q"), QStringLiteral("1"),
                     QStringLiteral("-F"), QStringLiteral("%t %U")});
        m_sub.waitForStarted();
    }
    ~Reference()
    {
        m_sub.kill();
        m_sub.waitForFinished();
    }
    // Reads what mosquitto_sub printed; true once the warm-up message was seen.
    bool read()
    {
        while (m_sub.canReadLine()) {
            const QByteArray line = m_sub.readLine().trimmed();
            const qsizetype space = line.lastIndexOf(' ');
            if (line.startsWith("bench/warmup")) {
                m_ready = true;
                continue;
            }
            const double at = line.mid(space + 1).toDouble();
            if (m_count == 0)
                m_first = at;
            m_last = at;
            ++m_count;
        }
        return m_ready;
    }
    int count() const { return m_count; }
    double rate() const { return m_count > 1 ? (m_count - 1) / (m_last - m_first) : 0.0; }

private:
    QProcess m_sub;
    bool m_ready = false;
    int m_count = 0;
    double m_first = 0.0, m_last = 0.0;
};

struct LiveRig
{
    MqttBroker broker{benchBrokerConfig};
    std::unique_ptr<bench::Plant> plant;
    SensorListModel model;
    QStringList topics;

    explicit LiveRig(int count)
    {
        bench::ensureApplication();
        if (!broker.start())
            return;
        plant = std::make_unique<bench::Plant>(mqttPlant(count, broker.port()));
        model.setProvider(&plant->sensors);
        for (const Sensor &s : plant->sensors.sensors())
            topics << QStringLiteral("bench/") + s.id;
        QCoro::waitFor(plant->sensors.setReadingMode(ReadingSourceMode::plantNetwork));
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 60000) {
            plant->sensors._tick();
            const QList<Sensor> list = plant->sensors.sensors();
            if (std::all_of(list.begin(), list.end(), [](const Sensor &s) { return s.status == SensorStatus::connected; })
                && plant->sensors.mqtt()->waiting() == 0)
                break;
            QTest::qWait(50);
        }
        plant->settle();
    }
    bool ready() const { return bool(plant); }

    // Readings stamped since `since`, and the window they arrived in.
    struct Intake { int count = 0; double first = 0.0, last = 0.0; };
    Intake intakeSince(DateTime since) const
    {
        Intake in;
        std::int64_t first = std::numeric_limits<std::int64_t>::max(), last = 0;
        for (const Sensor &s : plant->sensors.sensors())
            for (qsizetype i = s.history.size() - 1; i >= 0 && s.history.at(i).t.microsSinceEpoch() >= since.microsSinceEpoch(); --i) {
                ++in.count;
                first = std::min(first, s.history.at(i).t.microsSinceEpoch());
                last = std::max(last, s.history.at(i).t.microsSinceEpoch());
            }
        in.first = first / 1e6;
        in.last = last / 1e6;
        return in;
    }
};

// Argument: messages per second (0 = one burst as fast as the broker passes it on); messages in all.
void BM_MqttIngest(benchmark::State &state)
{
    const int perSecond = int(state.range(0));
    const int messages = int(state.range(1));
    LiveRig rig(10000);
    if (!rig.ready()) {
        state.SkipWithError("mosquitto did not start");
        return;
    }
    for (auto _ : state) {
        Reference reference(rig.broker.port());
        QElapsedTimer waited;
        waited.start();
        while (!reference.read() && waited.elapsed() < 10000) {
            rig.broker.publish(QStringLiteral("bench/warmup"), "0");
            QTest::qWait(20);
        }
        const DateTime since = DateTime::now();
        const qint64 receivedBefore = rig.plant->sensors.mqtt()->received();
        Publisher publisher(rig.broker.port(), rig.topics);
        std::thread sending([&] { publisher.publish(messages, perSecond); });
        // The interface thread ticks as the program does (faster, so the run ends sooner).
        LiveRig::Intake intake;
        waited.restart();
        while (waited.elapsed() < 180000) {
            QTest::qWait(500);
            rig.plant->sensors._tick();
            reference.read();
            intake = rig.intakeSince(since);
            if (intake.count >= messages && reference.count() >= messages)
                break;
        }
        sending.join();
        rig.plant->settle();
        const double rate = intake.count > 1 ? (intake.count - 1) / (intake.last - intake.first) : 0.0;
        state.SetIterationTime(intake.last - intake.first);
        state.counters["korvanta_msgs_s"] = rate;
        state.counters["mosquitto_sub_msgs_s"] = reference.rate();
        state.counters["ratio"] = reference.rate() > 0 ? rate / reference.rate() : 0.0;
        state.counters["dropped"] = messages - intake.count;
        state.counters["sub_dropped"] = messages - reference.count();
        state.counters["client_received"] = double(rig.plant->sensors.mqtt()->received() - receivedBefore);
    }
}
BENCHMARK(BM_MqttIngest)->Args({2500, 20000})->Args({0, 50000})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// One tick at plant scale with every sensor's value from the broker: what the interface thread
// spends, to set beside BM_TickInterfaceThread/10000 (the simulator's tick with the same list model).
void BM_TickLiveMqtt(benchmark::State &state)
{
    const int count = int(state.range(0));
    LiveRig rig(count);
    if (!rig.ready()) {
        state.SkipWithError("mosquitto did not start");
        return;
    }
    Publisher publisher(rig.broker.port(), rig.topics);
    for (auto _ : state) {
        state.PauseTiming();
        publisher.publish(count, 0);
        QElapsedTimer waited;
        waited.start();
        while (rig.plant->sensors.mqtt()->waiting() < count && waited.elapsed() < 30000)
            QTest::qWait(5);
        state.ResumeTiming();
        rig.plant->sensors._tick();
        state.PauseTiming();
        rig.plant->settle();
        state.ResumeTiming();
    }
    state.counters["sensors"] = count;
}
BENCHMARK(BM_TickLiveMqtt)->Arg(10000)->Iterations(30)->Unit(benchmark::kMillisecond);

} // namespace
