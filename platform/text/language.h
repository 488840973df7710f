// The user-interface languages of the system and how the one in use is chosen.
// Every program carries its texts in English and in simplified Chinese; the user's locale picks the
// table (any Chinese locale gives Chinese, everything else English). A program may also carry a
// Traditional Chinese table: it alone reads that table under a Traditional Chinese locale (zh_TW,
// zh_HK or a Hant script), every other program reads its Chinese table there. Tests and users can
// force a language: the override set in code wins, then the QUORVEL_LANG environment variable ("en",
// "zh" or "hant"), then the locale.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace qv::text {

enum class Language { English, Chinese, TraditionalChinese };

// The tables a program carries.
enum class TableSet { EnglishChinese, WithTraditional };

// The language in use now: the override, else QUORVEL_LANG, else the user's locale. Traditional
// Chinese is answered only for a program that carries its table; the others get Chinese.
[[nodiscard]] Language currentLanguage(TableSet tables = TableSet::EnglishChinese);

// Forces the language for the whole process (tests, a command-line choice); std::nullopt removes it.
void setLanguageOverride(std::optional<Language> language);
[[nodiscard]] std::optional<Language> languageOverride();

// The language for a list of preferred user-interface locales, most preferred first
// ("zh-CN", "en_US.UTF-8", ...): Chinese when the first one is Chinese, English otherwise; with
// the Traditional Chinese table, Traditional Chinese when the first one is written in Hant.
[[nodiscard]] Language languageForLocales(const QStringList& uiLanguages, TableSet tables = TableSet::EnglishChinese);

// "en" / "zh" / "hant": the code used in file names and in QUORVEL_LANG.
[[nodiscard]] QString languageCode(Language language);
// The language of a code ("en", "zh", "hant", any case); std::nullopt for anything else.
[[nodiscard]] std::optional<Language> languageFromCode(QStringView code);
// "English" / "Chinese" / "Tradition": the word that entry 0 of every table holds.
[[nodiscard]] QString languageWord(Language language);

} // namespace qv::text
