import QtQuick
import QtQuick.Layouts
import Korvanta

// One alert in a line: severity icon, title, machine and age, and a dot while it is open.
Item {
    id: tile
    property string title
    property string severityIcon
    property color severityColor: Theme.blue
    property bool resolved
    property string machineName
    property string age
    signal tap()

    implicitHeight: row.implicitHeight + 2 * 10
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: tile.title
    Keys.onReturnPressed: tile.tap()
    Keys.onSpacePressed: tile.tap()
    Keys.onEnterPressed: tile.tap()

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: Theme.primary
        opacity: tapHandler.pressed ? 0.07 : hover.hovered ? 0.035 : 0
        Behavior on opacity { NumberAnimation { duration: 120 } }
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 6
        anchors.rightMargin: 10
        anchors.topMargin: 10
        anchors.bottomMargin: 10
        spacing: 12

        Rectangle {
            Layout.preferredWidth: 34
            Layout.preferredHeight: 34
            Layout.alignment: Qt.AlignVCenter
            radius: 17
            color: Qt.rgba(tile.severityColor.r, tile.severityColor.g, tile.severityColor.b, 0.12)
            AppIcon {
                anchors.centerIn: parent
                name: tile.severityIcon
                size: 17
                color: tile.severityColor
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 2
            AppText {
                Layout.fillWidth: true
                role: "titleMedium"
                text: tile.title
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            AppText {
                objectName: "alertSubtitle"
                Layout.fillWidth: true
                role: "labelMedium"
                text: tile.machineName + " · " + tile.age
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }

        Rectangle {
            objectName: "openDot"
            visible: !tile.resolved
            Layout.preferredWidth: 8
            Layout.preferredHeight: 8
            Layout.alignment: Qt.AlignVCenter
            radius: 4
            color: tile.severityColor
        }
    }

    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { id: tapHandler; onTapped: tile.tap() }
    FocusRing { shown: tile.activeFocus; radius: 14 + gap }
}
