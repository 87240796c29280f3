import QtQuick
import Korvanta

// Icon and short text on the hero card.
Row {
    id: stat
    property string icon
    property string label

    spacing: 5

    AppIcon {
        anchors.verticalCenter: parent.verticalCenter
        name: stat.icon
        size: 14
        color: Qt.rgba(1, 1, 1, 0.85)
    }
    AppText {
        anchors.verticalCenter: parent.verticalCenter
        role: "labelMedium"
        text: stat.label
        color: Qt.rgba(1, 1, 1, 0.85)
    }
}
