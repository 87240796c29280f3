pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Korvanta

// A bordered bar of equal segments, one per choice ({ value, label, icon }); the current one is
// filled with the primary colour. Tab reaches each segment, the arrows move between them, Enter and
// Space pick the focused one.
Rectangle {
    id: bar
    property string value
    property var choices: []
    property string objectPrefix: "choice_"
    signal picked(string value)

    implicitHeight: 72
    radius: 16
    color: Theme.surface
    border.width: 1
    border.color: Theme.border

    RowLayout {
        anchors.fill: parent
        anchors.margins: 4
        spacing: 4
        Repeater {
            id: segments
            model: bar.choices
            Rectangle {
                id: seg
                required property var modelData
                required property int index
                readonly property bool selected: bar.value === modelData.value
                objectName: bar.objectPrefix + modelData.value
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                radius: 12
                color: selected ? Theme.primary : "transparent"
                Behavior on color { ColorAnimation { duration: 180 } }
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: modelData.label
                Accessible.checked: selected
                Keys.onReturnPressed: bar.picked(modelData.value)
                Keys.onEnterPressed: bar.picked(modelData.value)
                Keys.onSpacePressed: bar.picked(modelData.value)
                Keys.onLeftPressed: bar._focusAt(index - 1)
                Keys.onRightPressed: bar._focusAt(index + 1)

                ColumnLayout {
                    anchors.centerIn: parent
                    width: parent.width - 8
                    spacing: 4
                    AppIcon {
                        Layout.alignment: Qt.AlignHCenter
                        name: seg.modelData.icon
                        size: 22
                        color: seg.selected ? Theme.textOnPrimary : Theme.textSecondary
                    }
                    AppText {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.maximumWidth: parent.width
                        role: "labelMedium"
                        text: seg.modelData.label
                        elide: Text.ElideRight
                        color: seg.selected ? Theme.textOnPrimary : Theme.textSecondary
                        font.weight: seg.selected ? Font.Bold : Theme.labelMedium.weight
                    }
                }
                // The selector sits on a card: the ring is measured against the card.
                FocusRing { shown: seg.activeFocus; gap: 0; radius: seg.radius; control: seg.color; page: Theme.surface }
                TapArea { onTapped: bar.picked(seg.modelData.value) }
            }
        }
    }

    function _focusAt(i) {
        if (i < 0 || i >= segments.count)
            return
        segments.itemAt(i).forceActiveFocus(Qt.TabFocusReason)
    }
}
