#pragma once

#include <QtQml/qqmlregistration.h>

#include "data/models/app_user.h"
#include "data/models/enums.h"
#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariant>
#include <optional>

class AuthRepository;

// The session: who is signed in, whether a sign-in is under way and why the last one failed.
// C++ callers use the Task operations; QML uses the properties and the *Async invokables,
// which return the same operations as QmlTasks (each resolves to "" when done, else to the message to show).
class AuthProvider : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Use App.auth")
    Q_PROPERTY(int status READ statusValue NOTIFY changed)
    Q_PROPERTY(bool authenticated READ authenticated NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString error READ errorText NOTIFY changed)
    Q_PROPERTY(QString userName READ userName NOTIFY changed)
    Q_PROPERTY(QString userEmail READ userEmail NOTIFY changed)
    Q_PROPERTY(QString userCompany READ userCompany NOTIFY changed)
    Q_PROPERTY(QString userInitials READ userInitials NOTIFY changed)
    Q_PROPERTY(QString userPhotoBase64 READ userPhotoBase64 NOTIFY changed)
    Q_PROPERTY(bool hasPhoto READ hasPhoto NOTIFY changed)
    Q_PROPERTY(bool hasUser READ hasUser NOTIFY changed)

public:
    explicit AuthProvider(AuthRepository &repository, QObject *parent = nullptr);

    AuthStatus status() const { return m_status; }
    std::optional<AppUser> user() const { return m_user; }
    std::optional<QString> error() const { return m_error; }

    QCoro::Task<> bootstrap();
    QCoro::Task<bool> login(QString email, QString password);
    QCoro::Task<bool> register_(QString name, QString email, QString password, QString company);
    QCoro::Task<> logout();
    // Signed out in this run only, for when the stored session could not be removed; the stored
    // session is left as it is and the next start restores it.
    void endSessionInMemory();
    QCoro::Task<> updateProfile(QString name, QString company);
    QCoro::Task<> updatePhoto(std::optional<QString> photoBase64);

    // QML: login/register resolve to a bool; the others resolve to "" on success or to the
    // message to show on failure. updatePhotoAsync: null/undefined or an empty text clears the photo.
    Q_INVOKABLE QCoro::QmlTask bootstrapAsync();
    Q_INVOKABLE QCoro::QmlTask loginAsync(const QString &email, const QString &password);
    Q_INVOKABLE QCoro::QmlTask registerAsync(const QString &name, const QString &email, const QString &password,
                                             const QString &company);
    Q_INVOKABLE QCoro::QmlTask logoutAsync();
    Q_INVOKABLE QCoro::QmlTask updateProfileAsync(const QString &name, const QString &company);
    Q_INVOKABLE QCoro::QmlTask updatePhotoAsync(const QVariant &photoBase64);

    int statusValue() const { return int(m_status); }
    bool authenticated() const { return m_status == AuthStatus::authenticated && m_user.has_value(); }
    bool busy() const { return m_status == AuthStatus::authenticating; }
    QString errorText() const { return m_error.value_or(QString()); }
    bool hasUser() const { return m_user.has_value(); }
    QString userName() const;
    QString userEmail() const;
    QString userCompany() const;
    QString userInitials() const;
    QString userPhotoBase64() const;
    bool hasPhoto() const;

Q_SIGNALS:
    void changed();

private:
    template <typename Op>
    QCoro::Task<bool> authenticate(Op op);
    // Stores the signed-in user's profile with `changes` applied and takes what the store kept.
    QCoro::Task<> storeChanges(AppUserChanges changes);

    AuthRepository &m_repository;
    AuthStatus m_status = AuthStatus::unknown;
    std::optional<AppUser> m_user;
    std::optional<QString> m_error;
};
