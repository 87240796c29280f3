// Spreadsheet export: the cells, the document's form, and the files written through the exporter.
#include "live_state_fixture.h"

#include "features/export/csv_document.h"
#include "features/export/csv_exporter.h"
#include <QFile>

namespace {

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

    EXPECT_EQ(CsvDocument::number(3.4), QStringLiteral("3,4"));
    EXPECT_EQ(CsvDocument::number(-12.25), QStringLiteral("-12,25"));
    EXPECT_EQ(CsvDocument::number(1500), QStringLiteral("1500"));
    EXPECT_EQ(CsvDocument::number(0.1 + 0.2), QStringLiteral("0,3"));
}

TEST(CsvDocument, DocumentHasAByteOrderMarkSemicolonsAndCrLf)
{
    const QByteArray doc = CsvDocument::document({"A", "B"}, {{"1", "2"}, {"x", "y"}});
    EXPECT_EQ(doc, QByteArray("\xEF\xBB\xBF" "A;B\r\n1;2\r\nx;y\r\n"));
}

TEST(CsvDocument, FileNamesCarryTheSubjectAndTheDay)
{
    const QDate day(2026, 12, 15);
    EXPECT_EQ(CsvDocument::fileName("leituras", "Sensor de Vibração 01", day),
              QStringLiteral("leituras-sensor-de-vibracao-01-2026-12-15.csv"));
    EXPECT_EQ(CsvDocument::fileName("alertas", "../../etc/passwd", day), QStringLiteral("alertas-etc-passwd-2026-12-15.csv"));
    EXPECT_EQ(CsvDocument::fileName("alertas", "", day), QStringLiteral("alertas-2026-12-15.csv"));
}

class CsvExportTest : public LiveStateTest
{
public:
    QString readBack(const QString &path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
        return QString::fromUtf8(bytes.mid(3));
    }
};

TEST_F(CsvExportTest, ReadingsOldestFirstAndAnEmptyHistoryIsTheHeaderOnly)
{
    start({machine("m1")}, {sensor("s1", "m1", SensorStatus::connected, {3.4, -1.5}), sensor("s2", "m1")});
    CsvExporter exporter;
    exporter.setSensors(&sensors);
    const QString path = dir.filePath("leituras.csv");
    run(exporter.writeReadings("s1", path));
    const QStringList lines = readBack(path).split("\r\n");
    ASSERT_EQ(lines.size(), 4);   // header, two readings, the empty rest after the last line end
    EXPECT_EQ(lines[0], QStringLiteral("Data e hora;Valor;Unidade"));
    const QString first = DateTime::fromMicros(1'700'000'100'000'000).toLocal().toString("dd/MM/yyyy HH:mm:ss");
    EXPECT_EQ(lines[1], first + QStringLiteral(";3,4;mm/s"));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral(";-1,5;mm/s")));

    run(exporter.writeReadings("s2", path));
    EXPECT_EQ(readBack(path), QStringLiteral("Data e hora;Valor;Unidade\r\n"));
}

TEST_F(CsvExportTest, AlertsInTheGivenOrderWithNamesAndAFailedWriteReported)
{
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
    run(exporter.writeAlerts({"a2", "a1", "missing"}, path));
    const QStringList lines = readBack(path).split("\r\n");
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("Criado em;Gravidade;Título;Mensagem;Máquina;Sensor;Situação;Resolvido em"));
    EXPECT_TRUE(lines[1].contains(QStringLiteral(";Crítico;\"'=HYPERLINK(\"\"x\"\")\";Mensagem;;Sensor s1;Resolvido;")))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains(QStringLiteral(";Atenção;Alerta a1;Mensagem;\"Bomba; norte\";Sensor s1;Aberto;")))
        << lines[2].toStdString();

    // A folder that does not exist: the message, and nothing claimed.
    EXPECT_THROW(run(exporter.writeAlerts({"a1"}, dir.filePath("nao/existe/a.csv"))), std::exception);
}

} // namespace
