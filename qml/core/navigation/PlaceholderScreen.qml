import QtQuick
import QtQuick.Controls
import Korvanta

// Stands in for a screen that a later version of the program brings.
Page {
    id: page

    header: ToolBar {
        background: Rectangle { color: Theme.surface }
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            ToolButton {
                visible: Navigator.depth > 1
                text: "\u2190"
                onClicked: Navigator.pop()
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                leftPadding: 12
                text: page.title
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
        }
    }
    background: Rectangle { color: Theme.background }
}
