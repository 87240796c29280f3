import QtQuick
import QtQuick.Layouts
import Korvanta

// A sensor type to choose, with its icon and label.
WizardSelectable {
    id: root
    property string typeName
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 10
        spacing: 10
        AppIcon { name: Vocabulary.sensorTypeIcon(root.typeName); size: 22; color: root.accent }
        AppText {
            role: "labelLarge"
            text: Vocabulary.sensorTypeLabel(root.typeName)
            color: root.selected ? Theme.primary : Theme.textPrimary
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
    }
}
