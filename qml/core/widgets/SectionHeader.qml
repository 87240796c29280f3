import QtQuick
import QtQuick.Layouts
import Korvanta

// Title (and subtitle) on the left; a text button on the right when both actionLabel and action are given.
RowLayout {
    id: root
    property string title
    property string subtitle
    property string actionLabel
    property var action: null

    spacing: 8

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2
        AppText { role: "headlineSmall"; text: root.title; Layout.fillWidth: true; elide: Text.ElideRight }
        AppText {
            role: "labelMedium"
            text: root.subtitle
            visible: text.length > 0
            Layout.fillWidth: true
            elide: Text.ElideRight
        }
    }
    AppButton {
        objectName: "actionButton"
        visible: root.actionLabel.length > 0 && typeof root.action === "function"
        variant: "text"
        label: root.actionLabel
        action: root.action
    }
}
