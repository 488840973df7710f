// quorvel-gridpreview: draws the list grid to PNG files, in English or Chinese, over two data
// sources: the currencies of a sales database built from the server schema (titled as the currency
// picker is, from the local title table) and a table of 20 fields of every kind the grid paints.
//
//   quorvel-gridpreview [--lang en|zh] [--out DIR] [--local LOCAL_DATABASE]
//
// Shots: the currencies in the caption styles 0, 1, 2 and 99 and in query mode, with the current
// row marked; the mixed table with its sum row and with the editor open on a cell.
#include "gridpreviewdata.h"

#include "language.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

#ifndef QUORVEL_LOCALDB_FILE
#define QUORVEL_LOCALDB_FILE ""
#endif

namespace {

using namespace qv::grid;
using namespace qv::datasource;

bool save(QWidget& widget, const QString& dir, const QString& name, QTextStream& out)
{
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    const bool ok = widget.grab().save(path);
    out << (ok ? "wrote " : "could not write ") << path << '\n';
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("lang"), QStringLiteral("en or zh."), QStringLiteral("lang"), QStringLiteral("en")});
    parser.addOption({QStringLiteral("out"), QStringLiteral("Folder of the PNG files."), QStringLiteral("dir"),
                      QStringLiteral(".")});
    parser.addOption({QStringLiteral("local"), QStringLiteral("The local database with the title table."),
                      QStringLiteral("file"), QStringLiteral(QUORVEL_LOCALDB_FILE)});
    parser.process(app);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const bool chinese = parser.value(QStringLiteral("lang")) == QLatin1String("zh");
    qv::text::setLanguageOverride(chinese ? qv::text::Language::Chinese : qv::text::Language::English);
    QLocale::setDefault(chinese ? QLocale(QLocale::Chinese, QLocale::China) : QLocale(QLocale::English, QLocale::UnitedStates));
    const QString dir = parser.value(QStringLiteral("out"));
    const QString suffix = chinese ? QStringLiteral("-zh") : QStringLiteral("-en");
    if (!QDir().mkpath(dir)) {
        err << "cannot make " << dir << '\n';
        return 2;
    }
    // Boxes are written out, never waited for.
    auto boxes = std::make_shared<qv::ui::RecordingMessageBoxPort>();
    qv::ui::ScopedMessageBoxPort scope(boxes);
    bool ok = true;

    QTemporaryDir temporary;
    const QString sales = QDir(temporary.path()).filePath(QStringLiteral("sales.db"));
    if (const QString failed = preview::createSalesDatabase(sales); !failed.isEmpty()) {
        err << "the sales database could not be built: " << failed << '\n';
        return 1;
    }
    {
        Grid grid;
        grid.resize(560, 330);
        ClsRecordset rs;
        grid.show();
        if (const QString failed = preview::openCurrencies(rs, grid, sales, parser.value(QStringLiteral("local")));
            !failed.isEmpty()) {
            err << "the currencies could not be shown: " << failed << '\n';
            return 1;
        }
        grid.enterFocus();
        rs.setAbsolutePosition(3);
        for (qint32 style : {0, 1, 2, 99}) {
            grid.setStyle(style);
            grid.SetupCaption();
            grid.ResizeGrid();
            ok = save(grid, dir, QStringLiteral("currencies-style%1%2").arg(style).arg(suffix), out) && ok;
        }
        grid.setStyle(1);
        grid.ResizeGrid();
        (void)rs.NewQuery();
        ok = save(grid, dir, QStringLiteral("currencies-query") + suffix, out) && ok;
        (void)rs.CancelQuery();
    }
    {
        Grid grid;
        grid.resize(900, 360);
        grid.setStyle(1);
        grid.setCaption(chinese ? QStringLiteral("所有字段类型") : QStringLiteral("Every field type"));
        ClsRecordset rs;
        grid.show();
        preview::fillMixedTable(rs, grid, 200);
        for (ClsFields* f : rs.NewEnum()) {
            if (f->FieldType == Enum_FieldType::F_Numeral || f->FieldType == Enum_FieldType::F_Currency)
                f->SumValue = qv::Variant::fromDouble(12345.5);
        }
        grid.setEnableSum(true);
        grid.enterFocus();
        rs.setAbsolutePosition(2);
        ok = save(grid, dir, QStringLiteral("mixed-sum") + suffix, out) && ok;
        grid.layoutState().CurrentColumn = 2;
        grid.TxtValueShow(false);
        ok = save(grid, dir, QStringLiteral("mixed-editor") + suffix, out) && ok;
    }
    for (const auto& r : boxes->records())
        err << "box: " << r.request.title << ": " << r.request.text << '\n';
    return ok && boxes->records().isEmpty() ? 0 : 1;
}
