pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvanta

// The plant's alerts with a status and a severity filter; a card opens the alert's detail sheet.
// Each instance (the tab, or a page opened from the dashboard) keeps its own filters.
Item {
    id: screen
    property string screenName: "AlertsScreen"
    property string title: "Alertas"
    readonly property alias alerts: alertRows
    readonly property alias sheet: sheet
    // Pushed as a page (not a tab of the shell): offers the way back.
    readonly property bool pushed: StackView.view !== null
    // Outlives the screen in pending callbacks: they act only while the screen exists.
    readonly property var _life: ({ alive: true })
    Component.onDestruction: _life.alive = false

    // The card whose sheet is open: the focus comes back to it (or to the card that took its place
    // in the filtered list) when the sheet closes.
    // The row's place is kept by rowFocus, as alerts raised or removed meanwhile move it.
    property string _openedId: ""
    property bool _openedByKey: false
    function openAlert(id, index, byKey) {
        _openedId = id
        _openedByKey = byKey
        rowFocus.keepPlace(index)
        sheet.openAlert(id)
    }
    function _returnFocus() {
        const place = rowFocus.keptIndex
        if (place < 0)
            return
        rowFocus.keepPlace(-1)
        const at = alertRows.indexOfId(_openedId)
        rowFocus.focusRow(at >= 0 ? at : place, _openedByKey ? Qt.TabFocusReason : Qt.MouseFocusReason)
    }

    AlertListModel {
        id: alertRows
        provider: App.alerts
        machines: App.machines
        statusFilter: AlertListModel.StatusFilter.active
    }

    ResolveAllAlerts {
        id: resolveAll
        alerts: App.alerts
        rows: alertRows
    }

    CsvExporter {
        id: csv
        sensors: App.sensors
        machines: App.machines
        alerts: App.alerts
        auth: App.auth
    }
    CsvSaveDialog {
        id: saveDialog
        page: screen
        exporter: csv
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        spacing: 0
        readonly property real sideMargin: 16

        AppBar {
            Layout.fillWidth: true
            title: screen.title
            AppButton {
                objectName: "resolveAllButton"
                visible: resolveAll.offered || resolveAll.busy
                variant: "text"
                label: "Resolver todos"
                loading: resolveAll.busy
                action: () => { if (resolveAll.prepare()) resolveAllDialog.open() }
            }
            AppIconButton {
                objectName: "exportButton"
                accessibleName: "Exportar alertas (CSV)"
                toolTip: "Exportar alertas (CSV)"
                enabled: alertRows.count > 0
                iconName: "file_download_rounded"
                onActivated: saveDialog.ask(csv.alertsFileName(), function (file) {
                    return csv.exportAlerts(alertRows.ids(), file)
                })
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: column.sideMargin
            Layout.rightMargin: column.sideMargin
            spacing: 8
            Repeater {
                model: [{ label: "Todos", name: "all", value: AlertListModel.StatusFilter.all },
                        { label: "Ativos", name: "active", value: AlertListModel.StatusFilter.active },
                        { label: "Resolvidos", name: "resolved", value: AlertListModel.StatusFilter.resolved }]
                SegmentButton {
                    required property var modelData
                    objectName: "segment_" + modelData.name
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: modelData.label
                    selected: alertRows.statusFilter === modelData.value
                    onTap: alertRows.statusFilter = modelData.value
                }
            }
        }

        Flickable {
            id: chipStrip
            objectName: "chips"
            FocusScroller { flickable: chipStrip }
            Layout.fillWidth: true
            Layout.preferredHeight: 36
            Layout.topMargin: 12
            contentWidth: chips.implicitWidth + 2 * column.sideMargin
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Row {
                id: chips
                x: column.sideMargin
                spacing: 8
                Repeater {
                    // null is every severity.
                    model: [null, ...Array.from(Vocabulary.alertSeverities)]
                    SeverityChip {
                        required property var modelData
                        readonly property var severity: modelData ? modelData.value : undefined
                        objectName: "chip_" + (modelData ? modelData.name : "all")
                        label: modelData ? modelData.label : "Todas as severidades"
                        tint: modelData ? modelData.color : Theme.textMuted
                        selected: alertRows.severityFilter === severity
                        onTap: alertRows.severityFilter = severity
                    }
                }
            }
        }

        ListTabBody {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 12
            listState: alertRows.listState
            listView: list
            icon: "notifications_off_outlined"
            emptyTitle: "Nenhum alerta encontrado"
            emptyMessage: "Não há alertas para os filtros selecionados."
            emptyInset: column.sideMargin

            ListView {
                id: list
                objectName: "alertList"
                anchors.fill: parent
                anchors.leftMargin: column.sideMargin
                anchors.rightMargin: column.sideMargin
                clip: true
                spacing: 10
                bottomMargin: 16
                model: alertRows
                keyNavigationEnabled: true
                ScrollBar.vertical: ScrollBar {}
                displaced: Transition { NumberAnimation { properties: "y"; duration: 260; easing.type: Easing.OutCubic } }
                delegate: StaggeredListItem {
                    id: item
                    required property int index
                    required property string id
                    required property string title
                    required property string message
                    required property string severityIcon
                    required property color severityColor
                    required property bool resolved
                    required property string machineName
                    required property var createdAt
                    objectName: "alertCard_" + id
                    width: ListView.view.width
                    AlertCard {
                        id: card
                        objectName: "card"
                        width: parent ? parent.width : 0
                        title: item.title
                        message: item.message
                        severityIcon: item.severityIcon
                        severityColor: item.severityColor
                        resolved: item.resolved
                        machineName: item.machineName
                        createdAt: item.createdAt
                        onTap: screen.openAlert(item.id, item.index, card.activeFocus)
                    }
                }
            }

            RowFocus { id: rowFocus; view: list; fallback: screen }
        }
    }

    AppDialog {
        id: resolveAllDialog
        objectName: "resolveAllDialog"
        title: resolveAll.confirmTitle
        text: resolveAll.confirmText
        confirmText: "Resolver todos"
        onConfirmed: {
            const life = screen._life
            resolveAll.resolveAll().then(function (error) {
                if (!life.alive)
                    return
                if (error)
                    AppSnackbar.error(screen, error)
                else
                    AppSnackbar.success(screen, resolveAll.doneText)
            })
        }
    }

    AlertDetailSheet {
        id: sheet
        parent: Overlay.overlay
        onClosed: screen._returnFocus()
        failureHandler: (function (life) {
            return function (error) {
                if (life.alive)
                    AppSnackbar.error(screen, error)
            }
        })(screen._life)
    }
}
