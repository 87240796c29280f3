#include "features/auth/auth_flow.h"

#include "providers/auth_provider.h"

#include <QDir>

QString AuthFlow::loadFailedMessage()
{
    return QStringLiteral("Não foi possível carregar os dados da planta. Tente novamente.");
}

QString AuthFlow::unreadablePlantMessage(const QStringList &lists, const QString &storeFile)
{
    QString which = lists.value(0);
    for (qsizetype i = 1; i < lists.size(); ++i)
        which += (i + 1 == lists.size() ? QStringLiteral(" e ") : QStringLiteral(", ")) + lists[i];
    const QString where = storeFile.isEmpty()
                              ? QString()
                              : QStringLiteral(" (arquivo %1)").arg(QDir::toNativeSeparators(storeFile));
    return QStringLiteral("Não foi possível ler os dados salvos de %1%2. Nada foi alterado. Tentar de novo não "
                          "resolve enquanto esses dados não forem recuperados.")
        .arg(which, where);
}

AuthFlow::AuthFlow(QObject *parent) : QObject(parent) {}

void AuthFlow::setSession(AuthProvider *auth, Loader loadAppData)
{
    m_auth.follow(auth, this, [this] { emit stateChanged(); });
    m_load = std::move(loadAppData);
    emit stateChanged();
}

void AuthFlow::setApp(StateGraph *app)
{
    if (m_app == app)
        return;
    m_app = app;
    QPointer<StateGraph> graph(app);
    setSession(app ? app->auth() : nullptr, [graph]() -> QCoro::Task<> {
        if (!graph)
            throw std::runtime_error("no state graph");
        auto load = graph->loadAppData();
        co_await std::move(load);
    });
    emit appChanged();
}

bool AuthFlow::busy() const
{
    return m_loading || (m_auth && m_auth->busy());
}

QString AuthFlow::banner() const
{
    const QString error = m_auth ? m_auth->errorText() : QString();
    return error.isEmpty() ? m_notice : error;
}

void AuthFlow::setNotice(const QString &notice)
{
    if (notice == m_notice)
        return;
    m_notice = notice;
    emit stateChanged();
}

QCoro::Task<bool> AuthFlow::authenticateAndLoad(std::function<QCoro::Task<bool>()> operation)
{
    QPointer<AuthFlow> self(this);
    if (!m_auth || busy())
        co_return false;
    // The session clears its own error as the attempt starts; this screen's message goes with it.
    setNotice(QString());

    const bool signedIn = co_await operation();
    if (!self || !signedIn)
        co_return false;

    const Loader load = m_load;
    m_loading = true;
    emit stateChanged();
    bool loaded = true;
    QString failure = loadFailedMessage();
    try {
        if (load)
            co_await load();
    } catch (const PlantDataUnreadable &unreadable) {
        // Stored lists that cannot be read stay unreadable however often the user signs in: say
        // which, and where, instead of inviting a retry.
        loaded = false;
        failure = unreadablePlantMessage(unreadable.lists, unreadable.storeFile);
    } catch (...) {
        loaded = false;
    }
    if (!self)
        co_return false;
    m_loading = false;
    if (!loaded) {
        // Signed in, but without the plant the shell has nothing to show: say so and let the
        // user try again from here.
        m_notice = failure;
        emit stateChanged();
        co_return false;
    }
    emit stateChanged();
    co_return true;
}

namespace {

QCoro::Task<QString> shellOrRefusal(QPointer<AuthFlow> flow, QCoro::Task<bool> run,
                                    std::function<QString(const AuthFlow &)> refusal)
{
    const bool reached = co_await std::move(run);
    if (reached)
        co_return QString();
    const QString message = flow ? refusal(*flow) : QString();
    // Never empty: nothing was reached. A press while busy, or a screen gone meanwhile, has no words.
    co_return message.isEmpty() ? QStringLiteral("Não foi possível entrar agora.") : message;
}

} // namespace

QCoro::Task<QString> AuthFlow::shellOrMessage(QCoro::Task<bool> run)
{
    return shellOrRefusal(QPointer<AuthFlow>(this), std::move(run), [](const AuthFlow &flow) {
        return flow.banner().isEmpty() ? flow.fieldRefusal() : flow.banner();
    });
}
