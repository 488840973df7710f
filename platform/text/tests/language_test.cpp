// Which language is in use: the override, then QUORVEL_LANG, then the locale.
#include "language.h"

#include <gtest/gtest.h>

#include <QScopeGuard>

namespace {

using qv::text::Language;

// Calls languageForLocales without a table set, which stands for a program that has just English
// and Chinese; that is why zh-Hant-TW gives Chinese here.
TEST(Language, ChineseLocalesChooseChinese)
{
    struct Case {
        const char* name;
        QStringList locales;
        Language expected;
    };
    // The first locale alone decides: fr-FR before zh-CN gives English, as the list is not
    // searched for a language that has a table. The language part is compared whole, so "zha" does
    // not match "zh".
    const Case cases[] = {
        {"no locale", {}, Language::English},
        {"simplified", {QStringLiteral("zh-CN")}, Language::Chinese},
        {"posix form", {QStringLiteral("zh_CN.UTF-8")}, Language::Chinese},
        {"traditional is still Chinese", {QStringLiteral("zh-Hant-TW")}, Language::Chinese},
        {"bare zh", {QStringLiteral("zh")}, Language::Chinese},
        {"english", {QStringLiteral("en-US")}, Language::English},
        {"C locale", {QStringLiteral("C")}, Language::English},
        {"other language", {QStringLiteral("fr-FR"), QStringLiteral("zh-CN")}, Language::English},
        {"first preference decides", {QStringLiteral("zh-CN"), QStringLiteral("en-US")}, Language::Chinese},
        {"zh prefix of another code is not Chinese", {QStringLiteral("zha")}, Language::English},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qv::text::languageForLocales(c.locales), c.expected) << c.name;
}

// Only a program that carries the Traditional Chinese table reads it, and only under a locale
// written in Hant; every other program reads its Chinese table there.
TEST(Language, HantLocalesChooseTheTraditionalTableWhereThereIsOne)
{
    using qv::text::TableSet;
    struct Case {
        const char* name;
        QStringList locales;
        // Expected when the program carries the Traditional Chinese table, and in the next field
        // when it does not. The two differ just in the rows that resolve to Hant.
        Language withTraditional;
        Language without;
    };
    // A script in the locale outweighs its region: zh-Hans-HK stays Chinese and zh-Hant-SG is
    // Traditional. Without a script the region implies one, so zh_TW and zh-HK count as Hant.
    const Case cases[] = {
        {"Taiwan", {QStringLiteral("zh_TW.UTF-8")}, Language::TraditionalChinese, Language::Chinese},
        {"Hong Kong", {QStringLiteral("zh-HK")}, Language::TraditionalChinese, Language::Chinese},
        {"Hant script", {QStringLiteral("zh-Hant")}, Language::TraditionalChinese, Language::Chinese},
        {"Hant in Singapore", {QStringLiteral("zh-Hant-SG")}, Language::TraditionalChinese, Language::Chinese},
        {"mainland", {QStringLiteral("zh_CN.UTF-8")}, Language::Chinese, Language::Chinese},
        {"Hans in Hong Kong", {QStringLiteral("zh-Hans-HK")}, Language::Chinese, Language::Chinese},
        {"bare zh", {QStringLiteral("zh")}, Language::Chinese, Language::Chinese},
        {"english first", {QStringLiteral("en-US"), QStringLiteral("zh-TW")}, Language::English, Language::English},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qv::text::languageForLocales(c.locales, TableSet::WithTraditional), c.withTraditional) << c.name;
        EXPECT_EQ(qv::text::languageForLocales(c.locales, TableSet::EnglishChinese), c.without) << c.name;
    }
}

// Changes two things that are shared by the whole process, the override and QUORVEL_LANG, so both
// must be put back before other tests run.
TEST(Language, OverrideBeatsEnvironmentWhichBeatsLocale)
{
    const QByteArray saved = qgetenv("QUORVEL_LANG");
    // qgetenv answers an empty array for an unset variable as well as for an empty one. This flag
    // tells them apart, so that the guard removes a variable that was not there instead of leaving
    // it set to nothing.
    const bool hadValue = qEnvironmentVariableIsSet("QUORVEL_LANG");
    // A scope guard, so the cleanup runs however the test is left. It captures by reference and
    // therefore has to be declared after saved and hadValue.
    const auto restore = qScopeGuard([&] {
        qv::text::setLanguageOverride(std::nullopt);
        if (hadValue)
            qputenv("QUORVEL_LANG", saved);
        else
            qunsetenv("QUORVEL_LANG");
    });

    struct Case {
        const char* name;
        // nullopt clears the override, so the variable decides.
        std::optional<Language> forced;
        const char* env;
        Language expected;
    };
    const Case cases[] = {
        {"env zh", std::nullopt, "zh", Language::Chinese},
        {"env EN any case", std::nullopt, "EN", Language::English},
        {"override wins over env", Language::English, "zh", Language::English},
        {"override alone", Language::Chinese, "", Language::Chinese},
        {"env hant", std::nullopt, "hant", Language::TraditionalChinese},
        {"override traditional", Language::TraditionalChinese, "en", Language::TraditionalChinese},
    };
    // Every row sets both the override and the variable, so nothing from the row before it can
    // leak in.
    for (const auto& c : cases) {
        qv::text::setLanguageOverride(c.forced);
        qputenv("QUORVEL_LANG", c.env);
        EXPECT_EQ(qv::text::currentLanguage(qv::text::TableSet::WithTraditional), c.expected) << c.name;
        // A program without the Traditional Chinese table reads its Chinese one instead.
        const Language narrowed = c.expected == Language::TraditionalChinese ? Language::Chinese : c.expected;
        EXPECT_EQ(qv::text::currentLanguage(), narrowed) << c.name;
    }

    // A value that is neither code falls back to the locale, as an unset variable does.
    qv::text::setLanguageOverride(std::nullopt);
    qunsetenv("QUORVEL_LANG");
    // The locale of the machine running the test is not known, so the answer with the variable
    // unset is measured here and compared, instead of a fixed language being expected.
    const Language fromLocale = qv::text::currentLanguage();
    qputenv("QUORVEL_LANG", "klingon");
    EXPECT_EQ(qv::text::currentLanguage(), fromLocale);
}

// These codes are also the values QUORVEL_LANG takes, and the words are what entry 0 of a table
// must hold. Reading a code ignores case but wants the whole code: "HANT" is accepted, while "eng"
// gives nullopt although it starts with "en".
TEST(Language, CodesAndWords)
{
    EXPECT_EQ(qv::text::languageCode(Language::English), QStringLiteral("en"));
    EXPECT_EQ(qv::text::languageCode(Language::Chinese), QStringLiteral("zh"));
    EXPECT_EQ(qv::text::languageWord(Language::English), QStringLiteral("English"));
    EXPECT_EQ(qv::text::languageWord(Language::Chinese), QStringLiteral("Chinese"));
    EXPECT_EQ(qv::text::languageCode(Language::TraditionalChinese), QStringLiteral("hant"));
    EXPECT_EQ(qv::text::languageWord(Language::TraditionalChinese), QStringLiteral("Tradition"));
    EXPECT_EQ(qv::text::languageFromCode(u"Zh"), Language::Chinese);
    EXPECT_EQ(qv::text::languageFromCode(u"HANT"), Language::TraditionalChinese);
    EXPECT_EQ(qv::text::languageFromCode(u"eng"), std::nullopt);
}

} // namespace
