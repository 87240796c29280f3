/*
 * Backs the sign-in form. The setters raise fieldsChanged, and validate() fills both field
 * messages. submit() hands a login closure to authenticateAndLoad, which signs in and then loads
 * the plant. signIn() and signInWithDemoAccount() wrap these runs through shellOrMessage and
 * asyncResult for QML, with the load failure text as the fallback.
 */
#include "features/auth/login_controller.h"

#include "build_settings.h"
#include "core/utils/async_result.h"
#include "core/utils/validators.h"
#include "providers/auth_provider.h"

LoginController::LoginController(QObject *parent) : AuthFlow(parent) {}

void LoginController::setEmail(const QString &email)
{
    if (email == m_email)
        return;
    m_email = email;
    emit fieldsChanged();
}

void LoginController::setPassword(const QString &password)
{
    if (password == m_password)
        return;
    m_password = password;
    emit fieldsChanged();
}

bool LoginController::validate()
{
    m_emailError = Validators::email(m_email).value_or(QString());
    m_passwordError = Validators::password(m_password).value_or(QString());
    emit validationChanged();
    return m_emailError.isEmpty() && m_passwordError.isEmpty();
}

QCoro::Task<bool> LoginController::submit()
{
    // Because of the order of checks, validate() runs only when not busy, so the field messages
    // are left alone while a run is in progress.
    if (busy() || !validate())
        co_return false;
    // The address goes as typed: the account store trims and folds it.
    const QString email = m_email;
    const QString password = m_password;
    // A guarded pointer: if the session object is destroyed before the closure runs, the sign-in
    // reports false instead of touching it.
    QPointer<AuthProvider> auth(session());
    // Named, not a temporary inside the co_await: g++ 12 mishandles those.
    std::function<QCoro::Task<bool>()> signIn = [auth, email, password]() -> QCoro::Task<bool> {
        if (!auth)
            co_return false;
        const bool ok = co_await auth->login(email, password);
        co_return ok;
    };
    const bool reached = co_await authenticateAndLoad(std::move(signIn));
    co_return reached;
}

QCoro::Task<bool> LoginController::useDemoAccount()
{
    if (busy())
        co_return false;
    // The setters emit fieldsChanged when the values differ, so the form shows the demo
    // credentials that are about to be submitted.
    setEmail(QString::fromUtf8(BuildSettings::demoEmail));
    setPassword(QString::fromUtf8(BuildSettings::demoPassword));
    const bool reached = co_await submit();
    co_return reached;
}

QCoro::QmlTask LoginController::signIn()
{
    return asyncResult(signInTask(), loadFailedMessage());
}

QCoro::QmlTask LoginController::signInWithDemoAccount()
{
    return asyncResult(shellOrMessage(useDemoAccount()), loadFailedMessage());
}
