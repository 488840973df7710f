// Pictures of every chart type drawn from the fixture, for looking at the engine's drawing without a
// client: one PNG per type, grabbed from the view as the screen shows it.
// Usage: quorvel-chartpreview <folder> [en|zh]
#include "chartfixture.h"
#include "chartview.h"

#include "language.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder> [en|zh]\n", argv[0]);
        return 2;
    }
    const auto language = argc > 2 ? qv::text::languageFromCode(QString::fromLocal8Bit(argv[2])) : std::nullopt;
    if (argc > 2 && !language) {
        std::fprintf(stderr, "unknown language '%s' (en or zh)\n", argv[2]);
        return 2;
    }
    const qv::text::Language lang = language.value_or(qv::text::Language::English);
    qv::text::setLanguageOverride(lang);
    QApplication app(argc, argv);

    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    qv::charts::ChartView view;
    view.resize(560, 360);
    view.show();
    for (const auto& t : qv::charts::fixture::fixtureTypes()) {
        const auto f = qv::charts::fixture::chartFixture(t.type, lang);
        if (const auto s = qv::charts::DrawChart(view.space(), f.seriesNames, f.categories, f.values, f.look); !s) {
            std::fprintf(stderr, "%s: %s\n", t.word, qPrintable(s.error().description));
            return 1;
        }
        QApplication::processEvents();
        const QString file = folder.filePath(
            QStringLiteral("chart-%1-%2.png").arg(QLatin1String(t.word), qv::text::languageCode(lang)));
        if (!view.grab().save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
        std::printf("%s\n", qPrintable(file));
    }
    return 0;
}
