import QtQuick
import Korvanta

// A value that cross-fades to its new text over `duration` ms. Keyed by the text: an unchanged
// value (a tick that repeats it, a rebuild) does not animate.
Item {
    id: root
    property string text
    property string role: "labelLarge"
    property color color: Theme.textPrimary
    property int duration: 250
    property int horizontalAlignment: Text.AlignRight
    property font font: Theme.roleFont(role)

    readonly property string shownText: front.text
    readonly property bool fading: fade.running

    implicitWidth: Math.max(front.implicitWidth, back.visible ? back.implicitWidth : 0)
    implicitHeight: front.implicitHeight

    onTextChanged: {
        if (text === front.text)
            return
        if (front.text === "") {
            front.text = text
            return
        }
        back.text = front.text
        front.text = text
        fade.restart()
    }

    AppText {
        id: back
        anchors.fill: parent
        role: root.role
        font: root.font
        color: root.color
        horizontalAlignment: root.horizontalAlignment
        visible: fade.running
        opacity: 1 - front.opacity
    }
    AppText {
        id: front
        anchors.fill: parent
        role: root.role
        font: root.font
        color: root.color
        horizontalAlignment: root.horizontalAlignment
        Component.onCompleted: text = root.text
    }
    NumberAnimation {
        id: fade
        target: front
        property: "opacity"
        from: 0
        to: 1
        duration: root.duration
        easing.type: Easing.OutCubic
    }
}
