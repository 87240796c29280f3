#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// Text rules for QML. Times may be a JS Date, an ISO-8601 text or milliseconds since the epoch.
class FormattersBridge : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Formatters)
    QML_SINGLETON
public:
    explicit FormattersBridge(QObject *parent = nullptr);
    Q_INVOKABLE QString date(const QVariant &time) const;
    Q_INVOKABLE QString dateTime(const QVariant &time) const;
    Q_INVOKABLE QString relative(const QVariant &time) const;
    Q_INVOKABLE QString relativeTo(const QVariant &time, const QVariant &now) const;
    Q_INVOKABLE QString value(double x) const;
    Q_INVOKABLE QString withUnit(const QString &unit, double x) const;
};
