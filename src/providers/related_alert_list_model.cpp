#include "providers/related_alert_list_model.h"

#include "core/utils/formatters.h"
#include "data/models/enums_display.h"

namespace {

using A = RoleSpec<RelatedAlertRow>;
const A kAlertRoles[] = {
    {"id", [](const RelatedAlertRow &r) -> QVariant { return r.id; }},
    {"title", [](const RelatedAlertRow &r) -> QVariant { return boundedText(r.alert.title); }},
    {"severityIcon", [](const RelatedAlertRow &r) -> QVariant { return AlertSeverityX::icon(r.alert.severity); }},
    {"severityColor", [](const RelatedAlertRow &r) -> QVariant { return AlertSeverityX::color(r.alert.severity); }},
    {"createdAtText", [](const RelatedAlertRow &r) -> QVariant { return Formatters::dateTime(r.alert.createdAt); }},
    {"resolved", [](const RelatedAlertRow &r) -> QVariant { return r.alert.resolved; }},
};

} // namespace

RelatedAlertListModel::RelatedAlertListModel(QObject *parent)
    : RowListModel(kAlertRoles, parent)
{
}
