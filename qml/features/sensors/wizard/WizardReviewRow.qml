import QtQuick
import QtQuick.Layouts
import Korvanta

// One line of the review card: label at the left, value in bold at the right.
Item {
    id: root
    property string label
    property string value
    property bool last: false
    implicitHeight: 48

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 16
        AppText { objectName: "rowLabel"; role: "bodyMedium"; text: root.label }
        AppText {
            objectName: "rowValue"
            text: root.value
            font: Qt.font({ family: Theme.fontFamily, pixelSize: 14, weight: Font.Bold })
            color: Theme.textPrimary
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
    }
    Rectangle {
        visible: !root.last
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 16; rightMargin: 16 }
        height: 1
        color: Theme.border
    }
}
