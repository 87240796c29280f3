/*
 * Exposes one running state graph to QML as the singleton App. A file-scope guarded pointer holds
 * the only context; setInstance replaces it, and create hands that same object to every engine
 * that asks. The context is a child of the graph, so it dies with the graph. Each getter forwards
 * to the graph and gives nullptr once the graph is gone.
 */
#include "app_context.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace {
QPointer<AppContext> s_instance;
}

AppContext::AppContext(StateGraph *app, QObject *parent) : QObject(parent), m_app(app) {}

void AppContext::setInstance(StateGraph *app)
{
    // Deleting a null pointer does nothing, so the first call and a call after the graph died both
    // pass.
    delete s_instance.data();
    // Parented to the graph, so destroying the graph destroys the context and clears s_instance.
    s_instance = app ? new AppContext(app, app) : nullptr;
}

AppContext *AppContext::create(QQmlEngine *, QJSEngine *)
{
    Q_ASSERT_X(s_instance, "AppContext::create", "setInstance must run before QML is loaded");
    // The graph owns the context; an engine going away must not delete it.
    QJSEngine::setObjectOwnership(s_instance.data(), QJSEngine::CppOwnership);
    return s_instance.data();
}

AuthProvider *AppContext::auth() const
{
    return m_app ? m_app->auth() : nullptr;
}

MachineProvider *AppContext::machines() const
{
    return m_app ? m_app->machines() : nullptr;
}

SensorProvider *AppContext::sensors() const
{
    return m_app ? m_app->sensors() : nullptr;
}

AlertProvider *AppContext::alerts() const
{
    return m_app ? m_app->alerts() : nullptr;
}

ThemeProvider *AppContext::theme() const
{
    return m_app ? m_app->theme() : nullptr;
}

AgeClock *AppContext::clock() const
{
    return m_app ? m_app->clock() : nullptr;
}
