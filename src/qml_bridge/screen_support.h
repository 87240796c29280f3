#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the start-up, shell and sign-in screens need from C++ besides the state objects.
class ScreenSupport : public QObject
{
    Q_OBJECT
    QML_ELEMENT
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
