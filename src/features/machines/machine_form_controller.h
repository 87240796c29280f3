#pragma once

#include "data/models/date_time.h"
#include "data/models/machine.h"
#include "providers/machine_provider.h"
#include "providers/record_list_model.h"
#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The machine form: a new machine (no machineId) or the one with machineId. Fields are checked only
// on submit; a save that fails keeps every entry and leaves the saving state.
class MachineFormController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MachineProvider *machines READ machines WRITE setMachines NOTIFY machinesChanged)
    Q_PROPERTY(QString machineId READ machineId WRITE setMachineId NOTIFY loaded)
    Q_PROPERTY(bool editing READ editing NOTIFY loaded)
    Q_PROPERTY(QString title READ title NOTIFY loaded)
    Q_PROPERTY(QString submitLabel READ submitLabel NOTIFY loaded)
    // What the screen says once a save has resolved to "".
    Q_PROPERTY(QString savedMessage READ savedMessage NOTIFY loaded)

    Q_PROPERTY(QString name READ name WRITE setName NOTIFY fieldsChanged)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY fieldsChanged)
    Q_PROPERTY(QString sector READ sector WRITE setSector NOTIFY fieldsChanged)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY fieldsChanged)
    Q_PROPERTY(Enums::MachineType type READ type WRITE setType NOTIFY fieldsChanged)
    Q_PROPERTY(Enums::MachineStatus status READ status WRITE setStatus NOTIFY fieldsChanged)
    Q_PROPERTY(QDateTime installedAt READ installedAt NOTIFY fieldsChanged)
    Q_PROPERTY(QString installedText READ installedText NOTIFY fieldsChanged)

    Q_PROPERTY(QString nameError READ nameError NOTIFY errorsChanged)
    Q_PROPERTY(QString codeError READ codeError NOTIFY errorsChanged)
    Q_PROPERTY(QString sectorError READ sectorError NOTIFY errorsChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    // Whether closing now would lose something the user entered (asked before closing).
    Q_PROPERTY(bool hasUnsavedEntries READ hasUnsavedEntries NOTIFY fieldsChanged)

public:
    explicit MachineFormController(QObject *parent = nullptr);

    MachineProvider *machines() const { return m_machines; }
    void setMachines(MachineProvider *machines);
    QString machineId() const { return m_machineId; }
    void setMachineId(const QString &id);
    bool editing() const { return !m_machineId.isEmpty(); }
    QString title() const;
    QString submitLabel() const;
    QString savedMessage() const;

    QString name() const { return boundedText(m_name); }
    void setName(const QString &v) { setField(m_name, v); }
    QString code() const { return boundedText(m_code); }
    void setCode(const QString &v) { setField(m_code, v); }
    QString sector() const { return boundedText(m_sector); }
    void setSector(const QString &v) { setField(m_sector, v); }
    QString notes() const { return boundedText(m_notes); }
    void setNotes(const QString &v) { setField(m_notes, v); }
    MachineType type() const { return m_type; }
    void setType(MachineType type);
    MachineStatus status() const { return m_status; }
    void setStatus(MachineStatus status);
    QDateTime installedAt() const { return m_installedAt.toLocal(); }
    DateTime installedAtValue() const { return m_installedAt; }
    QString installedText() const;
    // A day chosen in the picker: that day at midnight. Months are 0-based, as QML counts them.
    Q_INVOKABLE void setInstalledDay(int year, int month0, int day);

    QString nameError() const { return m_nameError; }
    QString codeError() const { return m_codeError; }
    QString sectorError() const { return m_sectorError; }
    bool saving() const { return m_saving; }
    bool hasUnsavedEntries() const { return entries() != m_startEntries; }

    // Shows the required-field messages; true when the form can be saved.
    Q_INVOKABLE bool validate();
    // The save itself: false when invalid or already saving; throws what the store throws.
    QCoro::Task<bool> save();
    // The save as the screen sees it: "" when stored, else the message to show (a refused field's
    // own message when the form is invalid). The entries stay as they are after a failure.
    QCoro::Task<QString> submitTask();
    Q_INVOKABLE QCoro::QmlTask submit();

signals:
    void machinesChanged();
    void loaded();
    void fieldsChanged();
    void errorsChanged();
    void savingChanged();

private:
    // A field shows what it can hold of a huge stored value; handed back as shown, the whole stored
    // value is kept.
    void setField(QString &field, const QString &value);
    void setSaving(bool saving);
    void load();
    // Every entry the user can change, as one comparable value.
    QStringList entries() const;

    QPointer<MachineProvider> m_machines;
    QString m_machineId;
    QString m_name;
    QString m_code;
    QString m_sector;
    QString m_notes;
    MachineType m_type = MachineType::motor;
    MachineStatus m_status = MachineStatus::running;
    DateTime m_installedAt = DateTime::now();
    DateTime m_createdAt;
    QString m_nameError;
    QString m_codeError;
    QString m_sectorError;
    bool m_saving = false;
    QStringList m_startEntries = entries();   // as opened, or as last saved
};
