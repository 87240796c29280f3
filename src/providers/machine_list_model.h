#pragma once

#include "data/models/machine.h"
#include "providers/machine_provider.h"
#include "providers/record_list_model.h"

// The machines of a MachineProvider in list order.
class MachineListModel : public ProviderListModel<Machine, MachineProvider>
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
