import QtQuick
import QtQuick.Layouts
import Korvanta

// The bar at the top of every tab and pushed page: on the page colour, the title in the
// headline-small role (cut with an ellipsis), a back arrow on pages pushed over another, and
// room for actions at the right.
//   AppBar { title: "Alertas"; AppIconButton { iconName: "file_download_rounded"; ... } }
Item {
    id: bar
    property string title
    // Found from where the bar sits; a page may still decide (e.g. a wizard with its own close).
    property bool showBack: Navigator.isPushed(bar)
    property bool backEnabled: true
    // The leading button leaves the page; a wizard makes it a close button with its own action.
    property string backIcon: "arrow_back_rounded"
    property string backName: "Voltar"
    property string backObjectName: "backButton"
    property var backAction: () => Navigator.back()
    default property alias actions: actionRow.data
    readonly property alias backButton: back

    implicitHeight: 56

    Rectangle {
        objectName: "appBarBackground"
        anchors.fill: parent
        color: Theme.background
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: bar.showBack ? 8 : Theme.pagePadding
        anchors.rightMargin: 8
        spacing: 4

        AppIconButton {
            id: back
            objectName: bar.backObjectName
            visible: bar.showBack
            enabled: bar.backEnabled
            iconName: bar.backIcon
            accessibleName: bar.backName
            // A function held in a property: qmllint cannot tell it is one.
            onActivated: bar.backAction() // qmllint disable type
        }
        AppText {
            objectName: "appBarTitle"
            Layout.fillWidth: true
            role: "headlineSmall"
            text: bar.title
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Row {
            id: actionRow
            spacing: 4
        }
    }
}
