import QtQuick
import QtQuick.Layouts
import Korvanta

// The seven machine types as choice pills that wrap, 8 apart.
Flow {
    id: selector
    property string selected
    signal chosen(string type)

    spacing: 8

    Repeater {
        model: Vocabulary.machineTypes
        delegate: Rectangle {
            id: pill
            required property string modelData
            readonly property bool isSelected: selector.selected === modelData
            objectName: "type_" + modelData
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
            Accessible.name: Vocabulary.machineTypeLabel(modelData)
            Accessible.checked: isSelected
            Keys.onReturnPressed: selector.chosen(modelData)
            Keys.onEnterPressed: selector.chosen(modelData)
            Keys.onSpacePressed: selector.chosen(modelData)

            RowLayout {
                id: pillRow
                anchors.centerIn: parent
                spacing: 6
                AppIcon {
                    name: Vocabulary.machineTypeIcon(pill.modelData)
                    size: 18
                    color: pill.isSelected ? Theme.primary : Theme.textMuted
                }
                AppText {
                    role: "labelLarge"
                    text: Vocabulary.machineTypeLabel(pill.modelData)
                    color: pill.isSelected ? Theme.primary : Theme.textMuted
                    font: Qt.font({ family: Theme.labelLarge.family, pixelSize: Theme.labelLarge.pixelSize, weight: pill.isSelected ? Font.Bold : Font.Medium })
                }
            }
            FocusRing { shown: pill.activeFocus; radius: pill.radius + gap; control: pill.color }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            TapHandler {
                onTapped: {
                    pill.forceActiveFocus(Qt.MouseFocusReason)
                    selector.chosen(pill.modelData)
                }
            }
        }
    }
}
