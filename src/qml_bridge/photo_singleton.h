#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Checks a stored profile photo and turns it into something an Image can show.
class PhotoBridge : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Photo)
    QML_SINGLETON
public:
    explicit PhotoBridge(QObject *parent = nullptr);
    Q_INVOKABLE bool isValid(const QString &base64) const;
    // A data: URL an Image can show, or an empty string when the text is not valid Base64.
    Q_INVOKABLE QString dataUrl(const QString &base64) const;
};
