import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvanta

// "Foto de perfil": where the new photo comes from, or removing the current one.
// Emits chosen("gallery" | "camera" | "remove"); closing without a choice emits nothing.
Drawer {
    id: sheet
    property bool hasPhoto: false
    signal chosen(string action)
    property string _choice: ""

    edge: Qt.BottomEdge
    dragMargin: 0
    modal: true
    width: parent ? parent.width : 0
    height: panel.implicitHeight + 16
    padding: 0
    background: Item {}
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, Theme.dark ? 0.6 : 0.4) }

    function _pick(action) {
        _choice = action
        close()
    }
    onOpened: firstTile.forceActiveFocus()
    onClosed: {
        const choice = _choice
        _choice = ""
        if (choice !== "")
            chosen(choice)
    }

    component ActionTile: Rectangle {
        id: tile
        property string icon
        property string label
        property color tint: Theme.textPrimary
        signal tap()
        Layout.fillWidth: true
        implicitHeight: 52
        radius: 14
        color: area.containsMouse ? Theme.alpha(Theme.primary, 0.08) : "transparent"
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: label
        Keys.onReturnPressed: tap()
        Keys.onEnterPressed: tap()
        Keys.onSpacePressed: tap()
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 14
            spacing: 14
            AppIcon { name: tile.icon; size: 22; color: tile.tint }
            AppText { Layout.fillWidth: true; role: "labelLarge"; color: tile.tint; text: tile.label }
        }
        FocusRing { shown: tile.activeFocus; gap: -1; radius: tile.radius + 1; page: Theme.surface }
        TapArea { id: area; onTapped: tile.tap() }
    }

    // Its parts have ids, so it is built at once instead of deferred, as it always was.
    contentItem: Item { // qmllint disable deferred-property-id
        Rectangle {
            id: panel
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 12
            width: Math.min(parent.width - 24, 520)
            implicitHeight: body.implicitHeight + 10 + 16
            radius: 24
            color: Theme.surface
            border.width: 1
            border.color: Theme.border

            ColumnLayout {
                id: body
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 12
                anchors.topMargin: 10
                spacing: 2
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 4
                    radius: 2
                    color: Theme.border
                }
                AppText {
                    Layout.topMargin: 12
                    Layout.leftMargin: 14
                    Layout.bottomMargin: 6
                    role: "titleMedium"
                    text: "Foto de perfil"
                }
                ActionTile {
                    id: firstTile
                    objectName: "actionGallery"
                    icon: "photo_library_rounded"
                    label: "Escolher da galeria"
                    onTap: sheet._pick("gallery")
                }
                ActionTile {
                    objectName: "actionCamera"
                    icon: "photo_camera_rounded"
                    label: "Tirar foto"
                    onTap: sheet._pick("camera")
                }
                ActionTile {
                    objectName: "actionRemove"
                    visible: sheet.hasPhoto
                    icon: "delete_outline_rounded"
                    label: "Remover foto atual"
                    tint: Theme.red
                    onTap: sheet._pick("remove")
                }
            }
        }
    }
}
