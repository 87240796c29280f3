#include "data/models/app_user.h"

#include "data/models/json_fields.h"


using namespace JsonFields;

AppUser AppUser::copyWith(const AppUserChanges &changes) const
{
    AppUser u = *this;
    if (changes.name)
        u.name = *changes.name;
    if (changes.company)
        u.company = *changes.company;
    if (changes.photoBase64)
        u.photoBase64 = changes.photoBase64;
    if (changes.clearPhoto)
        u.photoBase64.reset();
    return u;
}

bool AppUser::hasPhoto() const
{
    return photoBase64.has_value() && !photoBase64->isEmpty();
}

QString AppUser::initials() const
{
    // Found in place, without splitting or trimming a copy: a stored name can be megabytes long and
    // every avatar asks for this on the interface thread. White space is Unicode's, as in the trim,
    // so a no-break space separates words too.
    qsizetype first = 0;
    qsizetype end = name.size();
    while (first < end && name.at(first).isSpace())
        ++first;
    while (end > first && name.at(end - 1).isSpace())
        --end;
    if (first == end)
        return QStringLiteral("?");
    qsizetype last = end;
    while (last > first && !name.at(last - 1).isSpace())
        --last;
    // The first UTF-16 code unit of a word, as the stored names are counted.
    QString letters(name.at(first));
    if (last > first)
        letters += name.at(last);
    return letters.toUpper();
}

Json AppUser::toJson() const
{
    Json j = Json::object();
    j["id"] = str(id);
    j["name"] = str(name);
    j["email"] = str(email);
    j["company"] = str(company);
    j["passwordHash"] = str(passwordHash);
    j["photoBase64"] = photoBase64 ? Json(str(*photoBase64)) : Json(nullptr);
    j["createdAt"] = date(createdAt);
    return j;
}

AppUser AppUser::fromJson(const Json &json)
{
    requireObject(json, "AppUser");
    AppUser u;
    u.id = requiredString(json, "id");
    u.name = requiredString(json, "name");
    u.email = requiredString(json, "email");
    u.company = optionalString(json, "company");
    u.passwordHash = optionalString(json, "passwordHash");
    u.photoBase64 = nullableString(json, "photoBase64");
    u.createdAt = requiredDate(json, "createdAt");
    return u;
}
