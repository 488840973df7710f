// The build reads the dictionary with four queries, sizes the lists from the counts and fills them
// in one pass with running places, so that every row of a type reaches the others through its
// positions without a search. It fills a new table and puts it in place only when complete: a
// failure midway must not leave rows that show and save wrong words.
#include "recordtypetable.h"

#include "authoritytexts.h"

#include "authority.h"

namespace qv::manager::authorities {
namespace {

using namespace qv::observa;
namespace auth = qv::observa::authority;

// Rows per category, as the queries compute it (RECTYPE_ROWS).
const QString kRowCountCase = QStringLiteral(
    "CASE F_RECBITSMASK & 2130706432 WHEN 16777216 THEN 3 WHEN 33554432 THEN 4 WHEN 67108864 THEN 4 "
    "WHEN 134217728 THEN 2 WHEN 268435456 THEN 2 ELSE NULL END");

// Where each row of a category goes, and the text that precedes the type's name (0: none).
struct RowPlace {
    RowList list;
    int prefixText;
};

// The entries pair one to one with auth::rangesOf(category), because the build reads places[i] and
// ranges[i] together. Their lists must also agree with the counting queries: one All row more here
// would make the final size check refuse the table.
std::vector<RowPlace> placesOf(std::int32_t category)
{
    switch (category) {
    case auth::kCategorySelfTeamAll:
        return {{RowList::Self, 0}, {RowList::Team, 0}, {RowList::All, 0}};
    case auth::kCategorySelfAssignedTeamAll:
    case auth::kCategorySelfSharedTeamAll:
        return {{RowList::Self, 0}, {RowList::Hidden, 0}, {RowList::Team, 0}, {RowList::All, 0}};
    case auth::kCategoryCompetitorOurCompany:
        return {{RowList::All, AuthorityTexts::CompetitorPrefix}, {RowList::All, AuthorityTexts::OwnCompanyPrefix}};
    case auth::kCategoryPersonalPublic:
        return {{RowList::Hidden, 0}, {RowList::All, AuthorityTexts::PublicPrefix}};
    default:
        return {};
    }
}

// The build's own checks raise -1 under the procedure's name, as the manager's procedures do.
ErrorInfo ownError(const QString& description)
{
    // All bits set: the cast to std::int32_t in the build's fail turns this into -1.
    return ErrorInfo{0xFFFFFFFFu, QStringLiteral("LoadRecordTypes"), description};
}

// RowList counts from 1 and the arrays from 0: All gives 0, Hidden gives 3. The same index selects
// a row's entry in positions.
constexpr std::size_t index(RowList list) { return static_cast<std::size_t>(static_cast<int>(list) - 1); }

// One whole number read by name; false when the column is missing or not a number.
bool readLong(const Recordset& rs, const QString& column, std::int32_t& out, ErrorInfo& error)
{
    const auto value = rs.valueOrError(column);
    if (!value.ok()) {
        error = value.error();
        return false;
    }
    const auto number = value.value().toLong();
    if (!number.ok()) {
        error = ownError(QStringLiteral("%1 is not a number").arg(column));
        return false;
    }
    out = number.value();
    return true;
}

} // namespace

QStringList RecordTypeTable::buildQueries()
{
    // The first query counts the types that get one Team and one Self row, the second those that
    // get one hidden row. SUM skips the NULL of an unknown category, which therefore shows up in
    // the row read and not in the total; COALESCE turns the NULL sum of an empty table into 0.
    return {
        QStringLiteral("SELECT COUNT(F_RECTYPEIDX) AS ROWS_COUNT_TEAM_SELF FROM SYSTBLRECTYPE "
                       "WHERE F_RECBITSMASK & 2130706432 IN (16777216, 33554432, 67108864)"),
        QStringLiteral("SELECT COUNT(F_RECTYPEIDX) AS ROWS_COUNT_UNUSE FROM SYSTBLRECTYPE "
                       "WHERE F_RECBITSMASK & 2130706432 IN (33554432, 67108864, 268435456)"),
        QStringLiteral("SELECT COALESCE(SUM(%1), 0) AS ROWS_COUNT FROM SYSTBLRECTYPE").arg(kRowCountCase),
        QStringLiteral("SELECT F_RECTYPEIDX, F_RECTYPENAME, F_RECBITSMASK, %1 AS RECTYPE_ROWS FROM SYSTBLRECTYPE "
                       "ORDER BY F_RECTYPEIDX ASC")
            .arg(kRowCountCase),
    };
}

bool RecordTypeTable::LoadRecordTypes(RecordTypeReader& reader, const ErrorReporter& report)
{
    const QString source = QStringLiteral("LoadRecordTypes");
    ErrorInfo error;
    const auto fail = [&] {
        // An error that names no source is reported under the procedure's name; an empty reporter
        // is allowed and leaves just the false answer.
        if (report)
            report(error.source.isEmpty() ? source : error.source, static_cast<std::int32_t>(error.number), error.description);
        return false;
    };
    const QStringList queries = buildQueries();
    const auto read = [&](int which, Recordset& rs) {
        if (reader.OpenRecordsetByString(rs, queries.at(which), error) < 0)
            return false;
        return true;
    };
    const auto count = [&](int which, const QString& column, std::int32_t& out) {
        Recordset rs;
        if (!read(which, rs))
            return false;
        if (rs.eof()) {
            error = ownError(QStringLiteral("%1: no answer").arg(column));
            return false;
        }
        return readLong(rs, column, out, error);
    };

    std::int32_t teamSelf = 0;
    std::int32_t unused = 0;
    std::int32_t total = 0;
    // The chain stops at the first count that fails, so error still describes that failure when
    // fail reports it.
    if (!count(0, QStringLiteral("ROWS_COUNT_TEAM_SELF"), teamSelf) || !count(1, QStringLiteral("ROWS_COUNT_UNUSE"), unused)
        || !count(2, QStringLiteral("ROWS_COUNT"), total))
        return fail();
    // What is neither Team, Self nor hidden belongs in All. With 57 rows in total, 9 types with
    // Team and Self rows and 12 hidden rows: 57 - 2 * 9 - 12 = 27.
    const std::int32_t allRows = total - 2 * teamSelf - unused;
    // The counts come from separate reads and can disagree if the dictionary changes between them.
    // A negative value must stop here, as the casts below would turn it into a huge size to
    // reserve.
    if (teamSelf < 0 || unused < 0 || allRows < 0) {
        error = ownError(QStringLiteral("The record types' row counts do not agree"));
        return fail();
    }

    std::array<std::vector<AuthorityRow>, 4> lists;
    lists[index(RowList::All)].reserve(static_cast<std::size_t>(allRows));
    lists[index(RowList::Team)].reserve(static_cast<std::size_t>(teamSelf));
    lists[index(RowList::Self)].reserve(static_cast<std::size_t>(teamSelf));
    lists[index(RowList::Hidden)].reserve(static_cast<std::size_t>(unused));

    Recordset rs;
    if (!read(3, rs))
        return fail();
    for (; !rs.eof(); (void)rs.moveNext()) {
        std::int32_t type = 0;
        std::int32_t bitsMask = 0;
        if (!readLong(rs, QStringLiteral("F_RECTYPEIDX"), type, error)
            || !readLong(rs, QStringLiteral("F_RECBITSMASK"), bitsMask, error))
            return fail();
        const Variant name = rs.value(QStringLiteral("F_RECTYPENAME"));
        const Variant rows = rs.value(QStringLiteral("RECTYPE_ROWS"));
        // RECTYPE_ROWS is NULL for a category outside the CASE. Such a type fails the build;
        // passing over it would leave a record type that the screens do not show.
        if (name.isMissing() || rows.isMissing()) {
            error = ownError(name.isMissing() ? QStringLiteral("Record type %1 has no name").arg(type)
                                                      : QStringLiteral("Record type %1 has no known category").arg(type));
            return fail();
        }
        const std::int32_t category = auth::categoryOf(bitsMask);
        const std::int32_t cells = auth::cellsOf(bitsMask);
        const auto places = placesOf(category);
        const auto ranges = auth::rangesOf(category);
        const std::int32_t mask = auth::rowMask(category);

        // The type's positions: the places its rows take now, 0 in the lists it has no row in.
        std::array<std::int32_t, 4> positions{};
        // Taken before any row of the type is appended, so all its rows share the same numbers.
        // With 5 rows in All, 3 each in Team and Self and 2 hidden, a three-row type gets {6, 4,
        // 4, 0}.
        for (const RowPlace& place : places)
            positions[index(place.list)] = static_cast<std::int32_t>(lists[index(place.list)].size()) + 1;

        const QString typeName = name.displayText();
        for (std::size_t i = 0; i < places.size(); ++i) {
            const RowPlace& place = places[i];
            auto& target = lists[index(place.list)];
            AuthorityRow row;
            row.name = place.prefixText ? AuthorityTexts::text(place.prefixText) + typeName : typeName;
            row.recordType = type;
            row.rowCount = static_cast<std::int32_t>(places.size());
            row.mask = mask;
            row.accessRange = ranges[i];
            row.base = auth::kRowBase[static_cast<std::size_t>(ranges[i])];
            row.applicableBits = auth::rowBits(cells, row.base, mask);
            row.positions = positions;
            // Both rows go into All, where the shared positions have room for one place, so each
            // row records its own: after 5 rows, 6 and 7. The 0 in the hidden entry is what
            // rowsOfType later uses to tell these types from the personal/public ones, which also
            // have two rows.
            if (category == auth::kCategoryCompetitorOurCompany)
                row.positions = {static_cast<std::int32_t>(target.size()) + 1, 0, 0, 0};
            target.push_back(std::move(row));
        }
    }
    // Self needs no comparison of its own: placesOf adds a Self row exactly where it adds a Team
    // row, so the Team size covers both.
    if (lists[index(RowList::All)].size() != static_cast<std::size_t>(allRows)
        || lists[index(RowList::Team)].size() != static_cast<std::size_t>(teamSelf)
        || lists[index(RowList::Hidden)].size() != static_cast<std::size_t>(unused)) {
        error = ownError(QStringLiteral("The record types changed while they were read"));
        return fail();
    }
    // A repeated build replaces the vectors, so row pointers and references taken from the table
    // earlier are no longer valid.
    m_lists = std::move(lists);
    m_loaded = true;
    return true;
}

const std::vector<AuthorityRow>& RecordTypeTable::list(RowList which) const { return m_lists[index(which)]; }
std::vector<AuthorityRow>& RecordTypeTable::list(RowList which) { return m_lists[index(which)]; }

AuthorityRow* RecordTypeTable::row(RowList which, std::int32_t position)
{
    auto& rows = list(which);
    // Position 0, a row's mark for having no place in a list, also gives null, so callers can pass
    // positions on unchecked.
    if (position < 1 || position > static_cast<std::int32_t>(rows.size()))
        return nullptr;
    return &rows[static_cast<std::size_t>(position - 1)];
}

std::vector<AuthorityRow*> RecordTypeTable::rowsOfType(const AuthorityRow& anyRow)
{
    // The result points into the table's own rows. Of anyRow just the type, row count and
    // positions are read, so a copy serves as well as the stored row.
    std::vector<AuthorityRow*> rows;
    const auto take = [&](AuthorityRow* row) {
        if (row && row->recordType == anyRow.recordType)
            rows.push_back(row);
    };
    const std::int32_t all = anyRow.positions[0];
    if (anyRow.rowCount == 2 && anyRow.positions[3] == 0) {
        // Competitor and own company: the row's own place and its neighbour of the same type.
        AuthorityRow* before = row(RowList::All, all - 1);
        take(before);
        take(row(RowList::All, all));
        if (rows.size() < 2)
            take(row(RowList::All, all + 1));
        return rows;
    }
    take(row(RowList::All, all));
    take(row(RowList::Team, anyRow.positions[1]));
    take(row(RowList::Self, anyRow.positions[2]));
    take(row(RowList::Hidden, anyRow.positions[3]));
    return rows;
}

void RecordTypeTable::splitWord(const AuthorityRow& anyRow, std::int32_t word, Half half)
{
    // Hidden rows receive their bits too, so that a word loaded, edited in the shown rows and
    // composed again keeps the grants no scope shows.
    for (AuthorityRow* row : rowsOfType(anyRow)) {
        const std::int32_t bits = auth::rowBits(word, row->base, row->mask);
        (half == Half::Inherited ? row->inheritedBits : row->additionalBits) = bits;
    }
}

std::int32_t RecordTypeTable::composeWord(const AuthorityRow& anyRow, Half half)
{
    // Reverses splitWord: rows holding 0x3 at base 1 and 0x1 at base 0x100 give 0x103 before the
    // final mask. Bits that belong to none of the type's rows do not come back.
    std::int32_t word = 0;
    for (const AuthorityRow* row : rowsOfType(anyRow))
        word |= auth::rowWord(half == Half::Inherited ? row->inheritedBits : row->additionalBits, row->base, row->mask);
    return word & auth::kCellsMask;
}

RecordTypeTable& recordTypeTable()
{
    static RecordTypeTable table;
    return table;
}

bool ensureRecordTypesLoaded(RecordTypeReader& reader, const ErrorReporter& report)
{
    RecordTypeTable& table = recordTypeTable();
    // A complete table answers at once, without touching the reader, so later changes in the
    // dictionary are not picked up through this call.
    return table.isLoaded() || table.LoadRecordTypes(reader, report);
}

bool g_RecordTypesLoaded() { return recordTypeTable().isLoaded(); }

} // namespace qv::manager::authorities
