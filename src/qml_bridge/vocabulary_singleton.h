#pragma once

#include "data/models/enums.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// One enumeration value as every screen shows it. What its enumeration's vocabulary lacks (an icon
// for a sensor status) stays empty or transparent.
struct VocabularyEntry
{
    Q_GADGET
    QML_VALUE_TYPE(vocabularyEntry)
    Q_PROPERTY(int value MEMBER value CONSTANT)
    // The value's stored name: for object names, never compared by screens.
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(QColor surfaceColor MEMBER surfaceColor CONSTANT)

public:
    int value = -1;
    QString name, label, icon, description;
    QColor color = Qt::transparent, surfaceColor = Qt::transparent;
};

VocabularyEntry vocabularyEntry(MachineStatus v);
VocabularyEntry vocabularyEntry(MachineType v);
VocabularyEntry vocabularyEntry(SensorType v);
VocabularyEntry vocabularyEntry(ConnectionProtocol v);
VocabularyEntry vocabularyEntry(SensorStatus v);
VocabularyEntry vocabularyEntry(ReadingStatus v);
VocabularyEntry vocabularyEntry(AlertSeverity v);

// The display vocabulary for QML. A value is an enumeration value (Enums.MachineStatus.running);
// anything else (a value name, undefined) gives an empty text or a transparent colour.
class VocabularyBridge : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Vocabulary)
    QML_SINGLETON
    // Every value of each enumeration, in declaration order, as VocabularyEntry.
    Q_PROPERTY(QVariantList machineStatuses MEMBER m_machineStatuses CONSTANT)
    Q_PROPERTY(QVariantList machineTypes MEMBER m_machineTypes CONSTANT)
    Q_PROPERTY(QVariantList sensorTypes MEMBER m_sensorTypes CONSTANT)
    Q_PROPERTY(QVariantList connectionProtocols MEMBER m_connectionProtocols CONSTANT)
    Q_PROPERTY(QVariantList sensorStatuses MEMBER m_sensorStatuses CONSTANT)
    Q_PROPERTY(QVariantList readingStatuses MEMBER m_readingStatuses CONSTANT)
    Q_PROPERTY(QVariantList alertSeverities MEMBER m_alertSeverities CONSTANT)

public:
    explicit VocabularyBridge(QObject *parent = nullptr);

    Q_INVOKABLE QString machineStatusLabel(const QVariant &v) const;
    Q_INVOKABLE QColor machineStatusColor(const QVariant &v) const;
    Q_INVOKABLE QString machineStatusIcon(const QVariant &v) const;
    Q_INVOKABLE QString machineTypeLabel(const QVariant &v) const;
    Q_INVOKABLE QString machineTypeIcon(const QVariant &v) const;
    Q_INVOKABLE QString sensorTypeLabel(const QVariant &v) const;
    Q_INVOKABLE QString sensorTypeIcon(const QVariant &v) const;
    Q_INVOKABLE QString sensorTypeUnit(const QVariant &v) const;
    Q_INVOKABLE QString protocolLabel(const QVariant &v) const;
    Q_INVOKABLE QString protocolDescription(const QVariant &v) const;
    Q_INVOKABLE QString protocolIcon(const QVariant &v) const;
    Q_INVOKABLE QString sensorStatusLabel(const QVariant &v) const;
    Q_INVOKABLE QColor sensorStatusColor(const QVariant &v) const;
    Q_INVOKABLE QString readingStatusLabel(const QVariant &v) const;
    Q_INVOKABLE QColor readingStatusColor(const QVariant &v) const;
    Q_INVOKABLE QColor readingStatusSurfaceColor(const QVariant &v) const;
    Q_INVOKABLE QString alertSeverityLabel(const QVariant &v) const;
    Q_INVOKABLE QColor alertSeverityColor(const QVariant &v) const;
    Q_INVOKABLE QString alertSeverityIcon(const QVariant &v) const;

private:
    QVariantList m_machineStatuses;
    QVariantList m_machineTypes;
    QVariantList m_sensorTypes;
    QVariantList m_connectionProtocols;
    QVariantList m_sensorStatuses;
    QVariantList m_readingStatuses;
    QVariantList m_alertSeverities;
};
