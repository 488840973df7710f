// Outside programs run with an argument list (no shell) and a time limit; a converter profile of
// its own per run keeps parallel test runs apart.
#include "docxtesting.h"

#include "docxpackage.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace qv::wordmerge::testing {

QString dataPath(const QString& name)
{
    // The macro is joined to the slash by the compiler, so the build must define it as a string
    // literal.
    return QStringLiteral(WORDMERGE_TEST_DATA "/") + name;
}

bool packFolder(const QString& folder, const QString& target)
{
    QDir root(folder);
    QStringList names;
    // Hidden files must be included because a package's main relationships part is named .rels,
    // which the iterator would otherwise pass over on Unix.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        names.append(root.relativeFilePath(it.next()));
    // The iterator's order depends on the file system, so the names are sorted to give the same
    // package everywhere. The content types part comes first and the rest follow by name:
    // "[Content_Types].xml", "_rels/.rels", "word/document.xml".
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const bool ta = a == QLatin1String("[Content_Types].xml");
        const bool tb = b == QLatin1String("[Content_Types].xml");
        return ta != tb ? ta : a < b;
    });
    docx::DocxPackage out;
    for (const QString& name : names) {
        QFile file(root.filePath(name));
        // One unreadable file gives up the whole package before anything is saved.
        if (!file.open(QIODevice::ReadOnly))
            return false;
        out.setPart(name, file.readAll());
    }
    return out.save(target).ok();
}

QString normalizedXml(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    // Names stay as they are written, prefix included, so two texts that use different prefixes
    // for the same namespace count as different.
    reader.setNamespaceProcessing(false);
    QString out;
    QXmlStreamWriter writer(&out);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(1);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            writer.writeStartElement(reader.qualifiedName().toString());
            QList<std::pair<QString, QString>> attributes;
            for (const auto& ns : reader.namespaceDeclarations()) {
                const QString prefix = ns.prefix().toString();
                attributes.append({prefix.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + prefix,
                                   ns.namespaceUri().toString()});
            }
            for (const auto& a : reader.attributes())
                attributes.append({a.qualifiedName().toString(), a.value().toString()});
            // Declarations and attributes share one sorted list, so their order in the source
            // makes no difference: b="1" a="2" is written as a, then b.
            std::sort(attributes.begin(), attributes.end());
            for (const auto& [name, value] : attributes)
                writer.writeAttribute(name, value);
            break;
        }
        case QXmlStreamReader::EndElement:
            writer.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
            // Text of white space alone is dropped because the writer sets its own indentation.
            // This also holds for an element whose whole text is a space.
            if (!reader.isWhitespace())
                writer.writeCharacters(reader.text().toString());
            break;
        // Comments, processing instructions and the XML declaration are not carried over.
        default:
            break;
        }
    }
    // The parser's message replaces the partial output, so a comparison shows the cause and not
    // just a text that ends early.
    if (reader.hasError())
        return QStringLiteral("<!-- not well-formed: %1 -->").arg(reader.errorString());
    return out + u'\n';
}

// An empty result means the texts are equal; otherwise it describes the first line that differs.
QString compareWithReference(const QString& text, const QString& name)
{
    QFile file(dataPath(name));
    // In this mode the given text becomes the new reference and nothing is compared.
    if (qEnvironmentVariable("QUORVEL_UPDATE_GOLDEN") == QLatin1String("1")) {
        if (!file.open(QIODevice::WriteOnly))
            return QStringLiteral("cannot write %1").arg(file.fileName());
        file.write(text.toUtf8());
        return {};
    }
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("no reference file %1").arg(file.fileName());
    const QStringList expected = QString::fromUtf8(file.readAll()).split(u'\n');
    const QStringList actual = text.split(u'\n');
    for (qsizetype i = 0; i < qMax(expected.size(), actual.size()); ++i) {
        if (expected.value(i) != actual.value(i)) {
            // The two lines are filled in by one call, so a percent sign with a digit in the
            // expected line is not mistaken for the place of the actual one.
            return QStringLiteral("%1 differs at line %2:\n  expected: %3\n  actual:   %4")
                .arg(name)
                .arg(i + 1)
                .arg(expected.value(i), actual.value(i));
        }
    }
    return {};
}

// No value means that the program is missing, did not start or ran out of time. A program that ran
// and failed still gives a value, with its exit code.
std::optional<ToolRun> runTool(const QString& program, const QStringList& arguments, int timeoutMs,
                               const QString& workingDirectory)
{
    // A name with a slash is taken as a path, and a bare name is looked up in PATH.
    const QString path = program.contains(u'/') ? program : QStandardPaths::findExecutable(program);
    if (path.isEmpty() || !QFile::exists(path))
        return std::nullopt;
    QProcess process;
    // Error messages land in the same output, so a failed check can print them.
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(path, arguments);
    if (!process.waitForStarted(10000))
        return std::nullopt;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // Waits for the killed process to end before the QProcess object is destroyed.
        process.waitForFinished(5000);
        return std::nullopt;
    }
    // After a crash the exit code has no meaning, so -1 stands in and cannot be taken for success.
    return ToolRun{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                   QString::fromUtf8(process.readAll())};
}

std::optional<QJsonObject> readWithPythonDocx(const QString& path)
{
    const auto run = runTool(QStringLiteral("/usr/bin/python3"), {dataPath(QStringLiteral("docx_dump.py")), path}, 60000);
    if (!run || run->exitCode == 3)
        return std::nullopt;
    // A failure is recorded without stopping. Output that is not JSON then gives an empty object,
    // in which the caller's lookups find nothing.
    EXPECT_EQ(run->exitCode, 0) << run->output.toStdString();
    return QJsonDocument::fromJson(run->output.toUtf8()).object();
}

std::optional<QString> convertToPdfText(const QString& path, const QString& workDir)
{
    const QString out = QDir(workDir).filePath(QStringLiteral("pdf"));
    QDir().mkpath(out);
    const QString profile = QStringLiteral("-env:UserInstallation=file://") + QDir(workDir).filePath(QStringLiteral("profile"));
    const auto convert = runTool(QStringLiteral("soffice"),
                                 {profile, QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                                  QStringLiteral("--outdir"), out, path},
                                 180000);
    if (!convert)
        return std::nullopt;
    // The converter keeps the name up to the last dot, so "a.b.docx" is expected as "a.b.pdf".
    const QString pdf = QDir(out).filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".pdf"));
    EXPECT_TRUE(QFile::exists(pdf)) << convert->output.toStdString();
    // The final dash sends the text to standard output, where runTool collects it.
    const auto text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, 30000);
    if (!text)
        return std::nullopt;
    return text->output;
}

} // namespace qv::wordmerge::testing
