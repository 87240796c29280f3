/*
 * Defines the stored user account and a partial update to it. copyWith applies each AppUserChanges
 * field that is set, and the RecordForm specialization lists the stored name of each member.
 */
#pragma once

#include "data/models/date_time.h"
#include "data/models/record_form.h"
#include <QString>
#include <optional>

struct AppUserChanges
{
    std::optional<QString> name;
    std::optional<QString> company;
    std::optional<QString> photoBase64;
    /* copyWith checks this after photoBase64, so the photo is dropped when both are given. */
    bool clearPhoto = false;
};

struct AppUser
{
    QString id;
    QString name;
    QString email;
    QString company;
    QString passwordHash;
    /* hasPhoto treats an empty string here the same as no photo at all. */
    std::optional<QString> photoBase64;
    DateTime createdAt;

    AppUser copyWith(const AppUserChanges &changes) const;
    bool hasPhoto() const;
    QString initials() const;
};

template <> struct RecordForm<AppUser> : RecordFields::Declaration<AppUser>
{
    static constexpr const char *name = "AppUser";
    static constexpr auto fields = std::tuple{
        required("id", &AppUser::id),
        required("name", &AppUser::name),
        required("email", &AppUser::email),
        defaulted("company", &AppUser::company),
        defaulted("passwordHash", &AppUser::passwordHash),
        defaulted("photoBase64", &AppUser::photoBase64),
        required("createdAt", &AppUser::createdAt),
    };
};
