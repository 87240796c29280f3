import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvanta

// Picks an installation day inside InstallDateRange: month navigation, arrows to move the day,
// Page Up/Page Down for months, Enter to choose. Dismissing it changes nothing.
AppDialog {
    id: picker
    objectName: "datePicker"
    // The highlighted day; months are 0-based, as MonthGrid counts them.
    property int year: 2000
    property int month: 0
    property int day: 1
    readonly property alias range: range
    readonly property var pickerLocale: Qt.locale("pt_BR")
    signal picked(int year, int month, int day)

    function openAt(dateTime) {
        _set(range.opening(dateTime))
        open()
    }
    function move(days) { _set(range.step(year, month, day, days)) }
    function shiftMonth(delta) {
        const target = new Date(year, month + delta, 1)
        if (!range.hasMonth(target.getFullYear(), target.getMonth()))
            return
        const last = new Date(target.getFullYear(), target.getMonth() + 1, 0).getDate()
        _set(range.step(target.getFullYear(), target.getMonth(), Math.min(day, last), 0))
    }
    function select(y, m, d) {
        if (range.allows(y, m, d))
            _set({ year: y, month: m, day: d })
    }
    function choose() { confirm() }
    function _set(p) {
        year = p.year
        month = p.month
        day = p.day
    }
    function _title() {
        const name = pickerLocale.standaloneMonthName(month, Locale.LongFormat)
        return name.charAt(0).toUpperCase() + name.slice(1) + " de " + year
    }

    InstallDateRange { id: range }

    title: "Data de instalação"
    confirmText: "OK"
    confirmEnabled: range.allows(year, month, day)
    onConfirmed: picked(year, month, day)
    width: 344
    padding: 16
    onOpened: grid.forceActiveFocus()

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            AppIconButton {
                objectName: "previousMonth"
                iconName: "chevron_left_rounded"
                accessibleName: "Mês anterior"
                enabled: range.hasMonth(picker.month === 0 ? picker.year - 1 : picker.year, (picker.month + 11) % 12)
                opacity: enabled ? 1 : 0.3
                onActivated: picker.shiftMonth(-1)
            }
            AppText {
                objectName: "monthTitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                role: "titleMedium"
                text: picker._title()
            }
            AppIconButton {
                objectName: "nextMonth"
                iconName: "chevron_right_rounded"
                accessibleName: "Próximo mês"
                enabled: range.hasMonth(picker.month === 11 ? picker.year + 1 : picker.year, (picker.month + 1) % 12)
                opacity: enabled ? 1 : 0.3
                onActivated: picker.shiftMonth(1)
            }
        }
        DayOfWeekRow {
            Layout.fillWidth: true
            // Qt 6.4's type descriptions lack QLocale, this property's type.
            locale: picker.pickerLocale // qmllint disable type
            delegate: AppText {
                required property string shortName
                horizontalAlignment: Text.AlignHCenter
                role: "labelMedium"
                text: shortName.replace(".", "").charAt(0).toUpperCase() + shortName.replace(".", "").slice(1, 3)
            }
        }
        MonthGrid {
            id: grid
            objectName: "monthGrid"
            Layout.fillWidth: true
            // Qt 6.4's type descriptions lack QLocale, this property's type.
            locale: picker.pickerLocale // qmllint disable type
            year: picker.year
            month: picker.month
            Layout.preferredHeight: 6 * 40 + 5 * spacing
            focus: true
            Keys.onLeftPressed: picker.move(-1)
            Keys.onRightPressed: picker.move(1)
            Keys.onUpPressed: picker.move(-7)
            Keys.onDownPressed: picker.move(7)
            Keys.onPressed: function (event) {
                if (event.key === Qt.Key_PageUp) {
                    picker.shiftMonth(-1)
                    event.accepted = true
                } else if (event.key === Qt.Key_PageDown) {
                    picker.shiftMonth(1)
                    event.accepted = true
                }
            }
            Keys.onReturnPressed: picker.choose()
            Keys.onEnterPressed: picker.choose()
            // MonthGrid sets properties on its cells' context, which a file bound to its components (pragma
            // ComponentBehavior: Bound) refuses with a warning per cell. Unbound, the cells reach this
            // file's ids as always, which qmllint cannot tell.
            // qmllint disable unqualified
            delegate: Item {
                id: cell
                required property int day
                required property int month
                required property int year
                required property bool today
                readonly property bool inMonth: month === picker.month
                readonly property bool allowed: inMonth && range.allows(year, month, day)
                readonly property bool current: inMonth && day === picker.day
                objectName: inMonth ? "day_" + day : ""
                implicitWidth: 40
                implicitHeight: 40
                // Days of the neighbouring months keep their cells (the grid would shift) but show nothing.
                opacity: inMonth ? 1 : 0
                Rectangle {
                    anchors.centerIn: parent
                    width: 38
                    height: 38
                    radius: 19
                    color: cell.current ? Theme.primary : "transparent"
                    border.width: cell.today && !cell.current ? 1 : grid.activeFocus && cell.current ? 2 : 0
                    border.color: cell.current ? Theme.primaryLight : Theme.primary
                }
                AppText {
                    anchors.centerIn: parent
                    role: "bodyMedium"
                    text: cell.day
                    color: cell.current ? "white" : cell.allowed ? Theme.textPrimary : Theme.textMuted
                    opacity: cell.allowed ? 1 : 0.35
                }
                // A MouseArea takes the press for itself: nothing under the dialog sees it.
                MouseArea {
                    anchors.fill: parent
                    enabled: cell.allowed
                    cursorShape: Qt.PointingHandCursor
                    onClicked: picker.select(cell.year, cell.month, cell.day)
                    onDoubleClicked: picker.choose()
                }
            }
            // qmllint enable unqualified
        }
    }
}
