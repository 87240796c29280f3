/*
 * Builds the shell's navigation model: a fixed table maps each role name to a reader of one row
 * field, and the constructor hands the table and the rows to RowListModel.
 */
#include "providers/shell_destination_list_model.h"

namespace {

using DestinationRole = RoleSpec<ShellDestinationRow>;
const DestinationRole kDestinationRoles[] = {
    {"screen", [](const ShellDestinationRow &r) -> RoleValue { return RoleValue::key(r.id); }},
    {"label", [](const ShellDestinationRow &r) -> RoleValue { return r.label; }},
    {"icon", [](const ShellDestinationRow &r) -> RoleValue { return r.icon; }},
    {"selectedIcon", [](const ShellDestinationRow &r) -> RoleValue { return r.selectedIcon; }},
    {"badge", [](const ShellDestinationRow &r) -> RoleValue { return r.badge; }},
};

} // namespace

ShellDestinationListModel::ShellDestinationListModel(const QList<ShellDestinationRow> &rows, QObject *parent)
    : RowListModel(kDestinationRoles, parent)
{
    setRows(rows);
}
