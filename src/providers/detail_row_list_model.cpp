/*
 * Gives DetailRowListModel four roles: id is returned as the row key, and icon, label and value
 * are passed through as their ShownText.
 */
#include "providers/detail_row_list_model.h"

namespace {

using DetailRole = RoleSpec<DetailRow>;
const DetailRole kDetailRoles[] = {
    {"id", [](const DetailRow &r) -> RoleValue { return RoleValue::key(r.id); }},
    {"icon", [](const DetailRow &r) -> RoleValue { return r.icon; }},
    {"label", [](const DetailRow &r) -> RoleValue { return r.label; }},
    {"value", [](const DetailRow &r) -> RoleValue { return r.value; }},
};

} // namespace

DetailRowListModel::DetailRowListModel(QObject *parent) : RowListModel(kDetailRoles, parent) {}
