#pragma once

#include <QString>
#include <optional>

// Form checks: nothing when the text is acceptable, otherwise the message shown under the field.
// A null QString stands for "no text". Lengths count UTF-16 code units.
class Validators
{
public:
    Validators() = delete;

    // Grammatical gender of a field's name, for the agreement of "obrigatório/obrigatória".
    enum class Gender { masculine, feminine };

    static std::optional<QString> email(const QString &text);
    static std::optional<QString> password(const QString &text);
    static std::optional<QString> confirmPassword(const QString &text, const QString &password);
    // "<field name> é obrigatório" ("obrigatória" for a feminine name) when the text is blank.
    static std::optional<QString> required(const QString &text, const QString &fieldName,
                                           Gender gender = Gender::masculine);
};
