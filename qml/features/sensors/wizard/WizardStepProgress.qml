pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Korvanta

// Four equal segments with their labels; the current step and those before it in primary.
RowLayout {
    id: root
    property int step: 0
    property var labels: []
    spacing: 8

    Repeater {
        model: root.labels
        delegate: ColumnLayout {
            id: segment
            required property string modelData
            required property int index
            readonly property bool reached: index <= root.step
            objectName: "segment" + index
            spacing: 6
            Layout.fillWidth: true
            Layout.preferredWidth: 1

            Rectangle {
                objectName: "bar"
                Layout.fillWidth: true
                implicitHeight: 4
                radius: 2
                color: segment.reached ? Theme.primary : Theme.border
                Behavior on color { ColorAnimation { duration: 220 } }
            }
            AppText {
                objectName: "label"
                role: "labelMedium"
                text: segment.modelData
                font: Qt.font({ family: Theme.fontFamily, pixelSize: 12,
                                weight: segment.index === root.step ? Font.Bold : Font.Medium })
                color: segment.reached ? Theme.primary : Theme.textMuted
                Behavior on color { ColorAnimation { duration: 220 } }
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
        }
    }
}
