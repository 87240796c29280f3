import QtQuick
import QtQuick.Layouts
import Korvanta

// A machine to choose: its type's icon, its name in bold and its code under it.
WizardSelectable {
    id: root
    property string name
    property string code
    property string icon
    implicitWidth: Math.min(row.implicitWidth + 28, 320)
    implicitHeight: row.implicitHeight + 20

    RowLayout {
        id: row
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 28
        spacing: 10
        AppIcon { name: root.icon; size: 20; color: root.accent }
        ColumnLayout {
            spacing: 0
            Layout.fillWidth: true
            AppText {
                role: "labelLarge"
                text: root.name
                font: Qt.font({ family: Theme.fontFamily, pixelSize: 14, weight: Font.Bold })
                color: root.selected ? Theme.primary : Theme.textPrimary
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            AppText { role: "labelSmall"; text: root.code; elide: Text.ElideRight; Layout.fillWidth: true }
        }
    }
}
