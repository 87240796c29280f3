/*
 * Form checks that return the message to show under a field, or nothing when the text passes. Each
 * check stops at its first failed rule, so an empty field reports that it is missing rather than
 * that it is invalid.
 */
#include "core/utils/validators.h"

#include <QRegularExpression>

namespace {
// Built on first use and shared by every later call, since a function-local static is initialised
// only once.
const QRegularExpression &emailPattern()
{
    // \w is ASCII-only here: Unicode properties are off by default.
    static const QRegularExpression re(QStringLiteral(R"(^[\w.+-]+@[\w-]+\.[\w.-]+$)"));
    return re;
}
} // namespace

std::optional<QString> Validators::email(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("Informe seu e-mail");
    // Trimming leaves no final line break for "$" to stop before.
    if (!emailPattern().match(trimmed).hasMatch())
        return QStringLiteral("Informe um e-mail válido");
    return std::nullopt;
}

std::optional<QString> Validators::password(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("Informe sua senha");
    // size counts UTF-16 code units, so a character outside the Basic Multilingual Plane counts as
    // two toward the six.
    if (text.size() < 6)
        return QStringLiteral("A senha deve ter ao menos 6 caracteres");
    return std::nullopt;
}

std::optional<QString> Validators::confirmPassword(const QString &text, const QString &password)
{
    if (text.isEmpty())
        return QStringLiteral("Confirme sua senha");
    // Compared exactly and untrimmed: a trailing space in only one of the two makes them differ.
    if (text != password)
        return QStringLiteral("As senhas não coincidem");
    return std::nullopt;
}

std::optional<QString> Validators::required(const QString &text, const QString &fieldName, Gender gender)
{
    // Text made only of white space counts as blank, as in the email check.
    if (text.trimmed().isEmpty())
        return fieldName + (gender == Gender::feminine ? QStringLiteral(" é obrigatória") : QStringLiteral(" é obrigatório"));
    return std::nullopt;
}
