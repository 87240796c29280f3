#pragma once

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QString>

// How every asynchronous call from QML ends: it resolves to "" when the work was done, else to the
// Portuguese message the screen shows (an expected refusal's own text, otherwise `failure`). What
// the screen does next (which success text, where to go) it reads from its controller once the call
// has resolved, and only while it is still shown:
//     form.save().then(function (error) { if (!life.alive) return; if (error) AppSnackbar.error(page, error) … })
QCoro::QmlTask asyncResult(QCoro::Task<> task, QString failure);
// For work that names its own outcome: the task's "" or message, `failure` when it throws.
QCoro::QmlTask asyncResult(QCoro::Task<QString> task, QString failure);
