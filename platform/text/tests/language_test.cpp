// Which language is in use: the override, then QUORVEL_LANG, then the locale.
#include "language.h"

#include <gtest/gtest.h>

#include <QScopeGuard>

namespace {

using qv::text::Language;

TEST(Language, ChineseLocalesChooseChinese)
{
    struct Case {
        const char* name;
        QStringList locales;
        Language expected;
    };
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

TEST(Language, OverrideBeatsEnvironmentWhichBeatsLocale)
{
    const QByteArray saved = qgetenv("QUORVEL_LANG");
    const bool hadValue = qEnvironmentVariableIsSet("QUORVEL_LANG");
    const auto restore = qScopeGuard([&] {
        qv::text::setLanguageOverride(std::nullopt);
        if (hadValue)
            qputenv("QUORVEL_LANG", saved);
        else
            qunsetenv("QUORVEL_LANG");
    });

    struct Case {
        const char* name;
        std::optional<Language> forced;
        const char* env;
        Language expected;
    };
    const Case cases[] = {
        {"env zh", std::nullopt, "zh", Language::Chinese},
        {"env EN any case", std::nullopt, "EN", Language::English},
        {"override wins over env", Language::English, "zh", Language::English},
        {"override alone", Language::Chinese, "", Language::Chinese},
    };
    for (const auto& c : cases) {
        qv::text::setLanguageOverride(c.forced);
        qputenv("QUORVEL_LANG", c.env);
        EXPECT_EQ(qv::text::currentLanguage(), c.expected) << c.name;
    }

    // A value that is neither code falls back to the locale, as an unset variable does.
    qv::text::setLanguageOverride(std::nullopt);
    qunsetenv("QUORVEL_LANG");
    const Language fromLocale = qv::text::currentLanguage();
    qputenv("QUORVEL_LANG", "klingon");
    EXPECT_EQ(qv::text::currentLanguage(), fromLocale);
}

TEST(Language, CodesAndWords)
{
    EXPECT_EQ(qv::text::languageCode(Language::English), QStringLiteral("en"));
    EXPECT_EQ(qv::text::languageCode(Language::Chinese), QStringLiteral("zh"));
    EXPECT_EQ(qv::text::languageWord(Language::English), QStringLiteral("English"));
    EXPECT_EQ(qv::text::languageWord(Language::Chinese), QStringLiteral("Chinese"));
    EXPECT_EQ(qv::text::languageFromCode(u"Zh"), Language::Chinese);
    EXPECT_EQ(qv::text::languageFromCode(u"eng"), std::nullopt);
}

} // namespace
