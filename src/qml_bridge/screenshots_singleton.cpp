/*
 * Gives QML the screenshot folder named by the KORVANTA_SHOT_DIR environment variable.
 */
#include "qml_bridge/screenshots_singleton.h"

ScreenshotsBridge::ScreenshotsBridge(QObject *parent) : QObject(parent) {}

QString ScreenshotsBridge::dir() const { return qEnvironmentVariable("KORVANTA_SHOT_DIR"); }
