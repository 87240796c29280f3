#pragma once

#include "data/models/date_time.h"
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

using Json = nlohmann::ordered_json;

struct AppUserChanges
{
    std::optional<QString> name;
    std::optional<QString> company;
    std::optional<QString> photoBase64;
    bool clearPhoto = false;
};

struct AppUser
{
    QString id;
    QString name;
    QString email;
    QString company;
    QString passwordHash;
    std::optional<QString> photoBase64;
    DateTime createdAt;

    AppUser copyWith(const AppUserChanges &changes) const;
    bool hasPhoto() const;
    QString initials() const;

    Json toJson() const;
    static AppUser fromJson(const Json &json);
};
