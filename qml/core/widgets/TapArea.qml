import QtQuick

// The press target of the program's own tiles and overlays. A MouseArea accepts the press and so
// holds it alone, where a TapHandler with its default policy only watches it passively: then a
// control beneath the tile (a row under a floating button, a menu line under a sheet) fires too.
//   TapArea { onTapped: tile.tap() }
MouseArea {
    signal tapped()
    anchors.fill: parent
    hoverEnabled: true
    cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
    onClicked: tapped()
}
