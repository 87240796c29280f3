// The machine form: defaults, editing, required fields, trimming, failures, and the date range.
#include "await_task.h"
#include "live_state_fixture.h"

#include "data/models/record_text.h"
#include "features/machines/install_date_range.h"
#include "features/machines/machine_form_controller.h"

#include <QSignalSpy>
#include <functional>

namespace {

class MachinesFormTest : public LiveStateTest
{
public:
    MachineFormController form;
    // Each test's form starts on a provider that already holds m1, a compressor named Compressor
    // de Ar.
    void SetUp() override
    {
        LiveStateTest::SetUp();
        start({machine("m1", "Compressor de Ar")}, {});
        form.setMachines(&machines);
    }
};

TEST_F(MachinesFormTest, ANewMachineStartsAsARunningMotorInstalledToday)
{
    EXPECT_FALSE(form.editing());
    EXPECT_EQ(form.title(), QStringLiteral("Nova máquina"));
    EXPECT_EQ(form.submitLabel(), QStringLiteral("Cadastrar máquina"));
    EXPECT_EQ(form.type(), MachineType::motor);
    EXPECT_EQ(form.status(), MachineStatus::running);
    // Both the stored day and its text come from the current date, with the text in dd/MM/yyyy
    // form.
    EXPECT_EQ(form.installedAt().date(), QDate::currentDate());
    EXPECT_EQ(form.installedText(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

TEST_F(MachinesFormTest, RequiredFieldsAreCheckedOnlyOnSubmit)
{
    struct Case
    {
        QString name, code, sector;
        QString nameError, codeError, sectorError;
    };
    const QString nome = QStringLiteral("Nome é obrigatório");
    const QString codigo = QStringLiteral("Código é obrigatório");
    const QString setor = QStringLiteral("Setor é obrigatório");
    // One case per required field plus an all-empty case; blanks or a tab count as missing because
    // values are judged after trimming.
    const Case cases[] = {
        {"", "", "", nome, codigo, setor},
        {"   ", "CMP-02", "Linha 1", nome, "", ""},
        {"Bomba", " \t", "Linha 1", "", codigo, ""},
        {"Bomba", "BMB-01", "  ", "", "", setor},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString() + "|" + c.code.toStdString() + "|" + c.sector.toStdString());
        // A fresh controller per case keeps the errors from one submit out of the next.
        MachineFormController f;
        f.setMachines(&machines);
        f.setName(c.name);
        f.setCode(c.code);
        f.setSector(c.sector);
        EXPECT_EQ(f.nameError(), QString());   // typing shows nothing yet
        // A failed validation yields a non-empty message; the checks that follow show that saving
        // stays false and the provider keeps only its one seeded machine.
        EXPECT_FALSE(awaitTask(f.submitTask()).isEmpty());
        EXPECT_EQ(f.nameError(), c.nameError);
        EXPECT_EQ(f.codeError(), c.codeError);
        EXPECT_EQ(f.sectorError(), c.sectorError);
        EXPECT_FALSE(f.saving());
        EXPECT_EQ(machines.count(), 1);
    }
}

TEST_F(MachinesFormTest, ANewMachineIsStoredTrimmedWithANewId)
{
    form.setName(QStringLiteral("  Bomba Centrífuga 02  "));
    form.setCode(QStringLiteral(" BMB-02"));
    form.setSector(QStringLiteral("Linha 2 "));
    form.setNotes(QStringLiteral("   "));
    form.setType(MachineType::pump);
    form.setStatus(MachineStatus::maintenance);
    // Months here are zero-based, so 10 is November, as the stored date checked below confirms.
    form.setInstalledDay(2022, 10, 5);   // 5 November
    // Taken before the submit, so createdAt can be checked as no earlier than the save.
    const DateTime before = DateTime::now();
    ASSERT_EQ(awaitTask(form.submitTask()), QString());
    EXPECT_EQ(form.savedMessage(), QStringLiteral("Máquina cadastrada"));
    EXPECT_FALSE(form.saving());

    settle();
    const QList<Machine> stored = storedMachines();
    ASSERT_EQ(stored.size(), 2);
    const Machine &m = stored.last();
    EXPECT_TRUE(m.id.startsWith(QStringLiteral("mac_"))) << m.id.toStdString();
    EXPECT_EQ(m.name, QStringLiteral("Bomba Centrífuga 02"));
    EXPECT_EQ(m.code, QStringLiteral("BMB-02"));
    EXPECT_EQ(m.sector, QStringLiteral("Linha 2"));
    // Blank-only notes are stored as an empty string.
    EXPECT_EQ(m.notes, QString(""));
    EXPECT_EQ(m.type, MachineType::pump);
    EXPECT_EQ(m.status, MachineStatus::maintenance);
    // The chosen day is stored at local midnight.
    EXPECT_EQ(m.installedAt.toLocal(), QDateTime(QDate(2022, 11, 5), QTime(0, 0)));
    EXPECT_GE(m.createdAt, before);
}

TEST_F(MachinesFormTest, EditingShowsTheMachineAndSavingUnchangedKeepsIt)
{
    // m1 is given notes first, so every field of the edit form has a value to compare.
    Machine original = machine("m1", "Compressor de Ar");
    original.notes = QStringLiteral("Revisado");
    run(machines.update(original));
    form.setMachineId(QStringLiteral("m1"));
    EXPECT_EQ(form.title(), QStringLiteral("Editar máquina"));
    EXPECT_EQ(form.submitLabel(), QStringLiteral("Salvar alterações"));
    EXPECT_EQ(form.name(), original.name);
    EXPECT_EQ(form.code(), original.code);
    EXPECT_EQ(form.sector(), original.sector);
    EXPECT_EQ(form.notes(), original.notes);
    EXPECT_EQ(form.type(), MachineType::compressor);
    EXPECT_EQ(form.status(), MachineStatus::running);
    EXPECT_EQ(form.installedAtValue(), original.installedAt);

    ASSERT_EQ(awaitTask(form.submitTask()), QString());
    EXPECT_EQ(form.savedMessage(), QStringLiteral("Máquina atualizada"));
    settle();
    const QList<Machine> stored = storedMachines();
    ASSERT_EQ(stored.size(), 1);
    // Encoding both records compares every field at once, so an unchanged save must reproduce m1
    // exactly.
    EXPECT_EQ(RecordText::encodeOne(stored.first()), RecordText::encodeOne(original));
}

TEST_F(MachinesFormTest, AFailedSaveKeepsEveryEntryAndLeavesSaving)
{
    // The stored list no longer parses, so the save fails inside the provider; the form must turn
    // that into a message and keep what was typed.
    run(store->setString(QStringLiteral("kv_machines"), QStringLiteral("[1,")));
    form.setName(QStringLiteral("Bomba"));
    form.setCode(QStringLiteral("BMB-01"));
    form.setSector(QStringLiteral("Linha 1"));
    const QString failed = awaitTask(form.submitTask());
    EXPECT_FALSE(failed.isEmpty());
    EXPECT_FALSE(form.saving());
    EXPECT_EQ(form.name(), QStringLiteral("Bomba"));
    EXPECT_EQ(form.code(), QStringLiteral("BMB-01"));
    EXPECT_EQ(form.sector(), QStringLiteral("Linha 1"));
    EXPECT_EQ(machines.count(), 1);
}

TEST_F(MachinesFormTest, EditingAMachineRemovedMeanwhileSavesNothingAndSaysSo)
{
    form.setMachineId(QStringLiteral("m1"));
    // The machine is removed after the form opened it. Saving the edit finds no target, says so,
    // and must not recreate the machine in the store.
    run(machines.remove(QStringLiteral("m1")));
    const QString failed = awaitTask(form.submitTask());
    EXPECT_TRUE(failed.contains(QStringLiteral("removida")));
    EXPECT_FALSE(form.saving());
    settle();
    EXPECT_TRUE(storedMachines().isEmpty());
}

TEST(InstallDateRangeTest, FromTheYear2000UpToTomorrow)
{
    InstallDateRange range;
    // The clock is fixed at 10 May 2024, 23:30, so tomorrow is 11 May.
    range.setClock([] { return QDateTime(QDate(2024, 5, 10), QTime(23, 30)); });
    struct Case
    {
        QDate day;
        bool allowed;
    };
    const Case cases[] = {
        {QDate(1999, 12, 31), false}, {QDate(2000, 1, 1), true}, {QDate(2024, 5, 10), true},
        {QDate(2024, 5, 11), true},   {QDate(2024, 5, 12), false}, {QDate(2031, 1, 1), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        // allows takes a zero-based month, hence month() - 1. The range runs from 1 January 2000
        // to tomorrow inclusive, so 11 May passes and 12 May fails.
        EXPECT_EQ(range.allows(c.day.year(), c.day.month() - 1, c.day.day()), c.allowed);
    }
    EXPECT_TRUE(range.hasMonth(2000, 0));
    EXPECT_FALSE(range.hasMonth(1999, 11));
    EXPECT_TRUE(range.hasMonth(2024, 4));
    // Month 5 is June 2024, which lies wholly after tomorrow.
    EXPECT_FALSE(range.hasMonth(2024, 5));

    // Keyboard moves and the opening day stay inside.
    const auto day = [](const QVariantMap &p) {
        return QDate(p.value("year").toInt(), p.value("month").toInt() + 1, p.value("day").toInt());
    };
    // 3 January minus 7 days would be 27 December 1999, so the step stops at 1 January 2000.
    EXPECT_EQ(day(range.step(2000, 0, 3, -7)), QDate(2000, 1, 1));
    // 10 May plus 7 days would be 17 May, past tomorrow, so the step stops at 11 May.
    EXPECT_EQ(day(range.step(2024, 4, 10, 7)), QDate(2024, 5, 11));
    // 31 March (month 2) plus one day rolls over to 1 April, returned as month 3.
    EXPECT_EQ(day(range.step(2024, 2, 31, 1)), QDate(2024, 4, 1));
    // opening clamps a starting date into the range: 1990 rises to the first allowed day, 2030
    // falls to tomorrow, and 2015 is kept as it is.
    EXPECT_EQ(day(range.opening(QDateTime(QDate(1990, 6, 1), QTime(8, 0)))), QDate(2000, 1, 1));
    EXPECT_EQ(day(range.opening(QDateTime(QDate(2030, 6, 1), QTime(8, 0)))), QDate(2024, 5, 11));
    EXPECT_EQ(day(range.opening(QDateTime(QDate(2015, 7, 20), QTime(8, 0)))), QDate(2015, 7, 20));

    // Tomorrow moves with the clock.
    range.setClock([] { return QDateTime(QDate(2024, 5, 11), QTime(0, 5)); });
    // Just after midnight on 11 May, tomorrow becomes 12 May.
    EXPECT_TRUE(range.allows(2024, 4, 12));
    EXPECT_FALSE(range.allows(2024, 4, 13));
}

} // namespace

namespace {

// Closing asks first only when something the user entered would be lost.
TEST_F(MachinesFormTest, UnsavedEntriesAreWhatDiffersFromTheOpenedForm)
{
    struct Case
    {
        const char *what;
        QString machineId;
        std::function<void(MachineFormController &)> act;
        bool unsaved;
    };
    // Each case opens a fresh form, either new or on m1, and applies one change. Unsaved means the
    // entries differ from those the form opened with, so typing then erasing, or retyping m1's own
    // name, counts as nothing.
    const QList<Case> cases = {
        {"new, untouched", {}, [](MachineFormController &) {}, false},
        {"new, a name typed", {}, [](MachineFormController &f) { f.setName("Caldeira"); }, true},
        {"new, typed and erased", {}, [](MachineFormController &f) { f.setName("C"); f.setName(""); }, false},
        {"new, notes", {}, [](MachineFormController &f) { f.setNotes("óleo"); }, true},
        {"new, another type", {}, [](MachineFormController &f) { f.setType(MachineType::pump); }, true},
        {"new, another status", {}, [](MachineFormController &f) { f.setStatus(MachineStatus::stopped); }, true},
        {"new, another day", {}, [](MachineFormController &f) { f.setInstalledDay(2021, 0, 5); }, true},
        {"edit, untouched", "m1", [](MachineFormController &) {}, false},
        {"edit, same name typed again", "m1", [](MachineFormController &f) { f.setName("Compressor de Ar"); }, false},
        {"edit, sector changed", "m1", [](MachineFormController &f) { f.setSector("Linha 3"); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MachineFormController f;
        f.setMachines(&machines);
        f.setMachineId(c.machineId);
        // Right after opening nothing differs, in either mode.
        EXPECT_FALSE(f.hasUnsavedEntries());
        c.act(f);
        EXPECT_EQ(f.hasUnsavedEntries(), c.unsaved);
    }

    // A saved form has nothing left to lose.
    MachineFormController f;
    f.setMachines(&machines);
    f.setName("Caldeira");
    f.setCode("CLD-1");
    f.setSector("Utilidades");
    // A successful save leaves nothing unsaved, even though the entries differ from the empty form
    // this one opened as.
    ASSERT_TRUE(run(f.save()));
    EXPECT_FALSE(f.hasUnsavedEntries());
}

} // namespace
