/*
 * Reads and writes the theme mode name as one string under its own store key, passing each call
 * straight to the storage service.
 */
#include "data/repositories/theme_repository.h"

#include "data/services/local_storage_service.h"

namespace {
const QString kThemeModeKey = QStringLiteral("kv_theme_mode");
} // namespace

QCoro::Task<std::optional<QString>> ThemeRepository::storedModeName()
{
    return m_store.getString(kThemeModeKey);
}

QCoro::Task<> ThemeRepository::storeModeName(QString name)
{
    return m_store.setString(kThemeModeKey, std::move(name));
}
