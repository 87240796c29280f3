/*
 * Declares the registration form for QML: ten properties, namely five field values that notify
 * fieldsChanged and five messages that notify validationChanged, all backed by plain strings.
 * Every write goes through set(). The messages change only when validate() runs, so they reflect
 * the last submit rather than live typing. Run results reach the screen through createAccount(),
 * and fieldRefusal() lets AuthFlow pick a field message when a run stops short of the shell.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include "features/auth/auth_flow.h"

// The registration form: five fields in screen order, their messages after a submit, and the run
// from the new account to the shell.
class RegisterController : public AuthFlow
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY fieldsChanged)
    Q_PROPERTY(QString company READ company WRITE setCompany NOTIFY fieldsChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY fieldsChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY fieldsChanged)
    Q_PROPERTY(QString confirmation READ confirmation WRITE setConfirmation NOTIFY fieldsChanged)
    Q_PROPERTY(QString nameError READ nameError NOTIFY validationChanged)
    Q_PROPERTY(QString companyError READ companyError NOTIFY validationChanged)
    Q_PROPERTY(QString emailError READ emailError NOTIFY validationChanged)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY validationChanged)
    Q_PROPERTY(QString confirmationError READ confirmationError NOTIFY validationChanged)

public:
    explicit RegisterController(QObject *parent = nullptr);

    QString name() const { return m_name; }
    // Each setter ignores an unchanged value, so binding the same text again from QML emits no
    // signal.
    void setName(const QString &v) { set(m_name, v); }
    QString company() const { return m_company; }
    void setCompany(const QString &v) { set(m_company, v); }
    QString email() const { return m_email; }
    void setEmail(const QString &v) { set(m_email, v); }
    QString password() const { return m_password; }
    void setPassword(const QString &v) { set(m_password, v); }
    QString confirmation() const { return m_confirmation; }
    void setConfirmation(const QString &v) { set(m_confirmation, v); }

    // Empty until validate() refuses that field, and cleared again only by the next validate().
    QString nameError() const { return m_nameError; }
    QString companyError() const { return m_companyError; }
    QString emailError() const { return m_emailError; }
    QString passwordError() const { return m_passwordError; }
    QString confirmationError() const { return m_confirmationError; }

    // Recomputes all five messages and emits validationChanged once; returns true only when every
    // message is empty.
    bool validate();
    // Returns false when busy, when a field is refused, or when sign-up or the data load does not
    // reach the shell.
    QCoro::Task<bool> submit();
    // For the screen: "" once the shell may be shown, else what stopped it.
    QCoro::Task<QString> createAccountTask() { return shellOrMessage(submit()); }
    Q_INVOKABLE QCoro::QmlTask createAccount();

signals:
    void fieldsChanged();
    void validationChanged();

protected:
    QString fieldRefusal() const override;

private:
    void set(QString &field, const QString &value);

    QString m_name, m_company, m_email, m_password, m_confirmation;
    QString m_nameError, m_companyError, m_emailError, m_passwordError, m_confirmationError;
};
