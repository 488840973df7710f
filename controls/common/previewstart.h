// The start that the control preview programs share: `<program> <folder> [en|zh]`, the language set
// before the application is made, the folder made, and a widget grabbed to a PNG file in it.
#pragma once

#include "language.h"

#include <QApplication>
#include <QDir>
#include <QString>
#include <QWidget>

#include <cstdio>

namespace qv::controls {

struct PreviewStart {
    int exitCode = 0; // not 0: the program ends with it, the reason already written
    QDir folder;
    qv::text::Language language = qv::text::Language::English;
};

// Reads the arguments and sets the language in force; call it before the application is made.
inline PreviewStart startPreview(int argc, char** argv)
{
    PreviewStart start;
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder> [en|zh]\n", argv[0]);
        start.exitCode = 2;
        return start;
    }
    const auto language = argc > 2 ? qv::text::languageFromCode(QString::fromLocal8Bit(argv[2])) : std::nullopt;
    if (argc > 2 && !language) {
        std::fprintf(stderr, "unknown language '%s' (en or zh)\n", argv[2]);
        start.exitCode = 2;
        return start;
    }
    start.language = language.value_or(qv::text::Language::English);
    qv::text::setLanguageOverride(start.language);
    start.folder = QDir(QString::fromLocal8Bit(argv[1]));
    if (!start.folder.exists() && !QDir().mkpath(start.folder.path())) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        start.exitCode = 1;
    }
    return start;
}

// Grabs widget as shown to `<folder>/<prefix>-<word>-<language code>.png` and prints the file's path.
inline bool savePreview(QWidget& widget, const PreviewStart& start, const QString& prefix, const QString& word)
{
    QApplication::processEvents();
    const QString file = start.folder.filePath(
        QStringLiteral("%1-%2-%3.png").arg(prefix, word, qv::text::languageCode(start.language)));
    if (!widget.grab().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    return true;
}

} // namespace qv::controls
