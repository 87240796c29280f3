import QtQuick
import QtQuick.Templates as T
import QtQuick.Layouts
import Korvanta

// The sensors pages' top bar: a back button when the page was pushed, the title (elided) and
// optional actions at the right.
Item {
    id: bar
    property string title
    property bool showBack: false
    default property alias actions: actionRow.data

    implicitHeight: 64

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: bar.showBack ? 8 : Theme.pagePadding
        anchors.rightMargin: 8
        spacing: 4

        SensorsIconButton {
            objectName: "backButton"
            visible: bar.showBack
            iconName: "arrow_back_rounded"
            accessibleName: "Voltar"
            onTap: Navigator.back()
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
