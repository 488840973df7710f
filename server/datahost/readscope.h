// ReadScope: the rows of each record table that the session's user may read, and the frames he may
// open, from the decision table of the record authorities and the user as he was at log-in.
//
// What is governed is data, in one place: SYSTBLREADSCOPE has one row per (table or view, record
// type) that says how the rows are owned (the record id the access list names, or an owner column),
// which further rows are the user's own, and which rows everyone reads; SYSTBLQUERYRANGE names the
// record type and access range of each scoped frame. A later business area adds its rows there and
// nothing else, in its own schema step:
//
//   INSERT INTO SYSTBLREADSCOPE (F_RSTABLE, F_RECTYPEIDX, F_RSKEY, F_RSOWNER, F_RSMINE, F_RSPUBLIC) VALUES
//       ('TBLNEWTHING', 26, 'F_THINGID', '', '', ''),    -- on the access list, by its key
//       ('VW_NEWTHING', 26, 'F_THINGID', '', '', ''),    -- its view alike
//       ('TBLOTHER',    27, '', 'F_OWNERID', '', '');    -- owned by a user column
//
// F_RSMINE adds the user's own rows (a condition on the table's columns with %SELF_UID%), F_RSPUBLIC
// rows everyone reads; for type 0 (personal rows) F_RSMINE is their rule, F_RSADMINALL 1 keeps them for
// administrators of every user, F_RSPUBLIC shared rows (F_UID = -1) every user reads and none writes.
// Its my/team/all frames go into SYSTBLQUERYRANGE (frame, record type, access range 2/3/4, activities
// 5-8). readscope_test fails for a view over a record table that has no row.
//
// Rows hanging on records (addresses, lines, expense items, the access list, notes, attachments,
// category values, combined documents' nodes by F_CDROOTID) are declared by F_RSPARENT, F_RSPARENTKEY
// and F_RSLINK and read when their record is. Where the records are told by id alone and the user's
// grant is the same on each, the rule is the grant on the link column; with differing grants all but
// the largest group are probed by key; records of other kinds are probed with their own rule. A
// hanging table joined by INNER or LEFT JOIN with Row.link = Record.key as a top-level AND term of the
// ON, to a source of its record table read within the scope (sql::HangingRows), is read with its own-row
// part alone; joined any other way, or naming records through several link columns (each then met),
// it keeps the whole rule. A record on an access list is one probe of IX_TBLACL_RECORDUSER: the user's
// own row, or the owner's with the owner in his team. A frame's %SELF_TEAMID% names no team for a
// user without one. The written table of a write stays unfiltered only where it holds personal rows
// (their rule refuses the write instead).
//
// A row of a table of record types of the Self/Team/All kinds may be read when the user has the
// browse cell of the Self range and is on the record's access list (or is its owner), or the Team
// cell and the record's owner is in his team (team 0 is no team), or the All cell; the other kinds
// by their own ranges. A table with rows of several record types is read where any of them allows.
// Rows of type 0 are the personal rows of one user (private notes and attachments, a user's own
// settings): only the user's own, whatever his rights.
//
// The rules are trees, built once at log-in; the renderer puts them into every client statement as a
// scoped source in place of the table (sql::RowFilter), so a read adds no parse and no text of its own.
#pragma once

#include "result.h"

#include "sql/ast.h"
#include "sql/renderer.h"

#include <QHash>
#include <QString>

#include <memory>

namespace qv::db {
class Database;
}
namespace qv::observa {
class TDBUser;
}

namespace qv::datahost {

class ReadScope {
public:
    // What the rule of a table is for the user.
    struct Rule {
        std::shared_ptr<const sql::Expr> tree; // the condition on the table's own columns; none: every row
        QString personalText;  // for personal rows: the same condition as dialect text (the write checks)
        QString sharedText;    // for personal rows: the user's own and the shared rows (a writer of the shared)
        QString sharedRowsText; // for personal rows: the rows every user reads (F_RSPUBLIC), as dialect text
        bool personal = false; // the rows of type 0
        // For rows that hang on records (with a rule): their links, and the part of the rule on the
        // row's own columns (none: nothing beside the record's rule).
        std::shared_ptr<const sql::HangingRows> hanging;
        std::shared_ptr<const sql::Expr> ownTree;
    };

    // Reads the declarations and builds the user's rules. Fails when a declaration names something
    // that is not a plain column name or holds a condition that does not parse.
    [[nodiscard]] static Result<std::unique_ptr<ReadScope>> load(db::Database& connection, const observa::TDBUser& user,
                                                                 bool administrator);

    // The condition a row of the table must meet for the user (any letter case); none when every
    // row may be read or the table is not governed.
    [[nodiscard]] const sql::Expr* rule(const QString& table) const;
    // How the table's rows hang on records, for the renderer to read a row joined on its record
    // with the rule's own part alone (see sql::HangingRows); none: no rows that hang, or no rule.
    [[nodiscard]] const sql::HangingRows* hanging(const QString& table) const;
    // True when the table holds personal rows for the user (see Rule::personal).
    [[nodiscard]] bool hasPersonalRule(const QString& table) const;
    // The personal rule as dialect text (empty when the table has none); withShared: the rows every
    // user reads count as the user's too (for one who maintains them).
    [[nodiscard]] QString personalRule(const QString& table, bool withShared = false) const;
    // The rows of a personal table that every user reads (empty: none).
    [[nodiscard]] QString sharedRows(const QString& table) const;
    // True when the table is one of the declared record tables (any record type, any rule).
    [[nodiscard]] bool governs(const QString& table) const;
    // Refuses a frame whose range the user may not browse (BrowseNotAllowed); frames without a range
    // pass, their rows scoped by the tables' rules alone.
    [[nodiscard]] Status checkFrame(const QString& frameName) const;

private:
    QHash<QString, Rule> m_rules;            // by upper-case table name; governed tables only
    QHash<QString, bool> m_frames;           // by upper-case frame name: whether the user may open it
};

} // namespace qv::datahost
