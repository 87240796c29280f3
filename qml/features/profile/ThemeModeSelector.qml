import QtQuick
import QtQuick.Layouts
import Korvanta

// Three equal segments for the theme preference; the current one is filled with the primary colour.
Rectangle {
    id: bar
    property string mode: "system"
    signal picked(string mode)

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
            model: [{ mode: "system", label: "Sistema", icon: "brightness_auto_rounded" },
                    { mode: "light", label: "Claro", icon: "light_mode_rounded" },
                    { mode: "dark", label: "Escuro", icon: "dark_mode_rounded" }]
            Rectangle {
                id: seg
                required property var modelData
                readonly property bool selected: bar.mode === modelData.mode
                objectName: "theme_" + modelData.mode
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
                Keys.onReturnPressed: bar.picked(modelData.mode)
                Keys.onEnterPressed: bar.picked(modelData.mode)
                Keys.onSpacePressed: bar.picked(modelData.mode)

                ColumnLayout {
                    anchors.centerIn: parent
                    spacing: 4
                    AppIcon {
                        Layout.alignment: Qt.AlignHCenter
                        name: seg.modelData.icon
                        size: 22
                        color: seg.selected ? Theme.textOnPrimary : Theme.textSecondary
                    }
                    AppText {
                        Layout.alignment: Qt.AlignHCenter
                        role: "labelMedium"
                        text: seg.modelData.label
                        color: seg.selected ? Theme.textOnPrimary : Theme.textSecondary
                        font.weight: seg.selected ? Font.Bold : Theme.labelMedium.weight
                    }
                }
                // The selector sits on a card: the ring is measured against the card.
                FocusRing { shown: seg.activeFocus; gap: 0; radius: seg.radius; control: seg.color; page: Theme.surface }
                TapArea { onTapped: bar.picked(seg.modelData.mode) }
            }
        }
    }
}
