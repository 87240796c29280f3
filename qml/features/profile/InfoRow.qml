import QtQuick
import QtQuick.Layouts
import Korvanta

// One line of the account data: icon, label above value.
RowLayout {
    id: row
    property string icon
    property string label
    property string value
    spacing: 12

    Rectangle {
        Layout.preferredWidth: 36
        Layout.preferredHeight: 36
        radius: 10
        color: Theme.alpha(Theme.primary, 0.10)
        AppIcon { anchors.centerIn: parent; name: row.icon; size: 18; color: Theme.primary }
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 0
        AppText { role: "labelMedium"; text: row.label }
        AppText {
            objectName: "value"
            Layout.fillWidth: true
            role: "bodyLarge"
            text: row.value
            elide: Text.ElideRight
        }
    }
}
