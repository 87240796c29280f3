import QtQuick
import QtQuick.Templates as T
import Korvanta

// The sensors search: a search icon in front, the input, and a clear button at the end while
// `showClear` holds. Escape with text in it clears it.
Rectangle {
    id: root
    property alias text: input.text
    property string hint
    property bool showClear: false
    readonly property alias input: input
    signal cleared()

    implicitWidth: 320
    implicitHeight: Theme.inputHeight
    radius: Theme.inputRadius
    color: Theme.components.inputFill
    border.width: input.activeFocus ? 1.6 : 1
    border.color: input.activeFocus ? Theme.primary : Theme.borderStrong

    AppIcon {
        id: lead
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        name: "search_rounded"
        size: 20
        color: Theme.textMuted
    }

    T.TextField {
        id: input
        objectName: "searchInput"
        x: 46
        width: parent.width - x - (clear.visible ? 48 : 16)
        height: parent.height
        verticalAlignment: TextInput.AlignVCenter
        font: Theme.bodyLarge
        color: Theme.textPrimary
        selectionColor: Theme.alpha(Theme.primary, 0.3)
        selectedTextColor: Theme.textPrimary
        padding: 0
        background: null
        clip: true
        activeFocusOnTab: true
        Accessible.name: root.hint
        Keys.onEscapePressed: event => {
            event.accepted = text.length > 0
            if (event.accepted)
                root.cleared()
        }
        Text {
            anchors.fill: parent
            text: root.hint
            color: Theme.textMuted
            font: parent.font
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            visible: parent.length === 0 && parent.preeditText === ""
        }
    }

    T.AbstractButton {
        id: clear
        objectName: "clearSearch"
        visible: root.showClear
        width: 36
        height: 36
        x: parent.width - width - 8
        anchors.verticalCenter: parent.verticalCenter
        activeFocusOnTab: true
        Accessible.name: "Limpar busca"
        onClicked: root.cleared()
        Keys.onReturnPressed: root.cleared()
        Keys.onEnterPressed: root.cleared()
        background: Rectangle {
            radius: width / 2
            color: clear.hovered || clear.activeFocus ? Theme.alpha(Theme.textMuted, 0.14) : "transparent"
            border.width: clear.visualFocus ? 2 : 0
            border.color: Theme.primary
        }
        contentItem: Item {
            AppIcon { anchors.centerIn: parent; name: "close_rounded"; size: 18; color: Theme.textSecondary }
        }
    }
}
