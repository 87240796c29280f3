import QtQuick
import QtQuick.Layouts
import Korvanta

// One alert: severity disc, title, message, machine and age, and whether it is open.
Rectangle {
    id: card
    property string title
    property string message
    property string severityIcon
    property color severityColor: Theme.blue
    property bool resolved
    property string machineName
    property var createdAt
    signal tap()

    implicitHeight: row.implicitHeight + 2 * 14
    radius: 18
    color: Theme.surface
    border.width: activeFocus ? 2 : 1
    border.color: activeFocus ? Theme.primary : Theme.border

    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: title
    Keys.onReturnPressed: tap()
    Keys.onEnterPressed: tap()
    Keys.onSpacePressed: tap()

    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        color: Theme.primary
        opacity: tapHandler.pressed ? 0.07 : hover.hovered ? 0.035 : 0
        Behavior on opacity { NumberAnimation { duration: 120 } }
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 14
        spacing: 12

        Rectangle {
            Layout.preferredWidth: 38
            Layout.preferredHeight: 38
            Layout.alignment: Qt.AlignTop
            radius: 19
            color: Theme.alpha(card.severityColor, 0.12)
            AppIcon {
                anchors.centerIn: parent
                name: card.severityIcon
                size: 18
                color: card.severityColor
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3
            AppText {
                objectName: "cardTitle"
                Layout.fillWidth: true
                role: "titleMedium"
                text: card.title
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            AppText {
                Layout.fillWidth: true
                role: "labelMedium"
                color: Theme.textMuted
                text: card.message
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            AppText {
                objectName: "cardSubtitle"
                Layout.fillWidth: true
                role: "labelSmall"
                text: card.machineName + " · " + Formatters.relativeTo(card.createdAt, App.clock.now)
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }

        StatusBadge {
            objectName: "cardBadge"
            Layout.alignment: Qt.AlignTop
            compact: true
            label: card.resolved ? "Resolvido" : "Aberto"
            color: card.resolved ? Theme.green : card.severityColor
        }
    }

    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { id: tapHandler; onTapped: card.tap() }
}
