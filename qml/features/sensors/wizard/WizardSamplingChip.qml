import QtQuick
import Korvanta

// An interval to choose; selected chips are filled with primary.
WizardSelectable {
    id: root
    property int seconds
    property string label
    radius: 18
    color: selected ? Theme.primary : Theme.surface
    implicitWidth: label.implicitWidth + 32
    implicitHeight: 36
    AppText {
        id: label
        objectName: "chipLabel"
        anchors.centerIn: parent
        role: "labelLarge"
        text: root.label
        color: root.selected ? Theme.textOnPrimary : Theme.textPrimary
        font.weight: Theme.chipWeight(root.selected)
    }
}
