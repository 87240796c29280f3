#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Icon names to the font and ligature that draw them (qml_bridge/icon_names.h).
class IconsBridge : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Icons)
    QML_SINGLETON
public:
    explicit IconsBridge(QObject *parent = nullptr);
    Q_INVOKABLE QString family(const QString &name) const;
    Q_INVOKABLE QString ligature(const QString &name) const;
};
