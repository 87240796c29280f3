// Modbus sensors read from real libmodbus servers: TCP on loopback, RTU over a socat serial pair.
#include "modbus_test_server.h"

#include "await_task.h"
#include "data/services/acquisition/modbus_source.h"

#include <QDir>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <functional>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Builds a connected temperature sensor on machine "m1". For RTU, host holds the serial device
// text and port is nullopt. interval is the sampling interval in seconds, 1 by default.
Sensor modbusSensor(const QString &id, const QString &host, std::optional<int> port, const QString &reg,
                    ConnectionProtocol protocol = ConnectionProtocol::modbusTcp, int interval = 1)
{
    Sensor s;
    s.id = id;
    s.machineId = "m1";
    s.name = id;
    s.type = SensorType::temperature;
    s.protocol = protocol;
    s.host = host;
    s.port = port;
    s.topicOrAddress = reg;
    s.samplingIntervalSeconds = interval;
    s.status = SensorStatus::connected;
    return s;
}

// A TCP port that completes the handshake (the kernel's backlog) and never says a word: a device
// that hangs, or a half-open connection.
class MuteListener
{
public:
    MuteListener()
    {
        // The address is value-initialised, so sin_port is 0 and the kernel picks a free loopback
        // port, which getsockname reads back. Nobody ever calls accept, so connects complete but
        // no byte ever arrives.
        m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_fd, reinterpret_cast<sockaddr *>(&a), sizeof a);
        listen(m_fd, 8);
        socklen_t size = sizeof a;
        getsockname(m_fd, reinterpret_cast<sockaddr *>(&a), &size);
        m_port = ntohs(a.sin_port);
    }
    // Once the socket is closed, connects to its port are refused.
    ~MuteListener() { ::close(m_fd); }
    int port() const { return m_port; }
    // Exposed so that a subclass can re-listen, or a test thread accept, on the same socket.
    int fd() const { return m_fd; }

private:
    int m_fd = -1;
    int m_port = 0;
};

// A loopback port whose accept queue is full: Linux drops every further SYN, so a connect hears
// nothing at all, as from a host that is down.
class DeafListener : public MuteListener
{
public:
    // Re-listens with a backlog of 0, then fills the accept queue with nonblocking connects, so
    // the constructor never waits for them to finish.
    DeafListener()
    {
        ::listen(fd(), 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(port());
        for (int &filler : m_fillers) {
            filler = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            ::connect(filler, reinterpret_cast<sockaddr *>(&a), sizeof a);
        }
    }
    ~DeafListener()
    {
        // Closing the fillers frees the accept queue.
        for (int filler : m_fillers)
            ::close(filler);
    }

private:
    // Two queued connections are what these fillers contribute to the full queue.
    int m_fillers[2] = {-1, -1};
};

// A loopback port with nothing listening: connecting is refused.
int refusedPort()
{
    MuteListener taken;
    return taken.port();   // free again once closed
}

// One sensor per case, named by its index, reading the case's two words at addresses of its own.
template <typename Case, std::size_t N> QList<Sensor> sensorPerCase(ModbusTcpTestServer &server, const Case (&cases)[N])
{
    // Case i writes its two words at holding addresses 2i and 2i + 1, so no 32-bit case overlaps a
    // neighbour. For example, case 3 writes addresses 6 and 7 and reads "endereço 6 " plus its
    // options. The trailing space keeps the address apart from the options; empty options leave
    // just the address.
    QList<Sensor> sensors;
    for (int i = 0; i < int(N); ++i) {
        server.setHolding(2 * i, {cases[i].first, cases[i].second});
        sensors << modbusSensor(QString::number(i), "127.0.0.1", server.port(),
                                QStringLiteral("endereço %1 ").arg(2 * i) + cases[i].options);
    }
    return sensors;
}

class ModbusSourceTest : public ::testing::Test
{
public:
    // Both lists accumulate across drains; tests that reuse them clear them first.
    QList<SourceReading> readings;
    QList<LinkEvent> links;

    // Drains the source as the tick would until the condition holds; false after the deadline.
    bool drainUntil(ModbusSource &source, const std::function<bool()> &done, std::chrono::milliseconds deadline = 5s)
    {
        // Steady clock, so wall-clock changes cannot stretch or cut the deadline. The condition is
        // checked after every drain, so one that already holds returns true at once; otherwise the
        // loop sleeps 5 ms between drains.
        const auto end = Clock::now() + deadline;
        for (;;) {
            source.drain(readings, links);
            if (done())
                return true;
            if (Clock::now() > end)
                return false;
            std::this_thread::sleep_for(5ms);
        }
    }

    // Scans backwards, so the newest reading for the id wins; nullopt when it has none.
    std::optional<double> lastValue(const QString &id) const
    {
        for (auto it = readings.crbegin(); it != readings.crend(); ++it)
            if (it->sensorId == id)
                return it->value;
        return std::nullopt;
    }
    std::optional<LinkEvent> lastLink(const QString &id) const
    {
        for (auto it = links.crbegin(); it != links.crend(); ++it)
            if (it->sensorId == id)
                return *it;
        return std::nullopt;
    }
    // Only the newest link event counts, not any earlier status the sensor passed through.
    bool hasStatus(const QString &id, SensorStatus status) const
    {
        const auto last = lastLink(id);
        return last && last->status == status;
    }
};

TEST_F(ModbusSourceTest, AValueSetOnTheDeviceArrivesAsAReadingStampedOnArrival)
{
    ModbusTcpTestServer server;
    server.setHolding(11, {235});
    ModbusSource source;
    const DateTime before = DateTime::now();
    // 235 at holding address 11, scaled by 0,1, gives 23.5.
    source.follow({modbusSensor("s1", "127.0.0.1", server.port(), "holding-register:40012 escala 0,1")});
    ASSERT_TRUE(drainUntil(source, [&] { return lastValue("s1").has_value(); }));
    EXPECT_DOUBLE_EQ(*lastValue("s1"), 23.5);
    EXPECT_GE(readings.back().at, before);
    EXPECT_LE(readings.back().at, DateTime::now());
    // connecting while the first connection is made, connected once the device answered.
    ASSERT_TRUE(drainUntil(source, [&] { return links.size() >= 2; }));
    EXPECT_EQ(links[0].status, SensorStatus::connecting);
    EXPECT_EQ(links[1].status, SensorStatus::connected);
    EXPECT_EQ(links[1].reason, QString());

    // A new value on the device comes with the next poll; the link is reported once, not per reading.
    server.setHolding(11, {240});
    ASSERT_TRUE(drainUntil(source, [&] { return lastValue("s1") == 24.0; }));
    // Still two link events although a third reading arrived.
    EXPECT_EQ(links.size(), 2);
}

TEST_F(ModbusSourceTest, DecodesEveryTypeAndWordOrderAndAppliesTheScale)
{
    // 123.456f is 0x42F6E979: bytes A=42 B=F6 C=E9 D=79, each order laid out by hand.
    struct Case { QString options; std::uint16_t first, second; double expected; };
    // More traced values: 0xFFFE is −2 as int16 but 65534 as uint16. 0x8000 is −32768, and × 0.5
    // gives −16384. BADC swaps bytes within a word: 0x3412 gives 0x1234. 0xFFFE7960 is 2^32 −
    // 100000. DCBA reverses all four bytes: 00 28 6B EE gives 0xEE6B2800 = 4000000000, and × 0.001
    // gives 4000000. The second word is ignored by 16-bit types.
    const Case cases[] = {
        {"float32", 0x42F6, 0xE979, double(123.456f)},
        {"float32 ABCD", 0x42F6, 0xE979, double(123.456f)},
        {"float32 CDAB", 0xE979, 0x42F6, double(123.456f)},
        {"float32 BADC", 0xF642, 0x79E9, double(123.456f)},
        {"float32 DCBA", 0x79E9, 0xF642, double(123.456f)},
        {"", 0xFFFE, 0, -2.0},   // int16 by default
        {"int16 escala 0,5", 0x8000, 0, -16384.0},
        {"uint16", 0xFFFE, 0, 65534.0},
        {"uint16 BADC", 0x3412, 0, 0x1234},
        {"int32", 0xFFFE, 0x7960, -100000.0},
        {"int32 CDAB", 0x7960, 0xFFFE, -100000.0},
        {"uint32", 0xEE6B, 0x2800, 4000000000.0},
        {"uint32 DCBA ×0,001", 0x0028, 0x6BEE, 4000000.0},
        {"int16 escala -0,1", 235, 0, -23.5},
    };
    ModbusTcpTestServer server;
    QList<Sensor> sensors = sensorPerCase(server, cases);
    ModbusSource source;
    source.follow(sensors);
    // Waits until every sensor, one per case, has at least one reading.
    ASSERT_TRUE(drainUntil(source, [&] {
        return std::all_of(sensors.begin(), sensors.end(), [&](const Sensor &s) { return lastValue(s.id).has_value(); });
    }));
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_DOUBLE_EQ(*lastValue(QString::number(i)), cases[i].expected) << cases[i].options.toStdString();
    EXPECT_EQ(server.clients(), 1);   // one connection for every sensor of the device
}

TEST_F(ModbusSourceTest, ValuesThatAreNoMeasurementMakeNoReadingAndSayWhy)
{
    struct Case { QString options; std::uint16_t first, second; QString reason; };
    // In IEEE 754, 0x7FC00000 is a NaN, while 0x7F800000 and 0xFF800000 are plus and minus
    // infinity. As uint32, 0xFFFFFFFF is 4294967295, and × 1000 gives about 4.29e12, past the
    // ±1e12 limit.
    const Case cases[] = {
        {"float32", 0x7FC0, 0x0000, "O registrador contém um valor inválido (NaN)."},
        {"float32", 0x7F80, 0x0000, "O registrador contém um valor infinito."},
        {"float32", 0xFF80, 0x0000, "O registrador contém um valor infinito."},
        {"uint32 escala 1000", 0xFFFF, 0xFFFF, "O valor lido passa de ±1e12: confira o tipo de dado, a ordem e a escala."},
    };
    ModbusTcpTestServer server;
    QList<Sensor> sensors = sensorPerCase(server, cases);
    // A good neighbour on the same device still reads.
    server.setHolding(50, {7});
    // "good" is appended last, so sensors.end() − 1 leaves it out of the error check below.
    sensors << modbusSensor("good", "127.0.0.1", server.port(), "endereço 50");
    ModbusSource source;
    source.follow(sensors);
    ASSERT_TRUE(drainUntil(source, [&] {
        return lastValue("good").has_value()
            && std::all_of(sensors.begin(), sensors.end() - 1, [&](const Sensor &s) { return hasStatus(s.id, SensorStatus::error); });
    }));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        EXPECT_EQ(lastLink(QString::number(i))->reason, cases[i].reason);
        // A refused value yields a link error but never a reading.
        EXPECT_FALSE(lastValue(QString::number(i)).has_value());
    }
}

TEST_F(ModbusSourceTest, AnExceptionResponseIsTheSensorsErrorAndTheConnectionStays)
{
    ModbusTcpTestServer server;
    // Input address 3 is reference 30004, which "present" reads. "missing" asks unit 9 for holding
    // address 199.
    server.setInput(3, {42});
    ModbusSource source;
    source.follow({modbusSensor("missing", "127.0.0.1", server.port(), "holding-register:40200 unidade 9"),
                   modbusSensor("present", "127.0.0.1", server.port(), "input-register:30004")});
    ASSERT_TRUE(drainUntil(source, [&] { return hasStatus("missing", SensorStatus::error) && lastValue("present"); }));
    EXPECT_EQ(lastLink("missing")->reason, "O registrador 40200 não existe na unidade 9 (endereço inválido).");
    EXPECT_DOUBLE_EQ(*lastValue("present"), 42.0);
    EXPECT_TRUE(hasStatus("present", SensorStatus::connected));
    // The exception response leaves the shared connection in place.
    EXPECT_EQ(server.clients(), 1);
}

TEST_F(ModbusSourceTest, SettingsThatCannotBeReadAreAnErrorAtOnce)
{
    ModbusSource source;
    // "coil:1" fails the grammar, so the first drain holds a single error event with no connecting
    // event before it.
    source.follow({modbusSensor("s1", "127.0.0.1", 502, "coil:1")});
    source.drain(readings, links);
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links[0].status, SensorStatus::error);
    EXPECT_TRUE(links[0].reason.startsWith("Registrador inválido: “coil:1”."));
    // Following the same settings again says nothing new.
    source.follow({modbusSensor("s1", "127.0.0.1", 502, "coil:1")});
    source.drain(readings, links);
    EXPECT_EQ(links.size(), 1);
}

TEST_F(ModbusSourceTest, ADeadOrSilentDeviceIsAnErrorWithinTheTimeoutAndNeverHoldsTheCaller)
{
    MuteListener silent;
    DeafListener deaf;
    struct Case { QString host; int port; std::chrono::milliseconds within; QString reason; };
    // Three dead devices: a refused port, a listener that accepts but never answers, and one whose
    // connect is never answered. Each within allows its timeout plus slack.
    const Case cases[] = {
        {"127.0.0.1", refusedPort(), 1s, QStringLiteral("Conexão recusada por 127.0.0.1:%1.")},
        // Connected, then no answer: the response timeout (1 s).
        {"127.0.0.1", silent.port(), 2500ms, QStringLiteral("A unidade 1 em 127.0.0.1:%1 não respondeu a tempo.")},
        // No answer to the connect: the connect timeout (3 s).
        {"127.0.0.1", deaf.port(), 4500ms, QStringLiteral("Sem resposta de 127.0.0.1:%1 (tempo esgotado ao conectar).")},
    };
    for (const Case &c : cases) {
        // A fresh source and empty lists for each case, so index 0 and lastLink see only this
        // case.
        readings.clear();
        links.clear();
        ModbusSource source;
        const auto started = Clock::now();
        source.follow({modbusSensor("s1", c.host, c.port, "40001")});
        source.drain(readings, links);
        const auto returned = Clock::now() - started;
        EXPECT_LT(returned, 100ms) << c.host.toStdString();   // the connect runs on the link's thread
        ASSERT_EQ(links.size(), 1);
        EXPECT_EQ(links[0].status, SensorStatus::connecting);

        ASSERT_TRUE(drainUntil(source, [&] { return hasStatus("s1", SensorStatus::error); }, c.within))
            << c.host.toStdString() << ":" << c.port;
        // The reason names the case's own port.
        EXPECT_EQ(lastLink("s1")->reason, c.reason.arg(c.port));
        EXPECT_TRUE(readings.isEmpty());
        // Tearing down while a link waits on a dead device returns at once too.
        const auto closing = Clock::now();
        source.closeAll();
        EXPECT_LT(Clock::now() - closing, 100ms);
    }
}

TEST_F(ModbusSourceTest, TearingDownDuringAConnectThatHearsNothingReturnsAtOnce)
{
    DeafListener deaf;
    // Held in a unique_ptr, so the source can be destroyed at a measured moment.
    auto source = std::make_unique<ModbusSource>();
    source->follow({modbusSensor("s1", "127.0.0.1", deaf.port(), "40001")});
    // Still connecting (the connect timeout is 3 s): nothing but "connecting" meanwhile.
    EXPECT_FALSE(drainUntil(*source, [&] { return links.size() > 1 || !readings.isEmpty(); }, 300ms));
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links[0].status, SensorStatus::connecting);
    const auto started = Clock::now();
    source.reset();   // waits for the link's thread, whose connect is cut short
    EXPECT_LT(Clock::now() - started, 200ms);
}

TEST_F(ModbusSourceTest, ADeviceThatGoesAwayIsAnErrorAndReadsAgainWhenItIsBack)
{
    ModbusTcpTestServer server;
    server.setHolding(0, {10});
    ModbusSource source;
    source.follow({modbusSensor("s1", "127.0.0.1", server.port(), "40001")});
    ASSERT_TRUE(drainUntil(source, [&] { return lastValue("s1") == 10.0; }));

    server.stop();
    ASSERT_TRUE(drainUntil(source, [&] { return hasStatus("s1", SensorStatus::error); }));
    const QString reason = lastLink("s1")->reason;
    // Either message is accepted, depending on whether the dropped connection or a refused
    // reconnect is noticed first.
    EXPECT_TRUE(reason == QStringLiteral("A conexão com 127.0.0.1:%1 caiu.").arg(server.port())
                || reason == QStringLiteral("Conexão recusada por 127.0.0.1:%1.").arg(server.port()))
        << reason.toStdString();

    // The new value is set before the restart, so reading 11 proves a read over the new
    // connection.
    server.setHolding(0, {11});
    server.start();
    // The longer deadline covers the retry delay that comes before a reconnect.
    ASSERT_TRUE(drainUntil(source, [&] { return hasStatus("s1", SensorStatus::connected); }, 8s));
    ASSERT_TRUE(drainUntil(source, [&] { return lastValue("s1") == 11.0; }));
}

TEST_F(ModbusSourceTest, RetriesADeadLinkAfterADelayThatDoublesUpToTheLongest)
{
    // Accepts and hangs up at once, noting when each attempt came.
    MuteListener door;
    // Written only by the doorman thread and read only after join.
    std::vector<Clock::time_point> attempts;
    // Accepts five connections and closes each at once, which the source reports as a dropped
    // link.
    std::thread doorman([&] {
        while (attempts.size() < 5) {
            const int s = accept(door.fd(), nullptr, nullptr);
            attempts.push_back(Clock::now());
            ::close(s);
        }
    });
    // Short delays keep the test near one second.
    ModbusTimings timings;
    timings.firstRetry = 100ms;
    timings.longestRetry = 300ms;
    {
        ModbusSource source(timings);
        source.follow({modbusSensor("s1", "127.0.0.1", door.port(), "40001")});
        // The join waits for the fifth attempt; the drain then collects the link events before the
        // block destroys the source.
        doorman.join();
        source.drain(readings, links);
    }
    // Traced: 100, then doubled to 200, then 400 held to 300, then 300 again.
    const std::chrono::milliseconds least[] = {100ms, 200ms, 300ms, 300ms};
    for (int i = 0; i < 4; ++i)
        EXPECT_GE(attempts[i + 1] - attempts[i], least[i]) << "attempt " << i + 1;
    EXPECT_LT(attempts[4] - attempts[3], 550ms);   // held at the longest, not doubled again
    ASSERT_TRUE(lastLink("s1"));
    EXPECT_EQ(lastLink("s1")->reason, QStringLiteral("A conexão com 127.0.0.1:%1 caiu.").arg(door.port()));
}

TEST_F(ModbusSourceTest, EachSensorIsReadAtItsOwnInterval)
{
    ModbusTcpTestServer server;
    ModbusSource source;
    // "fast" is read every second and "slow" every three seconds, on the same device.
    source.follow({modbusSensor("fast", "127.0.0.1", server.port(), "40001", ConnectionProtocol::modbusTcp, 1),
                   modbusSensor("slow", "127.0.0.1", server.port(), "40002", ConnectionProtocol::modbusTcp, 3)});
    const auto count = [&](const QString &id) {
        return std::count_if(readings.begin(), readings.end(), [&](const SourceReading &r) { return r.sensorId == id; });
    };
    // Four fast readings span at least three gaps of about a second each.
    ASSERT_TRUE(drainUntil(source, [&] { return count("fast") >= 4; }));
    // Three seconds of the fast sensor's readings hold the slow sensor's first and at most one more.
    EXPECT_GE(count("slow"), 1);
    EXPECT_LE(count("slow"), 2);
    const auto &fast = readings;
    std::vector<std::int64_t> stamps;
    for (const SourceReading &r : fast)
        if (r.sensorId == "fast")
            stamps.push_back(r.at.msecsSinceEpoch());
    // The 990 ms bound leaves 10 ms of slack on a one-second interval.
    for (std::size_t i = 1; i < stamps.size(); ++i)
        EXPECT_GE(stamps[i] - stamps[i - 1], 990);
}

TEST_F(ModbusSourceTest, ClosingAllOrFollowingNoneHangsUpOnTheDevice)
{
    // Runs the body twice: once hanging up with closeAll, once by following an empty list.
    for (const bool closeAll : {true, false}) {
        readings.clear();
        links.clear();
        ModbusTcpTestServer server;
        ModbusSource source;
        source.follow({modbusSensor("s1", "127.0.0.1", server.port(), "40001"),
                       modbusSensor("s2", "127.0.0.1", server.port(), "40002")});
        ASSERT_TRUE(drainUntil(source, [&] { return lastValue("s1") && lastValue("s2"); }));
        EXPECT_EQ(server.clients(), 1);
        if (closeAll) {
            source.closeAll();
        } else {
            // Following only s2 keeps the device's single connection open before following none.
            source.follow({modbusSensor("s2", "127.0.0.1", server.port(), "40002")});
            ASSERT_TRUE(server.waitForClients(1));
            source.follow({});
        }
        EXPECT_TRUE(server.waitForClients(0)) << (closeAll ? "closeAll" : "follow none");
        readings.clear();
        links.clear();
        source.drain(readings, links);
        // Only closeAll is expected to leave the drain empty.
        if (closeAll)
            EXPECT_TRUE(readings.isEmpty() && links.isEmpty());
        // Following again connects again.
        source.follow({modbusSensor("s1", "127.0.0.1", server.port(), "40001")});
        EXPECT_TRUE(server.waitForClients(1));
    }
}

TEST_F(ModbusSourceTest, RtuReadsOverASerialLineAndOneSilentUnitLeavesTheBusOpen)
{
    SerialPair line;
    // The RTU server answers only unit 7, on the far end of the pair; the source opens the near
    // end.
    ModbusRtuTestServer server(line.farEnd(), 7);
    server.setHolding(3, {0x4150, 0x0000});   // 13.0f
    ModbusSource source;
    // s8 gives only the device and takes the default 19200 8E1, so both sensors land on one bus.
    // Unit 8 has no server, so it times out.
    source.follow({modbusSensor("s7", line.nearEnd() + ":19200:8E1", std::nullopt, "endereço 03 unidade 7 float32",
                                ConnectionProtocol::modbusRtu),
                   modbusSensor("s8", line.nearEnd(), std::nullopt, "endereço 03 unidade 8",
                                ConnectionProtocol::modbusRtu)});
    ASSERT_TRUE(drainUntil(source, [&] { return lastValue("s7") && hasStatus("s8", SensorStatus::error); }));
    EXPECT_DOUBLE_EQ(*lastValue("s7"), 13.0);
    EXPECT_TRUE(hasStatus("s7", SensorStatus::connected)) << lastLink("s7")->reason.toStdString();
    EXPECT_EQ(lastLink("s8")->reason, QStringLiteral("A unidade 8 em %1 não respondeu a tempo.").arg(line.nearEnd()));
    server.setHolding(3, {0x4160, 0x0000});   // 14.0f, read after the silent unit's timeout
    ASSERT_TRUE(drainUntil(source, [&] { return lastValue("s7") == 14.0; }));
}

TEST_F(ModbusSourceTest, RtuOnAMissingPortSaysSo)
{
    ModbusSource source;
    // A path in the temporary directory that is expected not to exist.
    const QString missing = QDir::temp().filePath("korvanta-no-such-tty");
    source.follow({modbusSensor("s1", missing, std::nullopt, "endereço 01", ConnectionProtocol::modbusRtu)});
    ASSERT_TRUE(drainUntil(source, [&] { return hasStatus("s1", SensorStatus::error); }));
    EXPECT_EQ(lastLink("s1")->reason, QStringLiteral("A porta serial %1 não existe.").arg(missing));
}

TEST_F(ModbusSourceTest, TheConnectionTestReadsTheRegisterOnceOrSaysWhyNot)
{
    ModbusTcpTestServer server;
    server.setHolding(11, {235});
    MuteListener silent;
    struct Case { QString host; int port; QString reg; bool ok; QString message; std::chrono::milliseconds within; };
    // Each case must finish within its bound. With the 600 ms test timeout below, the silent
    // device has to give up before 900 ms, and a parse error must return within 100 ms.
    const Case cases[] = {
        {"127.0.0.1", server.port(), "holding-register:40012 escala 0,1", true, "Leitura: 23.5 °C", 1s},
        {"127.0.0.1", server.port(), "holding-register:40200", false,
         "O registrador 40200 não existe na unidade 1 (endereço inválido).", 1s},
        {"127.0.0.1", refusedPort(), "40001", false, "Conexão recusada por 127.0.0.1:%1.", 1s},
        // The whole test answers within its own timeout even when the device never does.
        {"127.0.0.1", silent.port(), "40001", false, "A unidade 1 em 127.0.0.1:%1 não respondeu a tempo.", 900ms},
        {"127.0.0.1", server.port(), "endereço", false, "O endereço precisa ser um número de 0 a 65535.", 100ms},
    };
    // One source serves every case; it follows no sensor.
    ModbusSource source;
    for (const Case &c : cases) {
        const auto started = Clock::now();
        const ConnectionTestOutcome outcome =
            awaitTask(source.testConnection(modbusSensor("new", c.host, c.port, c.reg), 600ms));
        EXPECT_LT(Clock::now() - started, c.within) << c.reg.toStdString();
        EXPECT_EQ(outcome.ok, c.ok) << c.reg.toStdString();
        // Only messages with a placeholder get the case's port.
        EXPECT_EQ(outcome.message, c.message.contains("%1") ? c.message.arg(c.port) : c.message);
        EXPECT_EQ(outcome.value.has_value(), c.ok);
        if (c.ok)
            EXPECT_DOUBLE_EQ(*outcome.value, 23.5);
    }
    // The test's connection is its own and ends with it.
    EXPECT_TRUE(server.waitForClients(0));
    source.drain(readings, links);
    // A connection test leaves nothing for drain to report.
    EXPECT_TRUE(readings.isEmpty() && links.isEmpty());
}

} // namespace
