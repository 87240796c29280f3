import QtQuick
import Korvanta

// A machine's health at a glance: green, amber or red by its worst reading state.
Rectangle {
    id: dot
    property int status: Enums.ReadingStatus.normal

    implicitWidth: 10
    implicitHeight: 10
    radius: width / 2
    color: Vocabulary.readingStatusColor(status)
}
