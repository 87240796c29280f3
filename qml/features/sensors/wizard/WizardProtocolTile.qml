import QtQuick
import QtQuick.Layouts
import Korvanta

// A protocol to choose: icon square, label with its description, and a radio dot.
WizardSelectable {
    id: root
    property int protocol: -1   // an Enums.ConnectionProtocol value
    selectedBorder: 1.6
    implicitHeight: row.implicitHeight + 28

    RowLayout {
        id: row
        x: 14
        width: parent.width - 28
        anchors.verticalCenter: parent.verticalCenter
        spacing: 14
        Rectangle {
            implicitWidth: 40
            implicitHeight: 40
            radius: 12
            color: root.selected ? Theme.primary : Theme.primarySoft
            Behavior on color { ColorAnimation { duration: 180 } }
            AppIcon {
                anchors.centerIn: parent
                name: Vocabulary.protocolIcon(root.protocol)
                size: 22
                color: root.selected ? Theme.textOnPrimary : Theme.primary
            }
        }
        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true
            AppText {
                text: Vocabulary.protocolLabel(root.protocol)
                font: Qt.font({ family: Theme.fontFamily, pixelSize: 15, weight: Font.Bold })
                color: root.selected ? Theme.primary : Theme.textPrimary
                Layout.fillWidth: true
            }
            AppText {
                role: "labelMedium"
                text: Vocabulary.protocolDescription(root.protocol)
                wrapMode: Text.Wrap
                verticalAlignment: Text.AlignTop
                Layout.fillWidth: true
            }
        }
        WizardRadioDot { objectName: "radioDot"; selected: root.selected }
    }
}
