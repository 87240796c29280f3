/*
 * Exposes an alert paired with its id as list rows: each entry of kAlertRoles pairs a role name
 * with a lambda that reads one value from a RelatedAlertRow, and the constructor hands that table
 * to RowListModel.
 */
#include "providers/related_alert_list_model.h"

#include "core/utils/formatters.h"
#include "data/models/enums_display.h"

namespace {

using A = RoleSpec<RelatedAlertRow>;
// The id role is marked as the row key through RoleValue::key; title, icon and date text are
// wrapped in ShownText, while the color and the resolved flag pass through as they are.
const A kAlertRoles[] = {
    {"id", [](const RelatedAlertRow &r) -> RoleValue { return RoleValue::key(r.id); }},
    {"title", [](const RelatedAlertRow &r) -> RoleValue { return ShownText(r.alert.title); }},
    {"severityIcon", [](const RelatedAlertRow &r) -> RoleValue { return ShownText(AlertSeverityX::icon(r.alert.severity)); }},
    {"severityColor", [](const RelatedAlertRow &r) -> RoleValue { return AlertSeverityX::color(r.alert.severity); }},
    {"createdAtText", [](const RelatedAlertRow &r) -> RoleValue { return ShownText(Formatters::dateTime(r.alert.createdAt)); }},
    {"resolved", [](const RelatedAlertRow &r) -> RoleValue { return r.alert.resolved; }},
};

} // namespace

RelatedAlertListModel::RelatedAlertListModel(QObject *parent)
    : RowListModel(kAlertRoles, parent)
{
}
