/*
 * Adapts the startup, login and registration flows for QML. Each is handed the app's auth session
 * and a plant-data loader, both taken from the AppContext instance when the object is constructed.
 * The file also defines ScreenSupport's demo credentials and resource lookup.
 */
#include "screens_types.h"

#include "app_context.h"
#include "build_settings.h"
#include "core/utils/app_data_loader.h"
#include "providers/alert_provider.h"
#include "providers/machine_provider.h"
#include "providers/sensor_provider.h"
#include <QFile>

namespace {

// The plant data load of the running graph; fails when there is no graph to load into.
QCoro::Task<> loadPlant()
{
    AppContext *app = AppContext::instance();
    // A missing context or provider surfaces as an exception from the task instead of a partial
    // load.
    if (!app || !app->machines() || !app->sensors() || !app->alerts())
        throw std::runtime_error("no state graph");
    co_await loadAppData(*app->machines(), *app->sensors(), *app->alerts());
}

AuthProvider *appSession()
{
    AppContext *app = AppContext::instance();
    // This is null when no AppContext exists, in which case the flows are handed a null session.
    return app ? app->auth() : nullptr;
}

} // namespace

ScreenSupport::ScreenSupport(QObject *parent) : QObject(parent) {}

QString ScreenSupport::demoEmail() const
{
    return QString::fromUtf8(BuildSettings::demoEmail);
}

QString ScreenSupport::demoPassword() const
{
    return QString::fromUtf8(BuildSettings::demoPassword);
}

bool ScreenSupport::exists(const QString &modulePath) const
{
    if (modulePath.contains(QLatin1String("..")))
        return false;
    return QFile::exists(QStringLiteral(":/Korvanta/") + modulePath);
}

StartupFlow::StartupFlow(QObject *parent) : StartupSequence(parent)
{
    setSteps(StartupSteps::forSession(appSession(), loadPlant));
    connect(this, &StartupSequence::finished, this,
            [this](StartupDestination destination, const QString &notice) {
                // QML only learns whether the sequence ended at the shell, along with its notice.
                emit done(destination == StartupDestination::shell, notice);
            });
}

void StartupFlow::start()
{
    run();
}

LoginFlow::LoginFlow(QObject *parent) : LoginController(parent)
{
    setSession(appSession(), loadPlant);
}

RegisterFlow::RegisterFlow(QObject *parent) : RegisterController(parent)
{
    setSession(appSession(), loadPlant);
}
