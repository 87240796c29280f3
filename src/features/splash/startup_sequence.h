#pragma once

#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class AuthProvider;
#include "providers/state_graph.h"

// Measures the splash screen's minimum time; tests replace it with a clock they control.
class StartupClock
{
public:
    virtual ~StartupClock() = default;
    virtual void start() = 0;
    virtual qint64 elapsedMs() const = 0;
    virtual QCoro::Task<> sleepFor(qint64 ms) = 0;
};

class SteadyStartupClock : public StartupClock
{
public:
    void start() override { m_timer.start(); }
    qint64 elapsedMs() const override { return m_timer.elapsed(); }
    QCoro::Task<> sleepFor(qint64 ms) override;

private:
    QElapsedTimer m_timer;
};

// The session and data operations the start-up runs, in the order it runs them.
struct StartupSteps
{
    std::function<QCoro::Task<>()> restoreSession;
    std::function<bool()> signedIn;
    std::function<QCoro::Task<>()> loadAppData;
    std::function<QCoro::Task<>()> signOut;

    static StartupSteps forSession(AuthProvider *auth, std::function<QCoro::Task<>()> loadAppData);
};

enum class StartupDestination { shell, signIn };

struct StartupOutcome
{
    StartupDestination destination;
    // For the sign-in screen's banner; empty unless the saved session could not be read or ended.
    QString notice;
};

// The start-up behind the splash screen: restore the session, load the plant for a signed-in
// user, stay at least minimumMs on screen, then say where to go. It gives up quietly when it is
// cancelled or destroyed (the splash screen went away) before it ends.
class StartupSequence : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The state graph whose session is restored and whose plant is loaded.
    Q_PROPERTY(StateGraph *app READ app WRITE setApp NOTIFY appChanged)
    // Once start() has resolved: whether it ended (not abandoned), and where: the shell, else sign-in.
    Q_PROPERTY(bool ended READ ended NOTIFY outcomeChanged)
    Q_PROPERTY(bool toShell READ toShell NOTIFY outcomeChanged)

public:
    static constexpr qint64 minimumMs = 900;
    static QString unreadableSessionMessage();
    // The plant could not be read and the sign-out could not be saved either.
    static QString unsavedSignOutMessage();

    explicit StartupSequence(QObject *parent = nullptr);
    StartupSequence(StartupSteps steps, std::shared_ptr<StartupClock> clock, QObject *parent = nullptr);

    void setSteps(StartupSteps steps) { m_steps = std::move(steps); }
    StateGraph *app() const { return m_app; }
    void setApp(StateGraph *app);
    void setClock(std::shared_ptr<StartupClock> clock) { m_clock = std::move(clock); }

    // No value when the sequence was abandoned.
    QCoro::Task<std::optional<StartupOutcome>> run();
    void cancel();
    // For the splash screen (asyncResult): resolves once the start-up has ended, to the sign-in
    // banner's message ("" when there is none); toShell then says where to go.
    Q_INVOKABLE QCoro::QmlTask start();
    bool cancelled() const { return m_cancelled; }
    // The outcome of the last run that ended, if one has.
    const std::optional<StartupOutcome> &outcome() const { return m_outcome; }
    bool ended() const { return m_outcome.has_value(); }
    bool toShell() const { return m_outcome && m_outcome->destination == StartupDestination::shell; }

signals:
    void appChanged();
    void outcomeChanged();

private:
    QPointer<StateGraph> m_app;
    StartupSteps m_steps;
    std::shared_ptr<StartupClock> m_clock;
    bool m_cancelled = false;
    std::optional<StartupOutcome> m_outcome;
};
