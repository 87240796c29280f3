import QtQuick
import Korvanta

// The alerts destination's icon with the count of open alerts; the badge pops when told to.
Item {
    id: root
    property string icon
    property color color
    property ShellState navState: null

    implicitWidth: 24
    implicitHeight: 24

    AppIcon {
        anchors.centerIn: parent
        name: root.icon
        size: 24
        color: root.color
    }

    Rectangle {
        id: badge
        objectName: "alertBadge"
        visible: root.navState !== null && root.navState.badgeVisible
        height: 16
        width: Math.max(16, label.implicitWidth + 8)
        radius: 8
        color: Theme.red
        x: parent.width - width / 2 - 2
        y: -5
        Text {
            id: label
            objectName: "alertBadgeText"
            anchors.centerIn: parent
            text: root.navState ? root.navState.badgeText : ""
            color: "white"
            font.family: Theme.fontFamily
            font.pixelSize: 10
            font.weight: Font.Bold
        }
    }

    // 420 ms: up to 1.4 in the first 35 %, then an elastic return.
    SequentialAnimation {
        id: pop
        NumberAnimation { target: badge; property: "scale"; from: 1.0; to: 1.4; duration: 147; easing.type: Easing.OutCubic }
        NumberAnimation { target: badge; property: "scale"; from: 1.4; to: 1.0; duration: 273; easing.type: Easing.OutElastic }
    }
    readonly property alias popping: pop.running

    Connections {
        target: root.navState
        function onBadgePop() { pop.restart() }
    }
}
