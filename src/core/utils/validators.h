#pragma once

#include <QString>
#include <optional>

// Form checks: nothing when the text is acceptable, otherwise the message shown under the field.
// A null QString stands for "no text". Lengths count UTF-16 code units.
class Validators
{
public:
    Validators() = delete;

    static std::optional<QString> email(const QString &text);
    static std::optional<QString> password(const QString &text);
    static std::optional<QString> confirmPassword(const QString &text, const QString &password);
    static std::optional<QString> required(const QString &text, const QString &fieldName);
};
