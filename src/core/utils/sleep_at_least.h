#pragma once

#include <QCoro/QCoroTask>
#include <QtGlobal>

// Waits no less than ms milliseconds: a plain timer may fire a little early, and the screens'
// minimum times are promises to the user.
QCoro::Task<> sleepAtLeast(qint64 ms);
