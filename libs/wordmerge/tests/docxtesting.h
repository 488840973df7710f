// Helpers of the Word merge tests: packing a folder of hand-written parts into a .docx, XML in a
// normal form for comparing with reference files, and the outside checkers (python-docx, xmllint,
// a headless office converter and pdftotext), each of which the tests skip when it is missing.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace qv::wordmerge::testing {

// The folder of the tests' data files.
[[nodiscard]] QString dataPath(const QString& name);
// Packs every file under folder into a .docx at target ([Content_Types].xml first, then by name).
[[nodiscard]] bool packFolder(const QString& folder, const QString& target);
// The XML with attributes sorted, blanks between elements dropped and one element per line.
[[nodiscard]] QString normalizedXml(const QByteArray& xml);
// Compares text with the reference file data/<name>; QUORVEL_UPDATE_GOLDEN=1 rewrites the file.
// Answers an empty text when they match, else what differs.
[[nodiscard]] QString compareWithReference(const QString& text, const QString& name);

// The result of running an outside program: nullopt when it is not installed or did not finish
// within the time (the caller skips), else its exit code and output.
struct ToolRun {
    int exitCode = -1;
    QString output;
};
[[nodiscard]] std::optional<ToolRun> runTool(const QString& program, const QStringList& arguments, int timeoutMs,
                                             const QString& workingDirectory = {});

// What python-docx reads of a .docx (paragraphs with their numbering flag, table cell texts; see
// data/docx_dump.py); nullopt when python-docx is missing. A failed read fails the test.
[[nodiscard]] std::optional<QJsonObject> readWithPythonDocx(const QString& path);
// The text of the PDF the headless office converter makes of a .docx, working in workDir; nullopt
// when the converter or pdftotext is missing or does not finish in time.
[[nodiscard]] std::optional<QString> convertToPdfText(const QString& path, const QString& workDir);

} // namespace qv::wordmerge::testing
