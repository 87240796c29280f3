import QtQuick
import Korvanta

// The logo image at `height`; in the dark theme on a soft white plate (roomier with strongGlow).
//   AppLogo { height: 72; asset: "assets/images/logo_full.png"; strongGlow: true }
Item {
    id: root
    property string asset: "assets/images/logo_full.png"
    property bool strongGlow: false

    implicitHeight: 72
    implicitWidth: image.implicitWidth > 0 && image.implicitHeight > 0
                   ? height * image.implicitWidth / image.implicitHeight : height

    // In the dark theme the logo sits on a soft white plate: its colours were drawn for a light
    // ground, and a wide radial haze turned into a grey smudge on the dark page. The plate covers
    // the whole image; only a few pixels of its edge fade out.
    Item {
        id: glow
        objectName: "glow"
        visible: Theme.dark
        anchors.centerIn: parent
        width: root.width + root.height * (root.strongGlow ? 0.7 : 0.4)
        height: root.height * (root.strongGlow ? 1.3 : 1.2)
        Repeater {
            model: [0.22, 0.12, 0.06, 0.03]
            Rectangle {
                required property real modelData
                required property int index
                anchors.fill: parent
                anchors.margins: -(index + 1) * 2
                radius: height / 2
                color: Qt.rgba(1, 1, 1, modelData)
            }
        }
        Rectangle {
            objectName: "plate"
            anchors.fill: parent
            radius: height / 2
            color: Qt.rgba(1, 1, 1, 0.92)
        }
    }

    Image {
        id: image
        anchors.fill: parent
        source: root.asset.length > 0 ? "qrc:/Korvanta/" + root.asset : ""
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
        // Decoded at twice the largest size it is shown at (a 72-pixel logo grown by its entrance),
        // not at the asset's full 216 pixels: the image and its texture are a quarter of the size.
        // Two steps only, so the logos shown at nearby sizes share one decoded image.
        sourceSize.height: root.height <= 36 ? 72 : 144
    }
}
