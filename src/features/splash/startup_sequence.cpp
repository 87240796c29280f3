#include "features/splash/startup_sequence.h"

#include "core/utils/async_result.h"
#include "core/utils/sleep_at_least.h"
#include "providers/auth_provider.h"
#include <QPointer>
#include <exception>

QCoro::Task<> SteadyStartupClock::sleepFor(qint64 ms)
{
    co_await sleepAtLeast(ms);
}

StartupSteps StartupSteps::forSession(AuthProvider *auth, std::function<QCoro::Task<>()> loadAppData)
{
    QPointer<AuthProvider> session(auth);
    StartupSteps steps;
    steps.restoreSession = [session]() -> QCoro::Task<> {
        if (session)
            co_await session->bootstrap();
    };
    steps.signedIn = [session] { return session && session->authenticated(); };
    steps.loadAppData = std::move(loadAppData);
    steps.signOut = [session]() -> QCoro::Task<> {
        if (!session)
            co_return;
        std::exception_ptr failure;
        try {
            QCoro::Task<> leaving = session->logout();
            co_await leaving;
        } catch (...) {
            failure = std::current_exception();
        }
        if (!failure)
            co_return;
        // The session key could not be removed: end the session in memory all the same, so the
        // sign-in screen is not shown over a session that still says signed in.
        if (session)
            session->endSessionInMemory();
        std::rethrow_exception(failure);
    };
    return steps;
}

QString StartupSequence::unreadableSessionMessage()
{
    return QStringLiteral("Não foi possível ler os dados salvos. Seus dados não foram alterados.");
}

QString StartupSequence::unsavedSignOutMessage()
{
    return QStringLiteral("Não foi possível ler os dados salvos nem encerrar a sessão salva. Entre novamente.");
}

StartupSequence::StartupSequence(QObject *parent) : StartupSequence({}, nullptr, parent) {}

void StartupSequence::setApp(StateGraph *app)
{
    if (m_app == app)
        return;
    m_app = app;
    QPointer<StateGraph> graph(app);
    setSteps(StartupSteps::forSession(app ? app->auth() : nullptr, [graph]() -> QCoro::Task<> {
        if (!graph)
            throw std::runtime_error("no state graph");
        auto load = graph->loadAppData();
        co_await std::move(load);
    }));
    emit appChanged();
}

QCoro::QmlTask StartupSequence::start()
{
    const auto notice = [](QCoro::Task<std::optional<StartupOutcome>> running) -> QCoro::Task<QString> {
        const std::optional<StartupOutcome> outcome = co_await std::move(running);
        co_return outcome ? outcome->notice : QString();
    };
    QCoro::Task<QString> task = notice(run());
    return asyncResult(std::move(task), unreadableSessionMessage());
}

StartupSequence::StartupSequence(StartupSteps steps, std::shared_ptr<StartupClock> clock, QObject *parent)
    : QObject(parent), m_steps(std::move(steps)), m_clock(clock ? std::move(clock) : std::make_shared<SteadyStartupClock>())
{
}

void StartupSequence::cancel()
{
    m_cancelled = true;
}

QCoro::Task<std::optional<StartupOutcome>> StartupSequence::run()
{
    QPointer<StartupSequence> self(this);
    // The steps and the clock outlive this object for as long as the sequence runs.
    const StartupSteps steps = m_steps;
    const std::shared_ptr<StartupClock> clock = m_clock;
    const auto shown = [&self] { return self && !self->m_cancelled; };

    clock->start();
    QString notice;
    bool restored = true;
    try {
        co_await steps.restoreSession();
    } catch (...) {
        // The saved accounts cannot be read: leave them as they are and let the user reach the
        // sign-in screen, which says so, instead of keeping the splash up for ever.
        restored = false;
        notice = unreadableSessionMessage();
    }

    bool loadFailed = false;
    if (restored && steps.signedIn() && shown()) {
        try {
            co_await steps.loadAppData();
        } catch (...) {
            loadFailed = true;
        }
        if (loadFailed) {
            try {
                co_await steps.signOut();
            } catch (...) {
                // Signing out could not be written; the session has ended in memory only, and the
                // sign-in screen says why it is shown.
                notice = unsavedSignOutMessage();
            }
        }
    }

    for (qint64 elapsed = clock->elapsedMs(); elapsed < minimumMs && shown(); elapsed = clock->elapsedMs())
        co_await clock->sleepFor(minimumMs - elapsed);

    if (!shown())
        co_return std::nullopt;

    const bool toShell = restored && !loadFailed && steps.signedIn();
    StartupOutcome outcome{toShell ? StartupDestination::shell : StartupDestination::signIn, notice};
    self->m_outcome = outcome;
    emit self->outcomeChanged();
    co_return outcome;
}
