#pragma once

#include "data/models/machine.h"
#include "providers/machine_provider.h"
#include "providers/record_list_model.h"
#include <QPointer>

// The machines of a MachineProvider in list order.
class MachineListModel : public RecordListModel
{
    Q_OBJECT
    Q_PROPERTY(MachineProvider *provider READ provider WRITE setProvider NOTIFY providerChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,
        CodeRole,
        TypeRole,
        TypeLabelRole,
        TypeIconRole,
        SectorRole,
        StatusRole,
        StatusLabelRole,
        StatusColorRole,
        InstalledAtRole,
        NotesRole,
        CreatedAtRole,
    };
    Q_ENUM(Role)

    explicit MachineListModel(QObject *parent = nullptr);

    MachineProvider *provider() const { return m_provider; }
    void setProvider(MachineProvider *provider);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE int indexOfId(const QString &id) const;

signals:
    void providerChanged();

private:
    QList<Machine> wanted() const;
    void follow();

    QPointer<MachineProvider> m_provider;
    QList<Machine> m_rows;
};
