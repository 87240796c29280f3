#pragma once

#include "data/repositories/auth_repository.h"
#include "providers/auth_provider.h"

#include <QCoro/QCoroSignal>
#include <QObject>
#include <QStringList>
#include <stdexcept>

// Opens a held operation when the test says so.
class TestGate : public QObject
{
    Q_OBJECT
public:
    bool held = false;
    void open()
    {
        held = false;
        emit opened();
    }
signals:
    void opened();
};

// Accounts kept in memory, with the refusals of the real store, and a gate to hold a sign-in
// while the test looks at the busy screen.
class ScriptedAuthRepository : public AuthRepository
{
public:
    QString knownEmail = QStringLiteral("ana@planta.com");
    QString knownPassword = QStringLiteral("segredo1");
    TestGate gate;
    QStringList calls;

    QCoro::Task<AppUser> register_(QString name, QString email, QString password, QString company) override
    {
        calls << QStringLiteral("register %1|%2|%3|%4").arg(name, email, password, company);
        co_await holdIfAsked();
        if (email.trimmed().toLower() == knownEmail)
            throw AuthException(QStringLiteral("Já existe uma conta cadastrada com este e-mail."));
        co_return user(name.trimmed(), email.trimmed().toLower());
    }
    QCoro::Task<AppUser> login(QString email, QString password) override
    {
        calls << QStringLiteral("login %1|%2").arg(email, password);
        co_await holdIfAsked();
        if (email.trimmed().toLower() != knownEmail)
            throw AuthException(QStringLiteral("Não encontramos uma conta com este e-mail."));
        if (password != knownPassword)
            throw AuthException(QStringLiteral("Senha incorreta. Tente novamente."));
        co_return user(QStringLiteral("Ana"), knownEmail);
    }
    QCoro::Task<std::optional<AppUser>> restoreSession() override { co_return std::nullopt; }
    QCoro::Task<> logout() override { co_return; }
    QCoro::Task<AppUser> updateProfile(AppUser u) override { co_return u; }

private:
    QCoro::Task<> holdIfAsked()
    {
        if (gate.held)
            co_await qCoro(&gate, &TestGate::opened);
    }
    static AppUser user(const QString &name, const QString &email)
    {
        AppUser u;
        u.id = QStringLiteral("user_1");
        u.name = name;
        u.email = email;
        return u;
    }
};

// The plant data load as the sign-in flows see it: counted, and failing on request.
struct ScriptedLoad
{
    int calls = 0;
    bool fail = false;
    std::function<QCoro::Task<>()> fn()
    {
        return [this]() -> QCoro::Task<> {
            ++calls;
            if (fail)
                throw std::runtime_error("kv_machines is not valid JSON");
            co_return;
        };
    }
};
