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

    // From the screen, which does not wait for the outcome.
    Q_INVOKABLE void requestSubmit();
    Q_INVOKABLE void requestDemoAccount();

signals:
    void fieldsChanged();
    void validationChanged();

private:
    QString m_email;
    QString m_password;
    QString m_emailError;
    QString m_passwordError;
};
