import QtQuick
import QtQuick.Controls
import Korvanta

// The body every list tab shares: a progress indicator while the records load, the tab's own list,
// or the empty state saying why nothing shows (the search and filters hide every record, or there
// is none at all). Which one shows is the tab model's listState, decided in C++.
//   ListTabBody { listState: rows.listState; listView: list; …texts…; ListView { id: list } }
Item {
    id: body
    property int listState: ListScreen.State.loading
    // The tab's list, a child of this item: shown in the list state only.
    property Item listView: null

    property string icon
    // Nothing at all; the button shows only with both a label and an action.
    property string emptyTitle
    property string emptyMessage
    property string emptyActionLabel
    property var emptyAction: null
    // Records that the search and filters hide; no button.
    property string nothingFoundTitle: emptyTitle
    property string nothingFoundMessage: emptyMessage
    // Room on each side of the empty state.
    property real emptyInset: 0

    readonly property bool _empty: listState === ListScreen.State.empty

    BusyIndicator {
        objectName: "loadingIndicator"
        anchors.centerIn: parent
        visible: body.listState === ListScreen.State.loading
        running: visible
    }

    Binding {
        target: body.listView
        property: "visible"
        value: body.listState === ListScreen.State.list
    }

    EmptyState {
        objectName: "emptyState"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * body.emptyInset, 420)
        visible: body._empty || body.listState === ListScreen.State.nothingFound
        icon: body.icon
        title: body._empty ? body.emptyTitle : body.nothingFoundTitle
        message: body._empty ? body.emptyMessage : body.nothingFoundMessage
        actionLabel: body._empty ? body.emptyActionLabel : ""
        action: body._empty ? body.emptyAction : null
    }
}
