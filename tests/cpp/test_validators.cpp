/*
 * Table-driven checks of the form validators: each returns std::nullopt when the text is accepted,
 * otherwise the exact Portuguese message to show. Email cases run as a parameterized suite over
 * Case values, and the password, confirmation and required-field checks compare messages directly.
 * The cases fix which functions trim blanks (email and required) and which count every character
 * as given (password and confirmation).
 */
#include "core/utils/validators.h"

#include <gtest/gtest.h>

namespace {

struct Case
{
    QString text;
    // std::nullopt means accepted. Otherwise it holds the exact message expected.
    std::optional<QString> expected;
};

// GoogleTest finds this PrintTo through argument lookup, so a failing parameter is shown as its
// text rather than as raw bytes.
void PrintTo(const Case &c, std::ostream *os) { *os << '"' << c.text.toStdString() << '"'; }

const QString kEmpty = QStringLiteral("Informe seu e-mail");
const QString kInvalid = QStringLiteral("Informe um e-mail válido");

class EmailCheck : public testing::TestWithParam<Case> {};

TEST_P(EmailCheck, messageOrAccepted)
{
    EXPECT_EQ(Validators::email(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Validators, EmailCheck, testing::Values(
    Case{QString(), kEmpty},
    Case{QStringLiteral("   "), kEmpty},
    Case{QStringLiteral("ana@planta.com"), std::nullopt},
    Case{QStringLiteral("  ana.souza+ops@planta-sul.com.br \t"), std::nullopt}, // trimmed before matching
    Case{QStringLiteral("ana@planta"), kInvalid},                              // no dot after "@"
    Case{QStringLiteral("ana@@planta.com"), kInvalid},
    Case{QStringLiteral("ana souza@planta.com"), kInvalid},
    Case{QStringLiteral("joão@planta.com"), kInvalid},                          // \w is ASCII only
    Case{QStringLiteral("ana@planta.com\nx@y.z"), kInvalid},
    Case{QStringLiteral("@planta.com"), kInvalid}));

TEST(Validators, passwordCountsEveryCharacterAndDoesNotTrim)
{
    EXPECT_EQ(Validators::password(QString()), QStringLiteral("Informe sua senha"));
    EXPECT_EQ(Validators::password(QStringLiteral("")), QStringLiteral("Informe sua senha"));
    EXPECT_EQ(Validators::password(QStringLiteral("abcde")), QStringLiteral("A senha deve ter ao menos 6 caracteres"));
    // Six spaces pass, because the password is neither trimmed nor checked for blanks, only
    // counted.
    EXPECT_EQ(Validators::password(QStringLiteral("      ")), std::nullopt);
    EXPECT_EQ(Validators::password(QStringLiteral("abcdef")), std::nullopt);
    // UTF-16 code units: three emoji are six units.
    EXPECT_EQ(Validators::password(QStringLiteral("😀😀😀")), std::nullopt);
    EXPECT_EQ(Validators::password(QStringLiteral("😀😀")), QStringLiteral("A senha deve ter ao menos 6 caracteres"));
}

TEST(Validators, confirmPasswordNeedsAnExactCopy)
{
    const QString password = QStringLiteral("segredo1");
    EXPECT_EQ(Validators::confirmPassword(QString(), password), QStringLiteral("Confirme sua senha"));
    // A trailing space or a change of case is enough to differ, since confirmation compares the
    // texts exactly.
    EXPECT_EQ(Validators::confirmPassword(QStringLiteral("segredo1 "), password), QStringLiteral("As senhas não coincidem"));
    EXPECT_EQ(Validators::confirmPassword(QStringLiteral("Segredo1"), password), QStringLiteral("As senhas não coincidem"));
    EXPECT_EQ(Validators::confirmPassword(QStringLiteral("segredo1"), password), std::nullopt);
}

TEST(Validators, requiredNamesTheFieldInItsGender)
{
    using G = Validators::Gender;
    // Blank means empty or made only of spaces and tabs. The gender picks between "obrigatório"
    // and "obrigatória".
    const struct { const char *text; const char *field; G gender; std::optional<QString> expected; } cases[] = {
        {"  \t ", "Nome", G::masculine, QStringLiteral("Nome é obrigatório")},
        {"", "Código", G::masculine, QStringLiteral("Código é obrigatório")},
        {" ", "Empresa", G::feminine, QStringLiteral("Empresa é obrigatória")},
        {"", "Localização", G::feminine, QStringLiteral("Localização é obrigatória")},
        {" Motor 1 ", "Nome", G::masculine, std::nullopt},
        {"Usina Norte", "Empresa", G::feminine, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Validators::required(QString::fromUtf8(c.text), QString::fromUtf8(c.field), c.gender), c.expected) << c.field;
    // No text at all counts as blank; a name given without a gender takes the masculine form.
    EXPECT_EQ(Validators::required(QString(), QStringLiteral("Nome")), QStringLiteral("Nome é obrigatório"));
}

} // namespace
