#pragma once

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "providers/alert_provider.h"
#include "providers/auth_provider.h"
#include "providers/machine_provider.h"
#include "providers/record_list_model.h"
#include "providers/sensor_provider.h"
#include "providers/theme_provider.h"

// The profile tab: who is signed in, the plant's counts, the account edit form and the photo flow.
// The form keeps what was typed when it is cancelled; a failed save or photo change keeps the old values.
class ProfileController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AuthProvider *auth READ auth WRITE setAuth NOTIFY providersChanged)
    Q_PROPERTY(MachineProvider *machines READ machines WRITE setMachines NOTIFY providersChanged)
    Q_PROPERTY(SensorProvider *sensors READ sensors WRITE setSensors NOTIFY providersChanged)
    Q_PROPERTY(AlertProvider *alerts READ alerts WRITE setAlerts NOTIFY providersChanged)
    Q_PROPERTY(ThemeProvider *theme READ theme WRITE setTheme NOTIFY providersChanged)

    // The signed-in user as the header shows it.
    Q_PROPERTY(bool hasUser READ hasUser NOTIFY userChanged)
    Q_PROPERTY(bool hasPhoto READ hasPhoto NOTIFY userChanged)
    Q_PROPERTY(QString userName READ userName NOTIFY userChanged)
    Q_PROPERTY(QString userEmail READ userEmail NOTIFY userChanged)
    Q_PROPERTY(QString userInitials READ userInitials NOTIFY userChanged)
    Q_PROPERTY(QString userPhotoBase64 READ userPhotoBase64 NOTIFY userChanged)
    // "system", "light" or "dark".
    Q_PROPERTY(QString themeMode READ themeMode NOTIFY themeChanged)

    Q_PROPERTY(int machineCount READ machineCount NOTIFY countsChanged)
    Q_PROPERTY(int sensorCount READ sensorCount NOTIFY countsChanged)
    Q_PROPERTY(int alertCount READ alertCount NOTIFY countsChanged)

    // Where live readings come from: "simulator" or "plantNetwork", and the choices to offer.
    Q_PROPERTY(QString readingSource READ readingSource NOTIFY readingSourceChanged)
    Q_PROPERTY(QVariantList readingSourceChoices READ readingSourceChoices CONSTANT)

    Q_PROPERTY(bool isDemo READ isDemo NOTIFY userChanged)
    Q_PROPERTY(QString companyText READ companyText NOTIFY userChanged)
    Q_PROPERTY(QString createdAtText READ createdAtText NOTIFY userChanged)

    Q_PROPERTY(QString nameField READ nameField WRITE setNameField NOTIFY fieldsChanged)
    Q_PROPERTY(QString companyField READ companyField WRITE setCompanyField NOTIFY fieldsChanged)
    Q_PROPERTY(bool editing READ editing WRITE setEditing NOTIFY stateChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY stateChanged)
    Q_PROPERTY(bool photoBusy READ photoBusy NOTIFY stateChanged)

public:
    explicit ProfileController(QObject *parent = nullptr);

    static QString photoFailureMessage();
    static QString saveFailureMessage();

    AuthProvider *auth() const { return m_auth; }
    void setAuth(AuthProvider *auth);
    MachineProvider *machines() const { return m_machines; }
    void setMachines(MachineProvider *machines);
    SensorProvider *sensors() const { return m_sensors; }
    void setSensors(SensorProvider *sensors);
    AlertProvider *alerts() const { return m_alerts; }
    void setAlerts(AlertProvider *alerts);
    ThemeProvider *theme() const { return m_theme; }
    void setTheme(ThemeProvider *theme);

    bool hasUser() const { return m_auth && m_auth->hasUser(); }
    bool hasPhoto() const { return m_auth && m_auth->hasPhoto(); }
    QString userName() const { return m_auth ? m_auth->userName() : QString(); }
    QString userEmail() const { return m_auth ? m_auth->userEmail() : QString(); }
    QString userInitials() const { return m_auth ? m_auth->userInitials() : QString(); }
    QString userPhotoBase64() const { return m_auth ? m_auth->userPhotoBase64() : QString(); }
    QString themeMode() const;
    // The theme chosen in the selector; nothing happens for the mode already in use.
    Q_INVOKABLE QCoro::QmlTask chooseThemeMode(const QString &mode);
    // Ends the session: "" when done (the screen then shows the sign-in), else the message.
    Q_INVOKABLE QCoro::QmlTask signOut();

    QString readingSource() const;
    static QVariantList readingSourceChoices();
    // Switches the plant's source; resolves to "" or the message to show.
    Q_INVOKABLE QCoro::QmlTask chooseReadingSource(const QString &name);
    // What the snack bar says once the switch to that source is done.
    Q_INVOKABLE QString readingSourceSwitchedMessage(const QString &name) const;

    int machineCount() const;
    int sensorCount() const;
    int alertCount() const;
    bool isDemo() const;
    QString companyText() const;
    QString createdAtText() const;

    // The form shows what a field can hold of a huge stored value; left as shown, the whole
    // stored value is what a save keeps.
    QString nameField() const { return boundedText(m_name); }
    void setNameField(const QString &name);
    QString companyField() const { return boundedText(m_company); }
    void setCompanyField(const QString &company);
    bool editing() const { return m_editing; }
    void setEditing(bool editing);
    bool saving() const { return m_saving; }
    bool photoBusy() const { return m_photoBusy; }

    // Stores the trimmed name and company. On success the form closes; on failure it stays open.
    QCoro::Task<> saveTask();
    Q_INVOKABLE QCoro::QmlTask save();

    // The photo flow: begin when the source is chosen (false while one runs), then one of
    // cancelPhoto (nothing picked), photoFromFile / photoFromImage (resolve to "" or the message)
    // or failPhoto (returns the message). Each ends the busy state.
    Q_INVOKABLE bool beginPhoto();
    Q_INVOKABLE void cancelPhoto();
    Q_INVOKABLE QString failPhoto();
    QCoro::Task<> photoFromFileTask(QString path);
    QCoro::Task<> photoFromImageTask(QImage image);
    Q_INVOKABLE QCoro::QmlTask photoFromFile(const QUrl &file);
    Q_INVOKABLE QCoro::QmlTask photoFromImage(const QImage &image);
    QCoro::Task<> removePhotoTask();
    Q_INVOKABLE QCoro::QmlTask removePhoto();

signals:
    void providersChanged();
    void countsChanged();
    void readingSourceChanged();
    void userChanged();
    void themeChanged();
    void fieldsChanged();
    void stateChanged();

private:
    template <typename P>
    void follow(Followed<P> &field, P *provider, void (ProfileController::*signal)());
    QCoro::Task<> storePhoto(QCoro::Task<std::optional<QString>> encoding);
    void setPhotoBusy(bool busy);

    Followed<AuthProvider> m_auth;
    Followed<MachineProvider> m_machines;
    Followed<SensorProvider> m_sensors;
    Followed<AlertProvider> m_alerts;
    Followed<ThemeProvider> m_theme;
    QString m_name;
    QString m_company;
    bool m_fieldsFilled = false;
    bool m_editing = false;
    bool m_saving = false;
    bool m_photoBusy = false;
};
