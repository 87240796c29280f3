/*
 * Drives the login controller through its sign-in paths against a scripted auth repository and a
 * scripted load that runs after sign-in, with a fresh fixture for each test. Each test sets the
 * fields, awaits submit, signInTask or useDemoAccount, and then reads the errors, banner, busy
 * flags and recorded calls. The repository's gate can hold its reply, so a test can inspect the
 * controller while an attempt is still in flight. Both scripts count their calls, which shows how
 * far an attempt got.
 */
#include "auth_test_support.h"
#include "build_settings.h"
#include "features/auth/login_controller.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

struct LoginFixture : ::testing::Test
{
    ScriptedAuthRepository repository;
    // Declared after repository because it is constructed with a reference to it; members
    // initialise in declaration order, so swapping the two would bind an unconstructed object.
    AuthProvider auth{repository};
    ScriptedLoad load;
    LoginController login;

    void SetUp() override { login.setSession(&auth, load.fn()); }
};

} // namespace

TEST_F(LoginFixture, EmptySubmitShowsBothMessagesAndCallsNothing)
{
    // signInTask yields the text to show, where an empty string means success. With both fields
    // empty it yields the email message and stops before reaching the repository or the load.
    const QString shell = QCoro::waitFor(login.signInTask());   // "" is the way to the shell

    EXPECT_EQ(login.emailError(), "Informe seu e-mail");
    EXPECT_EQ(login.passwordError(), "Informe sua senha");
    EXPECT_TRUE(repository.calls.isEmpty());
    EXPECT_EQ(load.calls, 0);
    EXPECT_EQ(shell, "Informe seu e-mail");
}

TEST_F(LoginFixture, PasswordLengthIsCheckedAsTyped)
{
    login.setEmail("ana@planta.com");
    // Length is counted on the raw text: "12345" has 5 characters and fails, while "  3 5 " has 6
    // counting its blanks and passes.
    const struct { const char *password; const char *message; } cases[] = {
        {"12345", "A senha deve ter ao menos 6 caracteres"},
        {"  3 5 ", ""},   // blanks count
        {"segredo", ""},
    };
    for (const auto &c : cases) {
        login.setPassword(c.password);
        login.validate();
        EXPECT_EQ(login.passwordError(), QString::fromUtf8(c.message)) << c.password;
    }
}

TEST_F(LoginFixture, WrongPasswordShowsTheBannerKeepsTheFieldsAndTheNextAttemptClearsIt)
{
    login.setEmail(" Ana@Planta.com ");
    login.setPassword("errada1");

    EXPECT_FALSE(QCoro::waitFor(login.submit()));
    EXPECT_EQ(login.banner(), "Senha incorreta. Tente novamente.");
    EXPECT_EQ(login.email(), " Ana@Planta.com ");
    EXPECT_EQ(login.password(), "errada1");
    EXPECT_FALSE(login.busy());
    EXPECT_EQ(repository.calls, QStringList{"login  Ana@Planta.com |errada1"});   // sent as typed

    // Holding the gate keeps the second attempt pending, so the cleared banner and the busy flag
    // can be read mid-flight; open() then lets it finish.
    repository.gate.held = true;
    login.setPassword("segredo1");
    auto attempt = login.submit();
    EXPECT_TRUE(login.banner().isEmpty());   // gone as soon as the attempt starts
    EXPECT_TRUE(login.busy());
    repository.gate.open();
    EXPECT_TRUE(QCoro::waitFor(std::move(attempt)));
}

TEST_F(LoginFixture, BusyWhileSigningInAndLoading)
{
    repository.gate.held = true;
    login.setEmail("ana@planta.com");
    login.setPassword("segredo1");

    auto attempt = login.submit();
    EXPECT_TRUE(login.busy());
    EXPECT_TRUE(auth.busy());
    // A second press while busy starts nothing.
    EXPECT_FALSE(QCoro::waitFor(login.useDemoAccount()));
    EXPECT_EQ(repository.calls.size(), 1);
    EXPECT_EQ(login.email(), "ana@planta.com");

    repository.gate.open();
    EXPECT_TRUE(QCoro::waitFor(std::move(attempt)));
    EXPECT_FALSE(login.busy());
}

TEST_F(LoginFixture, DemoAccountFillsTheFieldsSignsInAndGoesToTheShell)
{
    repository.knownEmail = QString::fromUtf8(BuildSettings::demoEmail);
    repository.knownPassword = QString::fromUtf8(BuildSettings::demoPassword);
    EXPECT_TRUE(QCoro::waitFor(login.useDemoAccount()));

    EXPECT_EQ(login.email(), QString::fromUtf8(BuildSettings::demoEmail));
    EXPECT_EQ(login.password(), QString::fromUtf8(BuildSettings::demoPassword));
    EXPECT_TRUE(auth.authenticated());
    EXPECT_EQ(load.calls, 1);
}

TEST_F(LoginFixture, FailedLoadAfterSignInLeavesBusyAndSaysSo)
{
    load.fail = true;
    login.setEmail("ana@planta.com");
    login.setPassword("segredo1");
    const QString shell = QCoro::waitFor(login.signInTask());

    EXPECT_FALSE(login.busy());
    EXPECT_EQ(login.banner(), LoginController::loadFailedMessage());
    EXPECT_EQ(shell, LoginController::loadFailedMessage());

    load.fail = false;   // trying again clears the message and gets through
    EXPECT_EQ(QCoro::waitFor(login.signInTask()), QString());
    EXPECT_TRUE(login.banner().isEmpty());
}

TEST_F(LoginFixture, ScreenClosedDuringSignInEndsQuietly)
{
    repository.gate.held = true;
    auto *screen = new LoginController;
    screen->setSession(&auth, load.fn());
    screen->setEmail("ana@planta.com");
    screen->setPassword("segredo1");
    // The controller is deleted while the repository reply is held. The task outlives it, ends
    // with a non-empty result once the gate opens, and never reaches the load step.
    auto attempt = screen->signInTask();
    delete screen;
    repository.gate.open();

    EXPECT_NE(QCoro::waitFor(std::move(attempt)), QString());
    EXPECT_EQ(load.calls, 0);
}
