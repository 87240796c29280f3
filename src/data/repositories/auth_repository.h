#pragma once

#include "core/utils/user_facing_error.h"
#include "data/models/app_user.h"
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

class LocalStorageService;

// An expected refusal of an account operation; message is shown to the user unchanged.
class AuthException : public UserFacingError
{
public:
    using UserFacingError::UserFacingError;
};

class AuthRepository
{
public:
    virtual ~AuthRepository() = default;
    virtual QCoro::Task<AppUser> register_(QString name, QString email, QString password, QString company) = 0;
    virtual QCoro::Task<AppUser> login(QString email, QString password) = 0;
    virtual QCoro::Task<std::optional<AppUser>> restoreSession() = 0;
    virtual QCoro::Task<> logout() = 0;
    virtual QCoro::Task<AppUser> updateProfile(AppUser user) = 0;
};

// Accounts and session kept in the local store (kv_users, kv_session_user_id). Holds no state of its own:
// every operation reads the account list afresh. Passwords are kept as salted Argon2id strings; the older
// unsalted digest is still accepted at sign-in and replaced on that sign-in.
class LocalAuthRepository : public AuthRepository
{
public:
    explicit LocalAuthRepository(LocalStorageService &store) : m_store(store) {}

    QCoro::Task<AppUser> register_(QString name, QString email, QString password, QString company) override;
    QCoro::Task<AppUser> login(QString email, QString password) override;
    QCoro::Task<std::optional<AppUser>> restoreSession() override;
    QCoro::Task<> logout() override;
    QCoro::Task<AppUser> updateProfile(AppUser user) override;

    // Blocking primitives (run them off the interface thread); public for tests and tools.
    static QString hashPassword(const QString &password);                  // Argon2id string form
    static bool verifyPassword(const QString &storedHash, const QString &password);
    static QString legacyDigest(const QString &password);                   // 64 lower-case hex chars
    static bool isLegacyDigest(const QString &storedHash);

private:
    QCoro::Task<QList<AppUser>> _loadUsers();

    LocalStorageService &m_store;
};
