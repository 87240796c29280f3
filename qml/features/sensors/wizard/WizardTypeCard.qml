import QtQuick
import QtQuick.Layouts
import Korvanta

// A sensor type to choose, with its icon and label.
WizardSelectable {
    id: root
    property int type: -1   // an Enums.SensorType value
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 10
        spacing: 10
        AppIcon { name: Vocabulary.sensorTypeIcon(root.type); size: 22; color: root.accent }
        AppText {
            role: "labelLarge"
            text: Vocabulary.sensorTypeLabel(root.type)
            color: root.selected ? Theme.primary : Theme.textPrimary
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
    }
}
