#pragma once

#include "core/utils/health.h"
#include "data/models/alert.h"
#include "data/models/machine.h"
#include "providers/record_list_model.h"

// A machine with its health, as the health tiles show it.
struct MachineHealthRow
{
    QString id;
    Machine machine;
    MachineHealth health;
};

// An alert with the name of its machine and its age in words, as the alert lines show it.
struct AlertPreviewRow
{
    QString id;
    MachineAlert alert;
    QString machineName;
    QString age;
};

// Rows the dashboard computes and hands over whole; short lists, so every role is compared.
class MachineHealthListModel : public RowListModel<MachineHealthRow>
{
public:
    explicit MachineHealthListModel(QObject *parent = nullptr);
};

class AlertPreviewListModel : public RowListModel<AlertPreviewRow>
{
public:
    explicit AlertPreviewListModel(QObject *parent = nullptr);
};
