#pragma once

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class AuthProvider;
#include "providers/followed.h"
#include "providers/state_graph.h"

// What the sign-in and registration screens share: the busy state and the banner both read from
// the session, and the run from a successful sign-in through the plant data load to the shell.
class AuthFlow : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    Q_PROPERTY(QString banner READ banner NOTIFY stateChanged)
    Q_PROPERTY(QString notice READ notice WRITE setNotice NOTIFY stateChanged)
    // The state graph: its session signs in, its plant loads after.
    Q_PROPERTY(StateGraph *app READ app WRITE setApp NOTIFY appChanged)

public:
    using Loader = std::function<QCoro::Task<>()>;

    static QString loadFailedMessage();
    // The plant lists that could not be read, where the store is, and that nothing was changed.
    static QString unreadablePlantMessage(const QStringList &lists, const QString &storeFile);

    explicit AuthFlow(QObject *parent = nullptr);

    void setSession(AuthProvider *auth, Loader loadAppData);
    StateGraph *app() const { return m_app; }
    void setApp(StateGraph *app);
    AuthProvider *session() const { return m_auth; }

    // Busy while the session authenticates and while the plant data loads after it.
    bool busy() const;
    // The session's last refusal, else this screen's own message; empty when there is none.
    QString banner() const;
    QString notice() const { return m_notice; }
    void setNotice(const QString &notice);

signals:
    void appChanged();
    void stateChanged();

protected:
    // Runs the sign-in operation, then the data load; true when it reached the shell. Stops
    // quietly when this object went away during a wait.
    QCoro::Task<bool> authenticateAndLoad(std::function<QCoro::Task<bool>()> operation);
    // A run as the screen waits for it: "" once signed in and loaded, when the screen shows the
    // shell and leaves nothing to go back to; else what stopped it, which the screen already shows
    // in its banner or under its fields.
    QCoro::Task<QString> shellOrMessage(QCoro::Task<bool> run);
    // The first field message after a refused submit.
    virtual QString fieldRefusal() const = 0;

private:
    QPointer<StateGraph> m_app;
    Followed<AuthProvider> m_auth;
    Loader m_load;
    QString m_notice;
    bool m_loading = false;
};
