pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Korvanta

// The extended floating button of a page: icon and label on the primary colour. As a button it
// takes the mouse press for itself, so the row or card beneath it never reacts; Enter and Space
// press it too.
//   AppFab { iconName: "add_rounded"; label: "Nova máquina"; onActivated: openNew() }
T.AbstractButton {
    id: fab
    property string iconName
    property string label
    property color fill: Theme.primary
    property color labelColor: Theme.textOnPrimary
    signal activated()

    implicitWidth: content.implicitWidth + 40
    implicitHeight: 56
    padding: 0
    focusPolicy: Qt.TabFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: label
    onClicked: activated()
    Keys.onReturnPressed: activated()
    Keys.onEnterPressed: activated()

    scale: pressed ? 0.97 : 1
    Behavior on scale { NumberAnimation { duration: 110; easing.type: Easing.OutCubic } }

    background: Rectangle {
        objectName: "fabFill"
        radius: 16
        color: fab.fill
        // Soft shadow layers.
        Repeater {
            model: 3
            Rectangle {
                required property int index
                z: -1
                anchors.fill: parent
                anchors.margins: -(index + 1) * 2
                anchors.topMargin: -(index + 1) * 2 + 4
                radius: 16 + (index + 1) * 2
                color: Theme.alpha(fab.fill, 0.08)
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: "white"
            opacity: fab.pressed ? 0.14 : fab.hovered ? 0.08 : 0
        }
        FocusRing {
            shown: fab.activeFocus
            radius: 16 + gap
            control: fab.fill
        }
    }

    // Its parts have ids, so it is built at once instead of deferred, as it always was.
    contentItem: Item { // qmllint disable deferred-property-id
        RowLayout {
            id: content
            anchors.centerIn: parent
            spacing: 10
            AppIcon { name: fab.iconName; size: 22; color: fab.labelColor }
            AppText { role: "labelLarge"; text: fab.label; color: fab.labelColor }
        }
    }

    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
