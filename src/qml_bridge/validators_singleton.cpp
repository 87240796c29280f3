/*
 * Forwards form checks to the core validators for QML, turning a missing message into an empty
 * text.
 */
#include "qml_bridge/validators_singleton.h"

#include "core/utils/validators.h"

ValidatorsBridge::ValidatorsBridge(QObject *parent) : QObject(parent) {}

// value_or maps an acceptable input, which has no message, to an empty string.
QString ValidatorsBridge::email(const QString &text) const { return Validators::email(text).value_or(QString()); }
QString ValidatorsBridge::password(const QString &text) const { return Validators::password(text).value_or(QString()); }
QString ValidatorsBridge::confirmPassword(const QString &text, const QString &password) const
{
    return Validators::confirmPassword(text, password).value_or(QString());
}
QString ValidatorsBridge::required(const QString &text, const QString &fieldName) const
{
    return Validators::required(text, fieldName).value_or(QString());
}
