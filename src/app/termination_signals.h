#pragma once

class QCoreApplication;

// Makes SIGTERM and SIGINT end the event loop the same way as closing the window, so the program
// goes through its orderly shutdown (tick stopped, started writes finished) instead of dying.
void quitOnTerminationSignals(QCoreApplication &app);
