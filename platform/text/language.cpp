// Language choice. The environment variable is read on every call so that a test or a wrapper script
// can change it without restarting; the locale is Qt's view of LANGUAGE/LC_*/LANG.
#include "language.h"

#include "textlog.h"

#include <QLocale>
#include <QMutex>
#include <QMutexLocker>

namespace qv::text {

namespace {
QMutex s_overrideMutex;
std::optional<Language> s_override;
} // namespace

namespace {
// A program without the Traditional Chinese table reads its Chinese one instead.
Language within(Language language, TableSet tables)
{
    return language == Language::TraditionalChinese && tables != TableSet::WithTraditional ? Language::Chinese : language;
}
} // namespace

Language currentLanguage(TableSet tables)
{
    if (const auto forced = languageOverride())
        return within(*forced, tables);
    const QString fromEnv = qEnvironmentVariable("QUORVEL_LANG").trimmed();
    if (!fromEnv.isEmpty()) {
        if (const auto chosen = languageFromCode(fromEnv))
            return within(*chosen, tables);
        qCWarning(lcText) << "QUORVEL_LANG should be \"en\", \"zh\" or \"hant\", not" << fromEnv << "- using the locale";
    }
    return languageForLocales(QLocale::system().uiLanguages(), tables);
}

void setLanguageOverride(std::optional<Language> language)
{
    QMutexLocker lock(&s_overrideMutex);
    s_override = language;
}

std::optional<Language> languageOverride()
{
    QMutexLocker lock(&s_overrideMutex);
    return s_override;
}

Language languageForLocales(const QStringList& uiLanguages, TableSet tables)
{
    if (uiLanguages.isEmpty())
        return Language::English;
    // The language part says Chinese: "zh", "zh-CN", "zh_TW.UTF-8", "zh-Hans-CN" all are.
    const QString first = uiLanguages.first().trimmed();
    qsizetype end = 0;
    while (end < first.size() && first.at(end).isLetter())
        ++end;
    const QStringView language = QStringView(first).first(end);
    if (language.compare(QLatin1String("zh"), Qt::CaseInsensitive) != 0)
        return Language::English;
    // The script decides: given ("zh-Hant", "zh-Hans-HK") or implied by the region (zh_TW and zh_HK
    // are written in Hant, zh_CN and zh_SG in Hans). QLocale reads the POSIX form with its codeset.
    const bool traditional = QLocale(first).script() == QLocale::TraditionalHanScript;
    return within(traditional ? Language::TraditionalChinese : Language::Chinese, tables);
}

QString languageCode(Language language)
{
    switch (language) {
    case Language::Chinese:
        return QStringLiteral("zh");
    case Language::TraditionalChinese:
        return QStringLiteral("hant");
    case Language::English:
        break;
    }
    return QStringLiteral("en");
}

std::optional<Language> languageFromCode(QStringView code)
{
    for (const Language language : {Language::English, Language::Chinese, Language::TraditionalChinese}) {
        if (code.compare(languageCode(language), Qt::CaseInsensitive) == 0)
            return language;
    }
    return std::nullopt;
}

QString languageWord(Language language)
{
    switch (language) {
    case Language::Chinese:
        return QStringLiteral("Chinese");
    case Language::TraditionalChinese:
        return QStringLiteral("Tradition");
    case Language::English:
        break;
    }
    return QStringLiteral("English");
}

} // namespace qv::text
