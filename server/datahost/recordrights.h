// RecordRights: whether the session may change or delete the rows of a table that a filter selects,
// one rule per question, used by every service that changes records (writes, copies, the cascade).
// The filter is the server's own: the row numbers a client condition met, or a key with its value
// bound.
//
// The rules (docs/RIGHTS.md for the administrator's view): a shared account, contact or opportunity
// changes by the user's change cells per range (own: his access list's records; team: owned in his
// team; all: every one); the own company by the own-company change right (type 17) alone; other
// shared records through their members. The briefing's titles and items and an account's brief
// (TBLACCINFO) by type 10: titles and the own company's items in the own-company range, others' items
// in the other range, deletes by the title's right. Sales methods by type 18's cells (a new one by the
// create rule of the public range), their stages by its Update cell; a TBLSALEQUOTA row by who manages
// its member (TBLSLQTAUTH) and by the member for his two figures while the stored F_SELFMODIFY is set
// (F_SELFMODIFY only by a manager; member, stage and method never changed by an update). A product is
// not deleted while a price list's item or discount, an opportunity or a document line names it
// (5894). Category tables by type 19 (categoryrights.cpp); an assignment (TBLRECCAT) by the right to
// change its record and only whole: a value of its category (5891), a category whose type classifies
// the record's kind (types 1-7: opportunities, accounts, contacts, quotations, proposals, contracts,
// service requests; 5892), public or the writer's own (5893), judged before an update writes. A
// correspondence template public by F_ISPUBLIC with type 15's public cells (New for a new one, Update
// for setting the flag, Update or Delete for another's public one); a personal one its creator's.
// Products by the product cells of their range (own or competitors'), price lists and their rows by
// the price-list cells, product types and lines by a product cell in either range, stores and stock by
// the own range's, a product's pictures as a change of the product; quotation, contract and proposal
// templates by the public range of types 23, 24, 25, a template's combined-document node as an Update
// of its template (templaterights.cpp). A copy under the rule of an insert. A record's parts
// (checkRecordParts: lines, terms, payments, an opportunity's products, competitors, contacts and
// forecasts, an account's addresses, industries and assets, an agreement's assets, a service request's
// surveys, a letter's receivers, an expense report's items, nights and guests, the notes and
// attachments of any record; an activity's by its actor or assigner) only where the record itself may
// be changed and is not locked; an update that gives a part another record (a plain key in its SET
// list, anything else refused) is judged as a change of that record too. All of it on the rows, inserts
// on the rows written, for administrators too (companytables_test, recordparts_test).
#pragma once

#include "datahosterrors.h"

#include "result.h"
#include "variant.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace qv::observa {
struct TTableInfo;
}
namespace qv::sql {
struct SetItem;
}

namespace qv::datahost {

class SessionContext;

// A filter of the server's own with its bound values ("( F_X = ? )" and the value).
struct RowSelection {
    QString filter;
    QList<Variant> params;
};

class RecordRights {
public:
    explicit RecordRights(SessionContext& session) : m_session(session) {}

    // Refuses a change of the rows when one of them is not the session's to change (rights of the
    // table, locked rows). A shared account, contact or opportunity changes by the user's change
    // rights: the own range on the records of his access list, the team range on records owned in
    // his team, the all range on every one; other shared records change through their members. The
    // own company's account changes by the own-company change right alone.
    // setColumns: the columns the change writes, where the caller knows them (a quota row's figures
    // alone change by a looser rule than its other columns); none: any column.
    [[nodiscard]] Status checkUpdatable(const QString& table, const observa::TTableInfo& entry,
                                        const RowSelection& rows, const QStringList* setColumns = nullptr);
    // Refuses a delete of the rows: the table's right, audited or locked rows, shared records the
    // session does not own, activities of others.
    [[nodiscard]] Status checkDeletable(const QString& table, const observa::TTableInfo& entry,
                                        const RowSelection& rows);
    // Refuses (InsertNotAllowed, 5592) a new record of the table's record type when the session's
    // user lacks its create right: the Create cell of the Self range for the types of the Self, Team
    // and All ranges (accounts, contacts, opportunities, quotations, contracts, proposals, expense
    // reports), whatever range the record would fall in; the New cell of the public range for sales
    // methods. Tables of other types, and tables that are no record type's, pass. Every server path that inserts records on a client's behalf calls it
    // before it writes (the general Insert, copies, the replay of an uploaded operation log).
    [[nodiscard]] Status checkCreateRight(const observa::TTableInfo& entry);
    // The same, the table named (any letter case); an unknown table fails with the dictionary's error.
    [[nodiscard]] Status checkCreateRight(const QString& table);
    // Whether the table's writes are decided by a record right instead of the dictionary's flags
    // for ordinary users: the briefing's titles and items.
    [[nodiscard]] static bool decidedByRecordRight(const QString& table);
    // A sales method's stages are part of the method: adding, changing or deleting one needs the
    // sales methods' Update cell (InsertNotAllowed, UpdateNotAllowed, DeleteNotAllowed). Other
    // tables pass.
    [[nodiscard]] Status checkStageWrite(const QString& table, qint32 operation);
    // The category tables, whose rows are judged by record type 19 and the records they name.
    [[nodiscard]] static bool isCategoryTable(const QString& table);
    // Whether an update of the table is judged by the columns it writes (the caller passes them).
    [[nodiscard]] static bool judgesSetColumns(const QString& table);
    // Whether checkInserted looks at the rows at all for the session (a record right it is subject to).
    [[nodiscard]] bool checksInserted(const QString& table) const;
    // Refuses the rows just inserted when the record right of their table does not allow them
    // (tables without such a right pass).
    [[nodiscard]] Status checkInserted(const QString& table, const RowSelection& rows);
    // The values an update sets, judged on the rows it chose before it writes them, since the
    // columns judged may be the keys the rows are named by: an assignment that sets its category or
    // value is judged whole as a new one is; a category's type and a value's category change only
    // where no assignment of them would be left with a record of another kind or a value of another
    // category, the values judged plain ones (another expression in their place is refused); a
    // template is made public (F_ISPUBLIC set to anything but a plain 0) only with the Update cell
    // of the public templates (checkPublicTemplates). Other tables pass.
    [[nodiscard]] Status checkSetValues(const QString& table, const std::vector<sql::SetItem>& items,
                                        const RowSelection& rows);
    // The administration rule of the table (adminrights.h) for the operation, asked in place of the
    // dictionary's flags; none for a table no such rule decides.
    [[nodiscard]] std::optional<Status> adminTableWrite(const QString& table, const observa::TTableInfo& entry,
                                                        qint32 operation);
    // The SET list an update of a table with an administration rule may carry: the prefix alone of
    // TBLSNPREFIX; of TBLRECAUTH_U the audit rule alone, Null or a rule with a level that has an auditor.
    [[nodiscard]] Status checkAdminSetList(const QString& table, const observa::TTableInfo& entry,
                                           const std::vector<sql::SetItem>& items);
    // Whether the session maintains the shared rows of a per-user reference list (F_UID = -1), which
    // are nobody's own: the own-company right of the operation over a table SYSTBLENUMINFO lists.
    [[nodiscard]] bool writesSharedRows(const QString& table, const observa::TTableInfo& entry, qint32 operation);
    // The personal-row rule of a write on the rows (SessionContext::checkRowRule), with the shared rows
    // of a per-user reference list: its maintainers' alone, administrators' only with that right.
    [[nodiscard]] Status checkRowRules(const QString& table, const observa::TTableInfo& entry, qint32 operation,
                                       const QString& rows);
    // Stored files are their hosts' (filerights.cpp). Refuses a read (opSelect, FileNotReadable) of
    // the files unless every row that names one may be read; any other operation (new bytes, a new
    // name, a delete: UpdateNotAllowed or the host's own refusal) unless every such row may also be
    // changed by the session, a combined document's node with its document and a product's picture
    // with its product. Files no row names follow the stored files' own flags.
    [[nodiscard]] Status checkFiles(const QStringList& ids, qint32 operation);
    // The same for the rows of the stored files that the selection names.
    [[nodiscard]] Status checkFileRows(const RowSelection& files, qint32 operation);
    [[nodiscard]] static bool isFileTable(const QString& table);
    // Whether the table's rows belong to one record and are written as changes of it.
    [[nodiscard]] static bool isRecordPart(const QString& table);
    // Whether the table's rows name stored files (by F_FILEID).
    [[nodiscard]] static bool namesFiles(const QString& table, const observa::TTableInfo& entry);
    // Refuses (error) rows of such a table that name a file the session may not read: a row of his
    // own naming another's file would otherwise show its name beside his row.
    [[nodiscard]] Status checkNamedFiles(const QString& table, const QString& rows, const DataHostError& error);
    // Refuses rows of the own company (its account, its addresses) without the own-company right of
    // the operation, for administrators too.
    [[nodiscard]] Status checkOwnCompany(const QString& table, qint32 operation, const RowSelection& rows);
    // The same after an update, for rows it may have moved to the own company (an address given
    // the own company's account). An account names the own company by its key: when the update kept
    // the keys (keysKept), the check before the write (checkUpdatable) has judged it already.
    [[nodiscard]] Status checkMovedToOwnCompany(const QString& table, const RowSelection& rows, bool keysKept);

private:
    // The ids of the stored files the selection names.
    [[nodiscard]] Result<QStringList> fileIds(const RowSelection& files);
    // Whether the session's read scope lets it read every one of the files (a list of literals).
    [[nodiscard]] Result<bool> filesInScope(const QString& in);
    // The briefing right over titles and items: the titles and the own company's items by the
    // own-company range; another account's items by the other range, except a delete, which only
    // the removal of a title makes and which goes with the title's right.
    [[nodiscard]] Status checkBriefing(const QString& table, qint32 operation, const RowSelection& rows);
    // Sales methods change and go by the Update and Delete cells of their public range.
    [[nodiscard]] Status checkSalesMethod(qint32 operation);
    // The nodes of a contract or proposal template's combined document (templaterights.cpp): written
    // as a change of the template, by the Update cell of its record type in the public range or by an
    // administrator. Other tables and nodes pass.
    [[nodiscard]] static bool isSalesTemplateTable(const QString& table);
    [[nodiscard]] Status checkSalesTemplates(const QString& table, qint32 operation, const RowSelection& rows);
    // A quota row is written by a user who manages its member (as the quota screens list them from
    // TBLSLQTAUTH: the company by the company right's F_MNGTEAM; a team by any company right or its
    // own right's F_MNGTEAM; a user of a team by any right on the company or on that team). A user
    // writes his own row besides: its two figures while its stored F_SELFMODIFY is set, and a new
    // row that holds no figure and no flag (a stage added by a user who manages no quota).
    // figuresOnly: the change writes F_QUOTA and F_USERQUOTA and nothing else.
    [[nodiscard]] Status checkQuota(qint32 operation, const RowSelection& rows, bool figuresOnly);
    // A forecast snapshot (TBLOPPFCSTAT) or one of its values (TBLOFCSITEM, through its snapshot) is
    // written only for the user himself and the members his TBLSLQTAUTH rights manage (the company
    // by the company right's F_MNGTEAM; a team by any company right or its own F_MNGTEAM; a user by
    // any company right or a right on his team). Other tables pass.
    [[nodiscard]] Status checkSnapshot(const QString& table, const RowSelection& rows);
    // The rules of the category tables (categoryrights.cpp). A category (TBLCATEGORY) is written by
    // the cells of record type 19 for it: a public one (F_ISPUBLIC 1) by the public range's cell of
    // the operation, a personal one by its owner (F_UID) alone; a new one names the session's user
    // as its owner. A value (TBLCATVALUE) is written as a change of its category. An assignment
    // (TBLRECCAT) is written by who may change the record F_HOSTRECID names, a new one only whole.
    // Other tables pass.
    [[nodiscard]] Status checkCategoryRows(const QString& table, qint32 operation, const RowSelection& rows);
    // A category or value that an assignment names is not deleted (CategoryInUse); other tables pass.
    [[nodiscard]] Status checkCategoryInUse(const QString& table, const RowSelection& rows);
    // A product that a price list's item or discount, an opportunity or a document line names is not
    // deleted (ProductInUse): the rows naming it would lose what they price or sell.
    [[nodiscard]] Status checkProductInUse(const RowSelection& rows);
    // Our company's products follow the product right's own range, competitors' products
    // (F_ISCOMPETITOR) the competitors' range: a new row as written, a change or deletion on the
    // rows it chose.
    [[nodiscard]] Status checkProductRights(qint32 operation, const RowSelection& rows);
    // The condition over TBLPRODUCT that names the products the operation is refused on (empty: none).
    [[nodiscard]] Result<QString> productsRefused(qint32 operation);
    // The company's shared rows: product types and lines by a product cell of the operation (either
    // range), stores and stock by the own range's; a product's pictures as a change of the product;
    // quotation, contract and proposal templates by the cell of their type's public range. Other
    // tables pass.
    [[nodiscard]] Status checkCompanyRows(const QString& table, qint32 operation, const RowSelection& rows);
    // The rows that belong to one record (a sales document's lines and payments, a quotation's
    // terms, an opportunity's products, competitors, contacts and forecasts, an account's addresses,
    // industries and assets, an expense report's items, notes and attachments of any record, and the
    // like) are written only where the session may change that record (checkUpdatable of its head;
    // an activity's by its actor or its assigner; the own company's addresses are left to
    // checkOwnCompany). Other tables pass.
    [[nodiscard]] Status checkRecordParts(const QString& table, const RowSelection& rows);
    // The same for the record an update moves such rows to, by the key the SET list gives it.
    [[nodiscard]] Status checkPartMoves(const QString& table, const std::vector<sql::SetItem>& items);
    struct RecordPart;
    [[nodiscard]] static const RecordPart* recordPartOf(const QString& table);
    // checkUpdatable of the part's host records whose key meets keyTest (" IN ( ... )", " = ?").
    [[nodiscard]] Status checkHosts(const RecordPart& part, const QString& keyTest, const QList<Variant>& params);
    // A price list is written under the price-list right of the operation, its items, discounts,
    // market orientations and pricing goals under the right to change it.
    [[nodiscard]] Status checkPriceListRights(const QString& table, qint32 operation, const RowSelection& rows);
    // The change of a category table's row keeps its key, and an assignment keeps its record.
    [[nodiscard]] static Status checkCategorySetColumns(const QString& table, const QStringList* setColumns);
    // The update right on the records the assignments name; an assignment of no record is refused,
    // a new one that is not whole as well (checkAssignmentsWhole).
    [[nodiscard]] Status checkAssignedRecords(qint32 operation, const RowSelection& rows);
    struct RuledColumn;
    // Refuses assignments that are not whole, for administrators too: of another user's personal
    // category (OthersPersonalCategory), with a value of another category (CategoryValueMismatch),
    // of a record of another kind than the category's type classifies (CategoryTypeMismatch).
    // category, value: their columns as the rows will hold them.
    [[nodiscard]] Status checkAssignmentsWhole(const RowSelection& rows, const RuledColumn& category,
                                               const RuledColumn& value);
    // The values an update of a category table sets (checkSetValues).
    [[nodiscard]] Status checkCategorySetValues(const QString& table, const std::vector<sql::SetItem>& items,
                                                const RowSelection& rows);
    // "The record is of the kind the category type classifies", the type as the rule reads it.
    [[nodiscard]] Result<QString> recordOfType(const RuledColumn& type, const QString& record, QList<Variant>& params);
    // A correspondence template is made public (F_ISPUBLIC not 0), and another's public one changed
    // or deleted, by the cell of type 15's public range the public templates' screen asks: New for a
    // new one, Update for an update, Delete for a delete. setsPublic: the update makes the rows
    // public (judged on every row it chose); otherwise the public rows of others among them are.
    [[nodiscard]] Status checkPublicTemplates(qint32 operation, const RowSelection& rows, bool setsPublic = false);
    // Whether the session's record right of the type allows the operation in the range.
    [[nodiscard]] Result<bool> rightAllows(qint32 type, qint32 range, qint32 operation);
    // The change rights of accounts, contacts and opportunities over the rows.
    [[nodiscard]] Status checkChangeRights(const QString& table, const observa::TTableInfo& entry,
                                           const RowSelection& rows);
    // "The session user is on the row's access list", with the user's id bound once.
    [[nodiscard]] static QString memberOf(const QString& table, const observa::TTableInfo& entry);
    // A member whose access row lets him change the record: the owner, or a share with F_UPDATE set.
    [[nodiscard]] static QString changingMemberOf(const QString& table, const observa::TTableInfo& entry);
    // The error when a row of table meets the condition and the selection.
    [[nodiscard]] Status refuseWhen(const QString& table, const QString& condition, const QList<Variant>& params,
                                    const RowSelection& rows, DataHostError error);

    SessionContext& m_session;
};

} // namespace qv::datahost
