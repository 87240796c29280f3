/*
 * Tests ForgotPasswordController::submit, a coroutine awaited through QCoro::waitFor. An unusable
 * address fails at once with an error message. A valid one keeps sending() true for at least
 * sendingMs, then sets sent() and a confirmation naming the trimmed address. Destroying the
 * controller during the wait ends the coroutine with false.
 */
#include "features/auth/forgot_password_controller.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

TEST(ForgotPasswordController, RefusedAddressShowsTheMessageAndDoesNotWait)
{
    ForgotPasswordController form;
    const struct { const char *email; const char *message; } cases[] = {
        {"   ", "Informe seu e-mail"},
        {"ana@planta", "Informe um e-mail válido"},
    };
    for (const auto &c : cases) {
        form.setEmail(c.email);
        // A refused address returns false without entering the sending state, so none of the
        // states change.
        EXPECT_FALSE(QCoro::waitFor(form.submit()));
        EXPECT_EQ(form.emailError(), QString::fromUtf8(c.message));
        EXPECT_FALSE(form.sending());
        EXPECT_FALSE(form.sent());
    }
}

TEST(ForgotPasswordController, SendsFor900msThenConfirmsWithTheTrimmedAddress)
{
    ForgotPasswordController form;
    form.setEmail("  ana@planta.com \t");
    QElapsedTimer timer;
    timer.start();

    auto sending = form.submit();
    EXPECT_TRUE(form.sending());
    EXPECT_FALSE(form.sent());
    EXPECT_TRUE(QCoro::waitFor(std::move(sending)));

    // The timer starts before submit, so the elapsed time must cover the whole sending wait.
    EXPECT_GE(timer.elapsed(), ForgotPasswordController::sendingMs);
    EXPECT_FALSE(form.sending());
    EXPECT_TRUE(form.sent());
    EXPECT_EQ(form.confirmation(), QStringLiteral("Se existir uma conta associada a ana@planta.com, você receberá as "
                                                  "instruções para redefinir sua senha."));
    // The confirmation stays; a further submit starts nothing.
    EXPECT_FALSE(QCoro::waitFor(form.submit()));
    EXPECT_TRUE(form.sent());
}

TEST(ForgotPasswordController, LeavingDuringTheWaitEndsQuietly)
{
    auto *form = new ForgotPasswordController;
    form->setEmail("ana@planta.com");
    // A timer owned by the controller deletes it 100 ms in, while submit is still waiting.
    QTimer::singleShot(100, form, [form] { delete form; });

    EXPECT_FALSE(QCoro::waitFor(form->submit()));
}
