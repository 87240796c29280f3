#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Form checks for QML: the message to show, or an empty text when the input is acceptable.
class ValidatorsBridge : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Validators)
    QML_SINGLETON
public:
    explicit ValidatorsBridge(QObject *parent = nullptr);
    Q_INVOKABLE QString email(const QString &text) const;
    Q_INVOKABLE QString password(const QString &text) const;
    Q_INVOKABLE QString confirmPassword(const QString &text, const QString &password) const;
    Q_INVOKABLE QString required(const QString &text, const QString &fieldName) const;
};
