import QtQuick
import QtQuick.Layouts
import Korvanta

// The bar of a pushed machine page: back arrow, title cut with an ellipsis, and room for actions.
Rectangle {
    id: bar
    property string title
    default property alias actions: actionRow.data

    implicitHeight: 60
    color: Theme.surface
    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.border }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 4

        MachineBarButton {
            objectName: "backButton"
            icon: "arrow_back_rounded"
            accessibleName: "Voltar"
            onActivated: Navigator.back()
        }
        AppText {
            objectName: "barTitle"
            Layout.fillWidth: true
            role: "headlineSmall"
            text: bar.title
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        RowLayout {
            id: actionRow
            spacing: 4
        }
    }
}
