# Headers nearly every translation unit of the library parses (Qt's object model, QML registration,
# the QCoro task, and what qmlcachegen's sources for the QML files include), compiled once.
# ccache caches a file compiled with a precompiled header only under sloppiness pch_defines,time_macros;
# without it every such file would compile again on each build, so where a compiler launcher (ccache) is
# set they are off unless asked for (-DKORVANTA_PRECOMPILED_HEADERS=ON).
option(KORVANTA_PRECOMPILED_HEADERS "Precompile the headers most sources include" ${KORVANTA_FRESH_BUILD_SPEEDUPS})

if(KORVANTA_PRECOMPILED_HEADERS)
  set(KORVANTA_PCH_HEADERS
    <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QList> <QtCore/QHash>
    <QtCore/QVariant> <QtCore/QPointer> <QtCore/QDateTime> <QtCore/QUrl> <QtGui/QColor>
    <QtQml/qqmlregistration.h> <QtQml/qqmlprivate.h> <QtQml/qjsengine.h> <QtQml/qjsvalue.h>
    <QtQml/QQmlEngine> <QtQuick/QQuickItem> <QCoro/QCoroTask> <QCoro/QCoroQmlTask>
    <optional> <functional> <memory> <algorithm> <string> <vector>)
  target_precompile_headers(korvanta_core PRIVATE ${KORVANTA_PCH_HEADERS})
endif()
