// The sensors tab's list (search, chip, order, body state), the sensor detail's figures and actions,
// and the chart's axis rule.
#include "live_state_fixture.h"

#include "core/theme/line_chart_geometry.h"
#include "features/sensors/sensor_detail_model.h"
#include "features/sensors/sensors_screen_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <functional>

namespace {

// Reads NameRole row by row in display order, so one QStringList equality checks both which rows
// are shown and how they are ordered.
QStringList names(const SensorListModel &model)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.data(model.index(row, 0), SensorListModel::NameRole).toString();
    return out;
}

// Builds a sensor through the fixture's helper and overrides only its name, so cases can pick
// names that exercise the ordering and search rules.
Sensor named(const QString &id, const QString &machineId, const QString &name,
             SensorStatus status = SensorStatus::connected)
{
    Sensor s = LiveStateTest::sensor(id, machineId, status);
    s.name = name;
    return s;
}

class SensorsScreenTest : public LiveStateTest
{
protected:
    SensorsScreenModel screen;
    // Fatal mode stops the test at the first inconsistent index or signal, so every row insertion
    // and removal the screen emits is checked, not just the final rows.
    QAbstractItemModelTester tester{screen.rows(), QAbstractItemModelTester::FailureReportingMode::Fatal};

    // Six sensors on two machines: s5 points at a machine id that does not exist (its row has an
    // empty machine name), s2 and s6 share a name to check stable order, and s3 and s4 carry error
    // and disconnected for the chip cases.
    void plant()
    {
        start({machine("m1", "Compressor Norte"), machine("m2", "Bomba d'água")},
              {named("s1", "m1", "b temperatura"), named("s2", "m2", "Vibração"),
               named("s3", "m1", "Ágata", SensorStatus::error), named("s4", "m2", "a pressão", SensorStatus::disconnected),
               named("s5", "nowhere", "Corrente"), named("s6", "m1", "Vibração")});
        screen.setSensors(&sensors);
        screen.setMachines(&machines);
    }
};

// Each case sets both search and chip again, so results never depend on the previous case.
// showClear follows the trimmed search (blanks only give no clear button), and nothingFound
// appears when the filters hide every row of a non-empty list.
TEST_F(SensorsScreenTest, SearchChipAndOrderDecideTheRows)
{
    plant();
    struct Case
    {
        const char *what;
        QString search;
        std::optional<SensorStatus> status;
        QStringList rows;
        bool clear;
        ListScreen::State listState;
    };
    using S = ListScreen::State;
    const QList<Case> cases = {
        // Code-unit order: upper case first, accented capitals after every plain letter; equal names
        // keep list order (s2 before s6).
        {"everything", "", {}, {"Corrente", "Vibração", "Vibração", "a pressão", "b temperatura", "Ágata"}, false, S::list},
        {"capitals", "VIBRA", {}, {"Vibração", "Vibração"}, true, S::list},
        {"surrounding blanks", "  corrente\t", {}, {"Corrente"}, true, S::list},
        {"blanks only", "   ", {}, {"Corrente", "Vibração", "Vibração", "a pressão", "b temperatura", "Ágata"}, false,
         S::list},
        {"no accent folding", "vibracao", {}, {}, true, S::nothingFound},
        {"machine name", "norte", {}, {"Vibração", "b temperatura", "Ágata"}, true, S::list},
        {"accented machine name", "d'água", {}, {"Vibração", "a pressão"}, true, S::list},
        {"chip", "", SensorStatus::disconnected, {"a pressão"}, false, S::list},
        {"chip and search", "norte", SensorStatus::error, {"Ágata"}, true, S::list},
        {"chip hides all", "", SensorStatus::connecting, {}, false, S::nothingFound},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        screen.setSearchText(c.search);
        screen.setStatusFilter(filterValue(c.status));
        EXPECT_EQ(names(*screen.rows()), c.rows);
        EXPECT_EQ(screen.showClear(), c.clear);
        EXPECT_EQ(screen.listState(), c.listState);
        // The chip value must read back exactly as it was set, including the no-chip value.
        EXPECT_EQ(screen.statusFilter(), filterValue(c.status));
    }
    // With the chip cleared, searching by machine name alone lets s4 through, and its row carries
    // the full machine name in MachineNameRole.
    screen.setStatusFilter(QVariant());
    screen.setSearchText("bomba");
    const int row = screen.rows()->indexOfId("s4");
    EXPECT_EQ(screen.rows()->data(screen.rows()->index(row, 0), SensorListModel::MachineNameRole).toString(),
              QStringLiteral("Bomba d'água"));
    // clearSearch empties the query and brings all six rows back; the orphan s5 then reports an
    // empty machine name.
    screen.clearSearch();
    EXPECT_EQ(screen.query(), QString());
    EXPECT_EQ(screen.rows()->rowCount(), 6);
    const int orphan = screen.rows()->indexOfId("s5");
    EXPECT_EQ(screen.rows()->data(screen.rows()->index(orphan, 0), SensorListModel::MachineNameRole).toString(), "");
}

// The search looks at what a row shows: a name longer than a line is searched in its shown part.
TEST_F(SensorsScreenTest, SearchReadsTheShownPartOfLongNames)
{
    // padding has the length boundedText gives for a long input, so text appended after it falls
    // outside the shown part and text placed before it stays inside.
    const QString padding(boundedText(QString(5000, u'x')).size(), u'x');
    start({machine("m1", padding + "Fundo"), machine("m2", "Fundo" + padding)},
          {named("s1", "m1", "Bomba"), named("s2", "m2", "Vibração"), named("s3", "m1", padding + "Cauda")});
    screen.setSensors(&sensors);
    screen.setMachines(&machines);
    // "fundo" matches only m2, whose name starts with it; "cauda" finds nothing because it sits
    // past the cut; "XXX" matches every row case-insensitively through the x padding, and s3's row
    // name reads as the padding alone.
    const QList<std::pair<QString, QStringList>> cases = {
        {"fundo", {"Vibração"}},
        {"cauda", {}},
        {"XXX", {"Bomba", "Vibração", padding}},
    };
    for (const auto &[search, rows] : cases) {
        SCOPED_TRACE(search.toStdString());
        screen.setSearchText(search);
        EXPECT_EQ(names(*screen.rows()), rows);
    }
}

// The screen is wired before start, so the sensors have not loaded and the body shows loading; a
// load with no sensors gives empty, and one added sensor gives list.
TEST_F(SensorsScreenTest, BodyIsLoadingThenEmptyThenList)
{
    screen.setSensors(&sensors);
    EXPECT_EQ(screen.listState(), ListScreen::State::loading);
    start({machine("m1")}, {});
    EXPECT_EQ(screen.listState(), ListScreen::State::empty);
    run(sensors.addSensor(named("s1", "m1", "Novo")));
    EXPECT_EQ(screen.listState(), ListScreen::State::list);
}

// The spies prove rows move by removal and insertion, never by a reset; a tick with an unchanged
// filter moves no rows at all.
TEST_F(SensorsScreenTest, TicksAndFilterChangesMoveRowsOneByOne)
{
    plant();
    QSignalSpy reset(screen.rows(), &QAbstractItemModel::modelReset);
    QSignalSpy removed(screen.rows(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(screen.rows(), &QAbstractItemModel::rowsInserted);
    sensors._tick();
    EXPECT_EQ(removed.count() + inserted.count(), 0);
    screen.setSearchText("norte");
    EXPECT_GT(removed.count(), 0);
    screen.setSearchText("");
    EXPECT_GT(inserted.count(), 0);
    EXPECT_EQ(reset.count(), 0);

    // Renaming a machine refilters and renames its rows.
    Machine renamed = machine("m2", "Caldeira");
    // The search for the new name first matches nothing; renaming m2 must bring in its two
    // sensors, s2 and s4, in order and without a reset.
    screen.setSearchText("caldeira");
    EXPECT_TRUE(names(*screen.rows()).isEmpty());
    run(machines.update(renamed));
    EXPECT_EQ(names(*screen.rows()), (QStringList{"Vibração", "a pressão"}));
    EXPECT_EQ(reset.count(), 0);
}

// A tick keeps the last filter and order; a change that also renames a sensor or changes its
// status, in the same announcement as new readings, must still reorder and refilter.
TEST_F(SensorsScreenTest, RenameOrStatusArrivingWithReadingsReordersAndRefilters)
{
    struct Case
    {
        const char *what;
        QString id;
        std::optional<QString> name;
        std::optional<SensorStatus> status;
        QStringList rows;
    };
    const QList<Case> cases = {
        {"rename to the front", "s6", "A primeiro", {}, {"A primeiro", "Corrente", "Vibração", "b temperatura"}},
        {"rename to the back", "s5", "Zeta", {}, {"Vibração", "Vibração", "Zeta", "b temperatura"}},
        {"hidden row let through", "s4", {}, SensorStatus::connected,
         {"Corrente", "Vibração", "Vibração", "a pressão", "b temperatura"}},
        {"shown row hidden", "s2", {}, SensorStatus::disconnected, {"Corrente", "Vibração", "b temperatura"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case plants again and sets the connected chip, so the starting rows are the four
        // connected sensors.
        plant();
        screen.setStatusFilter(QVariant::fromValue(SensorStatus::connected));
        sensors._tick();   // the list is filtered and ordered, and a tick kept it so
        ASSERT_EQ(names(*screen.rows()), (QStringList{"Corrente", "Vibração", "Vibração", "b temperatura"}));
        QSignalSpy reset(screen.rows(), &QAbstractItemModel::modelReset);

        // Every sensor gets a 42.0 reading and only the chosen one also changes name or status;
        // saving and loading delivers both kinds of change in one announcement.
        QList<Sensor> next = sensors.sensors();
        for (Sensor &s : next) {
            s = s.withNewReading(SensorReading{DateTime::now(), 42.0});
            if (s.id == c.id) {
                s.name = c.name.value_or(s.name);
                s.status = c.status.value_or(s.status);
            }
        }
        run(sensorRepo.saveAll(next));
        run(sensors.load());

        // Example: renaming s5 from Corrente to Zeta moves it behind both Vibração rows but ahead
        // of "b temperatura", because lower-case letters sort after capitals.
        EXPECT_EQ(names(*screen.rows()), c.rows);
        const int row = screen.rows()->indexOfId(QStringLiteral("s1"));
        // s1's row must also show the new 42.0 reading, so readings still land while the list is
        // refiltered.
        EXPECT_EQ(screen.rows()->data(screen.rows()->index(row, 0), SensorListModel::LastValueRole).toDouble(), 42.0);
        EXPECT_EQ(reset.count(), 0);
    }
}

// Ticks in between keep the last filter and order without looking again; any other change to the
// sensors or the machines, even one that leaves the count as it was, must still refilter and
// reorder, and the tick right after it must land its readings on the right rows.
TEST_F(SensorsScreenTest, ChangesBetweenTicksRefilterAndReorder)
{
    // Reads the current sensor, applies one change and saves it through updateSensor, so each case
    // changes a single field between ticks.
    const auto edit = [this](const QString &id, const std::function<void(Sensor &)> &change) {
        Sensor s = *sensors.byId(id);
        change(s);
        run(sensors.updateSensor(s));
    };
    struct Case
    {
        const char *what;
        QString search;
        std::optional<SensorStatus> status;
        std::function<void()> change;
        QStringList rows;
    };
    const QList<Case> cases = {
        {"rename to the back", "", SensorStatus::connected, [&] { edit("s5", [](Sensor &s) { s.name = "Zeta"; }); },
         {"Vibração", "Vibração", "Zeta", "b temperatura"}},
        {"rename into the search", "vibra", {}, [&] { edit("s1", [](Sensor &s) { s.name = "Vibração 2"; }); },
         {"Vibração", "Vibração", "Vibração 2"}},
        {"rename out of the search", "vibra", {}, [&] { edit("s6", [](Sensor &s) { s.name = "Eixo"; }); },
         {"Vibração"}},
        {"status into the chip", "", SensorStatus::connected, [&] { run(sensors.setStatus("s4", SensorStatus::connected)); },
         {"Corrente", "Vibração", "Vibração", "a pressão", "b temperatura"}},
        {"status out of the chip", "norte", SensorStatus::connected,
         [&] { run(sensors.setStatus("s6", SensorStatus::disconnected)); }, {"b temperatura"}},
        {"added", "norte", {}, [&] { run(sensors.addSensor(named("s7", "m1", "Alfa"))); },
         {"Alfa", "Vibração", "b temperatura", "Ágata"}},
        {"removed", "norte", {}, [&] { run(sensors.removeSensor("s6")); }, {"b temperatura", "Ágata"}},
        {"removed and added, same count", "norte", {},
         [&] {
             // Removing one sensor and adding another keeps the count at six, so only a change in
             // contents shows that the sensors changed.
             run(sensors.removeSensor("s1"));
             run(sensors.addSensor(named("s8", "m1", "Beta")));
         },
         {"Beta", "Vibração", "Ágata"}},
        {"machine renamed into the search", "caldeira", SensorStatus::connected,
         [&] { run(machines.update(machine("m2", "Caldeira"))); }, {"Vibração"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Two ticks after setting the filters put the screen in the state where a tick keeps the
        // last filter and order, before the change arrives.
        plant();
        screen.setSearchText(c.search);
        screen.setStatusFilter(filterValue(c.status));
        sensors._tick();
        sensors._tick();
        QSignalSpy reset(screen.rows(), &QAbstractItemModel::modelReset);

        c.change();
        EXPECT_EQ(names(*screen.rows()), c.rows);
        // A tick right after the change must keep the new rows, not bring back the order from
        // before it.
        sensors._tick();
        EXPECT_EQ(names(*screen.rows()), c.rows);
        // Each row shows its own sensor as the state object has it after that tick.
        for (int row = 0; row < screen.rows()->rowCount(); ++row) {
            const QModelIndex at = screen.rows()->index(row, 0);
            const std::optional<Sensor> s = sensors.byId(screen.rows()->data(at, SensorListModel::IdRole).toString());
            ASSERT_TRUE(s.has_value());
            EXPECT_EQ(screen.rows()->data(at, SensorListModel::NameRole).toString(), s->name);
            EXPECT_EQ(screen.rows()->data(at, SensorListModel::StatusRole).value<SensorStatus>(), s->status);
            EXPECT_EQ(screen.rows()->data(at, SensorListModel::HistorySizeRole).toInt(), s->history.size());
            EXPECT_EQ(screen.rows()->data(at, SensorListModel::LastValueRole),
                      s->lastValue() ? QVariant(*s->lastValue()) : QVariant());
        }
        EXPECT_EQ(reset.count(), 0);
    }
}

class SensorDetailTest : public LiveStateTest
{
protected:
    SensorDetailModel detail;

    // Wires sensors, machines and alerts before choosing the id.
    void show(const QString &id)
    {
        detail.setSensors(&sensors);
        detail.setMachines(&machines);
        detail.setAlerts(&alerts);
        detail.setSensorId(id);
    }

    // Joins each info row as "label=value", so one comparison checks labels and values together.
    QStringList infoValues() const
    {
        QStringList out;
        for (const DetailRow &row : detail.infoRows()->rows())
            out << row.label.text() + "=" + row.value.text();
        return out;
    }
};

TEST_F(SensorDetailTest, ConnectionRowsAndFigures)
{
    // rtu is serial with no port, an empty topic and readings 20.0 and 21.25; tcp belongs to a
    // machine that is not planted and has no readings.
    Sensor rtu = sensor("rtu", "m1", SensorStatus::connected, {20.0, 21.25}, 10.0, 110.0, SensorType::temperature);
    rtu.protocol = ConnectionProtocol::modbusRtu;
    rtu.host = "/dev/ttyUSB0";
    rtu.port = std::nullopt;
    rtu.topicOrAddress = "";
    rtu.samplingIntervalSeconds = 120;
    Sensor tcp = sensor("tcp", "gone", SensorStatus::disconnected, {}, -0.4, 12.0);
    tcp.host = "10.0.12.31";
    tcp.port = 502;
    tcp.samplingIntervalSeconds = 300;
    start({machine("m1", "Forno")}, {rtu, tcp});

    struct Case
    {
        QString id;
        QStringList rows;
        QString machineLine;
        QString value;
        bool hasChart;
        QString toggle;
    };
    // 21.25 is shown as "21.3". tcp's missing machine gives an empty machine line, and no readings
    // give "--" and no chart. The connected sensor offers "Desconectar", the disconnected one
    // "Reconectar".
    const QList<Case> cases = {
        {"rtu",
         {"Protocolo=Modbus RTU (serial)", "Porta serial=/dev/ttyUSB0", "Tópico / registrador=", "Intervalo de amostragem=120s",
          "Faixa segura=10 – 110 °C"},
         "Forno · CMP-01", "21.3", true, "Desconectar"},
        {"tcp",
         {"Protocolo=Modbus TCP", "Endereço=10.0.12.31:502", "Tópico / registrador=40001",
          "Intervalo de amostragem=300s", "Faixa segura=0 – 12 mm/s"},
         "", "--", false, "Reconectar"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        show(c.id);
        ASSERT_TRUE(detail.found());
        EXPECT_EQ(infoValues(), c.rows);
        EXPECT_EQ(detail.machineLine(), c.machineLine);
        EXPECT_EQ(detail.valueText(), c.value);
        EXPECT_EQ(detail.hasChart(), c.hasChart);
        EXPECT_EQ(detail.toggleLabel(), c.toggle);
    }
    // An unknown id leaves the model in its not-found state.
    show("nobody");
    EXPECT_FALSE(detail.found());
}

TEST_F(SensorDetailTest, FiveNewestAlertsOfThisSensorOnly)
{
    QList<MachineAlert> list;
    // Seven s1 alerts a0 to a6 with times 1000 to 1006, the last flag alternating, plus a newer s2
    // alert that must stay out; the five newest s1 alerts are expected, newest first.
    for (int i = 0; i < 7; ++i)
        list << alert(QString("a%1").arg(i), "m1", "s1", AlertSeverity::warning, 1000 + i, i % 2 == 0);
    list << alert("other", "m1", "s2", AlertSeverity::critical, 5000);
    start({machine("m1")}, {sensor("s1", "m1"), sensor("s2", "m1"), sensor("s3", "m1")}, list);

    show("s1");
    const RecordListModel *related = detail.relatedAlerts();
    QStringList ids;
    for (int row = 0; row < related->rowCount(); ++row)
        ids << related->data(related->index(row, 0), Qt::UserRole + 1).toString();
    EXPECT_EQ(ids, (QStringList{"a6", "a5", "a4", "a3", "a2"}));
    EXPECT_TRUE(detail.hasRelatedAlerts());

    // The same related-alerts model is reused after switching to s3, which has no alerts, so it
    // must empty out.
    show("s3");
    EXPECT_EQ(related->rowCount(), 0);
    EXPECT_FALSE(detail.hasRelatedAlerts());
}

TEST_F(SensorDetailTest, ToggleAlwaysReconnectsAndRemovalTakesTheAlerts)
{
    // One sensor for each status, with one alert on e and one on c.
    start({machine("m1")},
          {sensor("c", "m1", SensorStatus::connected), sensor("g", "m1", SensorStatus::connecting),
           sensor("d", "m1", SensorStatus::disconnected), sensor("e", "m1", SensorStatus::error)},
          {alert("a1", "m1", "e", AlertSeverity::critical, 100), alert("a2", "m1", "c", AlertSeverity::warning, 50)});
    // Only a connected sensor is taken to disconnected; connecting, disconnected and error sensors
    // all go to connected.
    const QList<std::pair<QString, SensorStatus>> toggles = {
        {"c", SensorStatus::disconnected}, {"g", SensorStatus::connected},
        {"d", SensorStatus::connected}, {"e", SensorStatus::connected}};
    for (const auto &[id, after] : toggles) {
        SCOPED_TRACE(id.toStdString());
        show(id);
        run(detail.toggle());
        EXPECT_EQ(sensors.byId(id)->status, after);
    }

    show("e");
    QSignalSpy changed(&detail, &SensorDetailModel::changed);
    run(detail.remove());
    settle();
    EXPECT_FALSE(detail.found());   // the page turns into its not-found state
    EXPECT_GT(changed.count(), 0);
    EXPECT_FALSE(sensors.byId("e"));
    QStringList alertIds;
    // Removing e also removed its alert a1 from storage, leaving only a2, which belongs to c.
    for (const MachineAlert &a : storedAlerts())
        alertIds << a.id;
    EXPECT_EQ(alertIds, QStringList{"a2"});
}

TEST_F(SensorDetailTest, FailedToggleOrRemovalThrowsAndChangesNothing)
{
    start({machine("m1")}, {sensor("s1", "m1")});
    show("s1");
    // Storing a JSON object where the sensor list belongs makes both actions throw, and afterwards
    // the sensor, its status and the toggle label are all unchanged.
    run(store->setString(QStringLiteral("kv_sensors"), QStringLiteral("{\"not\":\"a list\"}")));
    EXPECT_ANY_THROW(run(detail.toggle()));
    EXPECT_ANY_THROW(run(detail.remove()));
    ASSERT_TRUE(detail.found());
    EXPECT_EQ(sensors.byId("s1")->status, SensorStatus::connected);
    EXPECT_EQ(detail.toggleLabel(), QStringLiteral("Desconectar"));
}

TEST(SensorChartAxis, WorkedExamples)
{
    struct Case
    {
        const char *what;
        QList<double> values;
        double tmin, tmax;
        double lo, hi, pad, step, axisMin, axisMax;
    };
    // lo and hi widen the safe range to take in every value. In these cases pad is 15% of hi minus
    // lo and step a third of it, both at least 0.5. The axis spans lo minus pad to hi plus pad,
    // e.g. 0 to 12 gives pad 1.8, step 4 and an axis from -1.8 to 13.8.
    const Case cases[] = {
        {"safe range wider than the values", {3.1, 3.2, 3.4, 3.3}, 0.0, 12.0, 0, 12, 1.8, 4, -1.8, 13.8},
        {"narrow range: pad and step at least 0.5", {20.2, 20.5, 20.8}, 20.0, 21.0, 20, 21, 0.5, 0.5, 19.5, 21.5},
        {"a value above the maximum widens the axis", {10.0, 15.0}, 0.0, 12.0, 0, 15, 2.25, 5, -2.25, 17.25},
        {"a value below the minimum widens the axis", {-3.0, 4.0}, 0.0, 12.0, -3, 12, 2.25, 5, -5.25, 14.25},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const LineChartGeometry::ValueAxis axis = LineChartGeometry::sensorChartAxis(c.values, c.tmin, c.tmax);
        EXPECT_DOUBLE_EQ(axis.lo, c.lo);
        EXPECT_DOUBLE_EQ(axis.hi, c.hi);
        EXPECT_NEAR(axis.pad, c.pad, 1e-12);
        EXPECT_NEAR(axis.step, c.step, 1e-12);
        EXPECT_NEAR(axis.range().min, c.axisMin, 1e-12);
        EXPECT_NEAR(axis.range().max, c.axisMax, 1e-12);
    }
}

} // namespace
