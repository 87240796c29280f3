#pragma once

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "features/dashboard/dashboard_lists.h"
#include "features/dashboard/dashboard_model.h"

// The dashboard page creates its own model and hands it the state objects of App.
struct DashboardModelForeign
{
    Q_GADGET
    QML_FOREIGN(DashboardModel)
    QML_NAMED_ELEMENT(DashboardModel)
};

struct DashboardMachineModelForeign
{
    Q_GADGET
    QML_FOREIGN(DashboardMachineModel)
    QML_NAMED_ELEMENT(DashboardMachineModel)
    QML_UNCREATABLE("Read DashboardModel.machineRows")
};

struct DashboardAlertModelForeign
{
    Q_GADGET
    QML_FOREIGN(DashboardAlertModel)
    QML_NAMED_ELEMENT(DashboardAlertModel)
    QML_UNCREATABLE("Read DashboardModel.alertRows")
};
