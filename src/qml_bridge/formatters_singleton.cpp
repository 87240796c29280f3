/*
 * Lets QML format times and numbers by turning loosely typed QVariant times into DateTime and
 * passing them to the shared Formatters. Any time that cannot be read makes the method return an
 * empty string instead of failing.
 */
#include "qml_bridge/formatters_singleton.h"

#include "core/utils/formatters.h"
#include "data/models/format_exception.h"

namespace {
std::optional<DateTime> toDateTime(const QVariant &v)
{
    // A JS Date reaches C++ as a QDateTime inside the variant.
    if (v.metaType().id() == QMetaType::QDateTime)
        return DateTime::fromQDateTime(v.toDateTime());
    if (v.metaType().id() == QMetaType::QString) {
        try {
            return DateTime::parse(v.toString());
        } catch (const FormatException &) {
            return std::nullopt;
        }
    }
    bool ok = false;
    const double ms = v.toDouble(&ok);
    if (ok)
        return DateTime::fromMicros(static_cast<std::int64_t>(ms * 1000.0));
    // Anything not convertible to a number gives no time.
    return std::nullopt;
}
} // namespace

FormattersBridge::FormattersBridge(QObject *parent) : QObject(parent) {}

QString FormattersBridge::date(const QVariant &time) const
{
    const auto t = toDateTime(time);
    return t ? Formatters::date(*t) : QString();
}

QString FormattersBridge::dateTime(const QVariant &time) const
{
    const auto t = toDateTime(time);
    return t ? Formatters::dateTime(*t) : QString();
}

QString FormattersBridge::relative(const QVariant &time) const
{
    const auto t = toDateTime(time);
    return t ? Formatters::relative(*t) : QString();
}

QString FormattersBridge::relativeTo(const QVariant &time, const QVariant &now) const
{
    const auto t = toDateTime(time);
    const auto n = toDateTime(now);
    // Both times must be readable, or the result is empty.
    return t && n ? Formatters::relative(*t, *n) : QString();
}

QString FormattersBridge::value(double x) const { return Formatters::value(x); }

QString FormattersBridge::withUnit(const QString &unit, double x) const { return Formatters::withUnit(unit, x); }
