/*
 * Registers the plant state objects and their list models under QML names without changing the C++
 * classes. The provider types are uncreatable, so QML only reaches the instances the App singleton
 * exposes, while the list models are created in QML and bound to one of those providers through
 * their provider property.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include "providers/alert_list_model.h"
#include "providers/alert_provider.h"
#include "providers/machine_list_model.h"
#include "providers/machine_provider.h"
#include "providers/sensor_list_model.h"
#include "providers/sensor_provider.h"

// The plant state objects, reached through App.machines, App.sensors and App.alerts.
struct MachineProviderForeign
{
    // QML_UNCREATABLE makes any attempt to instantiate this type in QML fail with the given
    // message.
    Q_GADGET
    QML_FOREIGN(MachineProvider)
    QML_NAMED_ELEMENT(MachineProvider)
    QML_UNCREATABLE("Use App.machines")
};

struct SensorProviderForeign
{
    Q_GADGET
    QML_FOREIGN(SensorProvider)
    QML_NAMED_ELEMENT(SensorProvider)
    QML_UNCREATABLE("Use App.sensors")
};

struct AlertProviderForeign
{
    Q_GADGET
    QML_FOREIGN(AlertProvider)
    QML_NAMED_ELEMENT(AlertProvider)
    QML_UNCREATABLE("Use App.alerts")
};

// List models screens create and point at a state object: MachineListModel { provider: App.machines }.
struct MachineListModelForeign
{
    // No QML_UNCREATABLE here, so screens may declare their own instances.
    Q_GADGET
    QML_FOREIGN(MachineListModel)
    QML_NAMED_ELEMENT(MachineListModel)
};

struct SensorListModelForeign
{
    Q_GADGET
    QML_FOREIGN(SensorListModel)
    QML_NAMED_ELEMENT(SensorListModel)
};

struct AlertListModelForeign
{
    Q_GADGET
    QML_FOREIGN(AlertListModel)
    QML_NAMED_ELEMENT(AlertListModel)
};
