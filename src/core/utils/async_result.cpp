/*
 * Wraps asynchronous work for QML so that it always resolves to a string: empty on success, a
 * UserFacingError's own message, or the given `failure` for any other exception.
 */
#include "core/utils/async_result.h"

#include "core/utils/user_facing_error.h"

namespace {

QCoro::Task<QString> messageOf(QCoro::Task<QString> task, QString failure)
{
    try {
        QString message = co_await std::move(task);
        co_return message;
    } catch (const UserFacingError &e) {
        co_return e.message();
    } catch (...) {
        co_return failure;
    }
}

// Gives a task without a result the value "", so that both overloads share messageOf's error
// handling.
QCoro::Task<QString> doneWhenFinished(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return QString();
}

} // namespace

QCoro::QmlTask asyncResult(QCoro::Task<> task, QString failure)
{
    return messageOf(doneWhenFinished(std::move(task)), std::move(failure));
}

QCoro::QmlTask asyncResult(QCoro::Task<QString> task, QString failure)
{
    return messageOf(std::move(task), std::move(failure));
}
