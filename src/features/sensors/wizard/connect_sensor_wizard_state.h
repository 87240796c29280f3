#pragma once

#include <QtQml/qqmlregistration.h>

#include "data/models/enums.h"
#include "data/models/sensor.h"
#include "providers/detail_row_list_model.h"
#include "providers/followed.h"
#include "providers/record_list_model.h"
#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>

class MachineProvider;
class SensorProvider;

// The connect-sensor wizard: four steps that create a sensor (after a successful connection test)
// or edit one. Every entry, default, rule and the save live here; the views only draw and forward.
class ConnectSensorWizardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MachineProvider *machines READ machines WRITE setMachines NOTIFY providersChanged)
    Q_PROPERTY(SensorProvider *sensors READ sensors WRITE setSensors NOTIFY providersChanged)

    Q_PROPERTY(bool editMode READ editMode NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(int step READ step NOTIFY changed)
    Q_PROPERTY(bool stepValid READ stepValid NOTIFY changed)
    Q_PROPERTY(QString primaryLabel READ primaryLabel NOTIFY changed)
    Q_PROPERTY(bool primaryEnabled READ primaryEnabled NOTIFY changed)

    Q_PROPERTY(QString machineId READ machineId NOTIFY changed)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(SensorType type READ type NOTIFY changed)
    Q_PROPERTY(QString unit READ unit NOTIFY changed)
    Q_PROPERTY(ConnectionProtocol protocol READ protocol NOTIFY changed)
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY changed)
    Q_PROPERTY(QString port READ port WRITE setPort NOTIFY changed)
    Q_PROPERTY(QString topic READ topic WRITE setTopic NOTIFY changed)
    Q_PROPERTY(int samplingSeconds READ samplingSeconds NOTIFY changed)
    Q_PROPERTY(QString minimum READ minimum WRITE setMinimum NOTIFY changed)
    Q_PROPERTY(QString maximum READ maximum WRITE setMaximum NOTIFY changed)
    Q_PROPERTY(bool thresholdsTouched READ thresholdsTouched NOTIFY changed)
    Q_PROPERTY(bool testing READ testing NOTIFY changed)
    Q_PROPERTY(QVariant testResult READ testResultVariant NOTIFY changed)
    // What the last test found, for the result banner (the value it read, when it read one).
    Q_PROPERTY(QString testMessage READ testMessage NOTIFY changed)
    // Broker credentials, asked for MQTT sensors on the plant's network; the password goes to the
    // desktop's secret store.
    Q_PROPERTY(bool showBrokerCredentials READ showBrokerCredentials NOTIFY changed)
    Q_PROPERTY(QString brokerUser READ brokerUser WRITE setBrokerUser NOTIFY changed)
    Q_PROPERTY(QString brokerPassword READ brokerPassword WRITE setBrokerPassword NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    // What the screen says once a save has resolved to "".
    Q_PROPERTY(QString savedMessage READ savedMessage NOTIFY changed)
    // The edited sensor went away during the save: after its message the wizard closes.
    Q_PROPERTY(bool sensorGone READ sensorGone NOTIFY changed)
    // The sensor was saved but its broker's password could not be kept: after the message the wizard closes.
    Q_PROPERTY(bool savedWithoutCredentials READ savedWithoutCredentials NOTIFY changed)
    // Whether closing now would lose something the user entered (asked before closing).
    Q_PROPERTY(bool hasUnsavedEntries READ hasUnsavedEntries NOTIFY changed)

    // Connection step: which fields show, and how they are labelled for the chosen protocol.
    Q_PROPERTY(bool networkAddress READ networkAddress NOTIFY changed)
    Q_PROPERTY(bool showAddress READ showAddress NOTIFY changed)
    Q_PROPERTY(bool showPort READ showPort NOTIFY changed)
    Q_PROPERTY(QString addressLabel READ addressLabel NOTIFY changed)
    Q_PROPERTY(QString addressHint READ addressHint NOTIFY changed)
    Q_PROPERTY(QString topicLabel READ topicLabel NOTIFY changed)
    Q_PROPERTY(QString topicHint READ topicHint NOTIFY changed)

    // The review card: eight rows with label and value, kept in step with the entries.
    Q_PROPERTY(RecordListModel *reviewRows READ reviewRowsModel CONSTANT)
    Q_PROPERTY(QStringList stepLabels READ stepLabels CONSTANT)
    Q_PROPERTY(QVariantList samplingChoices READ samplingChoices CONSTANT)

public:
    static constexpr int lastStep = 3;

    explicit ConnectSensorWizardState(QObject *parent = nullptr);
    ConnectSensorWizardState(MachineProvider *machines, SensorProvider *sensors, QObject *parent = nullptr);

    MachineProvider *machines() const { return m_machines; }
    void setMachines(MachineProvider *machines);
    SensorProvider *sensors() const { return m_sensors; }
    void setSensors(SensorProvider *sensors);

    // Start: create mode (with an optional preselected machine) or edit mode of a stored sensor.
    Q_INVOKABLE void startCreate(const QString &initialMachineId = QString());
    void startEdit(const Sensor &sensor);
    // Edit mode of the sensor with this id; false when the sensor is not there any more.
    Q_INVOKABLE bool startEditById(const QString &sensorId);

    bool editMode() const { return m_editedId.has_value(); }
    QString title() const;
    int step() const { return m_step; }
    bool stepValid() const;
    QString primaryLabel() const;
    bool primaryEnabled() const;

    QString machineId() const { return m_machineId; }
    QString name() const { return boundedText(m_name); }
    void setName(const QString &v);
    SensorType type() const { return m_type; }
    QString unit() const { return SensorTypeX::unit(m_type); }
    ConnectionProtocol protocol() const { return m_protocol; }
    QString address() const { return boundedText(m_address); }
    void setAddress(const QString &v);
    QString port() const { return m_port; }
    void setPort(const QString &v);
    QString topic() const { return boundedText(m_topic); }
    void setTopic(const QString &v);
    int samplingSeconds() const { return m_samplingSeconds; }
    QString minimum() const { return m_minimum; }
    void setMinimum(const QString &v);   // a user edit: limits stop following the type
    QString maximum() const { return m_maximum; }
    void setMaximum(const QString &v);
    bool thresholdsTouched() const { return m_thresholdsTouched; }
    bool testing() const { return m_testing; }
    std::optional<bool> testResult() const { return m_testResult; }
    QVariant testResultVariant() const;
    QString testMessage() const { return m_testMessage; }
    bool showBrokerCredentials() const;
    QString brokerUser() const { return m_brokerUser; }
    void setBrokerUser(const QString &v);
    QString brokerPassword() const { return m_brokerPassword; }
    void setBrokerPassword(const QString &v);
    bool saving() const { return m_saving; }
    QString savedMessage() const;
    bool sensorGone() const { return m_sensorGone; }
    bool savedWithoutCredentials() const { return m_savedWithoutCredentials; }
    bool hasUnsavedEntries() const { return entries() != m_startEntries; }

    bool networkAddress() const;
    bool showAddress() const { return m_protocol != ConnectionProtocol::bluetoothLe; }
    bool showPort() const { return networkAddress(); }
    QString addressLabel() const;
    QString addressHint() const;
    QString topicLabel() const;
    QString topicHint() const;

    DetailRowListModel *reviewRows() const { return m_review; }
    QStringList stepLabels() const;
    QVariantList samplingChoices() const;
    // How an interval is written on the chips and the review: 30s, 1min, 5min.
    static QString samplingLabel(int seconds);
    Q_INVOKABLE QString intervalLabel(int seconds) const { return samplingLabel(seconds); }

    // The user's choices.
    Q_INVOKABLE void chooseMachine(const QString &id);
    Q_INVOKABLE void chooseType(SensorType type);
    Q_INVOKABLE void chooseProtocol(ConnectionProtocol protocol);
    Q_INVOKABLE void chooseInterval(int seconds);

    void applyTypeDefaults();
    void applyProtocolDefaults();
    Q_INVOKABLE void next();
    // Back one step; on the first step asks to close (closeRequested).
    Q_INVOKABLE void back();

    QCoro::Task<> runTest();
    Q_INVOKABLE void requestTest();
    // Saves: "" when stored, else the message to show (sensorGone says whether to close). Throws nothing.
    QCoro::Task<QString> finish();
    Q_INVOKABLE QCoro::QmlTask save();
    // The step's primary action when it is enabled: "Continuar" moves on; on the last step it
    // returns true, the save being the screen's to start and wait for.
    Q_INVOKABLE bool primary();

    // The register field's hint for Modbus sensors: an example of every part its grammar takes.
    static constexpr char16_t modbusRegisterHint[] = u"holding-register:40001 unidade 1 float32 ABCD escala 0,1";
    static constexpr const char *removedMessage = "Esse sensor pode ter sido removido.";
    static constexpr const char *saveFailedMessage =
        "Não foi possível salvar o sensor. Verifique os dados e tente novamente.";

signals:
    void providersChanged();
    void changed();
    void closeRequested();

private:
    void setText(QString &field, const QString &value, bool connectionEntry);
    void connectionChanged();
    std::optional<int> parsedPort() const;
    static std::optional<double> parsedLimit(const QString &text);
    QString machineName() const;
    RecordListModel *reviewRowsModel() const { return m_review; }
    QList<DetailRow> reviewRowList() const;
    // Every entry the user can change, as one comparable value.
    QStringList entries() const;

    Followed<MachineProvider> m_machines;
    QPointer<SensorProvider> m_sensors;

    std::optional<QString> m_editedId;
    int m_step = 0;
    QString m_machineId;
    QString m_name;
    SensorType m_type = SensorType::vibration;
    ConnectionProtocol m_protocol = ConnectionProtocol::wifiMqtt;
    QString m_address, m_port, m_topic;
    int m_samplingSeconds = 30;
    QString m_minimum, m_maximum;
    bool m_thresholdsTouched = false;
    bool m_testing = false;
    std::optional<bool> m_testResult;
    QString m_testMessage;
    QString m_brokerUser, m_brokerPassword;
    quint64 m_testRun = 0;   // an answer counts only while nothing it tested has changed since
    bool m_saving = false;
    bool m_sensorGone = false;
    bool m_savedWithoutCredentials = false;
    QStringList m_startEntries;   // as opened, or as last saved
    DetailRowListModel *m_review;
};
