/*
 * Tests FileLocation's folder listing, picked-file checks and choice of start folder. setMode
 * switches between the default listing, which offers folders and spreadsheets, and OpenImage.
 * setFolder then fills entries(), and each entry is a map holding a name. remember stores a picked
 * file so that a later FileLocation in the same mode starts in its folder, and reset drops that
 * memory. PicturesFolder redirects the pictures folder through a temporary user-dirs.dirs file so
 * the start folder can be tested.
 */
#include "core/utils/file_location.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Collects each entry's name in listing order, for comparison with an exact expected list.
QStringList namesOf(const FileLocation &location)
{
    QStringList names;
    for (const QVariant &e : location.entries())
        names << e.toMap().value("name").toString();
    return names;
}

// Points the user's pictures folder at `pictures` for as long as it lives.
struct PicturesFolder
{
    QTemporaryDir config;
    // This is read when the object is built, before the constructor body overwrites the variable,
    // so the destructor can put it back.
    QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    explicit PicturesFolder(const QString &pictures)
    {
        QFile dirs(config.filePath("user-dirs.dirs"));
        dirs.open(QIODevice::WriteOnly);
        // Writes a one-line user-dirs.dirs naming the pictures folder. The path need not exist.
        dirs.write("XDG_PICTURES_DIR=\"" + pictures.toUtf8() + "\"\n");
        dirs.close();
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    }
    ~PicturesFolder()
    {
        // An empty saved value counts as unset, so the variable is removed rather than set to
        // empty.
        if (saved.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", saved);
    }
};

} // namespace

TEST(FileLocation, OpenImageListsFoldersAndPicturesWhateverTheCase)
{
    QTemporaryDir root;
    QDir dir(root.path());
    // An accented folder name and a dot folder let the listing be checked for sorting and for
    // hiding dot entries.
    ASSERT_TRUE(dir.mkpath("Férias") && dir.mkpath("album") && dir.mkpath(".oculta"));
    // The names mix upper- and lower-case extensions, a bare "png", a double .png.txt extension
    // and a hidden picture. Only names ending in an image extension should be listed.
    for (const char *name : {"foto.PNG", "Retrato.jpg", "b.jpeg", "c.WebP", "d.bmp", "e.gif", "notas.txt",
                             "leituras.csv", "png", "imagem.png.txt", ".escondida.png"})
        QFile(dir.filePath(QString::fromUtf8(name))).open(QIODevice::WriteOnly);

    FileLocation location;
    location.setMode(FileLocation::OpenImage);
    location.setFolder(root.path());
    // Folders come first, then files, each sorted without regard to case (b.jpeg, then foto.PNG,
    // then Retrato.jpg). Dot entries and non-images are left out.
    EXPECT_EQ(namesOf(location), QStringList({"album", "Férias", "b.jpeg", "c.WebP", "d.bmp", "e.gif", "foto.PNG",
                                              "Retrato.jpg"}));

    // The same folder for a spreadsheet offers only spreadsheets.
    FileLocation save;
    save.setFolder(root.path());
    EXPECT_EQ(namesOf(save), QStringList({"album", "Férias", "leituras.csv"}));

    // A picked file: its path, or why it cannot be opened.
    const struct
    {
        const char *name;
        const char *problem;
    } picks[] = {
        {"foto.PNG", ""},
        {"c.WebP", ""},
        {"notas.txt", "“notas.txt” não é uma imagem (PNG, JPG, JPEG, WEBP, BMP ou GIF)."},
        {"album", "“album” é uma pasta. Escolha uma imagem."},
        {"sumiu.png", "O arquivo “sumiu.png” não existe mais."},
    };
    for (const auto &p : picks) {
        // filePath joins the name to the current folder whether or not the file exists, so
        // sumiu.png still gets a path.
        const QString path = location.filePath(QString::fromUtf8(p.name));
        EXPECT_EQ(path, dir.filePath(QString::fromUtf8(p.name)));
        // An empty problem means the pick can be opened.
        EXPECT_EQ(location.openProblem(path), QString::fromUtf8(p.problem)) << p.name;
    }
    EXPECT_EQ(location.openProblem(QString()), QStringLiteral("Escolha uma imagem."));
    // The # must survive the round trip through a URL, where it would otherwise start a fragment.
    EXPECT_EQ(location.fileUrl(dir.filePath("a #1.png")).toLocalFile(), dir.filePath("a #1.png"));
}

TEST(FileLocation, OpenImageStartsInTheFolderPickedFromLastElsePicturesElseHome)
{
    QTemporaryDir working, pictures, used, savedTo;
    const QString before = QDir::currentPath();
    // Moving the working folder lets the test show that the start folder never falls back to it.
    QDir::setCurrent(working.path());
    {
        PicturesFolder folder(pictures.path());
        FileLocation open;
        open.setMode(FileLocation::OpenImage);
        EXPECT_EQ(open.folder(), QDir(pictures.path()).absolutePath());

        // A picture picked elsewhere: the next picker opens there; saving a spreadsheet does not move it.
        open.remember(used.filePath("foto.png"));
        FileLocation save;
        save.remember(savedTo.filePath("leituras.csv"));
        FileLocation again;
        again.setMode(FileLocation::OpenImage);
        EXPECT_EQ(again.folder(), QDir(used.path()).absolutePath());
        EXPECT_EQ(FileLocation().folder(), QDir(savedTo.path()).absolutePath());
        // Once the remembered folder is gone and the memory is reset, the picker falls back to the
        // pictures folder.
        used.remove();
        again.reset();
        EXPECT_EQ(again.folder(), QDir(pictures.path()).absolutePath());
    }
    {
        // No pictures folder: home, never the working folder.
        PicturesFolder folder(pictures.path() + "/nao-existe");
        FileLocation open;
        open.setMode(FileLocation::OpenImage);
        EXPECT_EQ(open.folder(), QDir::homePath());
    }
    QDir::setCurrent(before);
}
