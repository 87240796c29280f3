/*
 * Tests the registration form controller against a scripted auth repository and a scripted load
 * step. The fixture builds an AuthProvider over the repository, attaches the form to that session,
 * and fills every field with valid values, so each test changes only what it exercises. The cases
 * cover per-field messages on a rejected submit and the successful path (one repository call, an
 * authenticated session, one load). They also cover a duplicate-email banner that a sign-in
 * controller on the same session also shows, and a load that fails after the account is made.
 */
#include "auth_test_support.h"
#include "features/auth/login_controller.h"
#include "features/auth/register_controller.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Member order matters: auth is constructed from repository, so repository must be declared first.
struct RegisterFixture : ::testing::Test
{
    ScriptedAuthRepository repository;
    AuthProvider auth{repository};
    ScriptedLoad load;
    RegisterController form;

    void SetUp() override
    {
        // load.fn() supplies the post-sign-in load step whose runs are counted in load.calls.
        form.setSession(&auth, load.fn());
        form.setName("Bruno Lima");
        form.setCompany("Usina Norte");
        form.setEmail("bruno@usina.com");
        form.setPassword("abc123");
        form.setConfirmation("abc123");
    }
};

} // namespace

TEST_F(RegisterFixture, FieldMessagesOnSubmit)
{
    // Each row holds five field inputs and the five expected messages; an empty expected string
    // means that field shows no error.
    const struct {
        const char *name, *company, *email, *password, *confirmation;
        const char *nameError, *companyError, *emailError, *passwordError, *confirmationError;
    } cases[] = {
        {"", "", "", "", "", "Nome é obrigatório", "Empresa é obrigatória", "Informe seu e-mail", "Informe sua senha",
         "Confirme sua senha"},
        {"  ", "Usina", "bruno@usina", "abc123", "abc124", "Nome é obrigatório", "", "Informe um e-mail válido", "",
         "As senhas não coincidem"},
        {"Bruno", "Usina", "bruno@usina.com", "abc123", "abc123 ", "", "", "", "", "As senhas não coincidem"},
    };
    // The second row shows that a whitespace-only name counts as missing and that an address
    // ending at "usina" is rejected as invalid. The third row shows that a confirmation differing
    // only by a trailing space still mismatches.
    for (const auto &c : cases) {
        form.setName(c.name);
        form.setCompany(c.company);
        form.setEmail(c.email);
        form.setPassword(c.password);
        form.setConfirmation(c.confirmation);
        EXPECT_FALSE(QCoro::waitFor(form.submit()));
        EXPECT_EQ(form.nameError(), QString::fromUtf8(c.nameError));
        EXPECT_EQ(form.companyError(), QString::fromUtf8(c.companyError));
        EXPECT_EQ(form.emailError(), QString::fromUtf8(c.emailError));
        EXPECT_EQ(form.passwordError(), QString::fromUtf8(c.passwordError));
        EXPECT_EQ(form.confirmationError(), QString::fromUtf8(c.confirmationError));
    }
    // No rejected submit reaches the repository.
    EXPECT_TRUE(repository.calls.isEmpty());
}

TEST_F(RegisterFixture, NewAccountIsSignedInLoadedAndSentToTheShell)
{
    EXPECT_EQ(QCoro::waitFor(form.createAccountTask()), QString());   // "" is the way to the shell

    // The recorded call orders its fields as name, email, password, then company.
    EXPECT_EQ(repository.calls, QStringList{"register Bruno Lima|bruno@usina.com|abc123|Usina Norte"});
    EXPECT_TRUE(auth.authenticated());
    EXPECT_EQ(load.calls, 1);
}

TEST_F(RegisterFixture, ExistingEmailBannerIsCarriedBackToSignInUntilTheNextAttempt)
{
    LoginController signIn;   // the sign-in screen underneath
    signIn.setSession(&auth, load.fn());
    // The email is in capitals, yet the existing-account banner is still expected.
    form.setEmail("ANA@planta.com");

    EXPECT_FALSE(QCoro::waitFor(form.submit()));
    EXPECT_EQ(form.banner(), "Já existe uma conta cadastrada com este e-mail.");
    // The sign-in controller shares the same AuthProvider and shows the same banner.
    EXPECT_EQ(signIn.banner(), "Já existe uma conta cadastrada com este e-mail.");
    EXPECT_EQ(load.calls, 0);

    repository.gate.held = true;
    signIn.setEmail("ana@planta.com");
    signIn.setPassword("segredo1");
    auto attempt = signIn.submit();
    EXPECT_TRUE(signIn.banner().isEmpty());
    repository.gate.open();
    EXPECT_TRUE(QCoro::waitFor(std::move(attempt)));
}

TEST_F(RegisterFixture, FailedLoadAfterRegistrationLeavesBusyAndSaysSo)
{
    load.fail = true;
    // On a failed load the task returns the failure message instead of the empty shell route.
    const QString shell = QCoro::waitFor(form.createAccountTask());

    EXPECT_FALSE(form.busy());
    EXPECT_EQ(form.banner(), RegisterController::loadFailedMessage());
    EXPECT_EQ(shell, RegisterController::loadFailedMessage());
}
