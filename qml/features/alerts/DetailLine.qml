import QtQuick
import QtQuick.Layouts
import Korvanta

// "Label: value" with an icon, the value in bold.
RowLayout {
    id: line
    property string icon
    property string label
    property string value
    spacing: 8

    AppIcon { name: line.icon; size: 16; color: Theme.textMuted }
    AppText {
        role: "bodyMedium"
        color: Theme.textMuted
        text: line.label + ": "
    }
    AppText {
        objectName: "value"
        Layout.fillWidth: true
        role: "bodyMedium"
        color: Theme.textPrimary
        font: Qt.font({ family: Theme.bodyMedium.family, pixelSize: Theme.bodyMedium.pixelSize, weight: Font.Bold })
        text: line.value
        elide: Text.ElideRight
    }
}
