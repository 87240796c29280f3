/*
 * Backs a file dialog. FileLocation holds the mode, the shown folder and the suffix, and each
 * change to one of them relists the folder into `entries` before folderChanged is emitted.
 * Starting folders come from two file-wide last-folder strings that remember updates and every
 * instance shares; without them, the platform's pictures or documents folder is used, else home.
 * target and openProblem turn a typed name or a picked path into a file path or a Portuguese
 * reason, and sizeText and modifiedText format the listed entries.
 */
#include "core/utils/file_location.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>

namespace {

// The folder of the last file saved, and of the last picture picked, while the program runs.
QString s_lastFolder;
QString s_lastImageFolder;

// Compatibility decomposition splits an accented letter into its base letter and a combining mark.
// Dropping the marks and lowering the case turns "Ação" into "acao", so sorting and find ignore
// case and accents.
QString folded(const QString &text)
{
    QString out;
    for (const QChar c : text.normalized(QString::NormalizationForm_KD))
        if (!c.isMark())
            out += c.toLower();
    return out;
}

} // namespace

FileLocation::FileLocation(QObject *parent) : QObject(parent)
{
    // Lists the Save mode's starting folder at once, so `entries` is filled before it is first
    // read.
    reset();
}

QStringList FileLocation::imageSuffixes()
{
    return {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
            QStringLiteral("webp"), QStringLiteral("bmp"), QStringLiteral("gif")};
}

QString FileLocation::startFolder(Mode mode)
{
    const QString &last = mode == OpenImage ? s_lastImageFolder : s_lastFolder;
    // A remembered folder that has since been removed or is no longer a directory is passed over.
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString standard = QStandardPaths::writableLocation(
        mode == OpenImage ? QStandardPaths::PicturesLocation : QStandardPaths::DocumentsLocation);
    if (!standard.isEmpty() && QFileInfo(standard).isDir())
        return QDir(standard).absolutePath();
    return QDir::homePath();
}

void FileLocation::setMode(Mode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    emit modeChanged();
    m_folder.clear();   // lists again even when both modes start in the same folder
    reset();
}

void FileLocation::reset()
{
    setFolder(startFolder(m_mode));
}

void FileLocation::setFolder(const QString &folder)
{
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    // A path that is not an existing directory is ignored, leaving the folder and entries as they
    // were.
    if (!QFileInfo(clean).isDir())
        return;
    if (clean == m_folder) {
        list();   // the same folder again: its files may have changed
        emit folderChanged();
        return;
    }
    m_folder = clean;
    list();
    emit folderChanged();
}

QString FileLocation::folderName() const
{
    // The root has an empty fileName, so its full path is shown instead.
    if (m_folder == QDir::rootPath())
        return m_folder;
    return QFileInfo(m_folder).fileName();
}

bool FileLocation::canGoUp() const
{
    return !QDir(m_folder).isRoot();
}

void FileLocation::setSuffix(const QString &suffix)
{
    if (suffix == m_suffix)
        return;
    m_suffix = suffix;
    list();
    emit suffixChanged();
    // folderChanged is emitted as well, because `entries` notifies through it.
    emit folderChanged();
}

void FileLocation::goUp()
{
    QDir dir(m_folder);
    // cdUp fails at the root, and then nothing changes.
    if (dir.cdUp())
        setFolder(dir.absolutePath());
}

void FileLocation::goHome()
{
    setFolder(QDir::homePath());
}

void FileLocation::enter(const QString &name)
{
    setFolder(QDir(m_folder).filePath(name));
}

int FileLocation::find(const QString &prefix, int from) const
{
    const QString wanted = folded(prefix);
    const int n = int(m_entries.size());
    if (wanted.isEmpty() || n == 0)
        return -1;
    for (int step = 1; step <= n; ++step) {
        // The search starts one past `from` and wraps around; the double modulo keeps a negative
        // `from` in range. For example, with from −1 and n 5, step 1 gives index 0. The entry at
        // `from` itself is tried last.
        const int i = ((from + step) % n + n) % n;
        if (folded(m_entries[i].toMap().value(QStringLiteral("name")).toString()).startsWith(wanted))
            return i;
    }
    return -1;
}

FileLocation::Target FileLocation::target(const QString &typed) const
{
    QString name = typed.trimmed();
    if (name.isEmpty())
        return {QString(), QStringLiteral("Informe o nome do arquivo.")};
    // "~" alone becomes the home folder, and "~/a.csv" becomes the home folder followed by
    // "/a.csv".
    if (name == u'~' || name.startsWith(QStringLiteral("~/")))
        name = QDir::homePath() + name.mid(1);
    // A pasted address ("file:///home/...") is a path too.
    if (name.startsWith(QStringLiteral("file://")))
        name = QUrl(name).toLocalFile();
    // cleanPath removes ".", ".." and doubled separators. A relative name joins the shown folder:
    // "../x" typed in /home/u/docs becomes /home/u/x.
    const QString path = QDir::cleanPath(QDir::isAbsolutePath(name) ? name : QDir(m_folder).filePath(name));
    QFileInfo info(path);
    // The trailing slash is tested on `name`, because cleanPath has already stripped it from
    // `path`.
    if (name.endsWith(u'/') || info.isDir())
        return {QString(), QStringLiteral("“") + info.fileName() + QStringLiteral("” é uma pasta. Informe o nome do arquivo.")};
    QString file = path;
    // The suffix is added only when the name has none: "relatorio" becomes "relatorio.csv", while
    // "relatorio.txt" is kept as it is.
    if (!m_suffix.isEmpty() && info.suffix().isEmpty())
        file += u'.' + m_suffix;
    info = QFileInfo(file);
    // The name with its suffix can itself be a folder, for example a folder called "dados.csv".
    if (info.isDir())
        return {QString(), QStringLiteral("“") + info.fileName() + QStringLiteral("” é uma pasta. Informe o nome do arquivo.")};
    // Only the parent must exist and be a folder; the file itself need not exist, and whether it
    // already does is left to exists().
    const QFileInfo parent(info.absolutePath());
    if (!parent.exists())
        return {QString(), QStringLiteral("A pasta “") + QDir::toNativeSeparators(parent.absoluteFilePath())
                               + QStringLiteral("” não existe.")};
    if (!parent.isDir())
        return {QString(), QStringLiteral("“") + parent.fileName() + QStringLiteral("” não é uma pasta.")};
    return {file, QString()};
}

bool FileLocation::exists(const QString &path) const
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

void FileLocation::remember(const QString &path)
{
    const QFileInfo info(path);
    // A path is remembered only when its folder still exists, and only into the current mode's own
    // slot.
    if (info.absoluteDir().exists())
        (m_mode == OpenImage ? s_lastImageFolder : s_lastFolder) = info.absolutePath();
}

QString FileLocation::filePath(const QString &name) const
{
    return QDir(m_folder).filePath(name);
}

QString FileLocation::openProblem(const QString &path) const
{
    const QFileInfo info(path);
    const QString quoted = QStringLiteral("“") + info.fileName() + QStringLiteral("”");
    if (path.isEmpty())
        return QStringLiteral("Escolha uma imagem.");
    if (!info.exists())
        return QStringLiteral("O arquivo ") + quoted + QStringLiteral(" não existe mais.");
    if (info.isDir())
        return quoted + QStringLiteral(" é uma pasta. Escolha uma imagem.");
    // The suffix is compared in lowercase, so "FOTO.JPG" is accepted.
    if (!imageSuffixes().contains(info.suffix().toLower()))
        return quoted + QStringLiteral(" não é uma imagem (PNG, JPG, JPEG, WEBP, BMP ou GIF).");
    if (!info.isReadable())
        return QStringLiteral("Sem permissão para ler o arquivo ") + quoted + u'.';
    return QString();
}

QString FileLocation::sizeText(qint64 bytes)
{
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    // Sizes under 1024 bytes are shown as a whole count, with "byte" in the singular only for
    // exactly 1.
    if (bytes < 1024)
        return bytes == 1 ? QStringLiteral("1 byte") : QString::number(bytes) + QStringLiteral(" bytes");
    const char *units[] = {"KB", "MB", "GB", "TB"};
    double value = double(bytes) / 1024.0;
    int unit = 0;
    // Divides by 1024 until the value is under 1024 or the unit reaches TB. For example, 1 572 864
    // bytes is 1536 KB, then 1.5 MB, shown with Brazilian formatting as "1,5 MB".
    while (value >= 1024.0 && unit < 3) {
        value /= 1024.0;
        ++unit;
    }
    return brazil.toString(value, 'f', 1) + u' ' + QString::fromLatin1(units[unit]);
}

QString FileLocation::modifiedText(const QDateTime &when)
{
    return when.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

void FileLocation::list()
{
    QDir dir(m_folder);
    // Name filters ignore case here: "FOTO.JPG" is offered as "foto.jpg" is.
    QStringList filters;
    // OpenImage ignores m_suffix and offers every picture suffix. In Save mode an empty suffix
    // adds no filter, and QDir then lists every file.
    if (m_mode == OpenImage) {
        for (const QString &suffix : imageSuffixes())
            filters << QStringLiteral("*.") + suffix;
    } else if (!m_suffix.isEmpty()) {
        filters << QStringLiteral("*.") + m_suffix;
    }
    // By name as a person reads it: case and accents do not move an entry.
    const auto byName = [](QFileInfoList list) {
        // stable_sort keeps QDir's own name order between names that fold to the same text, such
        // as "foto" and "Foto".
        std::stable_sort(list.begin(), list.end(), [](const QFileInfo &a, const QFileInfo &b) {
            return folded(a.fileName()) < folded(b.fileName());
        });
        return list;
    };
    const QFileInfoList folders = byName(dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name));
    const QFileInfoList files = byName(dir.entryInfoList(filters, QDir::Files, QDir::Name));
    QVariantList entries;
    entries.reserve(folders.size() + files.size());
    for (const QFileInfo &f : folders)
        entries.append(QVariantMap{{QStringLiteral("name"), f.fileName()},
                                   {QStringLiteral("isFolder"), true},
                                   {QStringLiteral("sizeText"), QString()},
                                   {QStringLiteral("modifiedText"), modifiedText(f.lastModified())}});
    for (const QFileInfo &f : files)
        entries.append(QVariantMap{{QStringLiteral("name"), f.fileName()},
                                   {QStringLiteral("isFolder"), false},
                                   {QStringLiteral("sizeText"), sizeText(f.size())},
                                   {QStringLiteral("modifiedText"), modifiedText(f.lastModified())}});
    // The list is replaced as a whole; each caller of list emits folderChanged afterwards.
    m_entries = std::move(entries);
}
