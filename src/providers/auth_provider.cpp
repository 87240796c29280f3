/*
 * Holds the signed-in user, the sign-in status and the last error, and runs session restore,
 * sign-in, registration, sign-out and profile edits through AuthRepository. Each coroutine guards
 * this with a QPointer across its await and stops without touching any state if the provider was
 * destroyed in the meantime. login and register_ share authenticate. It first sets the
 * authenticating status and clears the error, then stores either the user or the failure's text,
 * emitting changed() at each step. The *Async wrappers turn these tasks into QmlTasks with
 * asyncResult; refusalAsFailure first turns a false sign-in result into a thrown AuthException.
 */
#include "providers/auth_provider.h"

#include "data/repositories/auth_repository.h"
#include "core/utils/async_result.h"
#include "core/utils/bounded_text.h"
#include <QPointer>

namespace {

// Shown when a sign-in or registration fails for a reason other than a refusal (the stored
// account list cannot be read, for instance); the sign-in screens must not stay busy.
const QString kUnexpectedFailure = QStringLiteral("Não foi possível ler os dados salvos. Tente novamente.");

// Rethrows the exception to choose the text by its type: an AuthException gives its own message,
// and anything else gives the generic text.
QString failureText(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const AuthException &e) {
        return e.message();
    } catch (...) {
        return kUnexpectedFailure;
    }
}

// A sign-in or registration that ends refused fails with the refusal's text, so QML sees one
// convention: "" when done, else the message.
QCoro::Task<> refusalAsFailure(QCoro::Task<bool> task, QPointer<AuthProvider> self)
{
    const bool done = co_await std::move(task);
    // If the provider is gone or its error is empty, the generic text is thrown instead, so a
    // failure never reaches QML as "".
    if (!done)
        throw AuthException(self && !self->errorText().isEmpty() ? self->errorText() : kUnexpectedFailure);
}

} // namespace

AuthProvider::AuthProvider(AuthRepository &repository, QObject *parent) : QObject(parent), m_repository(repository) {}

QCoro::Task<> AuthProvider::bootstrap()
{
    QPointer<AuthProvider> self(this);
    auto restored = co_await m_repository.restoreSession();
    if (!self)
        co_return;
    m_user = std::move(restored);
    // A restored user means authenticated; an empty result means unauthenticated, which replaces
    // the initial unknown status.
    m_status = m_user ? AuthStatus::authenticated : AuthStatus::unauthenticated;
    Q_EMIT changed();
}

template <typename Op>
QCoro::Task<bool> AuthProvider::authenticate(Op op)
{
    QPointer<AuthProvider> self(this);
    // Announced before the await, so busy reads true while the repository is working.
    m_status = AuthStatus::authenticating;
    m_error.reset();
    Q_EMIT changed();

    std::optional<AppUser> signedIn;
    std::exception_ptr failure;
    // The exception is only stored here and handled after the self check, so a destroyed provider
    // is never touched.
    try {
        signedIn = co_await op();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return false;
    if (failure) {
        // A refusal shows its own message; anything else gets a generic one. user keeps its value.
        m_error = failureText(failure);
        m_status = AuthStatus::unauthenticated;
        Q_EMIT changed();
        co_return false;
    }
    // On success the error stays cleared from the start of the attempt.
    m_user = std::move(signedIn);
    m_status = AuthStatus::authenticated;
    Q_EMIT changed();
    co_return true;
}

QCoro::Task<bool> AuthProvider::login(QString email, QString password)
{
    // The lambda copies email and password, so they stay alive for as long as authenticate's
    // coroutine holds it.
    return authenticate([this, email, password]() { return m_repository.login(email, password); });
}

QCoro::Task<bool> AuthProvider::register_(QString name, QString email, QString password, QString company)
{
    return authenticate(
        [this, name, email, password, company]() { return m_repository.register_(name, email, password, company); });
}

QCoro::Task<> AuthProvider::logout()
{
    QPointer<AuthProvider> self(this);
    co_await m_repository.logout();
    if (!self)
        co_return;
    // If the repository's logout throws, the exception leaves before this point, and the user
    // stays signed in here.
    m_user.reset();
    m_status = AuthStatus::unauthenticated;
    Q_EMIT changed();
}

void AuthProvider::endSessionInMemory()
{
    // Nothing is sent to the repository; only the in-memory session and status change.
    m_user.reset();
    m_status = AuthStatus::unauthenticated;
    Q_EMIT changed();
}

QCoro::Task<> AuthProvider::updateProfile(QString name, QString company)
{
    // storeChanges dereferences m_user, so this check must come before it.
    if (!m_user)
        co_return;
    AppUserChanges changes;
    changes.name = name;
    changes.company = company;
    co_await storeChanges(changes);
}

QCoro::Task<> AuthProvider::updatePhoto(std::optional<QString> photoBase64)
{
    if (!m_user)
        co_return;
    AppUserChanges changes;
    // An absent photo becomes an explicit clearPhoto, so the stored photo is removed rather than
    // left unchanged.
    if (photoBase64)
        changes.photoBase64 = *photoBase64;
    else
        changes.clearPhoto = true;
    co_await storeChanges(changes);
}

QCoro::Task<> AuthProvider::storeChanges(AppUserChanges changes)
{
    QPointer<AuthProvider> self(this);
    // The edit is based on the user as it is at call time. When the store finishes, m_user is
    // replaced with whatever the repository returned.
    const AppUser edited = m_user->copyWith(changes);
    auto stored = co_await m_repository.updateProfile(edited);
    if (!self)
        co_return;
    m_user = std::move(stored);
    Q_EMIT changed();
}

QCoro::QmlTask AuthProvider::bootstrapAsync()
{
    return asyncResult(bootstrap(), kUnexpectedFailure);
}

QCoro::QmlTask AuthProvider::loginAsync(const QString &email, const QString &password)
{
    return asyncResult(refusalAsFailure(login(email, password), this), kUnexpectedFailure);
}

QCoro::QmlTask AuthProvider::registerAsync(const QString &name, const QString &email, const QString &password,
                                           const QString &company)
{
    return asyncResult(refusalAsFailure(register_(name, email, password, company), this), kUnexpectedFailure);
}

QCoro::QmlTask AuthProvider::logoutAsync()
{
    return asyncResult(logout(), kUnexpectedFailure);
}

QCoro::QmlTask AuthProvider::updateProfileAsync(const QString &name, const QString &company)
{
    return asyncResult(updateProfile(name, company), kUnexpectedFailure);
}

QCoro::QmlTask AuthProvider::updatePhotoAsync(const QVariant &photoBase64)
{
    std::optional<QString> photo;
    // Invalid, null and empty values all become an absent photo, which updatePhoto turns into
    // clearPhoto.
    if (photoBase64.isValid() && !photoBase64.isNull() && !photoBase64.toString().isEmpty())
        photo = photoBase64.toString();
    return asyncResult(updatePhoto(photo), kUnexpectedFailure);
}

QString AuthProvider::userName() const
{
    // Each user text property is passed through boundedText, and is empty when no one is signed
    // in.
    return m_user ? boundedText(m_user->name) : QString();
}

QString AuthProvider::userEmail() const
{
    return m_user ? boundedText(m_user->email) : QString();
}

QString AuthProvider::userCompany() const
{
    return m_user ? boundedText(m_user->company) : QString();
}

QString AuthProvider::userInitials() const
{
    return m_user ? m_user->initials() : QString();
}

QString AuthProvider::userPhotoBase64() const
{
    // A user without a photo gives "", the same as having no user at all.
    return m_user ? m_user->photoBase64.value_or(QString()) : QString();
}

bool AuthProvider::hasPhoto() const
{
    return m_user && m_user->hasPhoto();
}
