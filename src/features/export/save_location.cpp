/*
 * Backs a save dialog: it holds a current folder and a file suffix, lists the folder's entries as
 * maps for QML, and turns a typed name into a full path or a message. setFolder and setSuffix both
 * rebuild the list through list() and emit folderChanged, and goUp, goHome, enter and reset all go
 * through setFolder. The last folder saved to sits in one static shared by every instance, so a
 * new dialog opens where the previous save went.
 */
#include "features/export/save_location.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>

namespace {

QString s_lastFolder;   // the folder of the last file saved while the program runs

// Lower-cased text with accents removed, used both for sorting and for prefix matching, so "Ágil"
// and "agil" compare equal.
QString folded(const QString &text)
{
    QString out;
    for (const QChar c : text.normalized(QString::NormalizationForm_KD))
        if (!c.isMark())
            out += c.toLower();
    return out;
}

} // namespace

SaveLocation::SaveLocation(QObject *parent) : QObject(parent)
{
    reset();
}

// Prefers the remembered folder while it is still a folder, then Documents, then home.
QString SaveLocation::startFolder()
{
    if (!s_lastFolder.isEmpty() && QFileInfo(s_lastFolder).isDir())
        return s_lastFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return QDir(documents).absolutePath();
    return QDir::homePath();
}

void SaveLocation::reset()
{
    setFolder(startFolder());
}

void SaveLocation::setFolder(const QString &folder)
{
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    // A path that is not an existing folder is ignored, leaving the folder and the list as they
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

QString SaveLocation::folderName() const
{
    // The root has an empty file name, so its path is shown instead.
    if (m_folder == QDir::rootPath())
        return m_folder;
    return QFileInfo(m_folder).fileName();
}

bool SaveLocation::canGoUp() const
{
    return !QDir(m_folder).isRoot();
}

void SaveLocation::setSuffix(const QString &suffix)
{
    if (suffix == m_suffix)
        return;
    m_suffix = suffix;
    list();
    emit suffixChanged();
    // folderChanged is emitted too because the listing depends on the suffix.
    emit folderChanged();
}

void SaveLocation::goUp()
{
    QDir dir(m_folder);
    // cdUp fails at the root, and then nothing changes.
    if (dir.cdUp())
        setFolder(dir.absolutePath());
}

void SaveLocation::goHome()
{
    setFolder(QDir::homePath());
}

void SaveLocation::enter(const QString &name)
{
    setFolder(QDir(m_folder).filePath(name));
}

int SaveLocation::find(const QString &prefix, int from) const
{
    const QString wanted = folded(prefix);
    const int n = int(m_entries.size());
    if (wanted.isEmpty() || n == 0)
        return -1;
    for (int step = 1; step <= n; ++step) {
        // Wraps round from the entry after from and checks from itself last; the double modulo
        // keeps a negative from valid. Example: with 5 entries and from = 3 the order is 4, 0, 1,
        // 2, 3; from = -1 starts at 0.
        const int i = ((from + step) % n + n) % n;
        if (folded(m_entries[i].toMap().value(QStringLiteral("name")).toString()).startsWith(wanted))
            return i;
    }
    return -1;
}

SaveLocation::Target SaveLocation::target(const QString &typed) const
{
    QString name = typed.trimmed();
    if (name.isEmpty())
        return {QString(), QStringLiteral("Informe o nome do arquivo.")};
    // Only a lone "~" or a leading "~/" is expanded; "~name" stays a relative name.
    if (name == u'~' || name.startsWith(QStringLiteral("~/")))
        name = QDir::homePath() + name.mid(1);
    // A pasted address ("file:///home/...") is a path too.
    if (name.startsWith(QStringLiteral("file://")))
        name = QUrl(name).toLocalFile();
    const QString path = QDir::cleanPath(QDir::isAbsolutePath(name) ? name : QDir(m_folder).filePath(name));
    QFileInfo info(path);
    // A trailing slash or an existing folder is refused; the check repeats below because "dados"
    // may be free while "dados.csv" is a folder.
    if (name.endsWith(u'/') || info.isDir())
        return {QString(), QStringLiteral("“") + info.fileName() + QStringLiteral("” é uma pasta. Informe o nome do arquivo.")};
    QString file = path;
    // The suffix is added only when the name has none: with suffix csv, "relatorio" becomes
    // "relatorio.csv" while "dados.txt" is kept.
    if (!m_suffix.isEmpty() && info.suffix().isEmpty())
        file += u'.' + m_suffix;
    info = QFileInfo(file);
    if (info.isDir())
        return {QString(), QStringLiteral("“") + info.fileName() + QStringLiteral("” é uma pasta. Informe o nome do arquivo.")};
    const QFileInfo parent(info.absolutePath());
    if (!parent.exists())
        return {QString(), QStringLiteral("A pasta “") + QDir::toNativeSeparators(parent.absoluteFilePath())
                               + QStringLiteral("” não existe.")};
    if (!parent.isDir())
        return {QString(), QStringLiteral("“") + parent.fileName() + QStringLiteral("” não é uma pasta.")};
    return {file, QString()};
}

bool SaveLocation::exists(const QString &path) const
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

void SaveLocation::remember(const QString &path)
{
    const QFileInfo info(path);
    // Only a folder that exists is remembered, so an odd path keeps the previous one.
    if (info.absoluteDir().exists())
        s_lastFolder = info.absolutePath();
}

QString SaveLocation::sizeText(qint64 bytes)
{
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    if (bytes < 1024)
        return bytes == 1 ? QStringLiteral("1 byte") : QString::number(bytes) + QStringLiteral(" bytes");
    const char *units[] = {"KB", "MB", "GB", "TB"};
    double value = double(bytes) / 1024.0;
    int unit = 0;
    // Divides by 1024 until below 1024 or at TB; 1536 bytes gives 1.5, printed as "1,5 KB" with
    // the Brazilian decimal comma.
    while (value >= 1024.0 && unit < 3) {
        value /= 1024.0;
        ++unit;
    }
    return brazil.toString(value, 'f', 1) + u' ' + QString::fromLatin1(units[unit]);
}

QString SaveLocation::modifiedText(const QDateTime &when)
{
    return when.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

void SaveLocation::list()
{
    QDir dir(m_folder);
    QStringList filters;
    if (!m_suffix.isEmpty())
        filters << QStringLiteral("*.") + m_suffix;
    // By name as a person reads it: case and accents do not move an entry.
    const auto byName = [](QFileInfoList list) {
        std::stable_sort(list.begin(), list.end(), [](const QFileInfo &a, const QFileInfo &b) {
            return folded(a.fileName()) < folded(b.fileName());
        });
        return list;
    };
    // Folders come first, then files, and the suffix filter applies to files only. stable_sort
    // keeps QDir's name order among names that fold alike, and the "name" key is what find
    // matches.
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
    m_entries = std::move(entries);
}
