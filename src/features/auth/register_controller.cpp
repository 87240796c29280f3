/*
 * Backs the registration form. Every setter goes through set(), and validate() checks all five
 * fields in one pass. submit() hands a register closure to authenticateAndLoad, which creates the
 * account and then loads the plant. createAccount() wraps the run for QML, with the load failure
 * text as the fallback.
 */
#include "features/auth/register_controller.h"

#include "core/utils/async_result.h"
#include "core/utils/validators.h"
#include "providers/auth_provider.h"

RegisterController::RegisterController(QObject *parent) : AuthFlow(parent) {}

// Shared by the five setters; an unchanged value emits nothing.
void RegisterController::set(QString &field, const QString &value)
{
    if (field == value)
        return;
    field = value;
    emit fieldsChanged();
}

bool RegisterController::validate()
{
    m_nameError = Validators::required(m_name, QStringLiteral("Nome")).value_or(QString());
    m_companyError = Validators::required(m_company, QStringLiteral("Empresa"), Validators::Gender::feminine).value_or(QString());
    m_emailError = Validators::email(m_email).value_or(QString());
    m_passwordError = Validators::password(m_password).value_or(QString());
    // Compares the confirmation with the password as it stands now, so changing only the password
    // can make the confirmation fail on the next submit.
    m_confirmationError = Validators::confirmPassword(m_confirmation, m_password).value_or(QString());
    emit validationChanged();
    return m_nameError.isEmpty() && m_companyError.isEmpty() && m_emailError.isEmpty() && m_passwordError.isEmpty()
        && m_confirmationError.isEmpty();
}

QCoro::Task<bool> RegisterController::submit()
{
    if (busy() || !validate())
        co_return false;
    // As typed: the account store trims the name, company and address.
    const QString name = m_name, email = m_email, password = m_password, company = m_company;
    QPointer<AuthProvider> auth(session());
    // Named, not a temporary inside the co_await: g++ 12 mishandles those.
    std::function<QCoro::Task<bool>()> signUp = [auth, name, email, password, company]() -> QCoro::Task<bool> {
        if (!auth)
            co_return false;
        const bool ok = co_await auth->register_(name, email, password, company);
        co_return ok;
    };
    const bool reached = co_await authenticateAndLoad(std::move(signUp));
    co_return reached;
}

QString RegisterController::fieldRefusal() const
{
    // Checks in screen order, so the topmost refused field supplies the message; returns empty
    // when every field passed.
    for (const QString *message : {&m_nameError, &m_companyError, &m_emailError, &m_passwordError, &m_confirmationError})
        if (!message->isEmpty())
            return *message;
    return QString();
}

QCoro::QmlTask RegisterController::createAccount()
{
    return asyncResult(createAccountTask(), loadFailedMessage());
}
