import QtQuick
import QtQuick.Controls
import Korvanta

// The search box: search icon in front, a clear button while there is something to search for.
Rectangle {
    id: box
    property alias text: input.text
    property string hint
    // Whether the clear button shows (the trimmed text is not empty).
    property bool clearable: false
    readonly property alias input: input
    signal cleared()

    implicitHeight: 50
    radius: 14
    color: Theme.surface
    border.width: input.activeFocus ? 2 : 1
    border.color: input.activeFocus ? Theme.primary : Theme.border

    AppIcon {
        id: lens
        anchors.left: parent.left
        anchors.leftMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        name: "search_rounded"
        size: 20
        color: Theme.textMuted
    }
    TextField {
        id: input
        objectName: "searchInput"
        anchors.left: lens.right
        anchors.right: clear.visible ? clear.left : parent.right
        anchors.leftMargin: 4
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        placeholderText: box.hint
        placeholderTextColor: Theme.textMuted
        color: Theme.textPrimary
        font: Theme.bodyLarge
        background: null
        selectByMouse: true
        Keys.onEscapePressed: function (event) {
            if (box.clearable) {
                box.cleared()
                event.accepted = true
            } else {
                event.accepted = false
            }
        }
    }
    AppIconButton {
        id: clear
        objectName: "clearSearch"
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: 32
        implicitHeight: 32
        page: box.color
        visible: box.clearable
        iconName: "close_rounded"
        accessibleName: "Limpar busca"
        onActivated: box.cleared()
    }
}
