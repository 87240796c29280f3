#pragma once

#include <QtQml/qqmlregistration.h>

#include "features/auth/auth_flow.h"

// The sign-in form: its two fields, their messages after a submit, and the sign-in run.
class LoginController : public AuthFlow
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY fieldsChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY fieldsChanged)
    Q_PROPERTY(QString emailError READ emailError NOTIFY validationChanged)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY validationChanged)

public:
    explicit LoginController(QObject *parent = nullptr);

    QString email() const { return m_email; }
    void setEmail(const QString &email);
    QString password() const { return m_password; }
    void setPassword(const QString &password);
    QString emailError() const { return m_emailError; }
    QString passwordError() const { return m_passwordError; }

    // Checks the form (messages stay until the next submit); false when a field is refused.
    bool validate();
    // True when the user reached the shell.
    QCoro::Task<bool> submit();
    // Fills in the demo account, then signs in like submit().
    QCoro::Task<bool> useDemoAccount();

    // For the screen: "" once the shell may be shown, else what stopped it (shown in the banner or
    // under the fields).
    QCoro::Task<QString> signInTask() { return shellOrMessage(submit()); }
    Q_INVOKABLE QCoro::QmlTask signIn();
    Q_INVOKABLE QCoro::QmlTask signInWithDemoAccount();

signals:
    void fieldsChanged();
    void validationChanged();

protected:
    QString fieldRefusal() const override { return m_emailError.isEmpty() ? m_passwordError : m_emailError; }

private:
    QString m_email;
    QString m_password;
    QString m_emailError;
    QString m_passwordError;
};
