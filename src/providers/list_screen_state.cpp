/*
 * Maps the load flag and two row counts to the state a list tab's body shows.
 */
#include "providers/list_screen_state.h"

ListScreen::State ListScreen::decide(bool loading, qsizetype shown, qsizetype total)
{
    if (loading)
        return State::loading;
    if (shown > 0)
        return State::list;
    return total > 0 ? State::nothingFound : State::empty;
}
