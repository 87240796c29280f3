// Writes self-checking values to a store in a loop until it is killed; prints the number of
// every write that has completed, so a test can check that completed writes survive. Each round
// also appends one tick of readings to the history, as the sensor tick does after its list write.
#include "data/models/json_text_writer.h"
#include "data/services/local_storage_service.h"
#include "data/services/reading_history_store.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <cstdio>
#include <string>

namespace {

// A list whose shape and contents all follow from n, so a torn write cannot pass for a whole one.
std::string valueFor(std::int64_t n)
{
    JsonTextWriter list;
    list.startArray();
    const int count = int(n % 50) + 1;
    for (int i = 0; i < count; ++i) {
        list.startObject();
        list.intField("n", n);
        list.intField("i", i);
        list.field("fill", QString(qsizetype((n * 31 + i) % 4000), QLatin1Char('x')));
        list.realField("v", double(n) * 0.5);
        list.endObject();
    }
    list.endArray();
    return std::string(list.text());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: store_crash_writer STORE_FILE\n");
        return 2;
    }
    LocalStorageService store(QString::fromLocal8Bit(argv[1]));

    const auto last = QCoro::waitFor(store.getString(QStringLiteral("crash_counter")));
    std::int64_t n = last ? last->toLongLong() + 1 : 1;
    for (;; ++n) {
        // Three keys in one transaction: after a crash they must agree.
        QCoro::waitFor(store.transact<void>([n](StoreTransaction &tx) {
            tx.setUtf8(QStringLiteral("crash_list"), valueFor(n));
            tx.setString(QStringLiteral("crash_text"), QString(int(n % 997) + 1, QChar(u'ç')) + QString::number(n));
            tx.setString(QStringLiteral("crash_counter"), QString::number(n));
        }));
        // Tick n: every sensor reads n at n × 4 s.
        QCoro::waitFor(store.history<void>([n](ReadingHistoryStore &history) {
            std::vector<HistoryReading> tick;
            for (int s = 0; s < 50; ++s)
                tick.push_back({QStringLiteral("sen-%1").arg(s), n * 4000, double(n)});
            history.append(tick);
        }));
        std::printf("%lld\n", static_cast<long long>(n));
        std::fflush(stdout);
    }
}
