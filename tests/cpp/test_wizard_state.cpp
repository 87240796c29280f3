// The connect-sensor wizard without a window: defaults, step rules, the connection test and the save.
#include "live_state_fixture.h"

#include "features/sensors/wizard/connect_sensor_wizard_state.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <functional>

namespace {

using Wizard = ConnectSensorWizardState;

class WizardStateTest : public LiveStateTest
{
protected:
    void SetUp() override
    {
        LiveStateTest::SetUp();
        // Two machines and the single stored sensor from edited(); the tests that count sensors
        // expect 1 before a create and 2 after one.
        start({machine("m1", "Compressor principal"), machine("m2", "Bomba 2")}, {edited()});
        answerTests(true);
    }

    // A sensor on m1 with limits that only show rounded, a port, and a 20 s interval.
    static Sensor edited()
    {
        // When the wizard opens this sensor for editing, the limits 0.04 and 12.26 show as "0.0"
        // and "12.3".
        Sensor s = sensor("s1", "m1", SensorStatus::connected, {3.0}, 0.04, 12.26);
        s.samplingIntervalSeconds = 20;
        return s;
    }

    // Every connection test answers after 700–800 ms: true, or false for the failing draw.
    void answerTests(bool ok) { sensors.setConnectionTestRandom([ok] { return ok ? 0.13 : 0.0; }); }

    // Waits for an answer the wizard is waiting for.
    static void awaitAnswer(Wizard &w) { QTRY_VERIFY_WITH_TIMEOUT(!w.testing(), 5000); }

    // Calls next() lastStep times; the assertion catches a step that refused to advance because
    // its entries were invalid.
    void toReview(Wizard &w)
    {
        for (int i = 0; i < Wizard::lastStep; ++i)
            w.next();
        ASSERT_EQ(w.step(), Wizard::lastStep);
    }

    static QStringList rowTexts(const Wizard &w)
    {
        QStringList out;
        // Each review row becomes "label = value", which lets the tests compare whole rows as
        // plain strings.
        for (const DetailRow &row : w.reviewRows()->rows())
            out << row.label.text() + " = " + row.value.text();
        return out;
    }
};

TEST_F(WizardStateTest, NewWizardOpensWithTheDefaults)
{
    struct Case { QString machine; bool valid; };
    // Opening without a machine and opening with m2 differ only in whether step 0 is already
    // valid.
    for (const Case &c : {Case{"", false}, Case{"m2", true}}) {
        Wizard w(&machines, &sensors);
        w.startCreate(c.machine);
        EXPECT_FALSE(w.editMode());
        EXPECT_EQ(w.title(), "Conectar sensor");
        EXPECT_EQ(w.step(), 0);
        EXPECT_EQ(w.machineId(), c.machine);
        EXPECT_EQ(w.name(), "Vibração");
        EXPECT_EQ(w.type(), SensorType::vibration);
        EXPECT_EQ(w.protocol(), ConnectionProtocol::wifiMqtt);
        EXPECT_EQ(w.address(), "192.168.0.42");
        EXPECT_EQ(w.port(), "1883");
        EXPECT_EQ(w.topic(), "korvanta/planta/sensor");
        EXPECT_EQ(w.samplingSeconds(), 30);
        EXPECT_EQ(w.minimum(), "0.0");
        EXPECT_EQ(w.maximum(), "12.0");
        EXPECT_FALSE(w.thresholdsTouched());
        EXPECT_FALSE(w.testing());
        EXPECT_FALSE(w.testResult().has_value());
        EXPECT_EQ(w.stepValid(), c.valid);
        EXPECT_EQ(w.primaryLabel(), "Continuar");
        EXPECT_EQ(w.primaryEnabled(), c.valid);
    }
}

TEST_F(WizardStateTest, StepValidity)
{
    using Setup = std::function<void(Wizard &)>;
    struct Case { const char *what; int step; Setup setup; bool valid; };
    const auto port = [](const char *p) { return [p](Wizard &w) { w.setPort(p); }; };
    const auto limits = [](const char *min, const char *max) {
        return [min, max](Wizard &w) { w.setMinimum(min); w.setMaximum(max); };
    };
    // A limit of 400 nines, about 10^400, is far beyond the range of a double, and the step must
    // reject it.
    const QString huge = QString(400, u'9');
    const Case cases[] = {
        {"no machine", 0, [](Wizard &w) { w.startCreate(); }, false},
        {"blank name", 0, [](Wizard &w) { w.setName("   "); }, false},
        {"machine and name", 0, [](Wizard &) {}, true},
        {"port 0", 1, port("0"), false},
        {"port 1", 1, port("1"), true},
        {"port 65535", 1, port("65535"), true},
        {"port 65536", 1, port("65536"), false},
        {"empty port", 1, port(""), true},
        {"port of blanks", 1, port("  "), true},
        {"port with a sign", 1, port("-1"), false},
        {"blank address on Wi-Fi", 1, [](Wizard &w) { w.setAddress("  "); }, false},
        {"blank topic", 1, [](Wizard &w) { w.setTopic(" "); }, false},
        {"Bluetooth without address",
         1, [](Wizard &w) { w.chooseProtocol(ConnectionProtocol::bluetoothLe); }, true},
        {"Modbus RTU without serial port",
         1, [](Wizard &w) { w.chooseProtocol(ConnectionProtocol::modbusRtu); w.setAddress(""); }, true},
        {"Modbus TCP without host",
         1, [](Wizard &w) { w.chooseProtocol(ConnectionProtocol::modbusTcp); w.setAddress(""); }, false},
        {"5,5 below 10", 2, limits("5,5", "10"), true},
        {"equal limits", 2, limits("10", "10.0"), false},
        {"1.2.3", 2, limits("1.2.3", "10"), false},
        {"-5 below 0", 2, limits("-5", "0"), true},
        {"minimum above maximum", 2, limits("20", "10"), false},
        {"empty minimum", 2, limits("", "10"), false},
        {"lone minus", 2, limits("-", "10"), false},
        {"spaces around", 2, limits(" 1 ", " 2 "), true},
        {"hundreds of digits", 2, [huge](Wizard &w) { w.setMinimum("0"); w.setMaximum(huge); }, false},
        {"review", 3, [](Wizard &) {}, true},
    };
    // Each case starts a fresh wizard on m1 and walks forward with the default entries, so those
    // defaults must be valid on every earlier step; next() stays on an invalid step, and this walk
    // would then not end.
    for (const Case &c : cases) {
        Wizard w(&machines, &sensors);
        w.startCreate("m1");
        while (w.step() < c.step)
            w.next();
        ASSERT_EQ(w.step(), c.step) << c.what;
        c.setup(w);
        EXPECT_EQ(w.stepValid(), c.valid) << c.what;
        // "Continuar" follows the entries at once, and an invalid step is never left forward.
        if (c.step < Wizard::lastStep) {
            // On every step before the review, primaryEnabled tracks stepValid, and next()
            // advances exactly when the step is valid.
            EXPECT_EQ(w.primaryEnabled(), c.valid) << c.what;
            w.next();
            EXPECT_EQ(w.step(), c.valid ? c.step + 1 : c.step) << c.what;
        }
    }
}

TEST_F(WizardStateTest, TypeDefaultsFollowTheTypeUntilTheUserTakesOver)
{
    Wizard w(&machines, &sensors);
    w.startCreate("m1");
    // The type change replaces the limits because they have not been touched yet; temperature
    // gives 10.0 to 110.0.
    w.chooseType(SensorType::temperature);
    EXPECT_EQ(w.name(), "Vibração");   // a name is never replaced
    EXPECT_EQ(w.minimum(), "10.0");
    EXPECT_EQ(w.maximum(), "110.0");

    w.setName("");
    w.chooseType(SensorType::temperature);
    EXPECT_EQ(w.name(), "Temperatura");
    w.setName(" ");   // blanks count as empty
    w.chooseType(SensorType::rpm);
    EXPECT_EQ(w.name(), "Rotação (RPM)");
    EXPECT_EQ(w.maximum(), "3600.0");

    // Typing a limit marks the limits as touched; after that, type changes keep both limits, and
    // even the untouched minimum keeps its text.
    w.setMaximum("90");
    EXPECT_TRUE(w.thresholdsTouched());
    w.chooseType(SensorType::pressure);
    EXPECT_EQ(w.minimum(), "0.0");
    EXPECT_EQ(w.maximum(), "90");
    w.next();   // leaving step 0 applies the type defaults again: touched limits stay
    EXPECT_EQ(w.maximum(), "90");
    // The unit still follows the type, so pressure gives bar even though the limits were kept.
    EXPECT_EQ(w.unit(), "bar");
}

// Every protocol choice overwrites the address, port and topic with that protocol's defaults, even
// over text the user typed and even in edit mode.
TEST_F(WizardStateTest, EveryProtocolChoiceReplacesTheConnectionEntries)
{
    struct Case { ConnectionProtocol protocol; QString address, port, topic; };
    const Case cases[] = {
        {ConnectionProtocol::bluetoothLe, "", "", "BLE-0000"},
        {ConnectionProtocol::modbusTcp, "10.0.12.31", "502", "holding-register:40001"},
        {ConnectionProtocol::modbusRtu, "COM3", "", "endereço 01"},
        {ConnectionProtocol::wifiMqtt, "192.168.0.42", "1883", "korvanta/planta/sensor"},
    };
    Wizard w(&machines, &sensors);
    w.startEditById("s1");   // in edit mode too
    for (const Case &c : cases) {
        w.setAddress("meu-host");
        w.setPort("9");
        w.setTopic("meu/topico");
        w.chooseProtocol(c.protocol);
        EXPECT_EQ(w.address(), c.address);
        EXPECT_EQ(w.port(), c.port);
        EXPECT_EQ(w.topic(), c.topic);
    }

    // The defaults fill only when both address and topic are empty; a single blank is text.
    w.chooseProtocol(ConnectionProtocol::modbusTcp);
    // A single blank counts as text here, so the defaults are not applied and the port stays
    // empty.
    w.setAddress(" ");
    w.setTopic("");
    w.setPort("");
    w.applyProtocolDefaults();
    EXPECT_EQ(w.address(), " ");
    EXPECT_EQ(w.port(), "");
    EXPECT_EQ(w.topic(), "");
}

TEST_F(WizardStateTest, BackClosesOnlyFromTheFirstStepAndKeepsEntries)
{
    Wizard w(&machines, &sensors);
    // The spy counts closeRequested emissions, which happen only on back() from step 0.
    QSignalSpy closing(&w, &Wizard::closeRequested);
    w.startCreate("m1");
    w.next();
    w.setTopic("linha/1");
    w.chooseInterval(60);
    w.next();
    w.back();
    w.back();
    EXPECT_EQ(w.step(), 0);
    EXPECT_EQ(closing.count(), 0);
    EXPECT_EQ(w.topic(), "linha/1");
    EXPECT_EQ(w.samplingSeconds(), 60);
    w.back();
    EXPECT_EQ(closing.count(), 1);
    // Closing creates nothing: the store still holds only the fixture's sensor.
    EXPECT_EQ(sensors.count(), 1);
}

TEST_F(WizardStateTest, ReviewRows)
{
    Wizard w(&machines, &sensors);
    w.startCreate("m1");
    toReview(w);
    EXPECT_EQ(rowTexts(w), (QStringList{
        "Máquina = Compressor principal", "Sensor = Vibração", "Tipo = Vibração", "Protocolo = Wi-Fi / MQTT",
        "Endereço = 192.168.0.42:1883", "Tópico / registrador = korvanta/planta/sensor", "Amostragem = 30s",
        "Faixa segura = 0.0 – 12.0 mm/s"}));

    // back() twice from the review reaches step 1, where the protocol is chosen.
    w.back();
    w.setMinimum(" 5,5 ");
    w.setMaximum("10");
    w.back();
    w.chooseProtocol(ConnectionProtocol::bluetoothLe);
    w.setTopic("");
    // Rows 4 and 5 are the address and the topic; an empty topic shows as "—", while the Bluetooth
    // address has no port part.
    EXPECT_EQ(rowTexts(w).mid(4, 2), (QStringList{"Endereço = ", "Tópico / registrador = —"}));
    // The range row shows the limits as typed, trimmed but with the comma kept, followed by the
    // vibration unit.
    EXPECT_EQ(rowTexts(w).last(), "Faixa segura = 5,5 – 10 mm/s");
    w.chooseProtocol(ConnectionProtocol::modbusRtu);
    // For serial Modbus, the address row takes the label "Porta serial" and shows the protocol's
    // default COM3.
    EXPECT_EQ(rowTexts(w).at(4), "Porta serial = COM3");

    Wizard edit(&machines, &sensors);
    ASSERT_TRUE(edit.startEditById("s1"));
    EXPECT_EQ(rowTexts(edit).at(6), "Amostragem = 20s");
    edit.setName("  ");
    EXPECT_EQ(rowTexts(edit).at(1), "Sensor = —");

    Wizard lost(&machines, &sensors);
    lost.startCreate("mac_gone");
    // An unknown machine id shows as "—" instead of failing.
    EXPECT_EQ(rowTexts(lost).first(), "Máquina = —");
}

TEST_F(WizardStateTest, SamplingLabels)
{
    QStringList labels;
    for (const QVariant &s : Wizard(&machines, &sensors).samplingChoices())
        labels << Wizard::samplingLabel(s.toInt());
    // Intervals below 60 are shown in seconds and longer ones in whole minutes.
    EXPECT_EQ(labels, (QStringList{"5s", "10s", "15s", "30s", "1min", "2min", "5min"}));
    EXPECT_EQ(Wizard::samplingLabel(20), "20s");
    // Minutes are truncated: 150 s is 2.5 min, which is shown as "2min".
    EXPECT_EQ(Wizard::samplingLabel(150), "2min");
}

TEST_F(WizardStateTest, ProtocolLabelsOfTheConnectionStep)
{
    struct Case { ConnectionProtocol p; bool address, port; QString addressLabel, topicLabel, topicHint; };
    const Case cases[] = {
        {ConnectionProtocol::wifiMqtt, true, true, "Endereço IP / host", "Tópico MQTT", "korvanta/planta/sensor"},
        {ConnectionProtocol::bluetoothLe, false, false, "Endereço IP / host", "ID do dispositivo", "endereço 01"},
        {ConnectionProtocol::modbusTcp, true, true, "Endereço IP / host", "Registrador / endereço",
         "holding-register:40001 unidade 1 float32 ABCD escala 0,1"},
        {ConnectionProtocol::modbusRtu, true, false, "Porta serial", "Registrador / endereço",
         "holding-register:40001 unidade 1 float32 ABCD escala 0,1"},
    };
    Wizard w(&machines, &sensors);
    w.startCreate("m1");
    for (const Case &c : cases) {
        w.chooseProtocol(c.p);
        // Only Wi-Fi/MQTT and Modbus TCP show a port, and Bluetooth hides the address field, so
        // its address label is not checked.
        EXPECT_EQ(w.showAddress(), c.address);
        EXPECT_EQ(w.showPort(), c.port);
        if (c.address)
            EXPECT_EQ(w.addressLabel(), c.addressLabel);
        EXPECT_EQ(w.topicLabel(), c.topicLabel);
        EXPECT_EQ(w.topicHint(), c.topicHint);
    }
}

TEST_F(WizardStateTest, ConnectOnlyAfterATestOfTheCurrentSettingsAnsweredTrue)
{
    Wizard w(&machines, &sensors);
    w.startCreate("m1");
    toReview(w);
    // On the review step of a new sensor, the button connects, and it stays disabled until a test
    // has answered true.
    EXPECT_EQ(w.primaryLabel(), "Conectar sensor");
    EXPECT_FALSE(w.primaryEnabled());

    answerTests(false);
    w.requestTest();
    EXPECT_TRUE(w.testing());
    awaitAnswer(w);
    EXPECT_EQ(w.testResult(), false);
    EXPECT_FALSE(w.primaryEnabled());

    answerTests(true);
    w.requestTest();
    // requestTest() clears the previous result at once, so a stale true can never enable the
    // button while a new test is running.
    EXPECT_FALSE(w.testResult().has_value());   // the old answer goes first
    EXPECT_FALSE(w.primaryEnabled());
    awaitAnswer(w);
    EXPECT_EQ(w.testResult(), true);
    EXPECT_TRUE(w.primaryEnabled());

    // Anything the test tried, changed afterwards, needs a new test; other entries do not.
    using Change = std::function<void(Wizard &)>;
    const std::pair<const char *, Change> changes[] = {
        {"address", [](Wizard &w) { w.setAddress("192.168.0.43"); }},
        {"port", [](Wizard &w) { w.setPort("1884"); }},
        {"topic", [](Wizard &w) { w.setTopic("outro/topico"); }},
        {"same protocol again", [](Wizard &w) { w.chooseProtocol(ConnectionProtocol::wifiMqtt); }},
    };
    for (const auto &[what, change] : changes) {
        w.requestTest();
        awaitAnswer(w);
        ASSERT_TRUE(w.primaryEnabled());
        // Two back() calls from the review reach the connection step, where the change is made.
        w.back();
        w.back();
        change(w);
        // The interval and name changes are made along with each connection change, so the cleared
        // result must come from the connection change.
        w.chooseInterval(60);
        w.setName("Vibração do motor");
        EXPECT_FALSE(w.testResult().has_value()) << what;
        toReview(w);
        EXPECT_FALSE(w.primaryEnabled()) << what;
    }
}

TEST_F(WizardStateTest, AnAnswerForChangedSettingsIsDropped)
{
    Wizard w(&machines, &sensors);
    w.startCreate("m1");
    w.requestTest();
    ASSERT_TRUE(w.testing());
    w.setTopic("outro/topico");
    // Editing a setting that the running test uses stops the wizard from waiting for that test.
    EXPECT_FALSE(w.testing());
    // A test started after the wizard's answers after it.
    run(sensors.testConnection("h", ConnectionProtocol::wifiMqtt, "t"));
    // The other test's answer must not be taken as the answer for the wizard's abandoned test.
    EXPECT_FALSE(w.testing());
    EXPECT_FALSE(w.testResult().has_value());
}

TEST_F(WizardStateTest, AnAnswerAfterTheWizardIsGoneIsIgnored)
{
    auto *w = new Wizard(&machines, &sensors);
    w->startCreate("m1");
    w->requestTest();
    delete w;
    // The pending answer arrives after the wizard is deleted; it must do nothing, and the store
    // keeps only the fixture's sensor.
    run(sensors.testConnection("h", ConnectionProtocol::wifiMqtt, "t"));
    EXPECT_EQ(sensors.count(), 1);
}

TEST_F(WizardStateTest, CreateStoresANewConnectedSensor)
{
    Wizard w(&machines, &sensors);
    w.startCreate("m2");
    w.setName("  Vibração do mancal ");
    w.next();
    // Choosing Modbus TCP fills in its default port 502, which is the port saved below.
    w.chooseProtocol(ConnectionProtocol::modbusTcp);
    w.setAddress(" 10.0.0.9 ");
    w.setTopic(" 40001 ");
    w.chooseInterval(5);
    w.next();
    w.setMinimum("0,5");
    w.setMaximum("9");
    w.next();
    w.requestTest();
    awaitAnswer(w);
    const DateTime before = DateTime::now();
    // finish() returns an empty string on success and a message for the user on failure.
    ASSERT_EQ(run(w.finish()), QString());
    EXPECT_EQ(w.savedMessage(), "Sensor conectado com sucesso");
    EXPECT_FALSE(w.saving());

    ASSERT_EQ(storedSensors().size(), 2);
    const Sensor s = storedSensors().last();
    EXPECT_TRUE(s.id.startsWith("sen_")) << s.id.toStdString();
    EXPECT_EQ(s.machineId, "m2");
    // The name, host and topic are saved trimmed, and the limit "0,5" is read with a comma decimal
    // as 0.5.
    EXPECT_EQ(s.name, "Vibração do mancal");
    EXPECT_EQ(s.type, SensorType::vibration);
    EXPECT_EQ(s.protocol, ConnectionProtocol::modbusTcp);
    EXPECT_EQ(s.host, "10.0.0.9");
    EXPECT_EQ(s.port, 502);
    EXPECT_EQ(s.topicOrAddress, "40001");
    EXPECT_EQ(s.samplingIntervalSeconds, 5);
    EXPECT_EQ(s.thresholdMin, 0.5);
    EXPECT_EQ(s.thresholdMax, 9.0);
    EXPECT_EQ(s.status, SensorStatus::connected);
    EXPECT_TRUE(s.history.isEmpty());
    // createdAt is set at save time, no earlier than the moment taken before finish().
    EXPECT_GE(s.createdAt.microsSinceEpoch(), before.microsSinceEpoch());
    EXPECT_EQ(sensors.count(), 2);
}

TEST_F(WizardStateTest, EditKeepsIdentityReadingsAndRoundedLimits)
{
    Wizard w(&machines, &sensors);
    ASSERT_TRUE(w.startEditById("s1"));
    EXPECT_EQ(w.title(), "Editar sensor");
    EXPECT_EQ(w.minimum(), "0.0");
    EXPECT_EQ(w.maximum(), "12.3");
    EXPECT_EQ(w.port(), "502");
    EXPECT_EQ(w.samplingSeconds(), 20);
    // Editing opens with the limits marked as touched, so the type change below keeps them.
    EXPECT_TRUE(w.thresholdsTouched());

    w.chooseMachine("m2");   // the machine of a sensor is fixed
    EXPECT_EQ(w.machineId(), "m1");
    w.chooseType(SensorType::temperature);
    EXPECT_EQ(w.maximum(), "12.3");
    w.next();
    // An emptied port is saved as no port at all, as the has_value check below confirms.
    w.setPort("");
    toReview(w);
    EXPECT_EQ(w.primaryLabel(), "Salvar alterações");
    // Editing never needs a connection test, so the button is enabled as soon as the review step
    // is reached.
    EXPECT_TRUE(w.primaryEnabled());   // no test in edit mode

    // The save must keep the readings the sensor gathered while the wizard was open; history is
    // checked both in the store and in memory.
    sensors._tick();   // a reading arrives while the wizard is open
    ASSERT_EQ(run(w.finish()), QString());
    EXPECT_EQ(w.savedMessage(), "Sensor atualizado");

    const Sensor s = storedSensors().first();
    EXPECT_EQ(s.id, "s1");
    EXPECT_EQ(s.machineId, "m1");
    EXPECT_EQ(s.type, SensorType::temperature);
    EXPECT_EQ(s.thresholdMin, 0.0);
    EXPECT_EQ(s.thresholdMax, 12.3);
    EXPECT_FALSE(s.port.has_value());
    EXPECT_EQ(s.samplingIntervalSeconds, 20);
    EXPECT_EQ(s.status, SensorStatus::connected);
    EXPECT_EQ(s.createdAt.microsSinceEpoch(), edited().createdAt.microsSinceEpoch());
    EXPECT_EQ(s.history.size(), 2);
    EXPECT_EQ(sensors.byId("s1")->history.size(), 2);
}

TEST_F(WizardStateTest, AFailedSaveKeepsEverythingAndSaysSo)
{
    struct Case { bool edit; };
    for (const Case c : {Case{false}, Case{true}}) {
        Wizard w(&machines, &sensors);
        if (c.edit)
            ASSERT_TRUE(w.startEditById("s1"));
        else
            w.startCreate("m1");
        w.setName("Mancal");
        toReview(w);
        if (!c.edit) {
            w.requestTest();
            awaitAnswer(w);
        }
        // The stored list is kept so it can be restored after the case; the next loop pass then
        // starts from an intact store.
        const QString kept = run(store->getString(QStringLiteral("kv_sensors"))).value_or(QString());
        // A JSON object where a list is expected makes the save fail without removing the sensor.
        run(store->setString(QStringLiteral("kv_sensors"), QStringLiteral("{\"not\":\"a list\"}")));
        EXPECT_EQ(run(w.finish()), QString::fromUtf8(Wizard::saveFailedMessage));
        EXPECT_FALSE(w.sensorGone());
        EXPECT_FALSE(w.saving());
        // After a failure, the wizard stays on the review step with its entries, and its button
        // stays enabled for another attempt.
        EXPECT_EQ(w.step(), Wizard::lastStep);
        EXPECT_EQ(w.name(), "Mancal");
        EXPECT_TRUE(w.primaryEnabled());   // the user can try again
        run(store->setString(QStringLiteral("kv_sensors"), kept));
    }
}

TEST_F(WizardStateTest, ARemovedSensorIsNotBroughtBack)
{
    Wizard w(&machines, &sensors);
    ASSERT_TRUE(w.startEditById("s1"));
    toReview(w);
    run(sensors.removeSensor("s1"));
    // Saving a sensor removed in the meantime returns this message and sets sensorGone; nothing is
    // written back to the store.
    EXPECT_EQ(run(w.finish()), "Esse sensor pode ter sido removido.");
    EXPECT_TRUE(w.sensorGone());
    EXPECT_FALSE(w.saving());
    EXPECT_TRUE(storedSensors().isEmpty());
    EXPECT_EQ(sensors.count(), 0);

    Wizard late(&machines, &sensors);
    // Once removed, the sensor can no longer be opened for editing.
    EXPECT_FALSE(late.startEditById("s1"));
}

TEST_F(WizardStateTest, ASaveOutlivesAClosedWizard)
{
    auto *w = new Wizard(&machines, &sensors);
    w->startCreate("m1");
    toReview(*w);
    w->requestTest();
    awaitAnswer(*w);
    // save() is started and not awaited; the task must finish storing the sensor after the wizard
    // object is deleted.
    QCoro::QmlTask saving = w->save();   // the screen does not wait: it is closed at once
    ASSERT_TRUE(w->saving());
    delete w;
    // QTRY polls the condition until it holds or 5 s pass, giving the orphaned save time to land.
    QTRY_COMPARE_WITH_TIMEOUT(sensors.count(), 2, 5000);
    EXPECT_EQ(storedSensors().size(), 2);
}

} // namespace

namespace {

// Closing asks first only when something the user entered would be lost.
TEST_F(WizardStateTest, UnsavedEntriesAreWhatDiffersFromTheOpenedWizard)
{
    // hasUnsavedEntries compares the current entries with those the wizard opened with, so a
    // change that is undone counts as no change.
    struct Case
    {
        const char *what;
        std::function<void(Wizard &)> act;
        bool unsaved;
    };
    const QList<Case> createCases = {
        {"untouched", [](Wizard &) {}, false},
        {"changed, then changed back", [](Wizard &w) {
             // The suggested name is captured so it can be restored exactly; m2 was the machine
             // given at opening.
             const QString suggested = w.name();
             w.chooseMachine("m1");
             w.setName("x");
             w.setName(suggested);
             w.chooseMachine("m2");
         }, false},
        {"a name typed", [](Wizard &w) { w.setName("Mancal"); }, true},
        {"the suggested name erased", [](Wizard &w) { w.setName(""); }, true},
        {"another machine", [](Wizard &w) { w.chooseMachine("m1"); }, true},
        {"another type", [](Wizard &w) { w.chooseType(SensorType::temperature); }, true},
        {"another protocol", [](Wizard &w) { w.chooseProtocol(ConnectionProtocol::bluetoothLe); }, true},
        {"another interval", [](Wizard &w) { w.chooseInterval(60); }, true},
        {"a limit typed", [](Wizard &w) { w.setMaximum("99"); }, true},
    };
    for (const Case &c : createCases) {
        SCOPED_TRACE(c.what);
        Wizard w(&machines, &sensors);
        w.startCreate("m2");
        EXPECT_FALSE(w.hasUnsavedEntries());
        c.act(w);
        EXPECT_EQ(w.hasUnsavedEntries(), c.unsaved);
    }

    Wizard edit(&machines, &sensors);
    ASSERT_TRUE(edit.startEditById("s1"));
    EXPECT_FALSE(edit.hasUnsavedEntries());
    // Stepping forward in edit mode changes no entry, since the type defaults applied on leaving
    // step 0 leave touched limits alone.
    toReview(edit);   // walking through the steps changes nothing
    EXPECT_FALSE(edit.hasUnsavedEntries());
    edit.back();
    edit.setMinimum("1");
    EXPECT_TRUE(edit.hasUnsavedEntries());

    // Once saved, nothing is left to lose.
    edit.next();
    EXPECT_EQ(run(edit.finish()), QString());
    // A successful finish makes the saved entries the new comparison point.
    EXPECT_FALSE(edit.hasUnsavedEntries());
}

// Enter in a step's last field calls primary(): it acts only when the step's button is enabled.
TEST_F(WizardStateTest, PrimaryActsOnlyWhenEnabled)
{
    // primary() does what the enabled button does on the current step; on step 0 that means
    // next().
    Wizard w(&machines, &sensors);
    w.startCreate("");
    w.setName("Mancal");
    w.primary();   // no machine chosen: the button is disabled
    EXPECT_EQ(w.step(), 0);
    w.chooseMachine("m1");
    w.primary();
    // With a machine chosen, step 0 is valid and primary() advances to step 1.
    EXPECT_EQ(w.step(), 1);
}

} // namespace
