#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqml.h>

#include "features/auth/forgot_password_controller.h"
#include "features/auth/login_controller.h"
#include "features/auth/register_controller.h"
#include "features/shell/shell_state.h"
#include "features/splash/startup_sequence.h"

class QQmlEngine;
class QJSEngine;

// What the start-up, shell and sign-in screens need from C++ besides the state objects.
class ScreenSupport : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Screens)
    QML_SINGLETON
    Q_PROPERTY(QString demoEmail READ demoEmail CONSTANT)
    Q_PROPERTY(QString demoPassword READ demoPassword CONSTANT)
    Q_PROPERTY(QString sampleEmail READ sampleEmail CONSTANT)

public:
    explicit ScreenSupport(QObject *parent = nullptr);

    QString demoEmail() const;
    QString demoPassword() const;
    QString sampleEmail() const { return QStringLiteral("voce@empresa.com"); }

    // Whether the program carries the QML file at this path (relative to the module, "qml/...").
    Q_INVOKABLE bool exists(const QString &modulePath) const;
};

struct ShellStateForeign
{
    Q_GADGET
    QML_FOREIGN(ShellState)
    QML_NAMED_ELEMENT(ShellState)
};

// The screens' flows, wired to the running graph when QML creates them; each is owned by its
// screen, so a screen that goes away takes its flow with it and the flow stops quietly.
class StartupFlow : public StartupSequence
{
    Q_OBJECT
    QML_NAMED_ELEMENT(StartupSequence)

public:
    explicit StartupFlow(QObject *parent = nullptr);
    Q_INVOKABLE void start();

signals:
    void done(bool toShell, const QString &notice);
};

class LoginFlow : public LoginController
{
    Q_OBJECT
    QML_NAMED_ELEMENT(LoginController)

public:
    explicit LoginFlow(QObject *parent = nullptr);
};

class RegisterFlow : public RegisterController
{
    Q_OBJECT
    QML_NAMED_ELEMENT(RegisterController)

public:
    explicit RegisterFlow(QObject *parent = nullptr);
};

struct ForgotPasswordControllerForeign
{
    Q_GADGET
    QML_FOREIGN(ForgotPasswordController)
    QML_NAMED_ELEMENT(ForgotPasswordController)
};
