// RecordService: the writes of a session (Insert, Update, Delete, DeleteEx) with the table rights,
// the stamps, the owner row of the access list and the forecast row of a new opportunity. Client
// fragments are checked by the guard as trees and then placed as sent; the one statement that
// carries them runs under the client rule set at the database. A write whose rights depend on its
// rows selects those rows once, inside its transaction, and checks and writes exactly them.
#pragma once

#include "result.h"

#include "db/schemacatalogue.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace qv::observa {
struct TTableInfo;
}

namespace qv::datahost {

class CascadeService;
class MethodTransaction;
class RecordRights;
class SessionContext;

class RecordService {
public:
    RecordService(SessionContext& session, RecordRights& rights, CascadeService& cascade)
        : m_session(session), m_rights(rights), m_cascade(cascade)
    {
    }

    [[nodiscard]] Status insert(const QString& tableName, const QString& fieldsList, const QString& valuesList,
                                const QString& guid);
    [[nodiscard]] Status update(const QString& tableName, const QString& setList, const QString& fromSrc,
                                const QString& condition);
    [[nodiscard]] Status remove(const QString& tableName, const QString& condition);
    // Deletes the records with everything that hangs on them (see CascadeService).
    [[nodiscard]] Status removeWithDependents(const QString& tableName, const QString& condition);

private:
    // An update of notes or attachments that makes their rows personal. The creator is a managed
    // column that no client text writes: the one update that names it, "F_SHAREABLE = 0,
    // F_CREATORID = <the session's own id>", takes the rows into the session user's personal list,
    // and the server writes the creator itself.
    struct PersonalMove {
        bool personal = false;  // the SET list makes the rows personal (F_SHAREABLE = 0)
        bool takesRows = false; // and hands them to the session's user
        QString clientSet;      // what the client's statement sets; null: the SET list as sent
    };
    [[nodiscard]] Result<PersonalMove> personalMove(const QString& setList);
    // Refuses making another user's rows personal unless the session's user owns the record each
    // hangs on: the owner on its access list, the executor of an activity, the writer of an expense report.
    [[nodiscard]] Status refuseForeignRowsMadePersonal(const QString& table, const QString& keys);
    // "The session's user owns the row's host record", for a condition on table.
    [[nodiscard]] QString ownsHost(const QString& table) const;
    // Refuses a SET list that changes a column of the table's key.
    [[nodiscard]] Status refuseKeyChange(const QString& table, const QString& setList);
    // Brings the session state's users of the TBLRECAUTH_U rows up to date once the write commits.
    [[nodiscard]] Status refreshUsersAfterCommit(const QString& keys);

    // What an insert works out from its table and column list alone, kept for the next insert that
    // names both alike while the table's entry and columns stay the very ones it was made with.
    struct InsertPlan {
        QString tableName;  // as sent
        QString fieldsList; // as sent
        std::shared_ptr<const observa::TTableInfo> entry;
        QList<db::ColumnInfo> against;
        QString table;       // upper-cased, trimmed
        QString fields;      // upper-cased
        QStringList columns; // as the guard accepted them
        bool serverOnly = false;
        qsizetype keyAt = -1; // the record key's place in the columns
    };
    [[nodiscard]] const InsertPlan* insertPlan(const QString& tableName, const QString& fieldsList,
                                               const std::shared_ptr<const observa::TTableInfo>& entry) const;
    void keepInsertPlan(const QString& tableName, const QString& fieldsList,
                        std::shared_ptr<const observa::TTableInfo> entry, const QString& table, const QString& fields,
                        const QStringList& columns);
    // A row of plain literals whose shape has a kept text, bound where the literals lie; none when the
    // insert is not such a row (nothing was done: the caller takes the general way).
    [[nodiscard]] std::optional<Status> insertKeptRow(const InsertPlan& plan, const observa::TTableInfo& entry,
                                                      const QString& valuesList, const QString& guid);
    // The server's own checks of the inserted rows, from the session's rules.
    struct InsertChecks {
        bool stampsWriter = false;
        bool ruleChecked = false;
        bool rightChecked = false;
        bool hangsChecked = false; // the row hangs on a record: it must hang on one the user reads
        bool filesChecked = false; // the row names a stored file: one the user reads
        [[nodiscard]] bool any() const { return stampsWriter || ruleChecked || rightChecked || hangsChecked || filesChecked; }
    };
    [[nodiscard]] InsertChecks insertChecks(const QString& table, const observa::TTableInfo& entry) const;
    // Everything an insert does once its row (`inserted`, when the checks read it back) is written,
    // to its commit and the log.
    [[nodiscard]] Status finishInsert(MethodTransaction& transaction, const QString& table,
                                      const observa::TTableInfo& entry, const QString& recordId,
                                      const QString& inserted, const InsertChecks& checks, const QString& fields,
                                      const QString& values, const QString& usedNumber);

    SessionContext& m_session;
    RecordRights& m_rights;
    CascadeService& m_cascade;
    std::optional<InsertPlan> m_insertPlan;
};

} // namespace qv::datahost
