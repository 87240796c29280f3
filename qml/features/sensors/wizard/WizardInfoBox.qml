import QtQuick
import QtQuick.Layouts
import Korvanta

// A rounded box in the light brand tint with an icon and a sentence in primary.
Rectangle {
    id: root
    property string icon
    property string text
    implicitHeight: row.implicitHeight + 28
    radius: 14
    color: Theme.primarySoft

    RowLayout {
        id: row
        x: 14
        y: 14
        width: parent.width - 28
        spacing: 12
        AppIcon { name: root.icon; size: 20; color: Theme.primary; Layout.alignment: Qt.AlignTop }
        AppText {
            objectName: "infoText"
            role: "bodyMedium"
            text: root.text
            color: Theme.primary
            wrapMode: Text.Wrap
            verticalAlignment: Text.AlignTop
            Layout.fillWidth: true
        }
    }
}
