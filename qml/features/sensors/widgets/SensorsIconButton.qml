import QtQuick
import QtQuick.Templates as T
import Korvanta

// A round icon button with hover and keyboard focus feedback.
T.AbstractButton {
    id: button
    property string iconName
    property color iconColor: Theme.textPrimary
    property string accessibleName
    signal tap()

    implicitWidth: 44
    implicitHeight: 44
    activeFocusOnTab: true
    focusPolicy: Qt.StrongFocus
    Accessible.name: accessibleName
    onClicked: tap()
    Keys.onReturnPressed: tap()
    Keys.onEnterPressed: tap()

    background: Rectangle {
        radius: width / 2
        color: button.pressed ? Theme.alpha(Theme.textMuted, 0.2)
             : button.hovered ? Theme.alpha(Theme.textMuted, 0.12) : "transparent"
        border.width: button.activeFocus ? 2 : 0
        border.color: Theme.primary
    }
    contentItem: Item {
        AppIcon { anchors.centerIn: parent; name: button.iconName; size: 22; color: button.iconColor }
    }
}
