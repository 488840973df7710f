// The record types of the server's dictionary (SYSTBLRECTYPE) as the authority screens show them:
// one access row per range of each type, kept in four lists (All, Team, Self and the hidden rows no
// scope shows), each row with the cells that apply to it and the bits a load split into it. Both
// authority screens share one table per process; the words they load are split into its rows and
// the words they save are composed from them, through the shared encodings of common/rights.
#pragma once

#include "errorinfo.h"
#include "recordset.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace qv::manager::authorities {

// The four lists of the table, numbered as the rows' positions 1 to 4 are.
enum class RowList : int { All = 1, Team = 2, Self = 3, Hidden = 4 };

struct AuthorityRow {
    QString name;                  // what the grid shows in F_RecordType
    std::int32_t recordType = 0;   // F_RECTYPEIDX
    std::int32_t rowCount = 0;     // the type's rows: 2, 3 or 4
    std::int32_t mask = 0;         // 0xFF or 0xF: the width of the row's group
    std::int32_t accessRange = 0;  // TAccessRange
    std::int32_t base = 0;         // the base of that range
    std::int32_t applicableBits = 0;
    std::int32_t inheritedBits = 0;  // through the roles (the role's own bits on the role screen)
    std::int32_t additionalBits = 0; // given in addition (0 on the role screen)
    std::array<std::int32_t, 4> positions{}; // places in the All, Team, Self, hidden lists; 0 none

    friend bool operator==(const AuthorityRow&, const AuthorityRow&) = default;
};

// What the build reads through: one SELECT text, answered 0 with its rows, or a negative value with
// the server's error.
class RecordTypeReader {
public:
    virtual ~RecordTypeReader() = default;
    [[nodiscard]] virtual std::int32_t OpenRecordsetByString(Recordset& rs, const QString& text, ErrorInfo& error) = 0;
};

// The manager's error reporter (source, number, description).
using ErrorReporter = std::function<void(const QString& source, std::int32_t number, const QString& description)>;

// Which half of a row's bits a split writes or a composition reads.
enum class Half { Inherited, Additional };

class RecordTypeTable {
public:
    // The four reads of the build, in their order (the counts, then the rows by ascending type).
    [[nodiscard]] static QStringList buildQueries();

    // Builds the lists from the dictionary. A failed read or a row of no known category (or no
    // name) reports the error and leaves the table as it was: empty, or the last complete build.
    // Answers whether the table is complete.
    bool LoadRecordTypes(RecordTypeReader& reader, const ErrorReporter& report);
    [[nodiscard]] bool isLoaded() const { return m_loaded; }

    // The rows of a list, first at index 0 (position 1).
    [[nodiscard]] const std::vector<AuthorityRow>& list(RowList which) const;
    [[nodiscard]] std::vector<AuthorityRow>& list(RowList which);
    // The row at a 1-based position of a list; null outside the list.
    [[nodiscard]] AuthorityRow* row(RowList which, std::int32_t position);

    // Every row of the type the given row belongs to, reached through its positions (the two
    // rows of a competitor/own-company type sit next to each other in the All list).
    [[nodiscard]] std::vector<AuthorityRow*> rowsOfType(const AuthorityRow& anyRow);
    // Writes each row's bits of word into the chosen half of every row of that type.
    void splitWord(const AuthorityRow& anyRow, std::int32_t word, Half half);
    // The word of the type: the OR of its rows' bits of the chosen half times their bases.
    [[nodiscard]] std::int32_t composeWord(const AuthorityRow& anyRow, Half half);

private:
    std::array<std::vector<AuthorityRow>, 4> m_lists;
    bool m_loaded = false;
};

// The one table of the process that both authority screens share, and the flag of a complete
// build; a failed build leaves it false, so the next opening of an authority screen builds again.
[[nodiscard]] RecordTypeTable& recordTypeTable();
// Builds the process table when it is not built yet; answers whether it is complete.
bool ensureRecordTypesLoaded(RecordTypeReader& reader, const ErrorReporter& report);
[[nodiscard]] bool g_RecordTypesLoaded();

} // namespace qv::manager::authorities
