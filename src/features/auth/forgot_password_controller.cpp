/*
 * Backs the password-recovery form. send() wraps submit() as a text result for QML. submit()
 * checks the address, marks the form as sending, waits through the replaceable delay, then records
 * the trimmed address and marks it sent. Once sent, every later submit is refused, so the
 * confirmation stays tied to the address captured at that moment.
 */
#include "features/auth/forgot_password_controller.h"

#include "core/utils/async_result.h"
#include "core/utils/validators.h"
#include "core/utils/sleep_at_least.h"
#include <QPointer>

ForgotPasswordController::ForgotPasswordController(QObject *parent)
    : QObject(parent), m_delay(sleepAtLeast)
{
}

void ForgotPasswordController::setEmail(const QString &email)
{
    if (email == m_email)
        return;
    m_email = email;
    emit emailChanged();
}

QString ForgotPasswordController::confirmation() const
{
    // Stays empty until a submit succeeds, and it quotes m_sentTo rather than the live field, so
    // edits made after sending leave it unchanged.
    if (!m_sent)
        return {};
    return QStringLiteral("Se existir uma conta associada a ") + m_sentTo
        + QStringLiteral(", você receberá as instruções para redefinir sua senha.");
}

QCoro::Task<bool> ForgotPasswordController::submit()
{
    // A second press while waiting, or after the confirmation, returns false and leaves the
    // current message alone.
    if (m_sending || m_sent)
        co_return false;
    m_emailError = Validators::email(m_email).value_or(QString());
    if (!m_emailError.isEmpty()) {
        emit stateChanged();
        co_return false;
    }
    QPointer<ForgotPasswordController> self(this);
    m_sending = true;
    emit stateChanged();

    // Copied so the function being awaited stays alive even if setDelay replaces m_delay during
    // the wait.
    const Delay delay = m_delay;
    co_await delay(sendingMs);
    if (!self)
        co_return false;

    m_sentTo = m_email.trimmed();
    m_sending = false;
    m_sent = true;
    emit stateChanged();
    co_return true;
}

QCoro::QmlTask ForgotPasswordController::send()
{
    const auto outcome = [](QPointer<ForgotPasswordController> self, QCoro::Task<bool> sending) -> QCoro::Task<QString> {
        const bool sent = co_await std::move(sending);
        if (sent)
            co_return QString();
        // When the object is gone, or the address passed validation, the refusal is empty and the
        // generic text is returned instead.
        const QString refusal = self ? self->emailError() : QString();
        co_return refusal.isEmpty() ? QStringLiteral("O envio não foi concluído.") : refusal;
    };
    QCoro::Task<QString> task = outcome(QPointer<ForgotPasswordController>(this), submit());
    return asyncResult(std::move(task), QStringLiteral("O envio não foi concluído."));
}
