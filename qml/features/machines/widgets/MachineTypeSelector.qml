pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Korvanta

// The seven machine types as choice pills that wrap, 8 apart.
Flow {
    id: selector
    property int selected: -1   // an Enums.MachineType value
    signal chosen(int type)

    spacing: 8

    Repeater {
        model: Vocabulary.machineTypes
        delegate: Rectangle {
            id: pill
            required property var modelData
            readonly property bool isSelected: selector.selected === modelData.value
            objectName: "type_" + modelData.name
            implicitWidth: pillRow.implicitWidth + 28
            implicitHeight: 40
            radius: 20
            color: isSelected ? Theme.primarySoft : Theme.surface
            border.width: 1
            border.color: isSelected ? Theme.primary : Theme.border
            Behavior on color { ColorAnimation { duration: 180 } }
            Behavior on border.color { ColorAnimation { duration: 180 } }
            activeFocusOnTab: true
            Accessible.role: Accessible.RadioButton
            Accessible.name: modelData.label
            Accessible.checked: isSelected
            Keys.onReturnPressed: selector.chosen(modelData.value)
            Keys.onEnterPressed: selector.chosen(modelData.value)
            Keys.onSpacePressed: selector.chosen(modelData.value)

            RowLayout {
                id: pillRow
                anchors.centerIn: parent
                spacing: 6
                AppIcon {
                    name: pill.modelData.icon
                    size: 18
                    color: pill.isSelected ? Theme.primary : Theme.textMuted
                }
                AppText {
                    role: "labelLarge"
                    text: pill.modelData.label
                    color: pill.isSelected ? Theme.primary : Theme.textMuted
                    font: Qt.font({ family: Theme.labelLarge.family, pixelSize: Theme.labelLarge.pixelSize, weight: pill.isSelected ? Font.Bold : Font.Medium })
                }
            }
            FocusRing { shown: pill.activeFocus; radius: pill.radius + gap; control: pill.color }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            TapHandler {
                onTapped: {
                    pill.forceActiveFocus(Qt.MouseFocusReason)
                    selector.chosen(pill.modelData.value)
                }
            }
        }
    }
}
