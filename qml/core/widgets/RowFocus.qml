import QtQuick
import Korvanta

// Keeps a list's keyboard focus with its rows (delegates that declare `required property int index`):
// when the row holding the focus leaves the list, the row that takes its place gets the focus (the
// one before it when it was the last), so the focus is never dropped to the window. Tab and Shift+Tab
// walk the rows in the order shown, after rows are added, moved or removed (RowTabOrder), and the
// view scrolls to show the row that takes the focus.
//   RowFocus { view: list }
QtObject {
    id: root
    required property ListView view
    // Where the focus goes when the last row leaves.
    property Item fallback: null
    // Room kept between the focused row and the view's edges as the view scrolls to show it (a list
    // under a floating button keeps the button's height).
    property real revealMargin: 12

    // Gives the focus to the first control of the row at `index` (clamped); false when the list is empty.
    function focusRow(index, reason) {
        if (!view || view.count === 0) {
            if (fallback)
                fallback.forceActiveFocus(reason === undefined ? Qt.OtherFocusReason : reason)
            return false
        }
        const i = Math.max(0, Math.min(index, view.count - 1))
        view.positionViewAtIndex(i, ListView.Contain)
        const row = view.itemAtIndex(i)
        if (!row)
            return false
        const target = _firstControl(row)
        ;(target || row).forceActiveFocus(reason === undefined ? Qt.OtherFocusReason : reason)
        return true
    }

    // The row (delegate) that holds the focus, or null.
    function focusedRow() {
        const w = view ? view.Window.window : null
        for (let item = w ? w.activeFocusItem : null; item; item = item.parent)
            if (item.parent === view.contentItem)
                return item
        return null
    }

    // A row's place kept across the list's changes while the focus is elsewhere (a sheet opened from
    // the row): rows added or removed above it shift it, and when the row itself leaves, the place is
    // the row that took it. -1 when nothing is kept.
    property int keptIndex: -1
    function keepPlace(index) { keptIndex = index }

    function _firstControl(row) {
        const next = row.nextItemInFocusChain(true)
        for (let p = next; p; p = p.parent)
            if (p === row)
                return next
        return null
    }

    property RowTabOrder _tabOrder: RowTabOrder { view: root.view }
    // Tab reaches rows the view has made beyond its edges: the view scrolls to the focused row.
    property FocusScroller _reveal: FocusScroller { flickable: root.view; margin: root.revealMargin }

    property int _leavingIndex: -1
    property Item _leavingRow: null
    property bool _refocus: false

    property Connections _model: Connections {
        target: root.view ? root.view.model : null
        ignoreUnknownSignals: true
        function onRowsInserted(parent, first, last) {
            if (root.keptIndex >= 0 && first <= root.keptIndex)
                root.keptIndex += last - first + 1
        }
        function onRowsMoved(parent, start, end, destination, row) {
            const k = root.keptIndex
            if (k < 0)
                return
            const n = end - start + 1
            const to = row > end ? row - n : row   // where the moved block starts once moved
            if (k >= start && k <= end)
                root.keptIndex = to + (k - start)
            else {
                const afterRemoval = k > end ? k - n : k
                root.keptIndex = afterRemoval >= to ? afterRemoval + n : afterRemoval
            }
        }
        function onRowsAboutToBeRemoved(parent, first, last) {
            if (root.keptIndex > last)
                root.keptIndex -= last - first + 1
            else if (root.keptIndex >= first)
                root.keptIndex = first
            const row = root.focusedRow()
            if (row && row.index >= first && row.index <= last) {
                root._leavingIndex = first
                root._leavingRow = row
                root._refocus = true
            }
        }
        function onRowsRemoved() {
            if (!root._refocus)
                return
            root._refocus = false
            // After the view has dropped the row.
            // Qt 6.4's own type description lists Qt.callLater as a value, not a method.
            Qt.callLater(() => { // qmllint disable type
                const w = root.view ? root.view.Window.window : null
                // The view may not have dropped the leaving row yet: its focus is lost all the same.
                const held = root.focusedRow()
                const lost = !w || !w.activeFocusItem || held === null || held === root._leavingRow
                root._leavingRow = null
                if (lost)
                    root.focusRow(root._leavingIndex, Qt.TabFocusReason)
            })
        }
    }
}
