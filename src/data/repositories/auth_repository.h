#pragma once

#include "data/models/app_user.h"
#include <QCoro/QCoroTask>
#include <QString>
#include <optional>
#include <stdexcept>

class LocalStorageService;

// An expected refusal of an account operation; message is shown to the user unchanged.
class AuthException : public std::runtime_error
{
public:
    explicit AuthException(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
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
