#pragma once

#include <QString>
#include <QStringList>

// The command line: only --help and --version; the program has nothing else to configure.
struct CommandLine
{
    enum class Action { run, help, version, refuse };
    Action action = Action::run;
    QString text;   // what to print: help, version, or why the line was refused
    int exitCode = 0;

    // arguments as the program received them, program name first.
    static CommandLine parse(const QStringList &arguments);
    static QString helpText();
    static QString versionText();
};
