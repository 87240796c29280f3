#pragma once

#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <string>

class AuthProvider;
class MachineProvider;
class AlertProvider;
class SensorProvider;
class ThemeProvider;
class AgeClock;

// Stored plant lists that could not be read, named as the user knows them ("máquinas", "sensores",
// "alertas"), with the store's file once the state graph has added it. Nothing was written: a list
// that failed to load is never stored again from memory. what() is the first list's error.
class PlantDataUnreadable : public std::runtime_error
{
public:
    PlantDataUnreadable(QStringList unreadable, const std::string &firstError)
        : std::runtime_error(firstError), lists(std::move(unreadable))
    {
    }
    QStringList lists;
    QString storeFile;
};

// The state objects of one run as the screens and the App singleton see them. The program's root
// builds them over its store and repositories; nothing above this layer knows how.
class StateGraph : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Use App.graph")

public:
    using QObject::QObject;

    virtual AuthProvider *auth() const = 0;
    virtual MachineProvider *machines() const = 0;
    virtual AlertProvider *alerts() const = 0;
    virtual SensorProvider *sensors() const = 0;
    virtual ThemeProvider *theme() const = 0;
    virtual AgeClock *clock() const = 0;

    // Loads the machine, sensor and alert lists side by side and seeds the demo plant into an empty
    // plant; fails with PlantDataUnreadable when stored lists cannot be read.
    virtual QCoro::Task<> loadAppData() = 0;
};
