// The two user-interface languages of the system and how the one in use is chosen.
// Every program carries its texts in English and in simplified Chinese; the user's locale picks the
// table (any Chinese locale gives Chinese, everything else English). Tests and users can force a
// language: the override set in code wins, then the QUORVEL_LANG environment variable ("en" or "zh"),
// then the locale.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace qv::text {

enum class Language { English, Chinese };

// The language in use now: the override, else QUORVEL_LANG, else the user's locale.
[[nodiscard]] Language currentLanguage();

// Forces the language for the whole process (tests, a command-line choice); std::nullopt removes it.
void setLanguageOverride(std::optional<Language> language);
[[nodiscard]] std::optional<Language> languageOverride();

// The language for a list of preferred user-interface locales, most preferred first
// ("zh-CN", "en_US.UTF-8", ...): Chinese when the first one is Chinese, English otherwise.
[[nodiscard]] Language languageForLocales(const QStringList& uiLanguages);

// "en" / "zh": the code used in file names and in QUORVEL_LANG.
[[nodiscard]] QString languageCode(Language language);
// The language of a code ("en", "zh", any case); std::nullopt for anything else.
[[nodiscard]] std::optional<Language> languageFromCode(QStringView code);
// "English" / "Chinese": the word that entry 0 of every table holds.
[[nodiscard]] QString languageWord(Language language);

} // namespace qv::text
