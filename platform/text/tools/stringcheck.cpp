// Build-time check of one program's text tables: every file must read cleanly, hold entry 0 with
// its language's word, and hold the same numbers. Problems are printed as file:line: message so
// that editors can jump to them; on success the stamp file is written so the build runs the check
// again only when a table changes.
//
//     quorvel_stringcheck <Program.en.txt> <Program.zh.txt> [<Program.hant.txt>] <stamp file>
#include "stringtablefile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>

namespace {

bool readTable(const QString& path, qv::text::StringTableFile& out, QTextStream& err)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        err << path << ": cannot be read: " << file.errorString() << '\n';
        return false;
    }
    out = qv::text::StringTableFile::parse(file.readAll());
    for (const auto& problem : out.problems())
        err << path << ':' << problem.line << ": " << problem.message << '\n';
    return out.isClean();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 3 && args.size() != 4) {
        err << "usage: quorvel_stringcheck <Program.en.txt> <Program.zh.txt> [<Program.hant.txt>] <stamp file>\n";
        return 2;
    }
    qv::text::StringTableFile english;
    qv::text::StringTableFile chinese;
    bool ok = readTable(args.at(0), english, err);
    ok = readTable(args.at(1), chinese, err) && ok;
    QStringList problems = qv::text::checkTablePair(english, chinese);
    if (args.size() == 4) {
        qv::text::StringTableFile traditional;
        ok = readTable(args.at(2), traditional, err) && ok;
        problems += qv::text::checkTraditionalTable(english, traditional);
    }
    for (const QString& problem : problems) {
        err << args.at(0) << ": " << problem << '\n';
        ok = false;
    }
    if (!ok)
        return 1;
    const QString stampPath = args.last();
    QFile stamp(stampPath);
    if (!stamp.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        err << stampPath << ": cannot be written: " << stamp.errorString() << '\n';
        return 1;
    }
    stamp.write("checked\n");
    return 0;
}
