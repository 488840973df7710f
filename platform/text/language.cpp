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

Language currentLanguage()
{
    if (const auto forced = languageOverride())
        return *forced;
    const QString fromEnv = qEnvironmentVariable("QUORVEL_LANG").trimmed();
    if (!fromEnv.isEmpty()) {
        if (const auto chosen = languageFromCode(fromEnv))
            return *chosen;
        qCWarning(lcText) << "QUORVEL_LANG should be \"en\" or \"zh\", not" << fromEnv << "- using the locale";
    }
    return languageForLocales(QLocale::system().uiLanguages());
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

Language languageForLocales(const QStringList& uiLanguages)
{
    if (uiLanguages.isEmpty())
        return Language::English;
    // Only the language part matters: "zh", "zh-CN", "zh_TW.UTF-8", "zh-Hans-CN" are all Chinese.
    const QString first = uiLanguages.first().trimmed();
    qsizetype end = 0;
    while (end < first.size() && first.at(end).isLetter())
        ++end;
    const QStringView language = QStringView(first).first(end);
    return language.compare(QLatin1String("zh"), Qt::CaseInsensitive) == 0 ? Language::Chinese : Language::English;
}

QString languageCode(Language language)
{
    return language == Language::Chinese ? QStringLiteral("zh") : QStringLiteral("en");
}

std::optional<Language> languageFromCode(QStringView code)
{
    if (code.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0)
        return Language::English;
    if (code.compare(QLatin1String("zh"), Qt::CaseInsensitive) == 0)
        return Language::Chinese;
    return std::nullopt;
}

QString languageWord(Language language)
{
    return language == Language::Chinese ? QStringLiteral("Chinese") : QStringLiteral("English");
}

} // namespace qv::text
