import QtQuick
import QtQuick.Shapes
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

    Shape {
        id: disc
        anchors.fill: parent
        visible: !root.showsPhoto
        layer.enabled: true
        layer.samples: 4
        ShapePath {
            strokeWidth: -1
            fillGradient: LinearGradient {
                x1: 0; y1: 0; x2: disc.width; y2: disc.height
                GradientStop { position: 0; color: Theme.violet }
                GradientStop { position: 1; color: Theme.cyan }
            }
            PathAngleArc {
                centerX: root.radius; centerY: root.radius
                radiusX: root.radius; radiusY: root.radius
                startAngle: 0; sweepAngle: 360
            }
        }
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

    AvatarPhoto {
        id: photo
        objectName: "photo"
        anchors.fill: parent
        visible: valid
        base64: root.photoBase64
    }
}
