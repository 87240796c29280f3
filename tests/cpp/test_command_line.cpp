// The command line: help and version in Portuguese, the toolkit's own options let through, anything
// else refused with a non-zero code.
#include "app/command_line.h"
#include "build_settings.h"

#include <gtest/gtest.h>

TEST(CommandLine, AnswersHelpAndVersionAndRefusesTheRest)
{
    struct Case
    {
        QStringList arguments;
        CommandLine::Action action;
        int exitCode;
        const char *textHas;
    };
    const Case cases[] = {
        {{"korvanta"}, CommandLine::Action::run, 0, ""},
        {{"korvanta", "--help"}, CommandLine::Action::help, 0, "Mostra a versão e sai."},
        {{"korvanta", "-h"}, CommandLine::Action::help, 0, "Uso: korvanta"},
        {{"korvanta", "--version"}, CommandLine::Action::version, 0, BuildSettings::version},
        {{"korvanta", "-v"}, CommandLine::Action::version, 0, "Korvanta "},
        {{"korvanta", "--bogus"}, CommandLine::Action::refuse, 2, "Opção desconhecida: bogus."},
        {{"korvanta", "arquivo.txt"}, CommandLine::Action::refuse, 2, "Argumento inesperado: arquivo.txt."},
        {{"korvanta", "--nao-existe", "-platform", "offscreen"}, CommandLine::Action::refuse, 2,
         "Opção desconhecida: nao-existe.\nUse korvanta --help"},
        // The toolkit's own options are read before it exists, so they must not count as unknown.
        {{"korvanta", "-platform", "offscreen"}, CommandLine::Action::run, 0, ""},
        {{"korvanta", "--platform=xcb", "-reverse", "-qmljsdebugger=port:3768"}, CommandLine::Action::run, 0, ""},
        {{"korvanta", "-style", "Material", "-qwindowgeometry", "800x600"}, CommandLine::Action::run, 0, ""},
        {{"korvanta", "-platform"}, CommandLine::Action::refuse, 2, "Falta o valor"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CommandLine line = CommandLine::parse(c.arguments);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.exitCode, c.exitCode);
        EXPECT_TRUE(line.text.contains(QString::fromUtf8(c.textHas))) << line.text.toStdString();
    }
}
