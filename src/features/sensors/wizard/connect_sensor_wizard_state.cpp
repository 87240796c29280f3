/*
 * Holds every entry of the connect-sensor wizard as text, checks each step, fills defaults for the
 * chosen type and protocol, runs a connection test, and saves through SensorProvider as a
 * coroutine. Each change emits changed(), which rebuilds the review rows model created in the
 * constructor. A session starts with startCreate or startEdit; both reset all state and snapshot
 * entries() for hasUnsavedEntries. next and back then move m_step between 0 and lastStep, and
 * finish proceeds only from the last step while primaryEnabled holds. After each await, a QPointer
 * check and the m_testRun counter cause answers for a destroyed wizard or for changed settings to
 * be ignored.
 */
#include "features/sensors/wizard/connect_sensor_wizard_state.h"

#include "core/utils/async_result.h"
#include "data/services/acquisition/mqtt_source.h"

#include "core/utils/formatters.h"
#include "core/utils/id_generator.h"
#include "data/models/enums_display.h"
#include "providers/machine_provider.h"
#include "providers/sensor_provider.h"

#include <QVariantMap>
#include <cmath>

namespace {

const QString emDash = QStringLiteral("—");

// Builds a review row from the Latin-1 id, an empty second ShownText, and the label and value
// wrapped as ShownText.
DetailRow row(const char *id, const QString &label, const QString &value)
{
    return {QString::fromLatin1(id), ShownText(), ShownText(label), ShownText(value)};
}

} // namespace

ConnectSensorWizardState::ConnectSensorWizardState(QObject *parent)
    : QObject(parent)
    , m_review(new DetailRowListModel(this))
{
    // Every change of an entry, a step or the machines' names is announced by changed().
    connect(this, &ConnectSensorWizardState::changed, this, [this] { m_review->setRows(reviewRowList()); });
}

// Delegates to the main constructor first, so the review connection already exists when
// setMachines emits changed(); setSensors emits only providersChanged.
ConnectSensorWizardState::ConnectSensorWizardState(MachineProvider *machines, SensorProvider *sensors, QObject *parent)
    : ConnectSensorWizardState(parent)
{
    setMachines(machines);
    setSensors(sensors);
}

void ConnectSensorWizardState::setMachines(MachineProvider *machines)
{
    // The review shows the chosen machine's current name.
    if (!m_machines.follow(machines, this, [this] { emit changed(); }))
        return;
    // providersChanged is shared by both provider properties, so QML rereads both of them.
    emit providersChanged();
    emit changed();
}

void ConnectSensorWizardState::setSensors(SensorProvider *sensors)
{
    if (m_sensors == sensors)
        return;
    // The old provider's connection is dropped first, so only the current provider drives
    // changed().
    if (m_sensors)
        disconnect(m_sensors, &SensorProvider::readingSourceChanged, this, &ConnectSensorWizardState::changed);
    m_sensors = sensors;
    // The broker's credentials are asked for only where brokers are really contacted.
    if (m_sensors)
        connect(m_sensors, &SensorProvider::readingSourceChanged, this, &ConnectSensorWizardState::changed);
    emit providersChanged();
}

void ConnectSensorWizardState::startCreate(const QString &initialMachineId)
{
    // Clearing the edited id puts the wizard into create mode.
    m_editedId.reset();
    m_step = 0;
    m_machineId = initialMachineId;
    m_name.clear();
    m_type = SensorType::vibration;
    m_protocol = ConnectionProtocol::wifiMqtt;
    m_address.clear();
    m_port.clear();
    m_topic.clear();
    m_samplingSeconds = 30;
    m_thresholdsTouched = false;
    m_testing = false;
    m_testResult.reset();
    // Bumping the run makes any test answer still pending from an earlier session arrive stale.
    ++m_testRun;
    m_saving = false;
    m_sensorGone = false;
    m_savedWithoutCredentials = false;
    applyTypeDefaults();
    applyProtocolDefaults();
    // The snapshot is taken after the defaults, so a fresh wizard that nobody has touched reports
    // no unsaved entries.
    m_startEntries = entries();
    emit changed();
}

void ConnectSensorWizardState::startEdit(const Sensor &sensor)
{
    m_editedId = sensor.id;
    m_step = 0;
    m_machineId = sensor.machineId;
    m_name = sensor.name;
    m_type = sensor.type;
    m_protocol = sensor.protocol;
    m_address = sensor.host;
    // A sensor without a port gets empty text, which parsedPort reads as no port.
    m_port = sensor.port ? QString::number(*sensor.port) : QString();
    m_topic = sensor.topicOrAddress;
    m_samplingSeconds = sensor.samplingIntervalSeconds;
    m_minimum = Formatters::value(sensor.thresholdMin);
    m_maximum = Formatters::value(sensor.thresholdMax);
    // Marking the limits touched keeps chooseType from replacing the stored limits with the new
    // type's range; no defaults are applied in edit mode.
    m_thresholdsTouched = true;
    m_testing = false;
    m_testResult.reset();
    ++m_testRun;
    m_saving = false;
    m_sensorGone = false;
    m_savedWithoutCredentials = false;
    m_startEntries = entries();
    emit changed();
}

bool ConnectSensorWizardState::startEditById(const QString &sensorId)
{
    // Without a sensor provider, this behaves as if the sensor were gone.
    const std::optional<Sensor> sensor = m_sensors ? m_sensors->byId(sensorId) : std::nullopt;
    if (!sensor)
        return false;
    startEdit(*sensor);
    return true;
}

QString ConnectSensorWizardState::title() const
{
    return editMode() ? QStringLiteral("Editar sensor") : QStringLiteral("Conectar sensor");
}

QString ConnectSensorWizardState::primaryLabel() const
{
    if (m_step < lastStep)
        return QStringLiteral("Continuar");
    return editMode() ? QStringLiteral("Salvar alterações") : QStringLiteral("Conectar sensor");
}

bool ConnectSensorWizardState::primaryEnabled() const
{
    if (m_saving)
        return false;
    if (m_step < lastStep)
        return stepValid();
    // Creating needs a passed test: a failed test and a test not yet answered both disable the
    // button. Editing can save without a test.
    return editMode() || m_testResult == true;
}

std::optional<int> ConnectSensorWizardState::parsedPort() const
{
    // Three outcomes: blank text gives nullopt (no port); text that is not all ASCII digits, or
    // too big for int, gives -1; otherwise the number. For example, " 1883 " gives 1883, "18a3"
    // gives -1, and "99999999999" gives -1 because toInt fails.
    const QString text = m_port.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // The digit check rejects signs such as "+5" or "-1", which toInt alone would accept.
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return -1;
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : -1;
}

std::optional<double> ConnectSensorWizardState::parsedLimit(const QString &text)
{
    QString t = text.trimmed();
    // A decimal comma is accepted: " 1,5 " reads as 1.5.
    t.replace(u',', u'.');
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = t.toDouble(&ok);
    // A run of hundreds of digits still reads as a number, but not as a finite one.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool ConnectSensorWizardState::stepValid() const
{
    switch (m_step) {
    case 0:
        // A name made only of blanks does not count.
        return !m_machineId.isEmpty() && !m_name.trimmed().isEmpty();
    case 1: {
        const std::optional<int> port = parsedPort();
        // An absent port passes; -1 from parsedPort fails this range check, just as 0 or 70000 do.
        if (port && (*port < 1 || *port > 65535))
            return false;
        // Only MQTT and Modbus TCP need an address. Bluetooth LE and Modbus RTU pass with it
        // blank, but every protocol needs a topic.
        if (networkAddress() && m_address.trimmed().isEmpty())
            return false;
        return !m_topic.trimmed().isEmpty();
    }
    case 2: {
        const std::optional<double> min = parsedLimit(m_minimum);
        const std::optional<double> max = parsedLimit(m_maximum);
        // Both limits must parse, and the minimum must be strictly below the maximum: "10" and
        // "10" fail.
        return min && max && *min < *max;
    }
    default:
        // The review step is always valid.
        return true;
    }
}

void ConnectSensorWizardState::setText(QString &field, const QString &value, bool connectionEntry)
{
    // A field shows what it can hold of a huge stored value; handed back as shown, it keeps it whole.
    if (field == value || boundedText(field) == value)
        return;
    field = value;
    // Only connection entries void a test answer; the name and the limits leave it standing.
    if (connectionEntry)
        connectionChanged();
    emit changed();
}

// A test answer stands for the settings it tried: once they change it no longer counts, and an
// answer still on its way is dropped.
void ConnectSensorWizardState::connectionChanged()
{
    // With no test running and none answered there is nothing to void, so m_testRun is left as is.
    if (!m_testing && !m_testResult)
        return;
    // The new run number makes runTest drop the answer of any test in flight.
    ++m_testRun;
    m_testing = false;
    m_testResult.reset();
}

bool ConnectSensorWizardState::showBrokerCredentials() const
{
    // This depends on the provider's reading mode, which is why setSensors forwards
    // readingSourceChanged as changed().
    return m_protocol == ConnectionProtocol::wifiMqtt && m_sensors && m_sensors->readingMode() == ReadingSourceMode::plantNetwork;
}

void ConnectSensorWizardState::setBrokerUser(const QString &v)
{
    // Broker credentials count as connection entries, so editing them voids a test answer. They
    // are not part of entries(), so they never count as unsaved.
    setText(m_brokerUser, v, true);
}

void ConnectSensorWizardState::setBrokerPassword(const QString &v)
{
    setText(m_brokerPassword, v, true);
}

void ConnectSensorWizardState::setName(const QString &v)
{
    setText(m_name, v, false);
}

void ConnectSensorWizardState::setAddress(const QString &v)
{
    setText(m_address, v, true);
}

void ConnectSensorWizardState::setPort(const QString &v)
{
    setText(m_port, v, true);
}

void ConnectSensorWizardState::setTopic(const QString &v)
{
    setText(m_topic, v, true);
}

void ConnectSensorWizardState::setMinimum(const QString &v)
{
    if (m_minimum == v)
        return;
    // Any differing text marks the limits touched, even text that setText then ignores as equal to
    // the bounded form.
    m_thresholdsTouched = true;
    setText(m_minimum, v, false);
}

void ConnectSensorWizardState::setMaximum(const QString &v)
{
    if (m_maximum == v)
        return;
    m_thresholdsTouched = true;
    setText(m_maximum, v, false);
}

QVariant ConnectSensorWizardState::testResultVariant() const
{
    // Undefined in QML while untested or still testing; true or false once an answer has arrived.
    return m_testResult ? QVariant(*m_testResult) : QVariant();
}

bool ConnectSensorWizardState::networkAddress() const
{
    // showPort follows this check as well, so the port field shows only for MQTT and Modbus TCP.
    return m_protocol == ConnectionProtocol::wifiMqtt || m_protocol == ConnectionProtocol::modbusTcp;
}

QString ConnectSensorWizardState::addressLabel() const
{
    return m_protocol == ConnectionProtocol::modbusRtu ? QStringLiteral("Porta serial")
                                                       : QStringLiteral("Endereço IP / host");
}

QString ConnectSensorWizardState::addressHint() const
{
    return m_protocol == ConnectionProtocol::modbusRtu ? QStringLiteral("/dev/ttyUSB0:19200:8E1")
                                                       : QStringLiteral("192.168.0.42");
}

QString ConnectSensorWizardState::topicLabel() const
{
    switch (m_protocol) {
    case ConnectionProtocol::wifiMqtt: return QStringLiteral("Tópico MQTT");
    case ConnectionProtocol::bluetoothLe: return QStringLiteral("ID do dispositivo");
    // Modbus TCP and Modbus RTU both take this label.
    default: return QStringLiteral("Registrador / endereço");
    }
}

QString ConnectSensorWizardState::topicHint() const
{
    switch (m_protocol) {
    case ConnectionProtocol::wifiMqtt: return QStringLiteral("korvanta/planta/sensor");
    case ConnectionProtocol::bluetoothLe: return QStringLiteral("endereço 01");
    default: return QString::fromUtf16(modbusRegisterHint);
    }
}

QStringList ConnectSensorWizardState::entries() const
{
    // Type and protocol enter by their enum names, so the whole list compares as strings. Step,
    // test state and broker credentials are left out.
    return {m_machineId, m_name, enumQName(m_type), enumQName(m_protocol), m_address, m_port, m_topic,
            QString::number(m_samplingSeconds), m_minimum, m_maximum};
}

QString ConnectSensorWizardState::machineName() const
{
    // Empty when there is no provider, no machine is chosen, or the id is not found; the review
    // then shows an em dash.
    if (!m_machines || m_machineId.isEmpty())
        return QString();
    const auto machine = m_machines->byId(m_machineId);
    return machine ? machine->name : QString();
}

QList<DetailRow> ConnectSensorWizardState::reviewRowList() const
{
    const QString machine = machineName();
    const QString name = m_name.trimmed();
    const QString address = m_address.trimmed();
    const QString port = m_port.trimmed();
    const QString topic = m_topic.trimmed();
    return {
        row("machine", QStringLiteral("Máquina"), machine.isEmpty() ? emDash : machine),
        row("sensor", QStringLiteral("Sensor"), name.isEmpty() ? emDash : name),
        row("type", QStringLiteral("Tipo"), SensorTypeX::label(m_type)),
        row("protocol", QStringLiteral("Protocolo"), ConnectionProtocolX::label(m_protocol)),
        row("address", m_protocol == ConnectionProtocol::modbusRtu ? QStringLiteral("Porta serial") : QStringLiteral("Endereço"),
            port.isEmpty() ? address : address + u':' + port),
        row("topic", QStringLiteral("Tópico / registrador"), topic.isEmpty() ? emDash : topic),
        row("sampling", QStringLiteral("Amostragem"), samplingLabel(m_samplingSeconds)),
        row("range", QStringLiteral("Faixa segura"),
            m_minimum.trimmed() + QStringLiteral(" – ") + m_maximum.trimmed() + u' ' + unit()),
    };
}

QStringList ConnectSensorWizardState::stepLabels() const
{
    return {QStringLiteral("Máquina"), QStringLiteral("Conexão"), QStringLiteral("Limites"), QStringLiteral("Revisão")};
}

QVariantList ConnectSensorWizardState::samplingChoices() const
{
    // The interval chips, in seconds.
    return {5, 10, 15, 30, 60, 120, 300};
}

QString ConnectSensorWizardState::samplingLabel(int seconds)
{
    // Integer division: 60 gives 1min, 120 gives 2min and 300 gives 5min, while 90 would give
    // 1min. Below a minute, 30 gives 30s.
    if (seconds >= 60)
        return QString::number(seconds / 60) + QStringLiteral("min");
    return QString::number(seconds) + u's';
}

void ConnectSensorWizardState::chooseMachine(const QString &id)
{
    // A sensor never moves to another machine: in edit mode the machine is fixed.
    if (editMode() || m_machineId == id)
        return;
    m_machineId = id;
    emit changed();
}

void ConnectSensorWizardState::chooseType(SensorType type)
{
    // Values outside the enum leave the state unchanged.
    if (!isEnumValue(type))
        return;
    m_type = type;
    // Refills untouched limits, and a blank name, from the new type.
    applyTypeDefaults();
    emit changed();
}

void ConnectSensorWizardState::chooseProtocol(ConnectionProtocol protocol)
{
    if (!isEnumValue(protocol))
        return;
    m_protocol = protocol;
    // Clearing first lets applyProtocolDefaults see empty fields and fill in the new protocol's
    // examples. The clearing also counts as a connection change, so an earlier test answer is
    // dropped.
    m_address.clear();
    m_port.clear();
    m_topic.clear();
    connectionChanged();
    applyProtocolDefaults();
    emit changed();
}

void ConnectSensorWizardState::chooseInterval(int seconds)
{
    // Non-positive intervals are ignored. The interval is not a connection entry, so a test answer
    // survives a change to it.
    if (seconds <= 0 || m_samplingSeconds == seconds)
        return;
    m_samplingSeconds = seconds;
    emit changed();
}

void ConnectSensorWizardState::applyTypeDefaults()
{
    const SensorRange range = SensorTypeX::defaultRange(m_type);
    // Once a limit has been edited, or in edit mode, the type's range no longer replaces the
    // limits.
    if (!m_thresholdsTouched) {
        m_minimum = Formatters::value(range.min);
        m_maximum = Formatters::value(range.max);
    }
    // A blank or whitespace-only name takes the type's label.
    if (m_name.trimmed().isEmpty())
        m_name = SensorTypeX::label(m_type);
}

void ConnectSensorWizardState::applyProtocolDefaults()
{
    // Any text at all, even a lone blank, is the user's and stays.
    if (!m_address.isEmpty() || !m_topic.isEmpty())
        return;
    // Bluetooth LE and Modbus RTU get no port, and Bluetooth LE gets no address either.
    switch (m_protocol) {
    case ConnectionProtocol::wifiMqtt:
        m_address = QStringLiteral("192.168.0.42");
        m_port = QStringLiteral("1883");
        m_topic = QStringLiteral("korvanta/planta/sensor");
        break;
    case ConnectionProtocol::bluetoothLe:
        m_address.clear();
        m_port.clear();
        m_topic = QStringLiteral("BLE-0000");
        break;
    case ConnectionProtocol::modbusTcp:
        m_address = QStringLiteral("10.0.12.31");
        m_port = QStringLiteral("502");
        m_topic = QStringLiteral("holding-register:40001");
        break;
    case ConnectionProtocol::modbusRtu:
        m_address = QStringLiteral("COM3");
        m_port.clear();
        m_topic = QStringLiteral("endereço 01");
        break;
    }
}

void ConnectSensorWizardState::next()
{
    if (m_saving || !stepValid())
        return;
    // Leaving the first step refreshes untouched limits from the chosen type.
    if (m_step == 0)
        applyTypeDefaults();
    // On the last step, next() still emits changed() but stays where it is.
    if (m_step < lastStep)
        ++m_step;
    emit changed();
}

void ConnectSensorWizardState::back()
{
    if (m_saving)
        return;
    // On the first step, back asks the screen to close; the entries are not reset.
    if (m_step == 0) {
        emit closeRequested();
        return;
    }
    --m_step;
    emit changed();
}

QCoro::Task<> ConnectSensorWizardState::runTest()
{
    // Without a provider, or while saving, nothing happens and no changed() is emitted.
    if (!m_sensors || m_saving)
        co_return;
    // This run's number: any connection edit, a new test or a restart moves m_testRun on, and the
    // answer of this run is then discarded after the await.
    const quint64 run = ++m_testRun;
    m_testing = true;
    m_testResult.reset();
    emit changed();
    // The wizard may be destroyed while the test is awaited; this pointer notices that.
    QPointer<ConnectSensorWizardState> self(this);
    // As typed: the sensor state trims what it checks.
    Sensor candidate;
    candidate.name = m_name;
    candidate.type = m_type;
    candidate.protocol = m_protocol;
    candidate.host = m_address;
    candidate.port = parsedPort();
    candidate.topicOrAddress = m_topic;
    candidate.samplingIntervalSeconds = m_samplingSeconds;
    std::optional<MqttCredentials> typed;
    // Credentials are sent only when a user name is typed; the user is trimmed, and the password
    // is passed as typed.
    if (!m_brokerUser.trimmed().isEmpty())
        typed = MqttCredentials{m_brokerUser.trimmed(), m_brokerPassword};
    QCoro::Task<ConnectionTestOutcome> pending = m_sensors->testCandidate(std::move(candidate), std::move(typed));
    const ConnectionTestOutcome answer = co_await pending;
    if (!self || run != m_testRun)
        co_return;
    m_testing = false;
    // The message is kept for the banner whether the test passed or failed.
    m_testResult = answer.ok;
    m_testMessage = answer.message;
    emit changed();
}

void ConnectSensorWizardState::requestTest()
{
    // Starts the test without awaiting it; its outcome reaches QML through changed().
    runTest();
}

QCoro::Task<QString> ConnectSensorWizardState::finish()
{
    // Refuses while saving, off the last step, with the primary action disabled, or with no
    // provider; nothing is stored and no state changes.
    if (m_saving || !primaryEnabled() || m_step != lastStep || !m_sensors)
        co_return QString::fromUtf8(saveFailedMessage);
    const std::optional<double> min = parsedLimit(m_minimum);
    const std::optional<double> max = parsedLimit(m_maximum);
    const std::optional<int> port = parsedPort();
    // Limits and port were checked when their steps were left; entries can no longer change here,
    // but nothing that does not read as a sound value is ever stored.
    if (!min || !max || !(*min < *max) || (port && (*port < 1 || *port > 65535))) {
        co_return QString::fromUtf8(saveFailedMessage);
    }

    QPointer<ConnectSensorWizardState> self(this);
    // Both are guarded because the wizard or the provider may be destroyed during the awaits
    // below.
    QPointer<SensorProvider> sensors(m_sensors);
    // Set before the first await, so primaryEnabled, next, back and runTest all refuse while the
    // save is in flight.
    m_saving = true;
    emit changed();

    Sensor record;
    if (editMode()) {
        // The sensor as it is now, so readings that arrived while the wizard was open are kept.
        const std::optional<Sensor> current = sensors->byId(*m_editedId);
        // The sensor was removed before the save began: nothing is written, saving is cleared, and
        // the wizard is flagged to close after the removed message.
        if (!current) {
            m_saving = false;
            emit changed();
            m_sensorGone = true;
            emit changed();
            co_return QString::fromUtf8(removedMessage);
        }
        SensorChanges changes;
        changes.name = m_name.trimmed();
        changes.type = m_type;
        changes.protocol = m_protocol;
        changes.host = m_address.trimmed();
        changes.port = port;
        // When no port is typed, clearPort is sent as true together with an empty port.
        changes.clearPort = !port.has_value();
        changes.topicOrAddress = m_topic.trimmed();
        changes.samplingIntervalSeconds = m_samplingSeconds;
        changes.thresholdMin = *min;
        changes.thresholdMax = *max;
        record = current->copyWith(changes);
    } else {
        // A new record gets a fresh id with the "sen" prefix, a connected status and the current
        // time. machineId is set only here; an edit keeps the stored machine.
        record.id = IdGenerator::next(QStringLiteral("sen"));
        record.machineId = m_machineId;
        record.name = m_name.trimmed();
        record.type = m_type;
        record.protocol = m_protocol;
        record.host = m_address.trimmed();
        record.port = port;
        record.topicOrAddress = m_topic.trimmed();
        record.samplingIntervalSeconds = m_samplingSeconds;
        record.thresholdMin = *min;
        record.thresholdMax = *max;
        record.status = SensorStatus::connected;
        record.createdAt = DateTime::now();
    }

    const bool creating = !editMode();
    const QString id = record.id;
    bool failed = false;
    // Any exception from adding or updating is caught, so finish throws nothing and returns the
    // save-failed message instead.
    try {
        QCoro::Task<> pending = creating ? sensors->addSensor(std::move(record)) : sensors->updateSensor(std::move(record));
        co_await pending;
    } catch (...) {
        failed = true;
    }
    // Closed meanwhile: the save has completed (or failed) without anybody to tell.
    if (!self)
        co_return QString();
    m_saving = false;
    emit changed();
    if (failed) {
        co_return QString::fromUtf8(saveFailedMessage);
    }
    // Removed while the update was on its way: the store was left without it, and so is the list.
    if (!creating && (!sensors || !sensors->byId(id))) {
        m_sensorGone = true;
        emit changed();
        co_return QString::fromUtf8(removedMessage);
    }
    // Entries are snapshotted again once the sensor is stored, so hasUnsavedEntries turns false
    // even if keeping the credentials then fails.
    m_startEntries = entries();
    // Unlike showBrokerCredentials, this does not check the reading mode: any typed user on an
    // MQTT sensor is passed on, together with the trimmed address and the parsed port.
    if (m_protocol == ConnectionProtocol::wifiMqtt && !m_brokerUser.trimmed().isEmpty() && sensors) {
        m_saving = true;   // until the credentials are kept, nothing is saved twice
        QCoro::Task<QString> keeping =
            sensors->keepBrokerCredentials(m_address.trimmed(), port, MqttCredentials{m_brokerUser.trimmed(), m_brokerPassword});
        // An empty answer means the credentials were kept.
        const QString problem = co_await std::move(keeping);
        if (!self)
            co_return QString();
        m_saving = false;
        if (!problem.isEmpty()) {
            // The sensor is saved; only the password was not kept: say so, then close.
            m_savedWithoutCredentials = true;
            emit changed();
            // For example: "Sensor conectado com sucesso. " followed by the problem text.
            co_return savedMessage() + QStringLiteral(". ") + problem;
        }
    }
    // Success: saving is cleared on both paths, and "" tells the screen to show savedMessage.
    emit changed();
    co_return QString();
}

QCoro::QmlTask ConnectSensorWizardState::save()
{
    // Wraps finish for QML, with the save-failed text handed to asyncResult as its second
    // argument.
    return asyncResult(finish(), QString::fromUtf8(saveFailedMessage));
}

QString ConnectSensorWizardState::savedMessage() const
{
    return editMode() ? QStringLiteral("Sensor atualizado") : QStringLiteral("Sensor conectado com sucesso");
}


bool ConnectSensorWizardState::primary()
{
    if (!primaryEnabled())
        return false;
    // On the last step nothing is done here: true tells the screen to call save().
    if (m_step == lastStep)
        return true;
    // next() checks the step again, which primaryEnabled has already done on the steps before the
    // last.
    next();
    return false;
}
