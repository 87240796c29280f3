#pragma once

// Look-and-feel helpers for QML: icons, the two themes, the desktop's colour scheme, photos.
// The rules live in core/theme and core/utils; these objects only hand them to QML.

#include <QObject>
#include <QColor>
#include <QStringList>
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
    QVariantMap m_light;
    QVariantMap m_dark;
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

// Text rules for QML. Times may be a JS Date, an ISO-8601 text or milliseconds since the epoch.
class FormattersBridge : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Formatters)
    QML_SINGLETON
public:
    explicit FormattersBridge(QObject *parent = nullptr);
    Q_INVOKABLE QString date(const QVariant &time) const;
    Q_INVOKABLE QString dateTime(const QVariant &time) const;
    Q_INVOKABLE QString relative(const QVariant &time) const;
    Q_INVOKABLE QString relativeTo(const QVariant &time, const QVariant &now) const;
    Q_INVOKABLE QString value(double x) const;
    Q_INVOKABLE QString withUnit(const QString &unit, double x) const;
};

// Form checks for QML: the message to show, or an empty text when the input is acceptable.
class ValidatorsBridge : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Validators)
    QML_SINGLETON
public:
    explicit ValidatorsBridge(QObject *parent = nullptr);
    Q_INVOKABLE QString email(const QString &text) const;
    Q_INVOKABLE QString password(const QString &text) const;
    Q_INVOKABLE QString confirmPassword(const QString &text, const QString &password) const;
    Q_INVOKABLE QString required(const QString &text, const QString &fieldName) const;
};

// Labels, icons and colours of the enumeration values. A value is given by its name ("running")
// or its position (0); an unknown value gives an empty text / transparent colour.
class VocabularyBridge : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Vocabulary)
    QML_SINGLETON
    Q_PROPERTY(QStringList machineStatuses READ machineStatuses CONSTANT)
    Q_PROPERTY(QStringList machineTypes READ machineTypes CONSTANT)
    Q_PROPERTY(QStringList sensorTypes READ sensorTypes CONSTANT)
    Q_PROPERTY(QStringList connectionProtocols READ connectionProtocols CONSTANT)
    Q_PROPERTY(QStringList sensorStatuses READ sensorStatuses CONSTANT)
    Q_PROPERTY(QStringList readingStatuses READ readingStatuses CONSTANT)
    Q_PROPERTY(QStringList alertSeverities READ alertSeverities CONSTANT)
public:
    explicit VocabularyBridge(QObject *parent = nullptr);

    QStringList machineStatuses() const;
    QStringList machineTypes() const;
    QStringList sensorTypes() const;
    QStringList connectionProtocols() const;
    QStringList sensorStatuses() const;
    QStringList readingStatuses() const;
    QStringList alertSeverities() const;

    Q_INVOKABLE QString machineStatusLabel(const QVariant &v) const;
    Q_INVOKABLE QColor machineStatusColor(const QVariant &v) const;
    Q_INVOKABLE QString machineStatusIcon(const QVariant &v) const;
    Q_INVOKABLE QString machineTypeLabel(const QVariant &v) const;
    Q_INVOKABLE QString machineTypeIcon(const QVariant &v) const;
    Q_INVOKABLE QString sensorTypeLabel(const QVariant &v) const;
    Q_INVOKABLE QString sensorTypeIcon(const QVariant &v) const;
    Q_INVOKABLE QString sensorTypeUnit(const QVariant &v) const;
    Q_INVOKABLE QString protocolLabel(const QVariant &v) const;
    Q_INVOKABLE QString protocolDescription(const QVariant &v) const;
    Q_INVOKABLE QString protocolIcon(const QVariant &v) const;
    Q_INVOKABLE QString sensorStatusLabel(const QVariant &v) const;
    Q_INVOKABLE QColor sensorStatusColor(const QVariant &v) const;
    Q_INVOKABLE QString readingStatusLabel(const QVariant &v) const;
    Q_INVOKABLE QColor readingStatusColor(const QVariant &v) const;
    Q_INVOKABLE QColor readingStatusSurfaceColor(const QVariant &v) const;
    Q_INVOKABLE QString alertSeverityLabel(const QVariant &v) const;
    Q_INVOKABLE QColor alertSeverityColor(const QVariant &v) const;
    Q_INVOKABLE QString alertSeverityIcon(const QVariant &v) const;
};

// Where tests save their screenshots (KORVANTA_SHOT_DIR); empty when not set.
class ScreenshotsBridge : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Screenshots)
    QML_SINGLETON
    Q_PROPERTY(QString dir READ dir CONSTANT)
public:
    explicit ScreenshotsBridge(QObject *parent = nullptr);
    QString dir() const;
};
