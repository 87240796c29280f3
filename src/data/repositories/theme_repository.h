#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

class LocalStorageService;

// The theme choice under its store key, as the name of the mode ("system", "light", "dark").
class ThemeRepository
{
public:
    explicit ThemeRepository(LocalStorageService &store) : m_store(store) {}

    QCoro::Task<std::optional<QString>> storedModeName();   // none when nothing was stored
    QCoro::Task<> storeModeName(QString name);

private:
    LocalStorageService &m_store;
};
