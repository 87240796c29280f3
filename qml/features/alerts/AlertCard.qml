import QtQuick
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

    implicitHeight: Math.max(disc.height, texts.contentHeight, badge.height) + 2 * 14
    radius: 18
    color: Theme.surface
    border.width: 1
    border.color: Theme.border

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

    // Placed by anchors, not a layout: the card knows its height as soon as it has its width, so a
    // list never places rows by a height that changes a frame later.
    Rectangle {
        id: disc
        x: 14
        y: 14
        width: 38
        height: 38
        radius: 19
        color: Theme.alpha(card.severityColor, 0.12)
        AppIcon {
            anchors.centerIn: parent
            name: card.severityIcon
            size: 18
            color: card.severityColor
        }
    }

    StatusBadge {
        id: badge
        objectName: "cardBadge"
        anchors.right: parent.right
        anchors.rightMargin: 14
        y: 14
        compact: true
        label: card.resolved ? "Resolvido" : "Aberto"
        color: card.resolved ? Theme.green : card.severityColor
    }

    Column {
        id: texts
        x: disc.x + disc.width + 12
        y: 14
        width: Math.max(0, badge.x - 12 - x)
        spacing: 3
        readonly property real contentHeight: titleText.height + messageText.height + subtitleText.height + 2 * spacing
        AppText {
            id: titleText
            objectName: "cardTitle"
            width: parent.width
            role: "titleMedium"
            text: card.title
            // Two lines rather than a cut: the title ends with the sensor's name.
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        AppText {
            id: messageText
            width: parent.width
            role: "labelMedium"
            color: Theme.textMuted
            text: card.message
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        AppText {
            id: subtitleText
            objectName: "cardSubtitle"
            width: parent.width
            role: "labelSmall"
            text: card.machineName + " · " + Formatters.relativeTo(card.createdAt, App.clock.now)
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }

    FocusRing { shown: card.activeFocus; radius: card.radius + gap }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { id: tapHandler; onTapped: card.tap() }
}
