import QtQuick
import QtQuick.Layouts
import Korvanta

// One status tile of the form: icon over the centred label, tinted in the status colour when chosen.
Rectangle {
    id: option
    property int status: -1   // an Enums.MachineStatus value
    property string icon: Vocabulary.machineStatusIcon(status)
    property bool selected: false
    signal chosen()

    readonly property color tint: Vocabulary.machineStatusColor(status)

    implicitHeight: 84
    radius: 14
    color: selected ? Qt.rgba(tint.r, tint.g, tint.b, 0.12) : Theme.surface
    border.width: 1
    border.color: selected ? tint : Theme.border
    Behavior on color { ColorAnimation { duration: 180 } }
    Behavior on border.color { ColorAnimation { duration: 180 } }
    activeFocusOnTab: true
    Accessible.role: Accessible.RadioButton
    Accessible.name: Vocabulary.machineStatusLabel(status)
    Accessible.checked: selected
    Keys.onReturnPressed: chosen()
    Keys.onEnterPressed: chosen()
    Keys.onSpacePressed: chosen()

    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width - 12
        spacing: 6
        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            name: option.icon
            size: 26
            color: option.selected ? option.tint : Theme.textMuted
        }
        AppText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            role: "labelLarge"
            text: Vocabulary.machineStatusLabel(option.status)
            color: option.selected ? option.tint : Theme.textMuted
            font: Qt.font({ family: Theme.labelLarge.family, pixelSize: Theme.labelLarge.pixelSize, weight: option.selected ? Font.Bold : Font.Medium })
            elide: Text.ElideRight
        }
    }
    FocusRing { shown: option.activeFocus; radius: option.radius + gap; control: option.color }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
    TapHandler {
        onTapped: {
            option.forceActiveFocus(Qt.MouseFocusReason)
            option.chosen()
        }
    }
}
