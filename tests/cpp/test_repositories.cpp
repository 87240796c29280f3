/*
 * Tests the local machine, sensor and alert repositories over a LocalStorageService kept in an
 * SQLite file inside a temporary directory. Each repository stores its whole list as one JSON
 * array text under its own key, so the tests read that raw text through the fixture's text helper
 * to check exactly what was written. Builder functions make records with one fixed creation time,
 * and ids() reduces a list to its ids for order checks. The cases cover empty stores,
 * order-keeping create, update and remove, duplicate and unknown ids, overlapping writes,
 * unreadable stored text, resolve and reopen stamps, and numbers JSON cannot hold.
 */
#include "await_task.h"
#include "data/models/format_exception.h"
#include "data/models/record_text.h"
#include "data/repositories/alert_repository.h"
#include "data/repositories/machine_repository.h"
#include "data/repositories/sensor_repository.h"
#include "data/services/local_storage_service.h"

#include <QTemporaryDir>
#include <functional>
#include <limits>
#include <gtest/gtest.h>

namespace {

// Member order matters: dir is created before store opens a file inside it. All three repositories
// are built over the same store object.
class RepositoryTest : public testing::Test
{
protected:
    QTemporaryDir dir;
    LocalStorageService store{dir.filePath(QStringLiteral("store.sqlite3"))};
    LocalMachineRepository machines{store};
    LocalSensorRepository sensors{store};
    LocalAlertRepository alerts{store};

    // Reads a key's raw stored text, bypassing the repositories' decoding.
    std::optional<QString> text(const char *key) { return awaitTask(store.getString(QString::fromLatin1(key))); }
};

// A fixed time with milliseconds keeps encoded records identical between runs, so text comparisons
// are exact.
const DateTime created = DateTime::parse(QStringLiteral("2024-03-05T14:07:09.120"));

Machine machine(const QString &id, const QString &name = QStringLiteral("Motor"))
{
    // Only the id and name vary between machines built here.
    return Machine{id, name, "MOT-01", MachineType::motor, "Linha 1", MachineStatus::running, created, "", created};
}

Sensor sensor(const QString &id, const QString &machineId = QStringLiteral("mac_1"))
{
    Sensor s;
    s.id = id;
    s.machineId = machineId;
    s.name = QStringLiteral("Sensor ") + id;
    s.thresholdMax = 12;
    s.status = SensorStatus::connected;
    // One reading, so the history field is encoded and decoded too.
    s.history = {{created, 3.5}};
    s.createdAt = created;
    return s;
}

MachineAlert alert(const QString &id, bool resolved = false, std::optional<DateTime> resolvedAt = std::nullopt)
{
    return MachineAlert{id, "mac_1", "sen_1", AlertSeverity::warning, "Alerta", "Mensagem", created, resolved, resolvedAt};
}

// Reduces a list to its ids in order, for comparing ordering without comparing whole records.
template <typename T> QStringList ids(const QList<T> &list)
{
    QStringList out;
    for (const T &item : list)
        out << item.id;
    return out;
}

TEST_F(RepositoryTest, AnEmptyStoreHoldsEmptyLists)
{
    EXPECT_TRUE(awaitTask(machines.loadAll()).isEmpty());
    EXPECT_TRUE(awaitTask(sensors.loadAll()).isEmpty());
    EXPECT_TRUE(awaitTask(alerts.loadAll()).isEmpty());
    // Saving an empty list still writes the key, as the text "[]".
    awaitTask(machines.saveAll({}));
    EXPECT_EQ(text("kv_machines"), QString("[]"));
}

TEST_F(RepositoryTest, CreateUpdateAndDeleteKeepTheStoredOrder)
{
    awaitTask(machines.saveAll({machine("mac_a"), machine("mac_b")}));
    // create returns the record and appends it after the saved ones.
    EXPECT_EQ(awaitTask(machines.create(machine("mac_c"))).id, "mac_c");
    EXPECT_EQ(ids(awaitTask(machines.loadAll())), QStringList({"mac_a", "mac_b", "mac_c"}));

    // update replaces the record in place: mac_b stays at index 1 with its new name.
    const Machine renamed = awaitTask(machines.update(machine("mac_b", "Renomeada")));
    EXPECT_EQ(renamed.name, "Renomeada");
    const QList<Machine> afterUpdate = awaitTask(machines.loadAll());
    EXPECT_EQ(ids(afterUpdate), QStringList({"mac_a", "mac_b", "mac_c"}));
    EXPECT_EQ(afterUpdate[1].name, "Renomeada");

    awaitTask(machines.remove("mac_a"));
    EXPECT_EQ(ids(awaitTask(machines.loadAll())), QStringList({"mac_b", "mac_c"}));
    // The first stored element is the renamed machine's text.
    EXPECT_TRUE(text("kv_machines")->startsWith(
        "[" + QString::fromStdString(RecordText::encodeOne(machine("mac_b", "Renomeada"))) + ","));
}

TEST_F(RepositoryTest, UnknownIdsChangeNothing)
{
    // The test compares the text before and after, so an unknown-id update or remove must leave
    // every stored byte as it was.
    awaitTask(sensors.saveAll({sensor("sen_a"), sensor("sen_b")}));
    const auto before = text("kv_sensors");
    const Sensor ghost = sensor("sen_x");
    EXPECT_EQ(awaitTask(sensors.update(ghost)).id, "sen_x");   // never appended
    awaitTask(sensors.remove("sen_x"));
    EXPECT_EQ(text("kv_sensors"), before);
}

TEST_F(RepositoryTest, DuplicateIdsAreAllReplacedOrRemoved)
{
    // sen_a appears twice, at positions 0 and 2, with different machines.
    awaitTask(sensors.saveAll({sensor("sen_a", "mac_1"), sensor("sen_b"), sensor("sen_a", "mac_2")}));
    Sensor changed = sensor("sen_a", "mac_9");
    awaitTask(sensors.update(changed));
    const QList<Sensor> list = awaitTask(sensors.loadAll());
    // Both copies of sen_a take the update, at their original positions.
    EXPECT_EQ(list[0].machineId, "mac_9");
    EXPECT_EQ(list[2].machineId, "mac_9");
    awaitTask(sensors.remove("sen_a"));
    // remove drops every copy of the id, leaving only sen_b.
    EXPECT_EQ(ids(awaitTask(sensors.loadAll())), QStringList({"sen_b"}));
}

TEST_F(RepositoryTest, OverlappingReadModifyWritesOfOneKeyAllSurvive)
{
    // Started together and awaited later: each read-modify-write sees the one before it.
    std::vector<QCoro::Task<Sensor>> creates;
    // All twenty creates, then the update and the remove, are started before any is awaited.
    for (int i = 0; i < 20; ++i)
        creates.push_back(sensors.create(sensor(QStringLiteral("sen_%1").arg(i))));
    auto update = sensors.update(sensor("sen_3", "mac_updated"));
    auto remove = sensors.remove("sen_7");
    for (auto &task : creates)
        awaitTask(std::move(task));
    awaitTask(std::move(update));
    awaitTask(std::move(remove));

    const QList<Sensor> list = awaitTask(sensors.loadAll());
    QStringList expected;
    for (int i = 0; i < 20; ++i)
        if (i != 7)
            expected << QStringLiteral("sen_%1").arg(i);
    // A write that read the list before an earlier one finished would lose ids. The expected list
    // holds 0 to 19 in creation order without 7, and sen_3 carries the update started after its
    // create.
    EXPECT_EQ(ids(list), expected);
    EXPECT_EQ(list[3].machineId, "mac_updated");
}

TEST_F(RepositoryTest, AnUnreadableListFailsEveryOperationAndIsNotTouched)
{
    const QString broken = QString::fromUtf8(R"([{"id":"mac_a","name":"X"}])");   // keys missing
    awaitTask(store.setString("kv_machines", broken));
    // All four operations throw on stored text missing required keys, including update and remove,
    // which only rewrite the list.
    EXPECT_THROW(awaitTask(machines.loadAll()), FormatException);
    EXPECT_THROW(awaitTask(machines.create(machine("mac_b"))), FormatException);
    EXPECT_THROW(awaitTask(machines.update(machine("mac_a"))), FormatException);
    EXPECT_THROW(awaitTask(machines.remove("mac_a")), FormatException);
    // None of the failed operations overwrote the unreadable text.
    EXPECT_EQ(text("kv_machines"), broken);

    // "{}" parses as JSON but is not a list, and a JsonShapeError is expected instead of a
    // FormatException.
    awaitTask(store.setString("kv_alerts", "{}"));
    EXPECT_THROW(awaitTask(alerts.loadAll()), JsonShapeError);
    EXPECT_THROW(awaitTask(alerts.resolve("alr_a")), JsonShapeError);
    EXPECT_EQ(text("kv_alerts"), QString("{}"));
}

TEST_F(RepositoryTest, ResolveStampsNowAndReopenKeepsTheStamp)
{
    const DateTime old = DateTime::parse(QStringLiteral("2024-01-01T10:00:00"));
    awaitTask(alerts.saveAll({alert("alr_open"), alert("alr_done", true, old)}));

    // Reading the clock before and after brackets the stamp resolve must write.
    const DateTime before = DateTime::now();
    const MachineAlert resolved = awaitTask(alerts.resolve("alr_open"));
    const DateTime after = DateTime::now();
    EXPECT_TRUE(resolved.resolved);
    ASSERT_TRUE(resolved.resolvedAt.has_value());
    EXPECT_GE(*resolved.resolvedAt, before);
    EXPECT_LE(*resolved.resolvedAt, after);

    // Resolving again stamps anew; reopening keeps the stamp in the record.
    const MachineAlert again = awaitTask(alerts.resolve("alr_done"));
    // Resolving an already resolved alert replaces the old stamp with a new one no earlier than
    // before.
    EXPECT_GE(*again.resolvedAt, before);
    const MachineAlert reopened = awaitTask(alerts.reopen("alr_done"));
    EXPECT_FALSE(reopened.resolved);
    // Reopening clears the resolved flag but leaves resolvedAt in the record.
    EXPECT_EQ(reopened.resolvedAt, again.resolvedAt);
    // Reopening an alert that is already open is accepted and still keeps the stamp.
    const MachineAlert stillOpen = awaitTask(alerts.reopen("alr_done"));
    EXPECT_FALSE(stillOpen.resolved);
    EXPECT_EQ(stillOpen.resolvedAt, again.resolvedAt);

    const QList<MachineAlert> stored = awaitTask(alerts.loadAll());
    EXPECT_EQ(ids(stored), QStringList({"alr_open", "alr_done"}));
    EXPECT_TRUE(stored[0].resolved);
    // The resolution was saved with exactly the returned stamp.
    EXPECT_EQ(stored[0].resolvedAt, resolved.resolvedAt);
    EXPECT_FALSE(stored[1].resolved);
}

TEST_F(RepositoryTest, ResolvingAnUnknownAlertFailsAndLeavesTheListAsItWas)
{
    // Written in a form the encoder would not produce, to see that nothing rewrites it.
    const QString stored = QString::fromUtf8(
        R"([ {"id":"alr_a","machineId":"m","sensorId":"s","severity":"info","title":"t","message":"m","createdAt":"2024-03-05T14:07:09"} ])");
    awaitTask(store.setString("kv_alerts", stored));
    // Runs the unknown-id case once through resolve and once through reopen.
    for (bool resolve : {true, false}) {
        try {
            awaitTask(resolve ? alerts.resolve("alr_zz") : alerts.reopen("alr_zz"));
            ADD_FAILURE() << "an unknown id was accepted";
        } catch (const std::out_of_range &e) {
            // The out_of_range message must name the missing id.
            EXPECT_NE(std::string(e.what()).find("alr_zz"), std::string::npos);
        }
        // Checked after each attempt, so neither call rewrote the stored text.
        EXPECT_EQ(text("kv_alerts"), stored);
    }
}

} // namespace

namespace {

// NaN and infinities have no JSON number form, so each write path must fail with a FormatException
// naming the field and keep the earlier text.
TEST_F(RepositoryTest, ARealWithNoJsonFormFailsTheWriteAndStoresNothing)
{
    awaitTask(sensors.saveAll({sensor("sen_1")}));
    const auto before = text("kv_sensors");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The reading's key is searched for with its quotes, because a bare "v" would match nearly any
    // message.
    const struct Case {
        const char *name;
        const char *key;
        std::function<void(Sensor &)> spoil;
    } cases[] = {
        {"minimum NaN", "thresholdMin", [=](Sensor &s) { s.thresholdMin = nan; }},
        {"maximum infinite", "thresholdMax", [=](Sensor &s) { s.thresholdMax = inf; }},
        {"reading minus infinity", "\"v\"", [=](Sensor &s) { s.history = {{created, -inf}}; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Sensor bad = sensor("sen_2");
        c.spoil(bad);
        // The same spoiled sensor is tried through saveAll, next to a good one, and through
        // create.
        const std::vector<std::function<void()>> writes = {
            [&] { awaitTask(sensors.saveAll({sensor("sen_1"), bad})); },
            [&] { awaitTask(sensors.create(bad)); },
        };
        for (const auto &write : writes) {
            try {
                write();
                ADD_FAILURE() << "the write succeeded";
            } catch (const FormatException &e) {
                EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << e.what();
            }
            EXPECT_EQ(text("kv_sensors"), before);
        }
    }
}

TEST_F(RepositoryTest, ANumberTooLargeForADoubleIsUnreadable)
{
    // 1e400 is beyond the largest double.
    const QString stored = QStringLiteral(
        R"([{"id":"s","machineId":"m","name":"n","type":"vibration","protocol":"modbusTcp","thresholdMin":0.0,)"
        R"("thresholdMax":1e400,"status":"connected","createdAt":"2024-03-05T14:07:09.120"}])");
    awaitTask(store.setString(QStringLiteral("kv_sensors"), stored));
    EXPECT_ANY_THROW(awaitTask(sensors.loadAll()));   // never an infinity that could not be written back
    EXPECT_EQ(text("kv_sensors"), stored);
}

} // namespace
