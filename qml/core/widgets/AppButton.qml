import QtQuick
import QtQuick.Layouts
import Korvanta

// The program's button. `action` is the function a press runs; without one (or while `loading`)
// the button is disabled: it ignores the pointer and never shrinks.
//   AppButton { label: "Entrar"; variant: "gradient"; loading: busy; action: () => submit() }
// variant: "primary" (filled), "outline", "gradient" or "text"; `icon` is an icon name.
Item {
    id: root
    property string label
    property var action: null
    property bool loading: false
    property string icon
    property string variant: "primary"
    property bool fullWidth: false
    // Label colour of the "outline" and "text" variants (a destructive dialog action uses red).
    property color tint: Theme.primary

    readonly property bool interactive: !loading && typeof action === "function"
    readonly property bool pressed: pressArea.pressed

    implicitHeight: variant === "text" ? 40 : Theme.buttonHeight
    implicitWidth: Math.max(content.implicitWidth + (variant === "text" ? 24 : 48), variant === "text" ? 48 : 64)
    width: fullWidth && parent ? parent.width : implicitWidth
    Layout.fillWidth: fullWidth

    // Reached with Tab only (a click does not take focus); Enter or Space press it.
    activeFocusOnTab: interactive
    Keys.onReturnPressed: trigger()
    Keys.onSpacePressed: trigger()
    Keys.onEnterPressed: trigger()
    Accessible.role: Accessible.Button
    Accessible.name: label

    function trigger() {
        // A function held in a property: qmllint cannot tell it is one.
        if (interactive)
            action() // qmllint disable type
    }

    readonly property bool _onFill: variant === "primary" || variant === "gradient"
    readonly property color _fg: {
        if (variant === "primary")
            return interactive || loading ? Theme.components.filledButtonLabel : Theme.alpha(Theme.textPrimary, 0.38)
        if (variant === "gradient")
            return "white"
        return interactive || loading ? tint : Theme.alpha(Theme.textPrimary, 0.38)
    }

    // Pressed feedback: scale 0.97, eased over 110 ms.
    Item {
        id: body
        objectName: "body"
        anchors.fill: parent
        scale: pressArea.pressed ? 0.97 : 1.0
        Behavior on scale { NumberAnimation { duration: 110; easing.type: Easing.OutCubic } }
        opacity: root.variant === "gradient" && !root.interactive ? 0.55 : 1.0

        // The gradient variant's soft shadow, loaded by address so that the other variants do not
        // bring in the graphical effects.
        Loader {
            anchors.fill: gradientFill
            active: root.variant === "gradient"
            source: "qrc:/Korvanta/qml/core/widgets/ButtonShadow.qml"
            onLoaded: {
                item.objectName = "shadow"
                item.source = gradientFill
            }
        }

        Rectangle {
            id: background
            anchors.fill: parent
            radius: Theme.buttonRadius
            visible: root.variant !== "text" || pressArea.containsMouse
            color: {
                switch (root.variant) {
                case "primary": return root.interactive || root.loading ? Theme.components.filledButton : Theme.alpha(Theme.textPrimary, 0.12)
                case "text": return Theme.alpha(root.tint, 0.08)
                default: return pressArea.containsMouse ? Theme.alpha(root.tint, 0.06) : "transparent"
                }
            }
            border.width: root.variant === "outline" ? 1 : 0
            border.color: Theme.components.outlinedButtonBorder
        }

        Rectangle {
            id: gradientFill
            anchors.fill: parent
            radius: Theme.buttonRadius
            visible: root.variant === "gradient"
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Theme.primary }
                GradientStop { position: 1; color: Theme.violet }
            }
        }

        // Hover / press tint over the filled variants.
        Rectangle {
            anchors.fill: parent
            radius: Theme.buttonRadius
            visible: root._onFill && root.interactive
            color: "white"
            opacity: pressArea.pressed ? 0.14 : pressArea.containsMouse ? 0.07 : 0
        }

        Row {
            id: content
            anchors.centerIn: parent
            spacing: 10
            visible: !root.loading
            AppIcon {
                visible: root.icon.length > 0
                anchors.verticalCenter: parent.verticalCenter
                name: root.icon
                size: 19
                color: root._fg
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                role: "labelLarge"
                text: root.label
                color: root._fg
            }
        }

        FocusRing {
            shown: root.activeFocus
            radius: Theme.buttonRadius + gap
            control: root.variant === "gradient" ? Theme.primary : root._onFill ? background.color : "transparent"
        }

        AppSpinner {
            objectName: "spinner"
            anchors.centerIn: parent
            visible: root.loading
            width: 20
            height: 20
            strokeWidth: 2.4
            color: root._onFill ? "white" : root.tint
        }
    }

    MouseArea {
        id: pressArea
        anchors.fill: parent
        enabled: root.interactive
        hoverEnabled: true
        cursorShape: root.interactive ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: root.trigger()
    }
}
