#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <string>

class MachineProvider;
class SensorProvider;
class AlertProvider;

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

// Loads the three plant lists side by side (failing once all three have finished, with
// PlantDataUnreadable naming every list that failed) and seeds the demo plant when the machine
// list is empty.
QCoro::Task<> loadAppData(MachineProvider &machines, SensorProvider &sensors, AlertProvider &alerts);
