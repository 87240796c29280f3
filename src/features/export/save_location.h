#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// Where a spreadsheet is saved: the folder being browsed with its subfolders and spreadsheet files,
// and the typed name turned into the file to write. Opens in the folder used last (kept while the
// program runs), else the user's documents folder, else the home folder.
class SaveLocation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString folder READ folder WRITE setFolder NOTIFY folderChanged)
    Q_PROPERTY(QString folderName READ folderName NOTIFY folderChanged)
    Q_PROPERTY(bool canGoUp READ canGoUp NOTIFY folderChanged)
    // Folders first, then spreadsheet files, each by name: {name, isFolder, sizeText, modifiedText}.
    Q_PROPERTY(QVariantList entries READ entries NOTIFY folderChanged)
    Q_PROPERTY(QString suffix READ suffix WRITE setSuffix NOTIFY suffixChanged)

public:
    explicit SaveLocation(QObject *parent = nullptr);

    QString folder() const { return m_folder; }
    void setFolder(const QString &folder);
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
    // After a save: the next dialog opens in that file's folder.
    Q_INVOKABLE void remember(const QString &path);

    static QString startFolder();
    static QString sizeText(qint64 bytes);
    static QString modifiedText(const QDateTime &when);

signals:
    void folderChanged();
    void suffixChanged();

private:
    void list();

    QString m_folder;
    QString m_suffix = QStringLiteral("csv");
    QVariantList m_entries;
};
