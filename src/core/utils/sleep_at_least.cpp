#include "core/utils/sleep_at_least.h"

#include <QCoro/QCoroTimer>
#include <QElapsedTimer>
#include <QTimer>
#include <memory>

QCoro::Task<> sleepAtLeast(qint64 ms)
{
    QElapsedTimer elapsed;
    elapsed.start();
    for (qint64 left = ms; left > 0; left = ms - elapsed.elapsed()) {
        auto timer = std::make_unique<QTimer>();
        timer->setTimerType(Qt::PreciseTimer);
        timer->setSingleShot(true);
        timer->start(int(left));
        // Awaited as a timer, not through its timeout signal: the signal awaiter binds the signal's
        // private tag argument to a null reference.
        co_await *timer;
    }
}
