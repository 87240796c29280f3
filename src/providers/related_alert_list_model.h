#pragma once

#include "data/models/alert.h"
#include "providers/record_list_model.h"

// One of the newest alerts of the shown sensor.
struct RelatedAlertRow
{
    QString id;
    MachineAlert alert;
};

class RelatedAlertListModel : public RowListModel<RelatedAlertRow>
{
public:
    explicit RelatedAlertListModel(QObject *parent = nullptr);
};
