#pragma once

#include <QtQml/qqmlregistration.h>

#include "data/models/machine.h"
#include "providers/record_list_state.h"
#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

template <typename T> class RecordRepository;

// The plant's machines in stored order, kept in step with kv_machines.
class MachineProvider : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Use App.machines")
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)

public:
    explicit MachineProvider(RecordRepository<Machine> &repository, QObject *parent = nullptr);
    ~MachineProvider() override;

    QList<Machine> machines() const { return m_state.records(); }
    bool loading() const { return m_state.loading(); }
    // Orders this list's writes; the root drains it at exit.
    WriteGate *writeGate() const { return m_state.gate(); }
    int count() const { return int(m_state.records().size()); }
    std::optional<Machine> byId(const QString &id) const { return m_state.byId(id); }

    QCoro::Task<> load();
    QCoro::Task<> seedIfNeeded(QList<Machine> machines);
    QCoro::Task<> add(Machine machine);
    QCoro::Task<> update(Machine machine);
    QCoro::Task<> remove(QString id);

    // For QML: the name of a machine ("" when unknown) and its removal.
    Q_INVOKABLE QString nameOf(const QString &id) const;
    Q_INVOKABLE QCoro::QmlTask removeMachine(const QString &id);

signals:
    void changed();

private:
    RecordListState<Machine, RecordRepository<Machine>> m_state;
};
