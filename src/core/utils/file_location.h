#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The folder a file dialog browses, with its subfolders and the files it offers.
// Save: spreadsheet files, and the typed name turned into the file to write; opens in the folder
// saved to last (kept while the program runs), else the user's documents folder, else home.
// OpenImage: picture files to pick; opens in the folder a picture was taken from last, else the
// user's pictures folder, else home. Never the working folder.
class FileLocation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Mode mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(QString folder READ folder WRITE setFolder NOTIFY folderChanged)
    Q_PROPERTY(QString folderName READ folderName NOTIFY folderChanged)
    Q_PROPERTY(bool canGoUp READ canGoUp NOTIFY folderChanged)
    // Folders first, then the files offered, each by name: {name, isFolder, sizeText, modifiedText}.
    Q_PROPERTY(QVariantList entries READ entries NOTIFY folderChanged)
    Q_PROPERTY(QString suffix READ suffix WRITE setSuffix NOTIFY suffixChanged)

public:
    enum Mode { Save, OpenImage };
    Q_ENUM(Mode)

    explicit FileLocation(QObject *parent = nullptr);

    Mode mode() const { return m_mode; }
    // Switching mode starts over in that mode's starting folder.
    void setMode(Mode mode);

    QString folder() const { return m_folder; }
    // Also called to list the same folder again, when its files may have changed.
    Q_INVOKABLE void setFolder(const QString &folder);
    QString folderName() const;
    bool canGoUp() const;
    QVariantList entries() const { return m_entries; }
    QString suffix() const { return m_suffix; }
    void setSuffix(const QString &suffix);

    // Back to where a new dialog starts.
    Q_INVOKABLE void reset();
    Q_INVOKABLE void goUp();
    Q_INVOKABLE void goHome();
    // Into a subfolder of the folder shown.
    Q_INVOKABLE void enter(const QString &name);
    // The first entry after `from` (wrapping) whose name starts with `prefix`, ignoring case and accents; -1 when none.
    Q_INVOKABLE int find(const QString &prefix, int from) const;

    // The file a typed name means: a name or relative path under the folder shown, an absolute path,
    // or "~/..." under the home folder; the suffix is added when the name has none. Empty when the
    // name cannot be saved, with the reason in `problem`.
    struct Target
    {
        QString path;
        QString problem;
    };
    Target target(const QString &typed) const;
    Q_INVOKABLE QString targetPath(const QString &typed) const { return target(typed).path; }
    Q_INVOKABLE QString targetProblem(const QString &typed) const { return target(typed).problem; }
    Q_INVOKABLE bool exists(const QString &path) const;
    // After a save or a pick: the next dialog of the same mode opens in that file's folder.
    Q_INVOKABLE void remember(const QString &path);

    // A file of the folder shown, by its name.
    Q_INVOKABLE QString filePath(const QString &name) const;
    Q_INVOKABLE QUrl fileUrl(const QString &path) const { return QUrl::fromLocalFile(path); }
    // Why a picked file cannot be opened, in words for the user; empty when it can.
    Q_INVOKABLE QString openProblem(const QString &path) const;

    // The file name endings offered when picking a picture, compared ignoring case.
    static QStringList imageSuffixes();
    static QString startFolder(Mode mode = Save);
    static QString sizeText(qint64 bytes);
    static QString modifiedText(const QDateTime &when);

signals:
    void folderChanged();
    void suffixChanged();
    void modeChanged();

private:
    void list();

    Mode m_mode = Save;
    QString m_folder;
    QString m_suffix = QStringLiteral("csv");
    QVariantList m_entries;
};
