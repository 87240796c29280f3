#include "core/utils/async_result.h"

#include "core/utils/user_facing_error.h"

namespace {

QCoro::Task<QString> messageOf(QCoro::Task<> task, QString failure)
{
    try {
        co_await std::move(task);
    } catch (const UserFacingError &e) {
        co_return e.message();
    } catch (...) {
        co_return failure;
    }
    co_return QString();
}

} // namespace

QCoro::QmlTask asyncResult(QCoro::Task<> task, QString failure)
{
    return messageOf(std::move(task), std::move(failure));
}

