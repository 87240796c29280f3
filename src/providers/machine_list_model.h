#pragma once

#include "data/models/machine.h"
#include "providers/dashboard_list_models.h"
#include "providers/machine_provider.h"
#include "providers/record_list_model.h"
#include "providers/sensor_provider.h"

// The machines of a MachineProvider in list order.
class MachineListModel
// moc is told the nearest base with a meta-object, which the templates in between do not change, so
// that qmllint sees count, listState and indexOfId on this type.
#ifdef Q_MOC_RUN
    : public RecordListModel
#else
    : public ProviderListModel<Machine, MachineProvider>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MachineProvider *provider READ provider WRITE setProvider NOTIFY providerChanged)

public:
    enum Role { IdRole = Qt::UserRole + 1, NameRole, CodeRole, TypeRole, TypeLabelRole, TypeIconRole, SectorRole,
                StatusRole, StatusLabelRole, StatusColorRole, InstalledAtRole, NotesRole, CreatedAtRole };
    Q_ENUM(Role)

    explicit MachineListModel(QObject *parent = nullptr);

protected:
    QList<Machine> source() const override;
    std::optional<QList<int>> changedRoles(const Machine &a, const Machine &b) const override;
};

// The machines tab: every machine with its health (the health tile's roles), searched by name, code
// or sector and filtered by status, sorted by name by character code. Follows both the machine and
// the sensor state, so health moves with every tick.
class MachineSearchModel
// moc is told the nearest base with a meta-object, which the templates in between do not change, so
// that qmllint sees count, listState and indexOfId on this type.
#ifdef Q_MOC_RUN
    : public RecordListModel
#else
    : public MachineHealthListModel
#endif
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MachineProvider *machines READ machines WRITE setMachines NOTIFY providerChanged)
    Q_PROPERTY(SensorProvider *sensors READ sensors WRITE setSensors NOTIFY providerChanged)
    // What the user typed; the search itself uses it trimmed and in lower case (query).
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY filterChanged)
    Q_PROPERTY(QString query READ query NOTIFY filterChanged)
    // A MachineStatus, or undefined for every status (anything else counts as undefined).
    Q_PROPERTY(QVariant statusFilter READ statusFilter WRITE setStatusFilter NOTIFY filterChanged)

public:
    explicit MachineSearchModel(QObject *parent = nullptr);

    MachineProvider *machines() const { return m_machines; }
    void setMachines(MachineProvider *machines);
    SensorProvider *sensors() const { return m_sensors; }
    void setSensors(SensorProvider *sensors);

    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    QString query() const { return m_query; }
    QVariant statusFilter() const;
    void setStatusFilter(const QVariant &status);

    // Empties the search (the field's clear button).
    Q_INVOKABLE void clearSearch() { setSearchText(QString()); }

    static QString normalizedQuery(const QString &text) { return text.trimmed().toLower(); }

protected:
    bool filters() const override { return true; }
    bool accepts(const MachineHealthRow &row) const override;
    bool orders() const override { return true; }
    bool lessThan(const MachineHealthRow &a, const MachineHealthRow &b) const override;

private:
    void rebuild();
    void reshape();

    Followed<MachineProvider> m_machines;
    Followed<SensorProvider> m_sensors;
    QList<MachineHealthRow> m_all;
    QString m_searchText;
    QString m_query;
    std::optional<MachineStatus> m_statusFilter;
};
