// The theme preference: restoring the stored choice and storing the user's picks.
#include "data/services/local_storage_service.h"
#include "providers/theme_provider.h"

#include "await_task.h"
#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The key the provider restores from and writes to. The tests set, remove and read it directly
// through the store.
const QString kKey = QStringLiteral("kv_theme_mode");

class ThemeProviderTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Declared after dir, so the temporary folder exists when the store opens and the store is
    // destroyed before the folder goes.
    std::unique_ptr<LocalStorageService> store =
        std::make_unique<LocalStorageService>(dir.filePath(QStringLiteral("store.sqlite3")));

    std::optional<QString> stored() { return awaitTask(store->getString(kKey)); }

    // Returns at once when the restore has already finished, since restoreFinished would not fire
    // again. A failed ASSERT here returns only from this helper.
    static void waitRestored(ThemeProvider &theme)
    {
        if (theme.restoring()) {
            QSignalSpy done(&theme, &ThemeProvider::restoreFinished);
            ASSERT_TRUE(done.wait(5000));
        }
    }
};

TEST_F(ThemeProviderTest, RestoreAppliesOnlyAnExactStoredName)
{
    struct Case
    {
        std::optional<QString> storedText;
        ThemeMode expected;
        int announcements;
    };
    // Only an exact lowercase name is applied. Different case, a leading space, an empty text or
    // an absent key all leave system with no announcement, while a stored "system" still announces
    // once.
    const std::vector<Case> cases = {
        {QStringLiteral("dark"), ThemeMode::dark, 1},
        {QStringLiteral("light"), ThemeMode::light, 1},
        {QStringLiteral("system"), ThemeMode::system, 1},   // announced even though nothing changes
        {QStringLiteral("Dark"), ThemeMode::system, 0},
        {QStringLiteral(" dark"), ThemeMode::system, 0},
        {QString(), ThemeMode::system, 0},
        {std::nullopt, ThemeMode::system, 0},
    };
    for (const auto &c : cases) {
        const QString what = c.storedText ? QStringLiteral("'%1'").arg(*c.storedText) : QStringLiteral("absent");
        if (c.storedText)
            awaitTask(store->setString(kKey, *c.storedText));
        else
            awaitTask(store->remove(kKey));
        // A new provider each case, so each one restores from the value just set or removed.
        ThemeProvider theme(*store);
        QSignalSpy spy(&theme, &ThemeProvider::changed);
        EXPECT_EQ(theme.mode(), ThemeMode::system) << what.toStdString();   // the first frame is always system
        waitRestored(theme);
        EXPECT_EQ(theme.mode(), c.expected) << what.toStdString();
        EXPECT_EQ(spy.count(), c.announcements) << what.toStdString();
        EXPECT_EQ(stored(), c.storedText) << what.toStdString();   // restoring never writes
    }
}

TEST_F(ThemeProviderTest, SetModeAnnouncesStoresAndSurvivesARestart)
{
    {
        ThemeProvider theme(*store);
        waitRestored(theme);
        QSignalSpy spy(&theme, &ThemeProvider::changed);
        // Choosing the mode already shown emits nothing and leaves the key absent.
        awaitTask(theme.setMode(ThemeMode::system));   // already system: nothing at all
        EXPECT_EQ(spy.count(), 0);
        EXPECT_FALSE(stored().has_value());

        awaitTask(theme.setMode(ThemeMode::dark));
        EXPECT_EQ(spy.count(), 1);
        EXPECT_EQ(theme.modeName(), QStringLiteral("dark"));
        EXPECT_EQ(stored(), QStringLiteral("dark"));
    }
    // A new provider on the same store restores the written "dark".
    ThemeProvider again(*store);
    waitRestored(again);
    EXPECT_EQ(again.mode(), ThemeMode::dark);
}

TEST_F(ThemeProviderTest, AChoiceMadeBeforeTheRestoreCompletesIsKept)
{
    awaitTask(store->setString(kKey, QStringLiteral("light")));
    ThemeProvider theme(*store);
    ASSERT_TRUE(theme.restoring());
    // The pick is made while the restore is still pending. The stored "light" arriving afterwards
    // must not replace it.
    awaitTask(theme.setMode(ThemeMode::dark));
    waitRestored(theme);
    EXPECT_EQ(theme.mode(), ThemeMode::dark);
    EXPECT_EQ(stored(), QStringLiteral("dark"));

    // Picking the mode already shown also counts as a choice: the stored one does not replace it.
    ThemeProvider second(*store);
    ASSERT_TRUE(second.restoring());
    awaitTask(second.setMode(ThemeMode::system));
    waitRestored(second);
    EXPECT_EQ(second.mode(), ThemeMode::system);
}

TEST_F(ThemeProviderTest, QmlNamesMapToModesAndUnknownNamesChangeNothing)
{
    EXPECT_EQ(themeModeFromName(QStringLiteral("light")), ThemeMode::light);
    // Names are matched case-sensitively: uppercase maps to no mode.
    EXPECT_EQ(themeModeFromName(QStringLiteral("LIGHT")), std::nullopt);
    ThemeProvider theme(*store);
    waitRestored(theme);
    // An unknown name is ignored: the mode stays system and nothing is stored.
    theme.setModeName(QStringLiteral("escuro"));
    EXPECT_EQ(theme.mode(), ThemeMode::system);
    theme.setModeName(QStringLiteral("dark"));
    EXPECT_EQ(theme.mode(), ThemeMode::dark);   // applied at once, before the write completes
    // The write started by setModeName is not awaited, so flush waits for the queued job before
    // the key is read.
    awaitTask(store->flush());
    EXPECT_EQ(stored(), QStringLiteral("dark"));
}

// What the program does before it opens its window: the stored choice is in place when it returns.
TEST_F(ThemeProviderTest, WaitingForTheRestoreLeavesTheStoredChoiceInPlace)
{
    struct Case
    {
        std::optional<QString> storedText;
        ThemeMode expected;
    };
    for (const Case &c : {Case{QStringLiteral("dark"), ThemeMode::dark}, Case{QStringLiteral("light"), ThemeMode::light},
                          Case{std::nullopt, ThemeMode::system}}) {
        if (c.storedText)
            awaitTask(store->setString(kKey, *c.storedText));
        else
            awaitTask(store->remove(kKey));
        ThemeProvider theme(*store);
        ASSERT_TRUE(theme.restoring());
        // Blocks up to five seconds. It returns true once the stored choice, or system when the
        // key is absent, is applied.
        EXPECT_TRUE(theme.waitUntilRestored(std::chrono::seconds(5)));
        EXPECT_FALSE(theme.restoring());
        EXPECT_EQ(theme.mode(), c.expected) << c.storedText.value_or(QStringLiteral("absent")).toStdString();
        // With a zero timeout it still returns true, since the restore has already finished.
        EXPECT_TRUE(theme.waitUntilRestored(std::chrono::milliseconds(0))) << "returns at once once restored";
    }
}

} // namespace
