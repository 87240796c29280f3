// Claims a data folder as the program does at start. "claim": prints the outcome and exits with
// 0 (primary), 10 (handed over) or 11 (no answer, message on stderr). "hold": stays primary,
// printing "primary" once and "raised" for every later copy that asked it to show its window.
#include "app/single_instance.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: single_instance_probe FOLDER claim|hold\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const bool hold = qstrcmp(argv[2], "hold") == 0;
    SingleInstance instance(folder);
    switch (instance.claim()) {
    case SingleInstance::Claim::handedOver:
        std::printf("handedOver\n");
        return 10;
    case SingleInstance::Claim::noAnswer:
        std::fprintf(stderr, "%s\n", SingleInstance::noAnswerMessage(folder).toLocal8Bit().constData());
        return 11;
    case SingleInstance::Claim::primary:
        break;
    }
    std::printf("primary\n");
    std::fflush(stdout);
    if (!hold)
        return 0;
    QObject::connect(&instance, &SingleInstance::raiseRequested, [] {
        std::printf("raised\n");
        std::fflush(stdout);
    });
    return app.exec();
}
