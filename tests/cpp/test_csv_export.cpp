// Spreadsheet export: the cells, the document's form, and the files written through the exporter.
#include "live_state_fixture.h"

#include "features/export/csv_document.h"
#include "features/export/csv_exporter.h"
#include <QFile>

namespace {

// Each text pair is the cell as given and the exact cell written. A semicolon, a double quote or a
// line break makes the whole cell quoted, with inner quotes doubled. A leading `=`, `+`, `-`, `@`
// or tab gets an apostrophe in front, so a spreadsheet program shows the cell as text instead of
// reading it as a formula. When both rules apply, as with `"\rabc"` and `"=a;b"`, the apostrophe
// goes first and the quotes go around it. An empty string stays empty.
TEST(CsvDocument, CellsAreQuotedGuardedAndWrittenWithADecimalComma)
{
    const struct
    {
        QString in;
        QString out;
    } texts[] = {
        {"Bomba 01", "Bomba 01"},
        {"a;b", "\"a;b\""},
        {"diz \"oi\"", "\"diz \"\"oi\"\"\""},
        {"linha\nnova", "\"linha\nnova\""},
        {"=SOMA(A1:A2)", "'=SOMA(A1:A2)"},
        {"+55", "'+55"},
        {"-1", "'-1"},
        {"@alvo", "'@alvo"},
        {"\tabc", "'\tabc"},
        {"\rabc", "\"'\rabc\""},
        {"=a;b", "\"'=a;b\""},
        {"", ""},
    };
    for (const auto &t : texts)
        EXPECT_EQ(CsvDocument::text(t.in), t.out) << t.in.toStdString();

    // Numbers are rounded to three decimals and then lose their trailing zeros. So 0.1 + 0.2 shows
    // as 0,3 with no float noise, and 4.0004 becomes 4.000, which prints as 4. A value that rounds
    // to zero from below, like -0.0004, must print as 0 and never as -0. Large values such as
    // 12345678.9 keep all their digits, with no thousands separator and no exponent.
    const struct
    {
        double in;
        const char *out;
    } numbers[] = {
        {3.4, "3,4"},
        {-12.25, "-12,25"},
        {1500, "1500"},
        {0.1 + 0.2, "0,3"},
        {23.456789012345678, "23,457"},   // what the simulator produces: three decimals at most
        {4.0004, "4"},
        {-0.0004, "0"},                   // no "-0"
        {12345678.9, "12345678,9"},
    };
    for (const auto &n : numbers)
        EXPECT_EQ(CsvDocument::number(n.in), QString::fromUtf8(n.out)) << n.in;
}

TEST(CsvDocument, DocumentHasAByteOrderMarkSemicolonsAndCrLf)
{
    // Two header cells and two rows make the smallest document that shows the separator and the
    // line end after every row, the last row included.
    const QByteArray doc = CsvDocument::document({"A", "B"}, {{"1", "2"}, {"x", "y"}});
    // The first three bytes are the UTF-8 byte order mark that the test name refers to. The rest
    // is semicolon-separated, and every line ends in CR LF.
    EXPECT_EQ(doc, QByteArray("\xEF\xBB\xBF" "A;B\r\n1;2\r\nx;y\r\n"));
}

TEST(CsvDocument, FileNamesCarryTheSubjectAndTheDay)
{
    const QDate day(2026, 12, 15);
    // The subject is lowercased, its accents are dropped (ç to c, ã to a) and its spaces become
    // hyphens. The file then ends in the ISO date and `.csv`.
    EXPECT_EQ(CsvDocument::fileName("leituras", "Sensor de Vibração 01", day),
              QStringLiteral("leituras-sensor-de-vibracao-01-2026-12-15.csv"));
    // Dots and slashes are removed and runs of separators collapse into one hyphen. The result is
    // a single file name with no folder part.
    EXPECT_EQ(CsvDocument::fileName("alertas", "../../etc/passwd", day), QStringLiteral("alertas-etc-passwd-2026-12-15.csv"));
    // An empty subject leaves no doubled hyphen; only the prefix and the date remain.
    EXPECT_EQ(CsvDocument::fileName("alertas", "", day), QStringLiteral("alertas-2026-12-15.csv"));
}

class CsvExportTest : public LiveStateTest
{
public:
    // Checks that the file opens and starts with the byte order mark, then returns the text after
    // those three bytes. The checks are non-fatal, so a failure still lets the caller compare what
    // was read.
    QString readBack(const QString &path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
        return QString::fromUtf8(bytes.mid(3));
    }
};

// The fixture's first reading of s1 is stamped 1 700 000 100 s after the epoch. The rows must
// follow the order of the readings, oldest first.
TEST_F(CsvExportTest, ReadingsOldestFirstEachRowNamingSensorMachineAndUnit)
{
    start({machine("m1", "Bomba; norte")},
          {sensor("s1", "m1", SensorStatus::connected, {3.4, -1.5, 41.123456789012}), sensor("s2", "m1")});
    CsvExporter exporter;
    exporter.setSensors(&sensors);
    exporter.setMachines(&machines);
    const QString path = dir.filePath("leituras.csv");
    run(exporter.writeReadings("s1", path));
    const QStringList lines = readBack(path).split("\r\n");
    ASSERT_EQ(lines.size(), 5);   // header, three readings, the empty rest after the last line end
    EXPECT_EQ(lines[0], QStringLiteral("Data e hora;Sensor;Máquina;Valor;Unidade"));
    // The expected stamp goes through the same local-time conversion as the exporter, so the test
    // holds in any time zone.
    const QString first = DateTime::fromMicros(1'700'000'100'000'000).toLocal().toString("dd/MM/yyyy HH:mm:ss");
    // The machine name holds a semicolon, so it is written quoted. The sensor and the unit come
    // from the fixture's sensor.
    EXPECT_EQ(lines[1], first + QStringLiteral(";Sensor s1;\"Bomba; norte\";3,4;mm/s"));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral(";Sensor s1;\"Bomba; norte\";-1,5;mm/s"))) << lines[2].toStdString();
    // 41.123456789012 is cut to three decimals by the number rule above.
    EXPECT_TRUE(lines[3].endsWith(QStringLiteral(";41,123;mm/s"))) << lines[3].toStdString();

    // An empty history is the header alone.
    run(exporter.writeReadings("s2", path));
    EXPECT_EQ(readBack(path), QStringLiteral("Data e hora;Sensor;Máquina;Valor;Unidade\r\n"));
}

TEST_F(CsvExportTest, AlertsInTheGivenOrderWithNamesAndAFailedWriteReported)
{
    // This alert points at machine "gone", which is never loaded. It is also resolved, so its
    // resolution time fills the last column.
    MachineAlert hostile = alert("a2", "gone", "s1", AlertSeverity::critical, 1'700'000'050, true);
    hostile.title = QStringLiteral("=HYPERLINK(\"x\")");
    hostile.resolvedAt = DateTime::fromMicros(1'700'000'060'000'000);
    start({machine("m1", "Bomba; norte")}, {sensor("s1", "m1")},
          {alert("a1", "m1", "s1", AlertSeverity::warning, 1'700'000'000), hostile});
    CsvExporter exporter;
    exporter.setSensors(&sensors);
    exporter.setMachines(&machines);
    exporter.setAlerts(&alerts);
    const QString path = dir.filePath("alertas.csv");
    // The ids are written in the order given, a2 before a1. An id with no alert is skipped, which
    // leaves a header, two rows and the empty piece after the final CR LF.
    run(exporter.writeAlerts({"a2", "a1", "missing"}, path));
    const QStringList lines = readBack(path).split("\r\n");
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("Criado em;Gravidade;Título;Mensagem;Máquina;Sensor;Situação;Resolvido em"));
    // The unknown machine leaves its cell empty (`;;`). The title gets the leading apostrophe and
    // is quoted, with its inner quotes doubled.
    EXPECT_TRUE(lines[1].contains(QStringLiteral(";Crítico;\"'=HYPERLINK(\"\"x\"\")\";Mensagem;;Sensor s1;Resolvido;")))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains(QStringLiteral(";Atenção;Alerta a1;Mensagem;\"Bomba; norte\";Sensor s1;Aberto;")))
        << lines[2].toStdString();

    // A folder that does not exist: the message, and nothing claimed.
    EXPECT_THROW(run(exporter.writeAlerts({"a1"}, dir.filePath("nao/existe/a.csv"))), CsvExporter::SaveFailed);
}

} // namespace

#include "core/utils/file_location.h"
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// A name typed in the save dialog is resolved against the current folder, and `.csv` is added only
// when the name has no suffix of its own.
TEST(FileLocation, TypedNamesBecomeTheFileToWriteWithTheSuffixAdded)
{
    QTemporaryDir root;
    // This folder exists so that a typed name with subfolders, and a full path, can resolve into
    // it.
    ASSERT_TRUE(QDir(root.path()).mkpath("planilhas/2026"));
    // An existing file is not refused. `target` still returns its path, and `exists` reports it so
    // the dialog can ask before replacing it.
    QFile(root.filePath("ja-existe.csv")).open(QIODevice::WriteOnly);
    FileLocation location;
    location.setFolder(root.path());
    // The folder is kept as an absolute path, and the expected paths below are built on it.
    ASSERT_EQ(location.folder(), QDir(root.path()).absolutePath());
    const QString r = location.folder();
    const QString home = QDir::homePath();
    struct Case
    {
        QString typed;
        QString path;      // "" when refused
        QString problem;   // part of the reason
    };
    const Case cases[] = {
        {"leituras", r + "/leituras.csv", ""},
        {"  leituras.csv ", r + "/leituras.csv", ""},
        {"dados.txt", r + "/dados.txt", ""},                      // a suffix of the user's own is kept
        {"planilhas/2026/março", r + "/planilhas/2026/março.csv", ""},
        {r + "/planilhas/abs", r + "/planilhas/abs.csv", ""},        // a full path
        {"file://" + r + "/planilhas/url.csv", r + "/planilhas/url.csv", ""},
        {"~/relatorio", home + "/relatorio.csv", ""},
        {"../" + QFileInfo(r).fileName() + "/subiu", r + "/subiu.csv", ""},
        {"ja-existe", r + "/ja-existe.csv", ""},                    // the dialog asks before replacing
        {"", "", "Informe o nome do arquivo."},
        {"   ", "", "Informe o nome do arquivo."},
        {"planilhas", "", "é uma pasta"},
        {"planilhas/", "", "é uma pasta"},
        {"nao-existe/x", "", "não existe"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const FileLocation::Target t = location.target(c.typed);
        EXPECT_EQ(t.path, c.path);
        if (c.problem.isEmpty())
            EXPECT_TRUE(t.problem.isEmpty()) << t.problem.toStdString();
        else
            EXPECT_TRUE(t.problem.contains(c.problem)) << t.problem.toStdString();
    }
    // `exists` answers for a resolved path.
    EXPECT_TRUE(location.exists(r + "/ja-existe.csv"));
    // `leituras.csv` was only resolved above, never created.
    EXPECT_FALSE(location.exists(r + "/leituras.csv"));
}

TEST(FileLocation, BrowsesFoldersAndSpreadsheetsAndFindsByFirstLetters)
{
    QTemporaryDir root;
    QDir dir(root.path());
    // `.oculta` stands for a hidden folder, and `notas.txt` for a file that is not a spreadsheet.
    // Neither may appear in the entries.
    ASSERT_TRUE(dir.mkpath("Área") && dir.mkpath("backup") && dir.mkpath(".oculta"));
    for (const char *name : {"alertas.csv", "Bomba.csv", "notas.txt"})
        QFile(dir.filePath(name)).open(QIODevice::WriteOnly);
    FileLocation location;
    location.setFolder(root.path());
    QStringList names;
    for (const QVariant &e : location.entries())
        names << e.toMap().value("name").toString();
    // Folders first, then spreadsheets only, by name whatever the case; hidden folders left out.
    EXPECT_EQ(names, QStringList({"Área", "backup", "alertas.csv", "Bomba.csv"}));
    EXPECT_TRUE(location.entries()[0].toMap().value("isFolder").toBool());
    EXPECT_EQ(location.entries()[2].toMap().value("sizeText").toString(), QStringLiteral("0 bytes"));

    // With the entries indexed as 0 Área, 1 backup, 2 alertas.csv, 3 Bomba.csv, `find` searches
    // from the entry after `from` for a name that starts with the prefix, ignoring case and
    // accents. It wraps past the end and answers -1 when nothing matches or the prefix is empty.
    // So "BO" skips "backup" and lands on 3, and "a" from 2 wraps back to 0.
    const struct
    {
        const char *prefix;
        int from;
        int found;
    } finds[] = {
        {"a", -1, 0},    // "Área" without its accent
        {"a", 0, 2},     // the next match after the current one
        {"a", 2, 0},     // wrapping around
        {"BO", -1, 3},
        {"ba", -1, 1},
        {"z", -1, -1},
        {"", -1, -1},
    };
    for (const auto &f : finds)
        EXPECT_EQ(location.find(QString::fromUtf8(f.prefix), f.from), f.found) << f.prefix << " from " << f.from;

    // Entering a subfolder lists it; `backup` is empty.
    location.enter("backup");
    EXPECT_EQ(location.folderName(), QStringLiteral("backup"));
    EXPECT_TRUE(location.entries().isEmpty());
    location.goUp();
    EXPECT_EQ(location.folder(), QDir(root.path()).absolutePath());
    // A name that is not a subfolder leaves the current folder unchanged.
    location.enter("nao-existe");   // nothing happens
    EXPECT_EQ(location.folder(), QDir(root.path()).absolutePath());
    // The filesystem root has no parent, so going up is not offered there.
    location.setFolder("/");
    EXPECT_FALSE(location.canGoUp());
}

TEST(FileLocation, OpensInTheFolderUsedLastElseDocumentsNeverTheWorkingFolder)
{
    QTemporaryDir working;
    const QString before = QDir::currentPath();
    // A temporary working folder proves that the fallback below never lands on the process's
    // current directory.
    QDir::setCurrent(working.path());
    {
        QTemporaryDir used;
        FileLocation saved;
        // The folder of the remembered file is stored where a new FileLocation finds it, so a
        // fresh instance opens in it.
        saved.remember(used.filePath("leituras.csv"));
        EXPECT_EQ(FileLocation().folder(), QDir(used.path()).absolutePath());
    }
    // The folder used last is gone: the documents folder, or the home folder without one.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString expected = QFileInfo(documents).isDir() ? QDir(documents).absolutePath() : QDir::homePath();
    const QString opened = FileLocation().folder();
    EXPECT_EQ(opened, expected);
    EXPECT_NE(opened, QDir(working.path()).absolutePath());
    // The working directory is restored so that later tests run where they started.
    QDir::setCurrent(before);
}

TEST(FileLocation, SizesAndDatesInPortuguese)
{
    // A size of exactly one takes the singular form.
    EXPECT_EQ(FileLocation::sizeText(1), QStringLiteral("1 byte"));
    EXPECT_EQ(FileLocation::sizeText(1023), QStringLiteral("1023 bytes"));
    // 1536 / 1024 = 1,5, written with one decimal and a decimal comma. 5 MiB prints as 5,0 MB.
    EXPECT_EQ(FileLocation::sizeText(1536), QStringLiteral("1,5 KB"));
    EXPECT_EQ(FileLocation::sizeText(5 * 1024 * 1024), QStringLiteral("5,0 MB"));
    // Dates are day, month, year, then hour and minute, each zero-padded.
    EXPECT_EQ(FileLocation::modifiedText(QDateTime(QDate(2026, 12, 16), QTime(9, 5))), QStringLiteral("16/12/2026 09:05"));
}

TEST_F(CsvExportTest, AFailedWriteNamesItsCause)
{
    // No machine list is set; a readings export needs only the sensors.
    start({machine("m1")}, {sensor("s1", "m1", SensorStatus::connected, {1.0})});
    CsvExporter exporter;
    exporter.setSensors(&sensors);
    // A folder named like a spreadsheet turns the second case into a write onto a folder.
    ASSERT_TRUE(QDir(dir.path()).mkpath("pasta.csv"));
    const struct
    {
        QString path;
        const char *cause;
    } cases[] = {
        {dir.filePath("nao/existe/a.csv"), "não existe"},
        {dir.filePath("pasta.csv"), "é uma pasta"},
        {QString(), "Informe o nome do arquivo"},
    };
    // Each bad path must throw SaveFailed. Its message opens with a fixed sentence and then names
    // the cause.
    for (const auto &c : cases) {
        try {
            run(exporter.writeReadings("s1", c.path));
            // Reached only when the write did not throw.
            ADD_FAILURE() << "written: " << c.path.toStdString();
        } catch (const CsvExporter::SaveFailed &e) {
            EXPECT_TRUE(e.message.startsWith(QStringLiteral("Não foi possível salvar o arquivo.")));
            EXPECT_TRUE(e.message.contains(QString::fromUtf8(c.cause))) << e.message.toStdString();
        }
    }
}

} // namespace
