/*
 * Supplies a grid with something to show, in two ways. One builds a sales database from the server
 * schema and then reads its currencies under titles taken from a second, local database, so the
 * database has to exist before the currencies are opened. The other needs no database and computes
 * every value from its row and field number. Both declare fields and titles first and bind the
 * recordset to the grid afterwards. Where a database is involved, a failure comes back as text,
 * and an empty text means success.
 */
#include "gridpreviewdata.h"

#include "schematool.h"

#include "connection.h"

#include <vector>

namespace qv::grid::preview {

using namespace qv::datasource;
using qv::Variant;

QString createSalesDatabase(const QString& databasePath)
{
    auto schema = qv::schema::SchemaTool::serverSchema();
    if (!schema.ok())
        return schema.error().description;
    const auto applied = schema.value().apply(databasePath);
    return applied.ok() ? QString() : applied.error().description;
}

QString openCurrencies(ClsRecordset& rs, Grid& grid, const QString& salesDatabase, const QString& localDatabase)
{
    qv::db::Connection::Options options;
    options.path = localDatabase;
    // The titles are only looked up, so the local database is opened without the right to change
    // it.
    options.readOnly = true;
    auto local = qv::db::Connection::open(options);
    if (!local.ok())
        return local.error().description;
    auto titles = local.value()->query(QStringLiteral("SELECT * FROM ViewTitles ORDER BY ColumnName, Ordinal"));
    if (!titles.ok())
        return titles.error().description;
    // True means failure here, as it does for InitDataSource below.
    if (grid.GridTitles().ReadTitlesInformation(titles.value(), QStringLiteral("PickCurrency")))
        return QStringLiteral("the currency picker has no titles");

    rs.UserOpenMode = Enum_UserMode::U_Auto;
    rs.ConnectString = QStringLiteral("Data Source=") + salesDatabase;
    rs.TableName = QStringLiteral("TURCURRENCY");
    rs.DefaultOrderBy = QStringLiteral("F_CURRCODE");
    // The fields are made from the titles just read, so each title finds a field of its own name
    // when the grid checks its titles before a layout.
    for (const auto& t : grid.GridTitles().NewEnum()) {
        ClsFields* f = rs.Add(t->Name);
        f->FieldType = Enum_FieldType::F_Text;
        f->IsData = true;
        f->Edit = true;
    }
    rs.FieldsName = QStringLiteral("F_CURRCODE, F_CURRSIGN, F_CURRNAME, F_CURRCOUNTRY");
    grid.setGridRecordset(&rs);
    if (rs.InitDataSource())
        return QStringLiteral("the currencies could not be read");
    return QString();
}

namespace {

// k must lie between 0 and kMixedFields - 1; it is not checked. If kMixedFields grows without new
// entries here, the added places hold the enumeration's zero value.
Enum_FieldType mixedType(int k)
{
    static const Enum_FieldType types[kMixedFields] = {
        Enum_FieldType::F_Text,     Enum_FieldType::F_Numeral,    Enum_FieldType::F_Currency, Enum_FieldType::F_Date,
        Enum_FieldType::F_Text,     Enum_FieldType::F_Boolean,    Enum_FieldType::F_Numeral,  Enum_FieldType::F_Text,
        Enum_FieldType::F_Currency, Enum_FieldType::F_Date,       Enum_FieldType::F_Text,     Enum_FieldType::F_Numeral,
        Enum_FieldType::F_Locked,   Enum_FieldType::F_AutoCoding, Enum_FieldType::F_Text,     Enum_FieldType::F_Date,
        Enum_FieldType::F_Currency, Enum_FieldType::F_Boolean,    Enum_FieldType::F_Numeral,  Enum_FieldType::F_Text};
    return types[k];
}

} // namespace

void fillMixedTable(ClsRecordset& rs, Grid& grid, qint32 rows)
{
    std::vector<ClsFields*> fields;
    for (int k = 0; k < kMixedFields; ++k) {
        // Two digits with a leading zero: the names run from F_01 to F_20.
        ClsFields* f = rs.Add(QStringLiteral("F_%1").arg(k + 1, 2, 10, QLatin1Char('0')));
        f->FieldType = mixedType(k);
        f->IsData = true;
        f->Edit = true;
        // All currency fields share one symbol field, which is added after the loop.
        if (f->FieldType == Enum_FieldType::F_Currency)
            f->SymbolName = QStringLiteral("F_SIGN");
        const auto title = grid.GridTitles().Add(f->Name);
        title->Width = f->FieldType == Enum_FieldType::F_Text ? 110 : 70;
        title->DisplayName = QStringLiteral("Field %1").arg(k + 1);
        if (f->FieldType == Enum_FieldType::F_Currency || f->FieldType == Enum_FieldType::F_Numeral)
            title->DisplayFormat = QStringLiteral("#,##0.00");
        fields.push_back(f);
    }
    // Gets no title, so it shows no column of its own and only supplies the symbols.
    ClsFields* sign = rs.Add(QStringLiteral("F_SIGN"));
    sign->FieldType = Enum_FieldType::F_Text;
    rs.setRows(rows);
    {
        // The inner block ends this object's life before the grid is bound and drawn.
        QuietAssignment quiet;
        for (qint32 r = 1; r <= rows; ++r) {
            // Values of the same shape on every row, so that a row far down costs what a row at the top does.
            const qint32 cycle = r % 1000;
            // Example for row 1001, where cycle is 1: F_01 holds Text 001001/1, F_02 holds 2, F_03
            // holds 1.25 - 50 = -48.75 and F_04 is day 46001. Currencies are negative while cycle
            // is below 40, so both signs appear.
            for (int k = 0; k < kMixedFields; ++k) {
                Variant v;
                switch (mixedType(k)) {
                case Enum_FieldType::F_Text:
                    v = Variant::fromString(QStringLiteral("Text %1/%2").arg(r, 6, 10, QLatin1Char('0')).arg(k + 1));
                    break;
                case Enum_FieldType::F_Numeral:
                case Enum_FieldType::F_AutoCoding: v = Variant::fromLong(cycle * (k + 1)); break;
                case Enum_FieldType::F_Currency: v = Variant::fromDouble(cycle * 1.25 - 50); break;
                case Enum_FieldType::F_Date: v = Variant::fromDate(45000 + r % 3000); break;
                // The yes/no types, Boolean and Locked, alternate: 1 on odd rows, 0 on even ones.
                default: v = Variant::fromLong(r % 2); break;
                }
                (void)fields[size_t(k)]->SetValue(v, r);
            }
            (void)sign->SetValue(Variant::fromString(r % 3 == 0 ? QStringLiteral("¥") : QStringLiteral("$")), r);
        }
    }
    // Bound only now, when fields, titles and values are complete, so the first display already
    // has everything it needs.
    grid.setGridRecordset(&rs);
    grid.InitDisplay();
}

} // namespace qv::grid::preview
