import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Korvanta

// A round icon button (page bars, month arrows, the export action). A click, Enter or Space press
// it; as a button it takes the mouse press for itself, so nothing beneath it reacts.
//   AppIconButton { iconName: "arrow_back_rounded"; accessibleName: "Voltar"; onActivated: Navigator.back() }
T.AbstractButton {
    id: button
    property string iconName
    property color iconColor: Theme.textPrimary
    property string accessibleName
    property string toolTip
    // The colour around the button, for the focus ring's contrast.
    property color page: Theme.background
    signal activated()

    implicitWidth: 44
    implicitHeight: 44
    padding: 0
    focusPolicy: Qt.TabFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    onClicked: activated()
    Keys.onReturnPressed: activated()
    Keys.onEnterPressed: activated()

    ToolTip.visible: toolTip.length > 0 && (hovered || (activeFocus && InputMode.keyboard))
    ToolTip.text: toolTip
    ToolTip.delay: 500

    background: Rectangle {
        radius: width / 2
        color: button.pressed ? Theme.alpha(Theme.primary, 0.16)
             : button.hovered ? Theme.alpha(Theme.primary, 0.08) : "transparent"
        FocusRing {
            shown: button.activeFocus
            gap: 1
            radius: width / 2
            page: button.page
        }
    }
    contentItem: Item {
        AppIcon {
            anchors.centerIn: parent
            name: button.iconName
            size: 22
            color: button.enabled ? button.iconColor : Theme.alpha(button.iconColor, 0.38)
        }
    }

    HoverHandler { cursorShape: button.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor }
}
