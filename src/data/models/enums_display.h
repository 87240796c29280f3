#pragma once

#include "data/models/enums.h"
#include <QColor>
#include <QString>

// How every enumeration value is shown: one label, icon and colour for all screens and both themes.
// Icons are Material names with their style suffix (see qml_bridge/icon_names.h).

namespace MachineStatusX {
QString label(MachineStatus v);
QColor color(MachineStatus v);
QString icon(MachineStatus v);
}

namespace MachineTypeX {
QString label(MachineType v);
QString icon(MachineType v);
}

namespace SensorTypeX {
QString label(SensorType v);
QString icon(SensorType v);
}

namespace ConnectionProtocolX {
QString label(ConnectionProtocol v);
QString description(ConnectionProtocol v);
QString icon(ConnectionProtocol v);
}

namespace SensorStatusX {
QString label(SensorStatus v);
QColor color(SensorStatus v);
}

namespace ReadingStatusX {
QString label(ReadingStatus v);
QColor color(ReadingStatus v);
QColor surfaceColor(ReadingStatus v); // the colour at opacity 0.14
}

namespace AlertSeverityX {
QString label(AlertSeverity v);
QColor color(AlertSeverity v);
QString icon(AlertSeverity v);
}
