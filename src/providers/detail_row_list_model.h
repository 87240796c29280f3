#pragma once

#include "providers/record_list_model.h"

// One labelled line of a detail card: an icon (may be empty), a label and the value shown for it.
struct DetailRow
{
    QString id;   // stable within its card, so a value that changes updates its row in place
    ShownText icon;
    ShownText label;
    ShownText value;
};

// The lines of a detail card (a sensor's connection, the wizard's review), as roles id, icon,
// label and value; the owner sets the rows whenever what they show changes.
class DetailRowListModel : public RowListModel<DetailRow>
{
public:
    explicit DetailRowListModel(QObject *parent = nullptr);
};
