/*
 * Keeps user accounts and the signed-in user id in the local store, with passwords hashed by
 * libsodium off the interface thread. register_, login and updateProfile first await _loadUsers,
 * which adds the demo account when it is missing. Each then repeats its check-then-write inside
 * one store transaction, so a change stored while a hash was computing is neither lost nor
 * duplicated. Sign-in accepts an Argon2 string or the older 64-hex SHA-256 digest, and replaces
 * the digest with Argon2 on success.
 */
#include "data/repositories/auth_repository.h"

#include "build_settings.h"
#include "core/utils/id_generator.h"
#include "data/services/local_storage_service.h"
#include "data/repositories/record_list.h"
#include <QCoro/QCoroFuture>
#include <QCryptographicHash>
#include <QtConcurrent/QtConcurrentRun>
#include <functional>
#include <sodium.h>

namespace {

const QString kUsersKey = QStringLiteral("kv_users");
const QString kSessionKey = QStringLiteral("kv_session_user_id");
// Fixed prefix of the unsalted digest that older stores hold.
const QByteArray kLegacyPrefix = QByteArrayLiteral("plorvendask::");

const QString kEmailTaken = QStringLiteral("Já existe uma conta cadastrada com este e-mail.");
const QString kNoAccount = QStringLiteral("Não encontramos uma conta com este e-mail.");
const QString kWrongPassword = QStringLiteral("Senha incorreta. Tente novamente.");
const QString kUserNotFound = QStringLiteral("Usuário não encontrado.");

void ensureSodium()
{
    // The function-local static calls sodium_init once, with thread-safe initialisation; this
    // matters because hashing runs on pool threads. A failure is remembered, and every later call
    // throws.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}

QString normaliseEmail(const QString &email)
{
    // register_ stores e-mails in this trimmed, lower-cased form, and every lookup compares
    // against it.
    return email.trimmed().toLower();
}

QString demoEmail()
{
    return QString::fromUtf8(BuildSettings::demoEmail);
}

QList<AppUser> readUsers(StoreTransaction &tx)
{
    return RecordList::read<AppUser>(tx, kUsersKey);
}

void writeUsers(StoreTransaction &tx, const QList<AppUser> &users)
{
    RecordList::write(tx, kUsersKey, users);
}

qsizetype indexOfEmail(const QList<AppUser> &users, const QString &normalisedEmail)
{
    // Stored e-mails are lowered again because the demo account keeps BuildSettings' spelling. The
    // argument must already be normalised, and the first match wins.
    for (qsizetype i = 0; i < users.size(); ++i)
        if (users[i].email.toLower() == normalisedEmail)
            return i;
    return -1;
}

qsizetype indexOfId(const QList<AppUser> &users, const QString &id)
{
    for (qsizetype i = 0; i < users.size(); ++i)
        if (users[i].id == id)
            return i;
    return -1;
}

// Argon2 takes tens of milliseconds and 64 MiB: never on the interface thread.
// Closures and futures are named before co_await: g++ 12 destroys a temporary of a co_await
// expression twice.
QCoro::Task<QString> hashOffThread(QString password)
{
    QFuture<QString> hashed = QtConcurrent::run(&LocalAuthRepository::hashPassword, password);
    co_return co_await hashed;
}

QCoro::Task<bool> verifyOffThread(QString storedHash, QString password)
{
    QFuture<bool> verified = QtConcurrent::run(&LocalAuthRepository::verifyPassword, storedHash, password);
    co_return co_await verified;
}

} // namespace

QString LocalAuthRepository::legacyDigest(const QString &password)
{
    // Gives SHA-256 of the prefix followed by the UTF-8 password as 64 lower-case hex characters,
    // which is exactly the shape isLegacyDigest accepts.
    return QString::fromLatin1(
        QCryptographicHash::hash(kLegacyPrefix + password.toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool LocalAuthRepository::isLegacyDigest(const QString &storedHash)
{
    // Shape alone decides. An Argon2 string starts with '$', so it never passes.
    if (storedHash.size() != 64)
        return false;
    for (QChar c : storedHash)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    return true;
}

QString LocalAuthRepository::hashPassword(const QString &password)
{
    ensureSodium();
    const QByteArray bytes = password.toUtf8();
    // crypto_pwhash_STRBYTES leaves room for the terminating NUL that fromLatin1 reads up to.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), quint64(bytes.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("password hashing ran out of memory");
    return QString::fromLatin1(out);
}

bool LocalAuthRepository::verifyPassword(const QString &storedHash, const QString &password)
{
    ensureSodium();
    const QByteArray bytes = password.toUtf8();
    if (isLegacyDigest(storedHash)) {
        const QByteArray expected = storedHash.toLatin1();
        const QByteArray actual = legacyDigest(password).toLatin1();
        // sodium_memcmp takes the same time wherever the bytes differ. Both sides are 64 bytes
        // here, as isLegacyDigest and toHex ensure.
        return sodium_memcmp(expected.constData(), actual.constData(), std::size_t(expected.size())) == 0;
    }
    const QByteArray stored = storedHash.toLatin1();
    // Anything not starting with "$argon2", or too long to fit STRBYTES with its NUL, answers
    // false instead of reaching crypto_pwhash_str_verify.
    if (!stored.startsWith("$argon2") || stored.size() >= qsizetype(crypto_pwhash_STRBYTES))
        return false;
    return crypto_pwhash_str_verify(stored.constData(), bytes.constData(), quint64(bytes.size())) == 0;
}

QCoro::Task<QList<AppUser>> LocalAuthRepository::_loadUsers()
{
    std::function<QList<AppUser>(StoreTransaction &)> read = readUsers;
    auto users = co_await m_store.transact<QList<AppUser>>(std::move(read));
    const QString demo = demoEmail().toLower();
    // When the demo account already exists, nothing is hashed or written.
    if (indexOfEmail(users, demo) >= 0)
        co_return users;

    AppUser account;
    account.id = IdGenerator::next(QStringLiteral("user"));
    account.name = QStringLiteral("Operador Demo");
    account.email = demoEmail();
    account.company = QStringLiteral("Korvanta Indústria");
    const QString demoPassword = QString::fromUtf8(BuildSettings::demoPassword);
    account.passwordHash = co_await hashOffThread(demoPassword);
    account.createdAt = DateTime::now();
    // Read again inside the writing job, so nothing stored meanwhile is lost.
    std::function<QList<AppUser>(StoreTransaction &)> job = [account, demo](StoreTransaction &tx) {
        auto current = readUsers(tx);
        // If another call stored the demo account meanwhile, this freshly hashed one is dropped
        // and the stored list returned.
        if (indexOfEmail(current, demo) < 0) {
            current.append(account);
            writeUsers(tx, current);
        }
        return current;
    };
    co_return co_await m_store.transact<QList<AppUser>>(std::move(job));
}

QCoro::Task<AppUser> LocalAuthRepository::register_(QString name, QString email, QString password, QString company)
{
    const auto users = co_await _loadUsers();
    const QString normalised = normaliseEmail(email);
    // Checking early avoids spending an Argon2 hash on a taken e-mail. The job checks again
    // because another registration may land while the hash is computing.
    if (indexOfEmail(users, normalised) >= 0)
        throw AuthException(kEmailTaken);

    AppUser user;
    user.id = IdGenerator::next(QStringLiteral("user"));
    user.name = name.trimmed();
    user.email = normalised;
    user.company = company.trimmed();
    user.passwordHash = co_await hashOffThread(password);
    user.createdAt = DateTime::now();
    std::function<void(StoreTransaction &)> job = [user](StoreTransaction &tx) {
        auto current = readUsers(tx);
        if (indexOfEmail(current, user.email) >= 0)
            throw AuthException(kEmailTaken);
        current.append(user);
        writeUsers(tx, current);
        // Registering also signs the user in: the session key is written in the same transaction
        // as the account.
        tx.setString(kSessionKey, user.id);
    };
    co_await m_store.transact<void>(std::move(job));
    co_return user;
}

QCoro::Task<AppUser> LocalAuthRepository::login(QString email, QString password)
{
    const auto users = co_await _loadUsers();
    const qsizetype index = indexOfEmail(users, normaliseEmail(email));
    if (index < 0)
        throw AuthException(kNoAccount);
    const AppUser found = users[index];
    if (!co_await verifyOffThread(found.passwordHash, password))
        throw AuthException(kWrongPassword);

    std::optional<QString> upgraded;
    // The replacement hash is computed on the pool before the job, so the job only swaps strings.
    if (isLegacyDigest(found.passwordHash))
        upgraded = co_await hashOffThread(password);
    std::function<AppUser(StoreTransaction &)> job = [found, upgraded](StoreTransaction &tx) {
        AppUser user = found;
        if (upgraded) {
            auto current = readUsers(tx);
            const qsizetype i = indexOfId(current, user.id);
            // The upgrade is written only if the stored hash is still the one just verified.
            // Otherwise the stored value stays, and the returned copy keeps the hash it was
            // verified against.
            if (i >= 0 && current[i].passwordHash == found.passwordHash) {
                current[i].passwordHash = *upgraded;
                writeUsers(tx, current);
                user.passwordHash = *upgraded;
            }
        }
        // The session is set whether or not an upgrade was written.
        tx.setString(kSessionKey, user.id);
        return user;
    };
    co_return co_await m_store.transact<AppUser>(std::move(job));
}

QCoro::Task<std::optional<AppUser>> LocalAuthRepository::restoreSession()
{
    const auto id = co_await m_store.getString(kSessionKey);
    if (!id)
        co_return std::nullopt;
    // Only read: a missing demo account is made when an account operation first needs it, so its
    // Argon2 hash (64 MiB) never competes with the first frames of the start-up.
    std::function<QList<AppUser>(StoreTransaction &)> read = readUsers;
    const auto users = co_await m_store.transact<QList<AppUser>>(std::move(read));
    const qsizetype index = indexOfId(users, *id);
    // A session whose account is gone restores nothing, but the stale session key is not removed.
    if (index < 0)
        co_return std::nullopt;
    co_return users[index];
}

QCoro::Task<> LocalAuthRepository::logout()
{
    co_await m_store.remove(kSessionKey);
}

QCoro::Task<AppUser> LocalAuthRepository::updateProfile(AppUser user)
{
    // Awaited only so the demo account exists; its result is unused because the job reads the list
    // again.
    co_await _loadUsers();
    std::function<AppUser(StoreTransaction &)> job = [user](StoreTransaction &tx) {
        auto current = readUsers(tx);
        const qsizetype i = indexOfId(current, user.id);
        if (i < 0)
            throw AuthException(kUserNotFound);
        // Only name, company and photo are editable; the stored e-mail and password hash stay, so a
        // copy taken before a sign-in upgraded the hash cannot put the old one back.
        AppUser updated = current[i];
        updated.name = user.name;
        updated.company = user.company;
        updated.photoBase64 = user.photoBase64;
        current[i] = updated;
        writeUsers(tx, current);
        return updated;
    };
    co_return co_await m_store.transact<AppUser>(std::move(job));
}
