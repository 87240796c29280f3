#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Where tests save their screenshots (KORVANTA_SHOT_DIR); empty when not set.
class ScreenshotsBridge : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Screenshots)
    QML_SINGLETON
    Q_PROPERTY(QString dir READ dir CONSTANT)
public:
    explicit ScreenshotsBridge(QObject *parent = nullptr);
    QString dir() const;
};
