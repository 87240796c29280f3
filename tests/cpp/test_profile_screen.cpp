// The profile tab's controller over a real store: header facts, counts, the edit form and the photo.
#include "live_state_fixture.h"

#include "build_settings.h"
#include "data/repositories/auth_repository.h"
#include "features/profile/photo_encoding.h"
#include "features/profile/profile_controller.h"
#include "providers/auth_provider.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <array>

namespace {

class ProfileScreenTest : public LiveStateTest
{
protected:
    LocalAuthRepository authRepo{*store};
    AuthProvider auth{authRepo};
    ProfileController ctrl;

    void signUp(const QString &email, const QString &company = QStringLiteral("Planta Sul"))
    {
        ASSERT_TRUE(run(auth.register_(QStringLiteral("Ana Lima"), email, QStringLiteral("segredo1"), company)));
        ctrl.setAuth(&auth);
        ctrl.setMachines(&machines);
        ctrl.setSensors(&sensors);
        ctrl.setAlerts(&alerts);
    }

    QString writeImage(const QString &name, int w, int h, const char *format)
    {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(QColor(20, 120, 200));
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
};

// Three accounts are checked: the demo address, a plain address with no company (shown as "—"),
// and an address that only ends with the demo one. The last must not count as the demo account.
TEST_F(ProfileScreenTest, HeaderFactsFollowTheAccount)
{
    struct Case
    {
        QString email;
        QString company;
        bool demo;
        QString companyText;
    };
    const Case cases[] = {
        {QString::fromUtf8(BuildSettings::demoEmail), QStringLiteral("Planta Sul"), true, QStringLiteral("Planta Sul")},
        {QStringLiteral("outra@empresa.com"), QString(), false, QStringLiteral("—")},
        // Exact comparison: an address that only contains the demo one is another account.
        {QStringLiteral("x") + QString::fromUtf8(BuildSettings::demoEmail), QStringLiteral("X"), false,
         QStringLiteral("X")},
    };
    // Each case gets its own controller, repository and provider, but all of them share the
    // fixture's store. Accounts created in earlier cases therefore stay registered, so the demo
    // address may already exist and its registration can fail.
    for (const Case &c : cases) {
        ProfileController fresh;
        LocalAuthRepository repo{*store};
        AuthProvider session{repo};
        const bool registered = run(session.register_(QStringLiteral("Ana"), c.email, QStringLiteral("segredo1"), c.company));
        if (!registered) {   // the demo account exists already: sign in instead
            ASSERT_TRUE(run(session.login(c.email, QString::fromUtf8(BuildSettings::demoPassword))))
                << c.email.toStdString();
        }
        fresh.setAuth(&session);
        EXPECT_EQ(fresh.isDemo(), c.demo) << c.email.toStdString();
        // The company text is only checked for accounts created here. A demo account reached by
        // login carries whatever company was stored when it was first made, not the company in
        // this case.
        if (registered)
            EXPECT_EQ(fresh.companyText(), c.companyText) << c.email.toStdString();
        // The creation date is shown as day/month/year with zero padding, so "05/03/2024" is
        // always 10 characters.
        EXPECT_EQ(fresh.createdAtText().size(), 10);   // dd/MM/yyyy
    }
}

// The starting counts are 2 machines, 3 sensors and 3 alerts. Removing m1 takes s1, s2 and a1 with
// it, which leaves 1, 1 and 2. Resolving a2 then drops the alert count to 1, so resolved alerts
// are not counted.
TEST_F(ProfileScreenTest, CountsFollowADeletionAndAResolve)
{
    start({machine("m1"), machine("m2")}, {sensor("s1", "m1"), sensor("s2", "m1"), sensor("s3", "m2")},
          {alert("a1", "m1", "s1", AlertSeverity::warning, 100), alert("a2", "m2", "s3", AlertSeverity::critical, 200),
           alert("a3", "m2", "s3", AlertSeverity::info, 300)});
    signUp(QStringLiteral("ana@planta.com"));
    EXPECT_EQ((std::array{ctrl.machineCount(), ctrl.sensorCount(), ctrl.alertCount()}), (std::array{2, 3, 3}));

    // The machine detail's cascade: its sensors, its alerts, then the machine.
    run(sensors.removeByMachine("m1"));
    run(alerts.removeByMachine("m1"));
    run(machines.remove("m1"));
    EXPECT_EQ((std::array{ctrl.machineCount(), ctrl.sensorCount(), ctrl.alertCount()}), (std::array{1, 1, 2}));

    run(alerts.resolve("a2"));
    EXPECT_EQ(ctrl.alertCount(), 1);
}

// Cancelling keeps the typed text in the field but does not change the account. A blank name is
// refused and the form stays open. A valid save trims both fields, then closes the form and clears
// the saving flag.
TEST_F(ProfileScreenTest, SaveTrimsCancelKeepsTypedTextAndBlankNameIsRefused)
{
    signUp(QStringLiteral("ana@planta.com"));
    EXPECT_EQ(ctrl.nameField(), QStringLiteral("Ana Lima"));

    ctrl.setEditing(true);
    ctrl.setNameField(QStringLiteral("  Ana Souza  "));
    ctrl.setEditing(false);   // Cancelar
    EXPECT_EQ(ctrl.nameField(), QStringLiteral("  Ana Souza  "));
    EXPECT_EQ(auth.userName(), QStringLiteral("Ana Lima"));

    ctrl.setEditing(true);
    ctrl.setNameField(QStringLiteral("   "));
    // Three spaces trim to an empty name. saveTask reports this as an exception, and the name
    // stored on the account stays as it was.
    EXPECT_ANY_THROW(run(ctrl.saveTask()));
    EXPECT_TRUE(ctrl.editing());
    EXPECT_EQ(auth.userName(), QStringLiteral("Ana Lima"));

    ctrl.setNameField(QStringLiteral("  Ana Souza  "));
    ctrl.setCompanyField(QStringLiteral(" Planta Norte "));
    run(ctrl.saveTask());
    EXPECT_FALSE(ctrl.editing());
    EXPECT_FALSE(ctrl.saving());
    EXPECT_EQ(auth.userName(), QStringLiteral("Ana Souza"));
    EXPECT_EQ(auth.userCompany(), QStringLiteral("Planta Norte"));
}

// The accounts key is overwritten after the form is filled, so the name passes validation and the
// failure comes from reading or writing the stored accounts. The saving flag must still be cleared
// and the form must stay open.
TEST_F(ProfileScreenTest, FailedSaveLeavesTheSavingStateAndStaysInTheForm)
{
    signUp(QStringLiteral("ana@planta.com"));
    ctrl.setEditing(true);
    ctrl.setNameField(QStringLiteral("Ana Souza"));
    run(store->setString(QStringLiteral("kv_users"), QStringLiteral("[{")));   // unreadable accounts
    EXPECT_ANY_THROW(run(ctrl.saveTask()));
    EXPECT_FALSE(ctrl.saving());
    EXPECT_TRUE(ctrl.editing());
    EXPECT_EQ(auth.userName(), QStringLiteral("Ana Lima"));
}

// Stored pictures are scaled so their longer side is at most 512. For 1600x900 the factor is 0.32,
// giving 512x288. For 300x1200 the factor is 512/1200, giving 128x512. Text files and missing
// files are refused.
TEST_F(ProfileScreenTest, GalleryPictureIsStoredScaledAsJpegAndBadFilesKeepTheOldPhoto)
{
    signUp(QStringLiteral("ana@planta.com"));
    struct Case
    {
        const char *name;
        enum { picture, text, none } kind;
        QSize size;       // of the picture written
        QSize expected;   // stored size, or empty when refused
    };
    const Case cases[] = {
        {"wide.png", Case::picture, {1600, 900}, {512, 288}},
        {"tall.jpg", Case::picture, {300, 1200}, {128, 512}},
        {"small.png", Case::picture, {200, 100}, {200, 100}},   // never enlarged
        {"notes.png", Case::text, {}, {}},
        {"missing.png", Case::none, {}, {}},
    };
    for (const Case &c : cases) {
        QString path = dir.filePath(QString::fromLatin1(c.name));
        if (c.kind == Case::text) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("isto não é uma imagem");
        } else if (c.kind == Case::picture) {
            // The save format follows the file's extension, so the JPEG case is read back from a
            // real JPEG file.
            path = writeImage(QString::fromLatin1(c.name), c.size.width(), c.size.height(),
                              QByteArray(c.name).endsWith(".jpg") ? "JPG" : "PNG");
        }
        const QString before = auth.userPhotoBase64();
        if (c.expected.isEmpty()) {
            EXPECT_ANY_THROW(run(ctrl.photoFromFileTask(path))) << c.name;
            EXPECT_EQ(auth.userPhotoBase64(), before) << c.name;
        } else {
            run(ctrl.photoFromFileTask(path));
            // With AbortOnBase64DecodingErrors, malformed text decodes to empty bytes. The reader
            // then finds no format and the check fails instead of reading partial data.
            const QByteArray bytes = QByteArray::fromBase64(auth.userPhotoBase64().toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
            QBuffer buffer;
            buffer.setData(bytes);
            QImageReader reader(&buffer);
            // The stored photo is JPEG even when the source file was a PNG.
            EXPECT_EQ(reader.format(), QByteArray("jpeg")) << c.name;
            EXPECT_EQ(reader.read().size(), c.expected) << c.name;
        }
        // The busy flag is cleared after a stored photo and after a refused one.
        EXPECT_FALSE(ctrl.photoBusy()) << c.name;
    }
}

// resize extends the empty file with zero bytes to one byte past maxFileBytes. The result must be
// an empty optional.
TEST_F(ProfileScreenTest, OversizedFileIsRefusedBeforeDecoding)
{
    const QString path = dir.filePath(QStringLiteral("huge.png"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(PhotoEncoding::maxFileBytes + 1));
    f.close();
    EXPECT_FALSE(PhotoEncoding::fromFile(path).has_value());
}

// beginPhoto admits one photo flow until cancelPhoto or failPhoto ends it. failPhoto returns the
// message shown to the user. A captured 800x600 image is then stored, and removePhotoTask clears
// it again.
TEST_F(ProfileScreenTest, PhotoFlowBusyStateAndRemoval)
{
    signUp(QStringLiteral("ana@planta.com"));
    EXPECT_TRUE(ctrl.beginPhoto());
    EXPECT_FALSE(ctrl.beginPhoto());   // one flow at a time
    ctrl.cancelPhoto();
    EXPECT_FALSE(ctrl.photoBusy());
    EXPECT_FALSE(auth.hasPhoto());

    EXPECT_TRUE(ctrl.beginPhoto());
    EXPECT_EQ(ctrl.failPhoto(), QStringLiteral("Não foi possível acessar a câmera/galeria."));
    EXPECT_FALSE(ctrl.photoBusy());

    QImage captured(800, 600, QImage::Format_RGB32);
    captured.fill(Qt::red);
    run(ctrl.photoFromImageTask(captured));
    EXPECT_TRUE(auth.hasPhoto());
    run(ctrl.removePhotoTask());
    EXPECT_FALSE(auth.hasPhoto());
}

} // namespace
