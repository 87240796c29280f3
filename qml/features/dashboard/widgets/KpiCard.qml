import QtQuick
import QtQuick.Layouts
import Korvanta

// One plant count with its icon; a new value slides up into place over the old one.
Item {
    id: card
    property string icon
    property string value
    property string label
    property color color: Theme.primary
    signal tap()

    implicitHeight: column.implicitHeight + 2 * 16
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: label

    Keys.onReturnPressed: card.tap()
    Keys.onSpacePressed: card.tap()
    Keys.onEnterPressed: card.tap()

    Rectangle {
        anchors.fill: parent
        radius: 20
        color: Theme.surface
        border.color: Theme.border
        border.width: 1
    }
    Rectangle {
        anchors.fill: parent
        radius: 20
        color: card.color
        opacity: tapHandler.pressed ? 0.08 : hover.hovered ? 0.04 : 0
        Behavior on opacity { NumberAnimation { duration: 120 } }
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 16
        spacing: 10

        Rectangle {
            Layout.preferredWidth: 36
            Layout.preferredHeight: 36
            radius: 10
            color: Qt.rgba(card.color.r, card.color.g, card.color.b, 0.12)
            AppIcon {
                anchors.centerIn: parent
                name: card.icon
                size: 18
                color: card.color
            }
        }

        // The value: the shown text and, while a change animates, the text it replaces.
        Item {
            id: valueBox
            Layout.fillWidth: true
            Layout.preferredHeight: current.implicitHeight
            clip: true

            Text {
                id: previous
                width: parent.width
                font.family: Theme.fontFamily
                font.pixelSize: 24
                font.weight: 800
                color: Theme.textPrimary
                opacity: 0
                elide: Text.ElideRight
            }
            Text {
                id: current
                objectName: "kpiValue"
                width: parent.width
                text: card.value
                font.family: Theme.fontFamily
                font.pixelSize: 24
                font.weight: 800
                color: Theme.textPrimary
                elide: Text.ElideRight
            }

            ParallelAnimation {
                id: swap
                NumberAnimation { target: current; property: "opacity"; from: 0; to: 1; duration: 280; easing.type: Easing.OutCubic }
                NumberAnimation { target: current; property: "y"; from: current.implicitHeight * 0.3; to: 0; duration: 280; easing.type: Easing.OutCubic }
                NumberAnimation { target: previous; property: "opacity"; from: 1; to: 0; duration: 280; easing.type: Easing.OutCubic }
            }
        }

        // One line: in a narrow card the caption first shrinks to the label-small size, then elides.
        AppText {
            objectName: "kpiLabel"
            Layout.fillWidth: true
            role: "labelMedium"
            text: card.label
            maximumLineCount: 1
            elide: Text.ElideRight
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: Math.ceil(Theme.rolePixelSize("labelSmall") * 0.75)
        }
    }

    // The first value shows at once; only later changes animate.
    property string _shownValue
    property bool _ready: false
    Component.onCompleted: {
        _shownValue = value
        _ready = true
    }
    onValueChanged: {
        if (!_ready || value === _shownValue)
            return
        previous.text = _shownValue
        _shownValue = value
        swap.restart()
    }

    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { id: tapHandler; onTapped: card.tap() }
    FocusRing { shown: card.activeFocus; radius: 20 + gap }
}
