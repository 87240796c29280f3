#pragma once

#include <QObject>
#include <QtGlobal>
#include <QtQml/qqmlregistration.h>

// What the body of a list tab shows. In QML: ListScreen.State.nothingFound.
namespace ListScreen {
Q_NAMESPACE
QML_ELEMENT

enum class State {
    loading,        // the records have not loaded yet
    list,           // some records pass the search and the filters
    nothingFound,   // records exist, the search or a filter hides every one
    empty,          // there are no records at all
};
Q_ENUM_NS(State)

// loading: the source has not finished its first load; shown: rows that pass the search and the
// filters; total: the source's records before them.
State decide(bool loading, qsizetype shown, qsizetype total);

} // namespace ListScreen
