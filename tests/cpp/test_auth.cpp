// Accounts, session and the session state, against a real store in a temporary folder.
#include "build_settings.h"
#include "data/models/app_user.h"
#include "data/models/record_text.h"
#include "data/repositories/auth_repository.h"
#include "data/services/local_storage_service.h"
#include "providers/auth_provider.h"

#include "await_task.h"
#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

// Demo credentials come from the build settings as UTF-8 and are converted once, shared by every
// test in this file.
const QString kDemoEmail = QString::fromUtf8(BuildSettings::demoEmail);
const QString kDemoPassword = QString::fromUtf8(BuildSettings::demoPassword);

// An account as stores written before salted hashing hold it: the digest of "plorvendask::segredo 1".
const char *kLegacyUsers = R"([{"id":"user_old1","name":"Ana Souza","email":"ana@fabrica.com","company":"Fábrica",)"
                           R"("passwordHash":"d06b0017d02cbd91209247d8697958703ee5cd85a86cb8bdb89b05a6e1303c02",)"
                           R"("photoBase64":null,"createdAt":"2025-03-01T08:00:00.000"}])";

// Each test opens a store in its own temporary folder; repo is built from *store, so it has to be
// declared after it.
class AuthTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    std::unique_ptr<LocalStorageService> store =
        std::make_unique<LocalStorageService>(dir.filePath(QStringLiteral("store.sqlite3")));
    LocalAuthRepository repo{*store};

    // An empty optional means the key was never written or was removed, which several tests tell
    // apart from an empty string.
    std::optional<QString> text(const QString &key) { return awaitTask(store->getString(key)); }
    void setText(const QString &key, const QString &value) { awaitTask(store->setString(key, value)); }
    // The stored accounts, none when the list was never written.
    QList<AppUser> users()
    {
        const std::optional<QString> stored = text(QStringLiteral("kv_users"));
        return stored ? RecordText::decode<AppUser>(stored->toUtf8(), QStringLiteral("kv_users")) : QList<AppUser>();
    }

    // Runs op and returns the message of the AuthException it failed with ("" if it did not).
    QString refusal(const std::function<void()> &op)
    {
        // Only AuthException is caught; any other exception passes through refusal, so a test
        // fails on it instead of reading an empty message.
        try {
            op();
        } catch (const AuthException &e) {
            return e.message();
        }
        // An empty message therefore means op finished without a refusal.
        return {};
    }
};

TEST_F(AuthTest, FirstDemoSignInOnFreshStoreCreatesOnlyTheDemoAccountWithASaltedHash)
{
    const AppUser user = awaitTask(repo.login(kDemoEmail, kDemoPassword));
    EXPECT_EQ(user.email, kDemoEmail);
    EXPECT_EQ(user.name, QStringLiteral("Operador Demo"));
    EXPECT_EQ(user.company, QStringLiteral("Korvanta Indústria"));
    EXPECT_TRUE(user.id.startsWith(QStringLiteral("user_")));
    EXPECT_FALSE(user.photoBase64.has_value());
    // Exactly one stored account: signing in on a fresh store adds the demo account and nothing
    // else.
    const auto stored = users();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].id, user.id);
    const QString hash = stored[0].passwordHash;
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$"))) << hash.toStdString();
    EXPECT_FALSE(hash.contains(kDemoPassword));
    // Signing in also stores the account id under the session key.
    EXPECT_EQ(text(QStringLiteral("kv_session_user_id")), user.id);
}

TEST_F(AuthTest, RegisterNormalisesAndSignsInAtOnce)
{
    const AppUser user = awaitTask(
        repo.register_(QStringLiteral("  Bruno Lima "), QStringLiteral("  Bruno@Fabrica.COM "), QStringLiteral(" s3nha "), QStringLiteral("   ")));
    // Name and e-mail are trimmed and the e-mail lowercased, and a company of only blanks is
    // stored as an empty string.
    EXPECT_EQ(user.name, QStringLiteral("Bruno Lima"));
    EXPECT_EQ(user.email, QStringLiteral("bruno@fabrica.com"));
    EXPECT_EQ(user.company, QString());
    EXPECT_EQ(text(QStringLiteral("kv_session_user_id")), user.id);
    const auto stored = users();
    ASSERT_EQ(stored.size(), 2);   // the demo account, then the new one
    // The demo account sits first, so registering on a fresh store adds it before the new account.
    EXPECT_EQ(stored[0].email, kDemoEmail);
    EXPECT_EQ(stored[1].company, QString());
    // The password is kept exactly as typed, blanks included.
    EXPECT_TRUE(LocalAuthRepository::verifyPassword(user.passwordHash, QStringLiteral(" s3nha ")));
    EXPECT_FALSE(LocalAuthRepository::verifyPassword(user.passwordHash, QStringLiteral("s3nha")));
}

TEST_F(AuthTest, EmailMatchesWithoutCaseOrBlanksButPasswordMatchesExactly)
{
    awaitTask(repo.register_(QStringLiteral("Carla"), QStringLiteral("carla@fabrica.com"), QStringLiteral("abc123"), {}));
    awaitTask(repo.logout());
    // The typed e-mail is trimmed and lowercased before matching, so this finds the account
    // registered in lowercase.
    const AppUser user = awaitTask(repo.login(QStringLiteral("  CARLA@Fabrica.com  "), QStringLiteral("abc123")));
    EXPECT_EQ(user.email, QStringLiteral("carla@fabrica.com"));
    // A single trailing blank is enough for the password to be refused.
    EXPECT_EQ(refusal([&] { awaitTask(repo.login(QStringLiteral("carla@fabrica.com"), QStringLiteral("abc123 "))); }),
              QStringLiteral("Senha incorreta. Tente novamente."));
}

TEST_F(AuthTest, EveryRefusalHasItsMessageAndWritesNothing)
{
    const AppUser carla =
        awaitTask(repo.register_(QStringLiteral("Carla"), QStringLiteral("carla@fabrica.com"), QStringLiteral("abc123"), {}));
    // Same e-mail as a stored account but an id that is not stored, so the refusal shows
    // updateProfile looks the account up by id.
    AppUser ghost = carla;
    ghost.id = QStringLiteral("user_missing");

    struct Case
    {
        const char *what;
        std::function<void()> op;
        QString message;
    };
    // The demo e-mail is already taken here because registering the first account added the demo
    // account before it, as the register test shows; uppercasing it checks that the comparison
    // ignores case.
    const std::vector<Case> cases = {
        {"register, e-mail taken in other case",
         [&] { awaitTask(repo.register_(QStringLiteral("X"), QStringLiteral(" CARLA@fabrica.com"), QStringLiteral("p"), {})); },
         QStringLiteral("Já existe uma conta cadastrada com este e-mail.")},
        {"register with the demo e-mail",
         [&] { awaitTask(repo.register_(QStringLiteral("X"), kDemoEmail.toUpper(), QStringLiteral("p"), {})); },
         QStringLiteral("Já existe uma conta cadastrada com este e-mail.")},
        {"login, unknown e-mail",
         [&] { awaitTask(repo.login(QStringLiteral("ninguem@fabrica.com"), QStringLiteral("abc123"))); },
         QStringLiteral("Não encontramos uma conta com este e-mail.")},
        {"login, wrong password",
         [&] { awaitTask(repo.login(QStringLiteral("carla@fabrica.com"), QStringLiteral("ABC123"))); },
         QStringLiteral("Senha incorreta. Tente novamente.")},
        {"updateProfile of an account that is not stored",
         [&] { awaitTask(repo.updateProfile(ghost)); },
         QStringLiteral("Usuário não encontrado.")},
    };
    for (const auto &c : cases) {
        // Both keys are read before each case, so the comparison afterwards covers only what that
        // case wrote, whatever earlier cases did.
        const auto usersBefore = text(QStringLiteral("kv_users"));
        const auto sessionBefore = text(QStringLiteral("kv_session_user_id"));
        EXPECT_EQ(refusal(c.op), c.message) << c.what;
        EXPECT_EQ(text(QStringLiteral("kv_users")), usersBefore) << c.what;
        EXPECT_EQ(text(QStringLiteral("kv_session_user_id")), sessionBefore) << c.what;
    }
}

TEST_F(AuthTest, TwoAccountsWithOnePasswordHaveDifferentHashes)
{
    // Same password on two accounts; different stored strings with both verifying show each hash
    // has its own salt.
    const AppUser a = awaitTask(repo.register_(QStringLiteral("A"), QStringLiteral("a@x.com"), QStringLiteral("mesma"), {}));
    const AppUser b = awaitTask(repo.register_(QStringLiteral("B"), QStringLiteral("b@x.com"), QStringLiteral("mesma"), {}));
    EXPECT_NE(a.passwordHash, b.passwordHash);
    EXPECT_TRUE(LocalAuthRepository::verifyPassword(a.passwordHash, QStringLiteral("mesma")));
    EXPECT_TRUE(LocalAuthRepository::verifyPassword(b.passwordHash, QStringLiteral("mesma")));
}

TEST_F(AuthTest, LegacyDigestIsAcceptedOnceAndReplacedBySaltedHash)
{
    // The list holds only the legacy account, with no demo account and no session key.
    setText(QStringLiteral("kv_users"), QString::fromUtf8(kLegacyUsers));
    const QString legacy = QStringLiteral("d06b0017d02cbd91209247d8697958703ee5cd85a86cb8bdb89b05a6e1303c02");
    // Pins the legacy digest of the right password to the stored value, so the later sign-in must
    // succeed through the legacy path.
    EXPECT_EQ(LocalAuthRepository::legacyDigest(QStringLiteral("segredo 1")), legacy);

    // A wrong password leaves the old digest alone.
    EXPECT_EQ(refusal([&] { awaitTask(repo.login(QStringLiteral("ana@fabrica.com"), QStringLiteral("segredo1"))); }),
              QStringLiteral("Senha incorreta. Tente novamente."));
    // Still the legacy value: a failed sign-in rewrites nothing.
    EXPECT_EQ(users()[0].passwordHash, legacy);

    const AppUser user = awaitTask(repo.login(QStringLiteral("ana@fabrica.com"), QStringLiteral("segredo 1")));
    EXPECT_EQ(user.id, QStringLiteral("user_old1"));
    const auto stored = users();
    ASSERT_EQ(stored.size(), 2);   // the demo account was added after it
    // The upgraded account keeps its place at index 0, so the hash is replaced in the existing
    // entry rather than appended.
    const QString upgraded = stored[0].passwordHash;
    EXPECT_TRUE(upgraded.startsWith(QStringLiteral("$argon2id$")));
    // The returned user already carries the new hash, matching what was written.
    EXPECT_EQ(user.passwordHash, upgraded);
    EXPECT_EQ(stored[0].name, QStringLiteral("Ana Souza"));
    EXPECT_EQ(text(QStringLiteral("kv_session_user_id")), QStringLiteral("user_old1"));

    // The new form keeps working, and a later sign-in leaves it as it is.
    awaitTask(repo.logout());
    awaitTask(repo.login(QStringLiteral("ana@fabrica.com"), QStringLiteral("segredo 1")));
    // Unchanged string on a later sign-in: a hash already in the salted form is verified, not
    // rehashed.
    EXPECT_EQ(users()[0].passwordHash, upgraded);
}

TEST_F(AuthTest, RestoreSessionFollowsTheStoredKeyAndLeavesTheDemoAccountToItsFirstUse)
{
    EXPECT_FALSE(awaitTask(repo.restoreSession()).has_value());
    EXPECT_FALSE(text(QStringLiteral("kv_users")).has_value());   // no session key: the list is not even read

    const AppUser demo = awaitTask(repo.login(kDemoEmail, kDemoPassword));
    auto restored = awaitTask(repo.restoreSession());
    ASSERT_TRUE(restored.has_value());
    // The restored account is the one the demo sign-in stored under the session key.
    EXPECT_EQ(restored->id, demo.id);

    // The signed-in demo account disappears from the list: none, and nothing is hashed or written
    // on the way to the first screen.
    setText(QStringLiteral("kv_users"), QStringLiteral("[]"));
    // The key names an id that is no longer in the list, so no user comes back.
    EXPECT_FALSE(awaitTask(repo.restoreSession()).has_value());
    EXPECT_EQ(text(QStringLiteral("kv_users")), QStringLiteral("[]"));
    EXPECT_EQ(text(QStringLiteral("kv_session_user_id")), demo.id);   // the stale key stays
    // Its first use makes a new demo account.
    const AppUser again = awaitTask(repo.login(kDemoEmail, kDemoPassword));
    const auto stored = users();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].email, kDemoEmail);
    // A different id: the demo account is created anew rather than the old id being reused.
    EXPECT_NE(stored[0].id, demo.id);
    EXPECT_EQ(again.id, stored[0].id);

    awaitTask(repo.logout());
    // Logout removes the session key entirely rather than writing an empty value.
    EXPECT_FALSE(text(QStringLiteral("kv_session_user_id")).has_value());
    EXPECT_FALSE(awaitTask(repo.restoreSession()).has_value());
}

TEST_F(AuthTest, UpdateProfileChangesOnlyTheEditableFields)
{
    const AppUser user =
        awaitTask(repo.register_(QStringLiteral("Davi"), QStringLiteral("davi@x.com"), QStringLiteral("pw"), QStringLiteral("Acme")));
    AppUserChanges changes;
    changes.name = QStringLiteral("Davi Rocha");
    changes.photoBase64 = QStringLiteral("iVBORw0KGgo=");
    AppUser edited = user.copyWith(changes);
    edited.passwordHash = QStringLiteral("stale");   // a copy that no longer matches the stored hash
    // updateProfile keeps the stored hash and ignores the one in edited, as the equality with the
    // registered hash below checks.
    const AppUser saved = awaitTask(repo.updateProfile(edited));
    EXPECT_EQ(saved.name, QStringLiteral("Davi Rocha"));
    EXPECT_EQ(saved.photoBase64, QStringLiteral("iVBORw0KGgo="));
    EXPECT_EQ(saved.passwordHash, user.passwordHash);
    awaitTask(repo.logout());
    // Signing in with the original password proves the hash survived, and the name read back shows
    // the edit reached the store.
    EXPECT_EQ(awaitTask(repo.login(QStringLiteral("davi@x.com"), QStringLiteral("pw"))).name, QStringLiteral("Davi Rocha"));
}

TEST_F(AuthTest, UndecodableAccountListFailsWithTheDecodingErrorNotARefusal)
{
    setText(QStringLiteral("kv_users"), QStringLiteral("{nao é json"));
    // A session key is set so restoreSession goes on to read the account list instead of stopping
    // at a missing key, as it does on a fresh store.
    setText(QStringLiteral("kv_session_user_id"), QStringLiteral("user_x"));
    const std::vector<std::function<void()>> ops = {
        [&] { awaitTask(repo.login(kDemoEmail, kDemoPassword)); },
        [&] { awaitTask(repo.register_(QStringLiteral("A"), QStringLiteral("a@x.com"), QStringLiteral("p"), {})); },
        [&] { awaitTask(repo.restoreSession()); },
    };
    for (const auto &op : ops) {
        // An AuthException would mean the decoding error was reported as a refusal; the test wants
        // some other exception.
        bool refused = false, failed = false;
        try {
            op();
        } catch (const AuthException &) {
            refused = true;
        } catch (...) {
            failed = true;
        }
        EXPECT_FALSE(refused);
        EXPECT_TRUE(failed);
    }
    // None of the three operations wrote over the unreadable list.
    EXPECT_EQ(text(QStringLiteral("kv_users")), QStringLiteral("{nao é json"));
}

// --- session state ---------------------------------------------------------------------------

class AuthProviderTest : public AuthTest
{
protected:
    // The provider wraps the fixture's repository, so these tests can still read the store through
    // the inherited helpers.
    AuthProvider auth{repo};
};

TEST_F(AuthProviderTest, SignInGoesThroughAuthenticatingAndKeepsTheUserAfterALaterFailure)
{
    std::vector<AuthStatus> seen;
    // Records the status at every change announcement; a successful sign-in is expected to
    // announce twice, first authenticating and then authenticated.
    QObject::connect(&auth, &AuthProvider::changed, [&] { seen.push_back(auth.status()); });
    EXPECT_TRUE(awaitTask(auth.login(kDemoEmail, kDemoPassword)));
    EXPECT_EQ(seen, (std::vector<AuthStatus>{AuthStatus::authenticating, AuthStatus::authenticated}));
    EXPECT_TRUE(auth.authenticated());
    EXPECT_EQ(auth.userEmail(), kDemoEmail);
    EXPECT_EQ(auth.userInitials(), QStringLiteral("OD"));

    EXPECT_FALSE(awaitTask(auth.login(kDemoEmail, QStringLiteral("errada"))));
    EXPECT_EQ(auth.status(), AuthStatus::unauthenticated);
    EXPECT_EQ(auth.error(), QStringLiteral("Senha incorreta. Tente novamente."));
    ASSERT_TRUE(auth.user().has_value());   // the previous user stays; screens test both fields
    // authenticated() follows the status, not whether a user is held.
    EXPECT_FALSE(auth.authenticated());

    // The message stays through logout and bootstrap, and goes when the next attempt starts.
    awaitTask(auth.logout());
    awaitTask(auth.bootstrap());
    EXPECT_EQ(auth.errorText(), QStringLiteral("Senha incorreta. Tente novamente."));
    EXPECT_FALSE(auth.user().has_value());
    // This handler records the error only while busy, that is at the start of the attempt, so the
    // flag shows the error was cleared as soon as the login began rather than at its end.
    bool clearedAtStart = false;
    QObject::connect(&auth, &AuthProvider::changed, [&] {
        if (auth.busy())
            clearedAtStart = !auth.error().has_value();
    });
    EXPECT_TRUE(awaitTask(auth.login(kDemoEmail, kDemoPassword)));
    EXPECT_TRUE(clearedAtStart);
}

// Inside the provider an undecodable list becomes a false result and a generic message, not an
// exception, and neither key is written.
TEST_F(AuthProviderTest, UnreadableAccountListEndsUnauthenticatedWithAMessage)
{
    const QString broken = QStringLiteral("[{\"id\":");
    setText(QStringLiteral("kv_users"), broken);
    const std::vector<std::function<QCoro::Task<bool>()>> attempts = {
        [&] { return auth.login(kDemoEmail, kDemoPassword); },
        [&] { return auth.register_(QStringLiteral("A"), QStringLiteral("a@x.com"), QStringLiteral("p"), {}); },
    };
    for (const auto &attempt : attempts) {
        // Starts true so that if the call threw and result was never assigned, the false check
        // fails too.
        bool result = true;
        EXPECT_NO_THROW(result = awaitTask(attempt()));
        EXPECT_FALSE(result);
        EXPECT_EQ(auth.status(), AuthStatus::unauthenticated);
        EXPECT_FALSE(auth.busy());
        EXPECT_EQ(auth.error(), QStringLiteral("Não foi possível ler os dados salvos. Tente novamente."));
        EXPECT_EQ(text(QStringLiteral("kv_users")), broken);
        EXPECT_FALSE(text(QStringLiteral("kv_session_user_id")).has_value());
    }
}

TEST_F(AuthProviderTest, BootstrapWithAStaleSessionKeyEndsUnauthenticated)
{
    setText(QStringLiteral("kv_session_user_id"), QStringLiteral("user_gone"));
    QSignalSpy spy(&auth, &AuthProvider::changed);
    awaitTask(auth.bootstrap());
    EXPECT_EQ(auth.status(), AuthStatus::unauthenticated);
    EXPECT_FALSE(auth.user().has_value());
    // Bootstrap announces once, with the final status, even though the stale key led to no user.
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(AuthProviderTest, ProfileEditsNeedAUserAndAlwaysAnnounce)
{
    QSignalSpy spy(&auth, &AuthProvider::changed);
    awaitTask(auth.updateProfile(QStringLiteral("X"), QStringLiteral("Y")));
    awaitTask(auth.updatePhoto(QStringLiteral("abc")));
    // With no signed-in user both edits return without announcing anything.
    EXPECT_EQ(spy.count(), 0);

    ASSERT_TRUE(awaitTask(auth.register_(QStringLiteral("Eva"), QStringLiteral("eva@x.com"), QStringLiteral("p"), {})));
    const auto usersBefore = text(QStringLiteral("kv_users"));
    spy.clear();
    awaitTask(auth.updatePhoto(std::nullopt));   // no photo to clear: stored unchanged, still announced
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(text(QStringLiteral("kv_users")), usersBefore);

    awaitTask(auth.updateProfile(QStringLiteral("Eva Prado"), QStringLiteral("Usina Sul")));
    awaitTask(auth.updatePhoto(QStringLiteral("aGVsbG8=")));
    EXPECT_EQ(auth.userName(), QStringLiteral("Eva Prado"));
    EXPECT_EQ(auth.userCompany(), QStringLiteral("Usina Sul"));
    EXPECT_TRUE(auth.hasPhoto());
    awaitTask(auth.updatePhoto(std::nullopt));
    EXPECT_FALSE(auth.hasPhoto());
    EXPECT_EQ(auth.status(), AuthStatus::authenticated);
    // Reading the session back through the repository confirms the edits were stored, including
    // the cleared photo.
    const auto restored = awaitTask(repo.restoreSession());
    ASSERT_TRUE(restored.has_value());
    EXPECT_EQ(restored->name, QStringLiteral("Eva Prado"));
    EXPECT_FALSE(restored->photoBase64.has_value());
}

TEST_F(AuthProviderTest, ProfileUpdateOfARemovedAccountFailsAndKeepsState)
{
    ASSERT_TRUE(awaitTask(auth.register_(QStringLiteral("Gil"), QStringLiteral("gil@x.com"), QStringLiteral("p"), {})));
    setText(QStringLiteral("kv_users"), QStringLiteral("[]"));
    QSignalSpy spy(&auth, &AuthProvider::changed);
    // Unlike sign-in failures, the refusal from the repository reaches the caller as an
    // AuthException.
    EXPECT_THROW(awaitTask(auth.updateProfile(QStringLiteral("Gil 2"), {})), AuthException);
    EXPECT_EQ(spy.count(), 0);
    // The held user and status stay as they were before the failed update.
    EXPECT_EQ(auth.userName(), QStringLiteral("Gil"));
    EXPECT_EQ(auth.status(), AuthStatus::authenticated);
}

} // namespace
