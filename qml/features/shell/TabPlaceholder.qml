import QtQuick
import QtQuick.Controls
import Korvanta

// An empty tab titled with its label, until its screen is part of the program.
Page {
    id: page
    property string label
    title: label
    background: Rectangle { color: Theme.background }
    AppText {
        x: 24; y: 24
        role: "headlineSmall"
        text: page.title
    }
}
