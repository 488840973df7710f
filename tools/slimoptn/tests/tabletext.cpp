// Prints text 0 of the program's table and of the column-set library's table in the language that
// the locale of its environment chooses: what the program started there would read.
#include "mdlmain.h"

#include "stringtable.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream(stdout) << qv::slimoptn::MdlMain::programText(0) << '|'
                        << qv::text::StringTable::load(QStringLiteral("SlimOptn")).text(0) << '\n';
    return 0;
}
