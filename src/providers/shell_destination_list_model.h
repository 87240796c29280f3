#pragma once

#include "providers/record_list_model.h"

// One destination of the main shell's navigation: what both navigation controls show for it, the
// tab screen it opens and whether it carries the alert badge.
struct ShellDestinationRow
{
    QString id;   // the tab screen's type name
    ShownText label;
    ShownText icon;
    ShownText selectedIcon;
    bool badge = false;
};

// The shell's destinations in order, as roles id (the screen), label, icon, selectedIcon and badge.
class ShellDestinationListModel : public RowListModel<ShellDestinationRow>
{
public:
    explicit ShellDestinationListModel(const QList<ShellDestinationRow> &rows, QObject *parent = nullptr);
};
