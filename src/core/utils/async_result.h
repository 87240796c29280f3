#pragma once

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QString>

// How every asynchronous call from QML ends: it resolves to "" when the work was done, else to the
// Portuguese message the screen shows (an expected refusal's own text, otherwise `failure`).
// Screens write: controller.save().then(function (error) { if (error) AppSnackbar.error(page, error) … })
QCoro::QmlTask asyncResult(QCoro::Task<> task, QString failure);

