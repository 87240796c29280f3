/*
 * Gives QML the demo sign-in credentials from the build settings and tells whether a QML file is
 * among the module's resources.
 */
#include "qml_bridge/screen_support.h"

#include "build_settings.h"
#include <QFile>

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
    // A path containing ".." is refused before the resource lookup.
    if (modulePath.contains(QLatin1String("..")))
        return false;
    return QFile::exists(QStringLiteral(":/Korvanta/") + modulePath);
}
