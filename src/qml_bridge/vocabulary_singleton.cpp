/*
 * Builds VocabularyEntry records that carry each enumeration value's number, name, label, icon,
 * colours and description for QML. Each vocabularyEntry overload gathers what its enumeration's
 * display functions offer, and the shared entry helper fills the rest. The bridge builds every
 * enumeration's full list once at construction for its constant properties, while each per-value
 * accessor converts the QVariant, builds one entry and returns one field of it.
 */
#include "qml_bridge/vocabulary_singleton.h"

#include "data/models/enums_display.h"

#include <optional>

namespace {

// Fields left out of a brace initialiser keep these defaults: empty texts and a transparent
// colour.
struct Shown
{
    QString label;
    QString icon;
    QColor color = Qt::transparent;
    QString description;
};

// surfaceColor is not set here and keeps VocabularyEntry's transparent default.
template <typename E> VocabularyEntry entry(E v, const Shown &shown)
{
    VocabularyEntry e;
    // The number is the value's position in its enumeration.
    e.value = int(v);
    e.name = enumQName(v);
    e.label = shown.label;
    e.icon = shown.icon;
    e.color = shown.color;
    e.description = shown.description;
    return e;
}

template <typename E> VocabularyEntry entryFor(const QVariant &v)
{
    const std::optional<E> e = enumFromVariant<E>(v);
    // An unconvertible variant gives a default entry: value -1, empty texts and transparent
    // colours, which every accessor returns unchanged.
    return e ? vocabularyEntry(*e) : VocabularyEntry();
}

template <typename E> QVariantList entries()
{
    QVariantList out;
    // Positions 0 to count−1 in order, so the list follows the enumeration's order.
    for (std::size_t i = 0; i < enumCount<E>(); ++i)
        out << QVariant::fromValue(vocabularyEntry(static_cast<E>(i)));
    return out;
}

} // namespace

VocabularyEntry vocabularyEntry(MachineStatus v)
{
    return entry(v, {MachineStatusX::label(v), MachineStatusX::icon(v), MachineStatusX::color(v)});
}

// Machine types have no colour, so it stays transparent.
VocabularyEntry vocabularyEntry(MachineType v) { return entry(v, {MachineTypeX::label(v), MachineTypeX::icon(v)}); }

VocabularyEntry vocabularyEntry(SensorType v) { return entry(v, {SensorTypeX::label(v), SensorTypeX::icon(v)}); }

VocabularyEntry vocabularyEntry(ConnectionProtocol v)
{
    // Transparent is spelled out only to reach the description, the fourth field of Shown.
    return entry(v, {ConnectionProtocolX::label(v), ConnectionProtocolX::icon(v), Qt::transparent,
                     ConnectionProtocolX::description(v)});
}

VocabularyEntry vocabularyEntry(SensorStatus v)
{
    // The empty icon holds the second position so the colour reaches the third.
    return entry(v, {SensorStatusX::label(v), QString(), SensorStatusX::color(v)});
}

VocabularyEntry vocabularyEntry(ReadingStatus v)
{
    VocabularyEntry e = entry(v, {ReadingStatusX::label(v), QString(), ReadingStatusX::color(v)});
    // Shown has no surface colour field, so it is set after the shared fill.
    e.surfaceColor = ReadingStatusX::surfaceColor(v);
    return e;
}

VocabularyEntry vocabularyEntry(AlertSeverity v)
{
    return entry(v, {AlertSeverityX::label(v), AlertSeverityX::icon(v), AlertSeverityX::color(v)});
}

// All seven lists are built once here and never change afterwards.
VocabularyBridge::VocabularyBridge(QObject *parent)
    : QObject(parent)
    , m_machineStatuses(entries<MachineStatus>())
    , m_machineTypes(entries<MachineType>())
    , m_sensorTypes(entries<SensorType>())
    , m_connectionProtocols(entries<ConnectionProtocol>())
    , m_sensorStatuses(entries<SensorStatus>())
    , m_readingStatuses(entries<ReadingStatus>())
    , m_alertSeverities(entries<AlertSeverity>())
{
}

// Builds the whole entry on each call and keeps one field.
QString VocabularyBridge::machineStatusLabel(const QVariant &v) const { return entryFor<MachineStatus>(v).label; }
QColor VocabularyBridge::machineStatusColor(const QVariant &v) const { return entryFor<MachineStatus>(v).color; }
QString VocabularyBridge::machineStatusIcon(const QVariant &v) const { return entryFor<MachineStatus>(v).icon; }
QString VocabularyBridge::machineTypeLabel(const QVariant &v) const { return entryFor<MachineType>(v).label; }
QString VocabularyBridge::machineTypeIcon(const QVariant &v) const { return entryFor<MachineType>(v).icon; }
QString VocabularyBridge::sensorTypeLabel(const QVariant &v) const { return entryFor<SensorType>(v).label; }
QString VocabularyBridge::sensorTypeIcon(const QVariant &v) const { return entryFor<SensorType>(v).icon; }
QString VocabularyBridge::sensorTypeUnit(const QVariant &v) const
{
    // The unit is not part of VocabularyEntry, so it is read straight from the sensor type; an
    // unknown value gives an empty text.
    const std::optional<SensorType> type = enumFromVariant<SensorType>(v);
    return type ? SensorTypeX::unit(*type) : QString();
}
QString VocabularyBridge::protocolLabel(const QVariant &v) const { return entryFor<ConnectionProtocol>(v).label; }
QString VocabularyBridge::protocolDescription(const QVariant &v) const { return entryFor<ConnectionProtocol>(v).description; }
QString VocabularyBridge::protocolIcon(const QVariant &v) const { return entryFor<ConnectionProtocol>(v).icon; }
QString VocabularyBridge::sensorStatusLabel(const QVariant &v) const { return entryFor<SensorStatus>(v).label; }
QColor VocabularyBridge::sensorStatusColor(const QVariant &v) const { return entryFor<SensorStatus>(v).color; }
QString VocabularyBridge::readingStatusLabel(const QVariant &v) const { return entryFor<ReadingStatus>(v).label; }
QColor VocabularyBridge::readingStatusColor(const QVariant &v) const { return entryFor<ReadingStatus>(v).color; }
QColor VocabularyBridge::readingStatusSurfaceColor(const QVariant &v) const { return entryFor<ReadingStatus>(v).surfaceColor; }
QString VocabularyBridge::alertSeverityLabel(const QVariant &v) const { return entryFor<AlertSeverity>(v).label; }
QColor VocabularyBridge::alertSeverityColor(const QVariant &v) const { return entryFor<AlertSeverity>(v).color; }
QString VocabularyBridge::alertSeverityIcon(const QVariant &v) const { return entryFor<AlertSeverity>(v).icon; }
