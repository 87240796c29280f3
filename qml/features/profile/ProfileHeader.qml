import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvanta

// The signed-in user on a gradient card: avatar with its camera badge, name, e-mail, demo marker.
Rectangle {
    id: header
    property string name
    property string email
    property string initials
    property string photoBase64
    property bool isDemo
    property bool busy
    signal avatarTapped()

    implicitHeight: row.implicitHeight + 2 * 20
    radius: 22
    color: "transparent"

    // Diagonal, from the dark primary at the top left to the primary at the bottom right.
    HeroCardFace {
        objectName: "headerFace"
        anchors.fill: parent
        radius: header.radius
        startColor: Theme.primaryDark
        endColor: Theme.primary
        discRadius: 0
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 20
        spacing: 16

        Item {
            id: avatarBox
            objectName: "avatarButton"
            Layout.preferredWidth: 60
            Layout.preferredHeight: 60
            activeFocusOnTab: !header.busy
            Accessible.role: Accessible.Button
            Accessible.name: "Foto de perfil"
            Keys.onReturnPressed: if (!header.busy) header.avatarTapped()
            Keys.onEnterPressed: if (!header.busy) header.avatarTapped()
            Keys.onSpacePressed: if (!header.busy) header.avatarTapped()

            UserAvatar {
                objectName: "avatar"
                anchors.fill: parent
                radius: 30
                initials: header.initials
                photoBase64: header.photoBase64
            }
            Rectangle {
                anchors.fill: parent
                anchors.margins: -3
                radius: width / 2
                color: "transparent"
                border.width: 2
                border.color: "white"
                visible: avatarBox.activeFocus
            }
            Rectangle {
                width: 22; height: 22; radius: 11
                x: parent.width - width + 2
                y: parent.height - height + 2
                color: "white"
                AppIcon { anchors.centerIn: parent; name: "photo_camera_rounded"; size: 13; color: Theme.primary }
            }
            Rectangle {
                objectName: "photoVeil"
                anchors.fill: parent
                radius: width / 2
                color: Qt.rgba(0, 0, 0, 0.55)
                visible: header.busy
                AppSpinner { anchors.centerIn: parent; width: 22; height: 22; color: "white"; running: parent.visible }
            }
            HoverHandler { cursorShape: header.busy ? Qt.ArrowCursor : Qt.PointingHandCursor }
            TapHandler { enabled: !header.busy; onTapped: header.avatarTapped() }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            AppText {
                objectName: "headerName"
                Layout.fillWidth: true
                role: "titleMedium"
                color: "white"
                font: Qt.font({ family: Theme.titleMedium.family, pixelSize: Theme.titleMedium.pixelSize, weight: Font.Bold })
                text: header.name
                elide: Text.ElideRight
            }
            AppText {
                objectName: "headerEmail"
                Layout.fillWidth: true
                role: "bodyMedium"
                color: Qt.rgba(1, 1, 1, 0.85)
                text: header.email
                elide: Text.ElideRight
            }
            Rectangle {
                objectName: "demoPill"
                visible: header.isDemo
                Layout.topMargin: 6
                implicitWidth: pill.implicitWidth + 20
                implicitHeight: 24
                radius: 12
                color: Qt.rgba(1, 1, 1, 0.2)
                AppText { id: pill; anchors.centerIn: parent; role: "labelSmall"; color: "white"; text: "Conta demo" }
            }
        }
    }
}
