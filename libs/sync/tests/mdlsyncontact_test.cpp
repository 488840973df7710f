// The contact transfer's match test as a table, in both languages, and the index a run finds a
// card's first matching row by.
#include "mdlsyncontact.h"

#include "language.h"

#include <gtest/gtest.h>

#include <optional>

namespace qv::sync {
namespace {

struct LanguageScope {
    explicit LanguageScope(text::Language l) : previous(text::languageOverride()) { text::setLanguageOverride(l); }
    ~LanguageScope() { text::setLanguageOverride(previous); }
    std::optional<text::Language> previous;
};

Variant textOrNull(const char* s)
{
    return s ? Variant::fromString(QString::fromUtf8(s)) : Variant::null();
}

VCard card(const char* family, const char* given, const char* company)
{
    VCard c;
    c.name.family = QString::fromUtf8(family);
    c.name.given = QString::fromUtf8(given);
    if (company) c.organization = QStringList{QString::fromUtf8(company)};
    return c;
}

TEST(IsSameContact, Table)
{
    const struct {
        const char* what;
        text::Language language;
        const char* family;
        const char* given;
        const char* company;
        const char* surname;
        const char* givenName;
        const char* shortName;
        bool same;
    } cases[] = {
        {"names joined without a separator", text::Language::Chinese, "Lim", "Ing", nullptr, "Li", "Ming", nullptr, true},
        {"letter case", text::Language::Chinese, "li", "MING", "acme", "LI", "ming", "ACME", true},
        {"spaces around the names and the card's company", text::Language::Chinese, " Li ", " Ming", " Acme ", "Li ", " Ming", "Acme", true},
        {"spaces around the account's short name count", text::Language::Chinese, "Li", "Ming", "Acme", "Li", "Ming", " Acme", false},
        {"a NULL given name is the empty name", text::Language::Chinese, "Li", "", nullptr, "Li", nullptr, nullptr, false},
        {"which matches a card without names", text::Language::Chinese, "", "", nullptr, "Li", nullptr, nullptr, true},
        {"no companies on either side", text::Language::Chinese, "Li", "Ming", "", "Li", "Ming", "", true},
        {"one name under two companies", text::Language::Chinese, "Li", "Ming", "Acme", "Li", "Ming", "Beta", false},
        {"a company on one side only", text::Language::Chinese, "Li", "Ming", "Acme", "Li", "Ming", nullptr, false},
        // English cards carry the surname as the given name (the conversion's rule), so they match
        // the row they were written from.
        {"English: the card's given name is the surname", text::Language::English, "Ming", "Li", nullptr, "Li", "Ming", nullptr, true},
        {"English: family name first does not match", text::Language::English, "Li", "Ming", nullptr, "Li", "Ming", nullptr, false},
        {"Chinese: the same card", text::Language::Chinese, "Ming", "Li", nullptr, "Li", "Ming", nullptr, false},
    };
    for (const auto& c : cases) {
        LanguageScope language(c.language);
        const ContactRowNames row{textOrNull(c.surname), textOrNull(c.givenName), textOrNull(c.shortName)};
        EXPECT_EQ(IsSameContact(card(c.family, c.given, c.company), row), c.same) << c.what;
    }
}

TEST(IsSameContact, TheIndexFindsTheFirstRowOfAKey)
{
    ContactMatchIndex index(text::Language::Chinese);
    index.add({textOrNull("Li"), textOrNull("Ming"), textOrNull("Acme")}, 1);
    index.add({textOrNull("Wang"), textOrNull("Fang"), Variant::null()}, 2);
    index.add({textOrNull("LI"), textOrNull("ming"), textOrNull("ACME")}, 3);
    EXPECT_EQ(index.first(card("Li", "Ming", "Acme")), 1) << "two rows match: the first in recordset order";
    EXPECT_EQ(index.first(card("Wang", "Fang", nullptr)), 2);
    EXPECT_EQ(index.first(card("Wang", "Fang", "Acme")), 0);
}

} // namespace
} // namespace qv::sync
