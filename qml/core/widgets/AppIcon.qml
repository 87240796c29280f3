import QtQuick
import Korvanta

// One Material icon by name: "*_rounded" and "*_outlined" pick the font style, other names come
// from Material Symbols. A name the font lacks would show its letters, hence the fixed box and clip.
Item {
    id: root
    property string name
    property real size: 24
    property color color: Theme.textPrimary

    implicitWidth: size
    implicitHeight: size
    clip: true

    Text {
        anchors.centerIn: parent
        text: Icons.ligature(root.name)
        textFormat: Text.PlainText
        font.family: Icons.family(root.name)
        font.pixelSize: Math.round(root.size)
        color: root.color
    }
}
