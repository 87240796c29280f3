// Prepares the store of a returning user for the start-up benchmark: signs in with the demo account
// and loads the plant exactly as the first sign-in of the program does (the demo plant is seeded into
// the empty store), so the next start of the program restores the session. The store is the one the
// program uses, under $XDG_DATA_HOME.
#include "app/korvanta_app.h"
#include "build_settings.h"
#include "data/services/local_storage_service.h"
#include "providers/auth_provider.h"
#include "providers/machine_provider.h"
#include "providers/sensor_provider.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int exitCode = 0;
    {
        KorvantaApp graph(LocalStorageService::instance());
        auto login = graph.auth()->login(QString::fromUtf8(BuildSettings::demoEmail),
                                         QString::fromUtf8(BuildSettings::demoPassword));
        const bool signedIn = QCoro::waitFor(std::move(login));
        if (!signedIn) {
            std::fprintf(stderr, "seed_returning_user: the demo account did not sign in\n");
            exitCode = 1;
        } else {
            auto load = graph.loadAppData();
            QCoro::waitFor(std::move(load));
            std::printf("%s: %lld machines, %lld sensors\n",
                        LocalStorageService::instance().filePath().toLocal8Bit().constData(),
                        static_cast<long long>(graph.machines()->machines().size()),
                        static_cast<long long>(graph.sensors()->sensors().size()));
        }
        graph.dispose();
    }
    LocalStorageService::instance().waitForIdle();
    return exitCode;
}
