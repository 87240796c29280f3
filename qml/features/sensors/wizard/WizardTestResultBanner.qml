import QtQuick
import QtQuick.Layouts
import Korvanta

// The answer of a connection test, in green or red.
Rectangle {
    id: root
    property bool success: false
    property string message
    readonly property color tone: success ? Theme.green : Theme.red
    implicitHeight: row.implicitHeight + 24
    radius: 12
    color: Theme.alpha(tone, 0.1)

    RowLayout {
        id: row
        x: 14
        y: 12
        width: parent.width - 28
        spacing: 10
        AppIcon { name: root.success ? "check_circle_rounded" : "error_rounded"; size: 20; color: root.tone }
        AppText {
            objectName: "bannerText"
            text: root.message
            font: Qt.font({ family: Theme.fontFamily, pixelSize: 14, weight: Font.Bold })
            color: root.tone
            wrapMode: Text.Wrap
            verticalAlignment: Text.AlignTop
            Layout.fillWidth: true
        }
    }
}
