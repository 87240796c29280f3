import QtQuick
import Korvanta

// A circle of `radius` with the user's photo (stored Base64) or, when there is none or the text is
// not valid Base64, the initials on a violet-to-cyan disc. Bind to the session, e.g.
//   UserAvatar { initials: App.auth.userInitials; photoBase64: App.auth.userPhotoBase64 }
Item {
    id: root
    property string initials
    property string photoBase64
    property real radius: 30

    readonly property bool showsPhoto: photo.valid

    implicitWidth: radius * 2
    implicitHeight: radius * 2

    AvatarPhoto {
        id: photo
        objectName: "photo"
        // The initials' disc when there is no photo.
        anchors.fill: parent
        base64: root.photoBase64
        fillFrom: Theme.violet
        fillTo: Theme.cyan
    }

    Text {
        objectName: "initials"
        anchors.centerIn: parent
        visible: !root.showsPhoto
        text: root.initials.length > 0 ? root.initials : "?"
        color: "white"
        font.family: Theme.fontFamily
        font.weight: Font.Bold
        font.pointSize: 18.6 * 0.75
    }
}
