#pragma once

#include <QtQml/qqmlregistration.h>

#include "data/models/machine.h"
#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

class MachineRepository;
class WriteGate;

// The plant's machines in stored order, kept in step with kv_machines.
class MachineProvider : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Use App.machines")
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)

public:
    explicit MachineProvider(MachineRepository &repository, QObject *parent = nullptr);
    ~MachineProvider() override;

    QList<Machine> machines() const { return m_machines; }
    bool loading() const { return m_loading; }
    // Orders this list's writes; the root drains it at exit.
    WriteGate *writeGate() const { return m_gate; }
    int count() const { return int(m_machines.size()); }
    std::optional<Machine> byId(const QString &id) const;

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
    MachineRepository &m_repository;
    WriteGate *m_gate;
    QList<Machine> m_machines;
    bool m_loading = true;
};
