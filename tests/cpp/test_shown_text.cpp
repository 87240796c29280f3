// Stored text on its way to the screens: whatever size a stored value has, no text a screen hands
// to QML is longer than a line can show. Qt Quick lays out the whole string of a text item even
// when it elides, so a 10 MB name would hold the window for many seconds.
#include "live_state_fixture.h"

#include "data/models/record_text.h"
#include "data/repositories/auth_repository.h"
#include "features/alerts/alert_detail.h"
#include "features/dashboard/dashboard_model.h"
#include "features/machines/machine_detail_model.h"
#include "features/machines/machine_form_controller.h"
#include "features/profile/profile_controller.h"
#include "features/sensors/sensor_detail_model.h"
#include "features/sensors/sensors_screen_model.h"
#include "features/sensors/wizard/connect_sensor_wizard_state.h"
#include "providers/alert_list_model.h"
#include "providers/auth_provider.h"
#include "providers/machine_list_model.h"
#include "providers/sensor_list_model.h"

#include <QAbstractItemModel>
#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqml.h>
#include <QSignalSpy>
#include <algorithm>
#include <functional>
#include <memory>

// The module's own registration (generated with it), so this test sees every type QML can create.
void qml_register_types_Korvanta();

namespace {

// Far more than any line shows, far less than what takes a text item a noticeable time.
constexpr qsizetype mostShown = 1000;
const qsizetype huge = 10 * 1024 * 1024;

// Every text reachable from what a screen object hands to QML: its properties (a form's fields
// too), the lists and maps in them, and every role of every row of the list models among them.
// Reports each text longer than mostShown by where it was found.
void findLongTexts(const QVariant &value, const QString &where, QStringList &found, int depth = 0);

void findLongTexts(QObject *object, const QString &where, QStringList &found, int depth)
{
    if (!object || depth > 4)
        return;
    if (auto *model = qobject_cast<QAbstractItemModel *>(object)) {
        const QHash<int, QByteArray> roles = model->roleNames();
        for (int row = 0; row < model->rowCount(); ++row)
            for (auto role = roles.cbegin(); role != roles.cend(); ++role)
                findLongTexts(model->data(model->index(row, 0), role.key()),
                              QStringLiteral("%1[%2].%3").arg(where).arg(row).arg(QLatin1String(role.value())),
                              found, depth + 1);
    }
    const QMetaObject *meta = object->metaObject();
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        findLongTexts(property.read(object), where + u'.' + QLatin1String(property.name()), found, depth + 1);
    }
}

void findLongTexts(const QVariant &value, const QString &where, QStringList &found, int depth)
{
    switch (value.metaType().id()) {
    case QMetaType::QString:
        if (value.toString().size() > mostShown)
            found << QStringLiteral("%1 (%2 characters)").arg(where).arg(value.toString().size());
        return;
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        const QVariantList list = value.toList();
        for (qsizetype i = 0; i < list.size(); ++i)
            findLongTexts(list[i], QStringLiteral("%1[%2]").arg(where).arg(i), found, depth + 1);
        return;
    }
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            findLongTexts(it.value(), where + u'.' + it.key(), found, depth + 1);
        return;
    }
    default:
        if (value.metaType().flags() & QMetaType::PointerToQObject) {
            QObject *object = value.value<QObject *>();
            // The state objects are screens' inputs, walked as screens of their own where they show text.
            if (qobject_cast<QAbstractItemModel *>(object))
                findLongTexts(object, where, found, depth);
        }
    }
}

// One plant over a store of its own: a signed-in user, a machine, its sensor and an alert on it.
struct Plant
{
    QTemporaryDir dir;
    LocalStorageService store{dir.filePath(QStringLiteral("store.sqlite3"))};
    LocalMachineRepository machineRepo{store};
    LocalSensorRepository sensorRepo{store};
    LocalAlertRepository alertRepo{store};
    LocalAuthRepository authRepo{store};
    MachineProvider machines{machineRepo};
    AlertProvider alerts{alertRepo};
    SensorProvider sensors{sensorRepo};
    AuthProvider auth{authRepo};

    ~Plant() { sensors.dispose(); }
};

struct Field
{
    const char *name;
    // Puts the text into the stored records: the account (as stored) or a plant record.
    std::function<void(AppUser &, Machine &, Sensor &, MachineAlert &, const QString &)> set;
};

// A screen as the program opens it, over the plant, showing its machine, sensor or alert.
struct Screen
{
    const char *name;
    std::function<std::shared_ptr<QObject>(Plant &)> open;
};

template <typename T> std::shared_ptr<QObject> made(std::unique_ptr<T> object)
{
    return std::shared_ptr<QObject>(object.release());
}

const Field fields[] = {
    {"user.name", [](AppUser &u, Machine &, Sensor &, MachineAlert &, const QString &t) { u.name = t; }},
    {"user.email", [](AppUser &u, Machine &, Sensor &, MachineAlert &, const QString &t) { u.email = t; }},
    {"user.company", [](AppUser &u, Machine &, Sensor &, MachineAlert &, const QString &t) { u.company = t; }},
    {"machine.name", [](AppUser &, Machine &m, Sensor &, MachineAlert &, const QString &t) { m.name = t; }},
    {"machine.code", [](AppUser &, Machine &m, Sensor &, MachineAlert &, const QString &t) { m.code = t; }},
    {"machine.sector", [](AppUser &, Machine &m, Sensor &, MachineAlert &, const QString &t) { m.sector = t; }},
    {"machine.notes", [](AppUser &, Machine &m, Sensor &, MachineAlert &, const QString &t) { m.notes = t; }},
    {"sensor.name", [](AppUser &, Machine &, Sensor &s, MachineAlert &, const QString &t) { s.name = t; }},
    {"sensor.host", [](AppUser &, Machine &, Sensor &s, MachineAlert &, const QString &t) { s.host = t; }},
    {"sensor.topicOrAddress", [](AppUser &, Machine &, Sensor &s, MachineAlert &, const QString &t) { s.topicOrAddress = t; }},
    {"alert.title", [](AppUser &, Machine &, Sensor &, MachineAlert &a, const QString &t) { a.title = t; }},
    {"alert.message", [](AppUser &, Machine &, Sensor &, MachineAlert &a, const QString &t) { a.message = t; }},
};

const Screen screens[] = {
    {"session (shell header, profile header)", [](Plant &p) { return std::shared_ptr<QObject>(&p.auth, [](QObject *) {}); }},
    {"dashboard", [](Plant &p) { return made(std::make_unique<DashboardModel>(&p.auth, &p.machines, &p.sensors, &p.alerts)); }},
    {"profile tab", [](Plant &p) {
         auto c = std::make_unique<ProfileController>();
         c->setAuth(&p.auth);
         c->setMachines(&p.machines);
         c->setSensors(&p.sensors);
         c->setAlerts(&p.alerts);
         return made(std::move(c));
     }},
    {"machine list", [](Plant &p) {
         auto m = std::make_unique<MachineListModel>();
         m->setProvider(&p.machines);
         return made(std::move(m));
     }},
    {"machines tab", [](Plant &p) {
         auto m = std::make_unique<MachineSearchModel>();
         m->setMachines(&p.machines);
         m->setSensors(&p.sensors);
         return made(std::move(m));
     }},
    {"machine detail", [](Plant &p) {
         auto m = std::make_unique<MachineDetailModel>();
         m->setMachines(&p.machines);
         m->setSensors(&p.sensors);
         m->setAlerts(&p.alerts);
         m->setMachineId(QStringLiteral("m1"));
         return made(std::move(m));
     }},
    {"machine form, editing the machine", [](Plant &p) {
         auto f = std::make_unique<MachineFormController>();
         f->setMachines(&p.machines);
         f->setMachineId(QStringLiteral("m1"));
         return made(std::move(f));
     }},
    {"sensors tab", [](Plant &p) {
         auto m = std::make_unique<SensorsScreenModel>();
         m->setSensors(&p.sensors);
         m->setMachines(&p.machines);
         return made(std::move(m));
     }},
    {"machine's sensor list", [](Plant &p) {
         auto m = std::make_unique<SensorListModel>();
         m->setProvider(&p.sensors);
         m->setMachines(&p.machines);
         m->setMachineId(QStringLiteral("m1"));
         return made(std::move(m));
     }},
    {"sensor detail", [](Plant &p) {
         auto m = std::make_unique<SensorDetailModel>();
         m->setSensors(&p.sensors);
         m->setMachines(&p.machines);
         m->setAlerts(&p.alerts);
         m->setSensorId(QStringLiteral("s1"));
         return made(std::move(m));
     }},
    {"alerts tab", [](Plant &p) {
         auto m = std::make_unique<AlertListModel>();
         m->setProvider(&p.alerts);
         m->setMachines(&p.machines);
         return made(std::move(m));
     }},
    {"alert detail", [](Plant &p) {
         auto m = std::make_unique<AlertDetail>();
         m->setAlerts(&p.alerts);
         m->setMachines(&p.machines);
         m->setSensors(&p.sensors);
         EXPECT_TRUE(m->open(QStringLiteral("a1")));
         return made(std::move(m));
     }},
    {"connect-sensor wizard, review of a new sensor", [](Plant &p) {
         auto w = std::make_unique<ConnectSensorWizardState>(&p.machines, &p.sensors);
         w->startCreate(QStringLiteral("m1"));
         return made(std::move(w));
     }},
    {"connect-sensor wizard, editing a stored sensor", [](Plant &p) {
         auto w = std::make_unique<ConnectSensorWizardState>(&p.machines, &p.sensors);
         EXPECT_TRUE(w->startEditById(QStringLiteral("s1")));
         return made(std::move(w));
     }},
};

bool hasOwnClassInfo(const QMetaObject *meta, const char *name)
{
    const int at = meta->indexOfClassInfo(name);
    return at >= meta->classInfoOffset();
}

// The class's own class info, not one inherited (an uncreatable base says nothing of its subclasses).
const char *classInfo(const QMetaObject *meta, const char *name)
{
    return hasOwnClassInfo(meta, name) ? meta->classInfo(meta->indexOfClassInfo(name)).value() : "";
}

QByteArray qmlName(const QMetaObject *meta)
{
    const char *element = classInfo(meta, "QML.Element");
    return qstrcmp(element, "auto") == 0 ? QByteArray(meta->className()) : QByteArray(element);
}

// The state object of the plant a property of this type takes, if any.
QObject *stateFor(Plant &plant, const QMetaProperty &property)
{
    const QMetaObject *wanted = property.metaType().metaObject();
    if (!wanted || wanted == &QObject::staticMetaObject || !(property.metaType().flags() & QMetaType::PointerToQObject))
        return nullptr;
    for (QObject *state : std::initializer_list<QObject *>{&plant.auth, &plant.machines, &plant.sensors, &plant.alerts})
        if (state->metaObject()->inherits(wanted))
            return state;
    return nullptr;
}

// Every screen object QML can create, found from the module's registrations rather than listed:
// a creatable type with a writable property that takes a state object (the way every screen
// reaches the plant). A new screen is walked here the day it is registered.
QList<const QMetaObject *> screenTypes()
{
    static const bool registered = (qml_register_types_Korvanta(), true);
    Q_UNUSED(registered);
    QList<const QMetaObject *> out;
    Plant probe;
    int misses = 0;
    for (int id = QMetaType::User; misses < 4096; ++id) {
        if (!QMetaType::isRegistered(id)) {
            ++misses;
            continue;
        }
        misses = 0;
        const QMetaType type(id);
        const QMetaObject *meta = type.metaObject();
        if (!(type.flags() & QMetaType::PointerToQObject) || !meta || out.contains(meta)
            || !hasOwnClassInfo(meta, "QML.Element") || qmlTypeId("Korvanta", 1, 0, qmlName(meta).constData()) < 0
            || qstrcmp(classInfo(meta, "QML.Creatable"), "false") == 0
            || qstrcmp(classInfo(meta, "QML.Singleton"), "true") == 0)
            continue;
        for (int i = 0; i < meta->propertyCount(); ++i)
            if (meta->property(i).isWritable() && stateFor(probe, meta->property(i))) {
                out.append(meta);
                break;
            }
    }
    return out;
}

// A screen object as QML creates it, given the plant's state objects and the ids of its records.
std::shared_ptr<QObject> createFromQml(QQmlEngine &engine, const QMetaObject *meta, Plant &plant)
{
    QQmlComponent component(&engine);
    component.setData("import Korvanta\n" + qmlName(meta) + " {}\n", QUrl());
    std::shared_ptr<QObject> object(component.create());
    if (!object) {
        ADD_FAILURE() << meta->className() << ": " << component.errorString().toStdString();
        return nullptr;
    }
    const QHash<QByteArray, QString> ids = {{"machineId", QStringLiteral("m1")}, {"sensorId", QStringLiteral("s1")},
                                            {"alertId", QStringLiteral("a1")}};
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!property.isWritable())
            continue;
        if (QObject *state = stateFor(plant, property))
            property.write(object.get(), QVariant::fromValue(state));
        else if (property.metaType().id() == QMetaType::QString && ids.contains(property.name()))
            property.write(object.get(), ids.value(property.name()));
    }
    return object;
}

class ShownTextTest : public LiveStateTest
{
protected:
    // The plant of the table above with `text` in one stored field, read back as at the next start.
    static void storeWithText(Plant &plant, const Field &field, const QString &text)
    {
        ASSERT_TRUE(run(plant.auth.register_(QStringLiteral("Ana Lima"), QStringLiteral("ana@planta.com"),
                                                  QStringLiteral("segredo1"), QStringLiteral("Planta Sul"))));
        Machine m = machine(QStringLiteral("m1"));
        Sensor s = sensor(QStringLiteral("s1"), QStringLiteral("m1"), SensorStatus::connected, {40.0, 41.0});
        MachineAlert a = alert(QStringLiteral("a1"), QStringLiteral("m1"), QStringLiteral("s1"), AlertSeverity::critical, 1'700'000'200);
        QList<AppUser> users = RecordText::decode<AppUser>(run(plant.store.getString(QStringLiteral("kv_users")))->toUtf8(),
                                                           QStringLiteral("kv_users"));
        auto account = std::find_if(users.begin(), users.end(), [](const AppUser &u) { return u.email == QStringLiteral("ana@planta.com"); });
        ASSERT_NE(account, users.end());
        field.set(*account, m, s, a, text);
        JsonTextWriter stored;
        RecordText::encode(stored, users);
        run(plant.store.setString(QStringLiteral("kv_users"), QString::fromUtf8(stored.text().data(), qsizetype(stored.text().size()))));
        run(plant.machineRepo.saveAll({m}));
        run(plant.sensorRepo.saveAll({s}));
        run(plant.alertRepo.saveAll({a}));
        run(plant.auth.bootstrap());
        ASSERT_TRUE(plant.auth.authenticated()) << field.name;
        plant.sensors.setAlertProvider(&plant.alerts);
        plant.sensors.setTickInterval(std::chrono::hours(1));
        run(plant.machines.load());
        run(plant.sensors.load());
        run(plant.alerts.load());
    }
};

TEST_F(ShownTextTest, EveryScreenTypeOfTheModuleShowsAHugeStoredTextBounded)
{
    const QList<const QMetaObject *> types = screenTypes();
    QStringList names;
    for (const QMetaObject *meta : types)
        names << QString::fromLatin1(meta->className());
    // Found from the registrations, not listed: the walk below holds controllers and list models.
    ASSERT_TRUE(names.contains(QStringLiteral("SensorDetailModel")) && names.contains(QStringLiteral("SensorListModel")))
        << names.join(u' ').toStdString();

    const QString text(huge, QLatin1Char('A'));
    QQmlEngine engine;
    for (const Field &field : fields) {
        Plant plant;
        ASSERT_NO_FATAL_FAILURE(storeWithText(plant, field, text));
        for (const QMetaObject *meta : types) {
            const std::shared_ptr<QObject> shown = createFromQml(engine, meta, plant);
            ASSERT_TRUE(shown) << meta->className();
            QStringList found;
            findLongTexts(shown.get(), QString::fromLatin1(meta->className()), found, 0);
            EXPECT_TRUE(found.isEmpty()) << field.name << " reaches " << found.join(u", ").toStdString();
        }
    }
}

TEST_F(ShownTextTest, NoScreenHandsAHugeStoredTextToATextItem)
{
    // One word, no space to break at: the worst case for the greeting's first name too.
    const QString text(huge, QLatin1Char('A'));
    for (const Field &field : fields) {
        Plant plant;
        // As at the next start: the session and the plant read back from the store.
        ASSERT_NO_FATAL_FAILURE(storeWithText(plant, field, text));

        for (const Screen &screen : screens) {
            const std::shared_ptr<QObject> shown = screen.open(plant);
            QStringList found;
            findLongTexts(shown.get(), QString::fromLatin1(screen.name), found, 0);
            EXPECT_TRUE(found.isEmpty()) << field.name << " reaches " << found.join(u", ").toStdString();
        }
        // Only what is shown is bounded: the store still holds the whole value.
        const QString list = QString::fromLatin1(field.name).section(u'.', 0, 0);
        const QString key = QStringLiteral("kv_%1s").arg(list);
        EXPECT_TRUE(run(plant.store.getString(key)).value_or(QString()).contains(text)) << field.name;
    }
}

TEST_F(ShownTextTest, TheProfileFormShowsAHugeStoredValueBoundedAndASaveKeepsItWhole)
{
    const QString name(huge, QLatin1Char('N'));
    const QString company(huge, QLatin1Char('C'));
    Plant plant;
    ASSERT_TRUE(run(plant.auth.register_(name, QStringLiteral("ana@planta.com"), QStringLiteral("segredo1"), company)));
    ProfileController form;
    form.setAuth(&plant.auth);
    EXPECT_LE(form.nameField().size(), mostShown);
    EXPECT_LE(form.companyField().size(), mostShown);

    // The fields handed back as shown change nothing; a save keeps the stored values whole.
    form.setEditing(true);
    form.setNameField(form.nameField());
    form.setCompanyField(form.companyField());
    run(form.saveTask());
    EXPECT_EQ(plant.auth.user()->name, name);
    EXPECT_EQ(plant.auth.user()->company, company);

    // What the user types replaces the value, as in any form.
    form.setEditing(true);
    form.setCompanyField(QStringLiteral("Planta Norte"));
    run(form.saveTask());
    EXPECT_EQ(plant.auth.user()->name, name);
    EXPECT_EQ(plant.auth.user()->company, QStringLiteral("Planta Norte"));
}

TEST_F(ShownTextTest, TheMachineFormAndTheWizardKeepAHugeStoredValueWholeWhenSavedUnchanged)
{
    const QString text(huge, QLatin1Char('X'));
    Plant plant;
    Machine m = machine(QStringLiteral("m1"));
    m.name = text;
    m.notes = text;
    Sensor s = sensor(QStringLiteral("s1"), QStringLiteral("m1"));
    s.name = text;
    run(plant.machineRepo.saveAll({m}));
    run(plant.sensorRepo.saveAll({s}));
    plant.sensors.setTickInterval(std::chrono::hours(1));
    run(plant.machines.load());
    run(plant.sensors.load());

    MachineFormController form;
    form.setMachines(&plant.machines);
    form.setMachineId(QStringLiteral("m1"));
    EXPECT_LE(form.name().size(), mostShown);
    EXPECT_LE(form.notes().size(), mostShown);
    form.setName(form.name());   // what the text field hands back on load
    form.setNotes(form.notes());
    form.setSector(QStringLiteral("Caldeiraria"));
    EXPECT_TRUE(run(form.save()));
    run(plant.store.flush());
    const Machine stored = run(plant.machineRepo.loadAll()).value(0);
    EXPECT_EQ(stored.name, text);
    EXPECT_EQ(stored.notes, text);
    EXPECT_EQ(stored.sector, QStringLiteral("Caldeiraria"));

    ConnectSensorWizardState wizard(&plant.machines, &plant.sensors);
    ASSERT_TRUE(wizard.startEditById(QStringLiteral("s1")));
    EXPECT_LE(wizard.name().size(), mostShown);
    wizard.setName(wizard.name());
    wizard.setTopic(QStringLiteral("40002"));
    for (int i = 0; i < ConnectSensorWizardState::lastStep; ++i)
        wizard.next();
    ASSERT_EQ(wizard.step(), ConnectSensorWizardState::lastStep);
    EXPECT_EQ(run(wizard.finish()), QString());
    run(plant.store.flush());
    const Sensor storedSensor = run(plant.sensorRepo.loadAll()).value(0);
    EXPECT_EQ(storedSensor.name, text);
    EXPECT_EQ(storedSensor.topicOrAddress, QStringLiteral("40002"));
}

} // namespace
