#pragma once

// Look-and-feel helpers for QML: icons, the two themes, the desktop's colour scheme, photos.
// The rules live in core/theme and core/utils; these objects only hand them to QML.

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class IconsBridge : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Icons)
    QML_SINGLETON
public:
    explicit IconsBridge(QObject *parent = nullptr);
    Q_INVOKABLE QString family(const QString &name) const;
    Q_INVOKABLE QString ligature(const QString &name) const;
};

class ThemeDataBridge : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ThemeData)
    QML_SINGLETON
    Q_PROPERTY(QVariantMap light READ light CONSTANT)
    Q_PROPERTY(QVariantMap dark READ dark CONSTANT)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(bool systemDark READ systemDark NOTIFY systemDarkChanged)
public:
    explicit ThemeDataBridge(QObject *parent = nullptr);
    QVariantMap light() const;
    QVariantMap dark() const;
    QString fontFamily() const;
    bool systemDark() const { return m_systemDark; }

signals:
    void systemDarkChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refreshSystemDark();
    bool m_systemDark = false;
};

class PhotoBridge : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Photo)
    QML_SINGLETON
public:
    explicit PhotoBridge(QObject *parent = nullptr);
    Q_INVOKABLE bool isValid(const QString &base64) const;
    // A data: URL an Image can show, or an empty string when the text is not valid Base64.
    Q_INVOKABLE QString dataUrl(const QString &base64) const;
};
