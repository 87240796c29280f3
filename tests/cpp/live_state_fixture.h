/*
 * Gives each test a new store file in its own temporary folder, with machine, sensor and alert
 * repositories built over it and a provider built over each repository. The members are declared
 * in the order they must be built: the folder, then the store inside it, then the repositories
 * from the store, then the providers from the repositories. SetUp links the sensor provider to the
 * alert provider. start saves the given lists and loads every provider, and run blocks on a task
 * and rethrows anything it threw. Static builders make machines, sensors and alerts with fixed
 * field values.
 */
#pragma once

// A real store in a temporary folder with the three plant repositories and state objects over it.
#include "data/repositories/alert_repository.h"
#include "data/repositories/machine_repository.h"
#include "data/repositories/sensor_repository.h"
#include "data/services/local_storage_service.h"
#include "providers/alert_provider.h"
#include "providers/machine_provider.h"
#include "providers/sensor_provider.h"

#include <QCoro/QCoroTask>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <deque>
#include <exception>
#include <optional>
#include <memory>

// A filter value as QML sets it: the enumeration value, or undefined for none; and how a failure names it.
template <typename E> QVariant filterValue(std::optional<E> value)
{
    // A present value becomes a QVariant holding the enumeration value; nullopt gives an invalid
    // QVariant, which is what QML's undefined arrives as.
    return value ? QVariant::fromValue(*value) : QVariant();
}
template <typename E> std::string filterName(std::optional<E> value)
{
    // nullopt is reported as "every", so a failure message for the unfiltered case still names its
    // filter.
    return value ? std::string(enumName(*value)) : std::string("every");
}

class LiveStateTest : public ::testing::Test
{
    template <typename T>
    static QCoro::Task<> capture(QCoro::Task<T> task, std::optional<T> &result, std::exception_ptr &error)
    {
        try {
            result.emplace(co_await task);
        } catch (...) {
            error = std::current_exception();
        }
    }
    static QCoro::Task<> capture(QCoro::Task<> task, std::exception_ptr &error)
    {
        try {
            co_await task;
        } catch (...) {
            error = std::current_exception();
        }
    }

public:
    // Declared first because members are built in declaration order, and store's path lies inside
    // this folder.
    QTemporaryDir dir;
    // The repositories below are built from *store, and members are destroyed in reverse order, so
    // the store outlives them.
    std::unique_ptr<LocalStorageService> store =
        std::make_unique<LocalStorageService>(dir.filePath(QStringLiteral("store.sqlite3")));
    LocalMachineRepository machineRepo{*store};
    LocalSensorRepository sensorRepo{*store};
    LocalAlertRepository alertRepo{*store};
    // The providers come after the repositories so that each repository exists when the provider
    // built from it is constructed.
    MachineProvider machines{machineRepo};
    AlertProvider alerts{alertRepo};
    SensorProvider sensors{sensorRepo};

    void SetUp() override
    {
        sensors.setAlertProvider(&alerts);
        sensors.setTickInterval(std::chrono::hours(1));   // tests drive _tick themselves
        sensors.setReadingRandom([] { return 0.5; });     // no noise, no spike: a pure drift
    }

    // Runs before any member is destroyed, so the sensor provider is disposed while the alert
    // provider and the store still exist.
    void TearDown() override { sensors.dispose(); }

    // QCoro::waitFor never returns when the task throws, so the error is caught inside and rethrown here.
    template <typename T> static T run(QCoro::Task<T> task)
    {
        std::optional<T> result;
        std::exception_ptr error;
        // If task throws, waitFor still returns, because waiting completes normally, and the error
        // is rethrown below where EXPECT_ANY_THROW can see it.
        QCoro::Task<> waiting = capture(std::move(task), result, error);
        QCoro::waitFor(waiting);
        if (error)
            std::rethrow_exception(error);
        // capture either emplaces a value or records an exception, so result is set whenever no
        // error was recorded.
        return std::move(*result);
    }
    static void run(QCoro::Task<> task)
    {
        std::exception_ptr error;
        QCoro::Task<> waiting = capture(std::move(task), error);
        QCoro::waitFor(waiting);
        if (error)
            std::rethrow_exception(error);
    }
    void settle() { run(store->flush()); }

    // These read through the repositories rather than the providers, so they show what reached the
    // store, not what is held in memory.
    QList<Sensor> storedSensors() { return run(sensorRepo.loadAll()); }
    QList<MachineAlert> storedAlerts() { return run(alertRepo.loadAll()); }
    QList<Machine> storedMachines() { return run(machineRepo.loadAll()); }

    static Machine machine(const QString &id, const QString &name = QStringLiteral("Compressor"),
                           MachineStatus status = MachineStatus::running)
    {
        Machine m;
        m.id = id;
        m.name = name;
        m.code = QStringLiteral("CMP-01");
        m.type = MachineType::compressor;
        m.sector = QStringLiteral("Utilidades");
        m.status = status;
        m.installedAt = DateTime::fromMicros(1'600'000'000'000'000);
        m.createdAt = DateTime::fromMicros(1'700'000'000'000'000);
        return m;
    }

    static Sensor sensor(const QString &id, const QString &machineId, SensorStatus status = SensorStatus::connected,
                         QList<double> values = {}, double min = 0.0, double max = 100.0,
                         SensorType type = SensorType::vibration)
    {
        Sensor s;
        s.id = id;
        s.machineId = machineId;
        s.name = QStringLiteral("Sensor ") + id;
        s.type = type;
        s.protocol = ConnectionProtocol::modbusTcp;
        s.host = QStringLiteral("10.0.0.5");
        s.port = 502;
        s.topicOrAddress = QStringLiteral("40001");
        s.thresholdMin = min;
        s.thresholdMax = max;
        s.status = status;
        s.createdAt = DateTime::fromMicros(1'700'000'000'000'000);
        DateTime t = DateTime::fromMicros(1'700'000'100'000'000);
        for (double v : values) {
            // One reading per value, starting at 1'700'000'100 s and 4 s apart: {9.0, 10.0} gives
            // readings at +0 s and +4 s, and no values leave the history empty.
            s.history.append(SensorReading{t, v});
            t = t.addSecs(4);
        }
        return s;
    }

    static MachineAlert alert(const QString &id, const QString &machineId, const QString &sensorId,
                              AlertSeverity severity, std::int64_t createdSecs, bool resolved = false)
    {
        MachineAlert a;
        a.id = id;
        a.machineId = machineId;
        a.sensorId = sensorId;
        a.severity = severity;
        a.title = QStringLiteral("Alerta ") + id;
        a.message = QStringLiteral("Mensagem");
        // Seconds are scaled to microseconds: a createdSecs of 300 becomes 300'000'000.
        a.createdAt = DateTime::fromMicros(createdSecs * 1'000'000);
        a.resolved = resolved;
        return a;
    }

    // Puts lists in the store and loads all three state objects from it.
    void start(const QList<Machine> &m, const QList<Sensor> &s, const QList<MachineAlert> &a = {})
    {
        // Every save finishes before the providers load, so each load reads the lists just
        // written, in the order machines, sensors, alerts.
        run(machineRepo.saveAll(m));
        run(sensorRepo.saveAll(s));
        run(alertRepo.saveAll(a));
        run(machines.load());
        run(sensors.load());
        run(alerts.load());
    }
};

// Reals handed out in order, then a fallback; counts the draws.
struct ScriptedRandom
{
    // Held through shared pointers so that copies of this object share one queue and one draw
    // count; a copy handed elsewhere drains the test's values.
    std::shared_ptr<std::deque<double>> values;
    std::shared_ptr<int> draws = std::make_shared<int>(0);
    double fallback = 0.5;

    explicit ScriptedRandom(std::initializer_list<double> v, double fb = 0.5)
        : values(std::make_shared<std::deque<double>>(v)), fallback(fb) {}

    double operator()() const
    {
        // A draw is counted even when the fallback is returned: ScriptedRandom{0.1, 0.9} yields
        // 0.1, 0.9, then 0.5 on every later call, with draws at 3 after three calls.
        ++*draws;
        if (values->empty())
            return fallback;
        const double v = values->front();
        values->pop_front();
        return v;
    }
};
