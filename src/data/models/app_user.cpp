#include "data/models/app_user.h"

#include "data/models/record_codec.h"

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

template struct RecordCodec<AppUser>;
