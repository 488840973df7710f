// RecordController: what every area's record controllers share on top of EntityController. A scope
// table as data (scope code, field definitions, whether the screen's starting query applies, list
// id), the work recordset that holds the server's last answer until the next fetch, landing on the
// remembered key, the fetch of a list id's frame, the picker's one-shot start condition, the one
// rule that turns a failed server call into a save answer, and the delete question.
//
// A controller declares its data sources once (Declaration: each source with the member name the
// child-row pop-ups ask for, the view of its definitions, the main source's key and scopes, the
// report name of its fetch, the defaults of a new row); the base then answers dataSource,
// memberDataSource, GetValue and MyExitRecordset, fetches the scope's rows and sets the new-row
// defaults from it, so that a controller's own file holds only its field rules, saves and commands.
//
// Every controller reaches the session, the starting query and the rights through the client's
// RecordServices; a controller without a session fetches and saves nothing.
#pragma once

#include "childrowkinds.h"
#include "frmpopadd.h"
#include "pickercontrollers.h"

#include "clsrecordset.h"
#include "errorinfo.h"
#include "recordset.h"
#include "rowtext.h"
#include "variant.h"

#include <QList>
#include <QStringList>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace qv::client {
class MdlDataCenter;
}
namespace qv::proxy {
class DataCenter;
}
namespace qv::screens {
class ScreenJumps;
class ScreenQueries;
}
namespace qv::userright {
class MdlProcessOperation;
}
namespace qv::fieldevents {
class FieldEvents;
}
namespace qv::controls {
struct Rect;
struct User;
}

namespace qv::records {

// What the controllers need of the client around them (not owned). The program names them after
// login; tests name their own.
struct RecordServices {
    client::MdlDataCenter* dataCenter = nullptr;
    // The starting query of a list screen (saved queries, Find criteria); none: no starting query.
    screens::ScreenQueries* queries = nullptr;
    // The rights checks (UpdateValidity); none: the server alone decides.
    const userright::MdlProcessOperation* operations = nullptr;
    // Following a list's jump column to the related record's screen; none: nothing opens.
    screens::ScreenJumps* jumps = nullptr;
};
void setRecordServices(const RecordServices& services);
[[nodiscard]] const RecordServices& recordServices();

// The save answers of the controllers (the data source's Enum_EditRecord numbers).
enum SaveAnswer : qint32 { Saved = 0, Failed = 1, Refused = 2 };

// The in-memory lists of a new or copied record (its sales team, addresses, industries) keep their
// rows until the record is saved with them: a row edited in the child-row editor is taken as it
// stands.
class LocalListEvents : public datasource::ClsRecordsetListener {
public:
    void UserUpdateRecord(datasource::Enum_EditRecord& answer) override
    {
        answer = datasource::Enum_EditRecord::E_Succeed;
    }
};

class RecordController : public popups::PickerController, public popups::ChildRowParent {
public:
    struct Scope {
        qint32 code = 0;
        QString fields{};      // ViewFields key of the main data source
        bool startingQuery = false;
        qint32 listId = 0;
    };
    // One data source of the controller (owned by it).
    struct Source {
        datasource::ClsRecordset* recordset = nullptr;
        // The name the child-row pop-ups ask for it by; empty: they are not answered.
        QString member{};
        // The definitions prepareSources reads for it; empty: none (the main source's come from
        // the scope).
        QString view{};
    };
    // What a new or copied main row is given before the controller's own rules run.
    struct NewRow {
        // PRIM_ID, PRIM_LOGINNAME, ACL_UID and PRIM_TEAMID: the signed-in user and team.
        bool owner = false;
        // The sales team begun with the signed-in user alone; none: no team.
        datasource::ClsRecordset* team = nullptr;
        // The fields whose default is the user's own currency (index, code, sign); empty: none.
        QString currencyIndex{};
        QString currencyCode{};
        QString currencySign{};
    };
    struct Declaration {
        // The data sources, main first (dataSource's indexes).
        QList<Source> sources{};
        // The main source's key: the current record (GetValue) kept on leaving (MyExitRecordset).
        QString keyField{};
        QList<Scope> scopes{};
        // The name a failed fetch is reported under.
        QString fetchSource{};
        NewRow newRow{};
        // The scope a pick list opens: the picker's first condition, and before it the account the
        // field asked for (a PickConditions member, used up), become an empty condition. 0: none.
        qint32 pickerScope = 0;
        QString* pickerAccount = nullptr;
        // The scopes whose rows belong to a master record (masterKey()).
        QList<qint32> masterScopes{};
        // Whether a state that is none of the scopes hands the main source no rows; false: the rows
        // are the controller's to fill.
        bool noRowsOutsideScopes = false;
        // Whether leaving the screen keeps the current key in IDValue and lets the work rows go;
        // false: leaving changes nothing.
        bool remembersRow = true;
        // Whether the main source's clock (its SystemTime) is the server's.
        bool serverClock = false;
        // Whether a deletion of a main row is asked first (confirmDelete).
        bool asksBeforeDelete = false;
    };

    // 2 (the data source undoes the edit) only for the server's own refusals 0x80040201 to
    // 0x800402FF; every other number, 0 and positive ones included, is an ordinary failure (1) that
    // keeps the edit for the user to correct.
    [[nodiscard]] static qint32 saveAnswer(quint32 number);
    // Asks text 384 under text 205 with Yes and No: true when the user answered Yes.
    [[nodiscard]] static bool confirmDelete();
    // Shows message in the information window under title.
    static void showInformation(const QString& title, const QString& message);
    // An exception a field button or a command ran into, shown under source.
    static void reportException(const QString& source, const std::exception& e);
    // A grid's or sheet's field button and typed text handed to a field table as the screens send
    // them: over the form (else the main window), at the field's place, in the session; an exception
    // is reported under ButtonEvents or TextEvents.
    static void fieldButton(const fieldevents::FieldEvents& fields, datasource::ClsRecordset& ds, const QString& field,
                            const controls::Rect& rect, QWidget* form, QObject* controller);
    static void fieldText(const fieldevents::FieldEvents& fields, datasource::ClsRecordset& ds, const QString& field,
                          const QString& text, const controls::Rect& rect, QWidget* form, QObject* controller,
                          bool& cancel, controls::User& user, QWidget*& frm);

    // The field of that name (case not counted) without a report when it is missing.
    [[nodiscard]] static datasource::ClsFields* fieldOf(datasource::ClsRecordset& ds, const QString& name);
    // The field's value in row (0: current); Empty when the field is missing.
    [[nodiscard]] static Variant valueOf(datasource::ClsRecordset& ds, const QString& name, qint32 row = 0);
    // Whether ds has no record to stand on: nothing open, or in query mode.
    [[nodiscard]] static bool isQueryOrNothing(datasource::ClsRecordset& ds);
    // The key of host's current row as text; empty when host is none, in query mode or closed,
    // without rows or with an empty key.
    [[nodiscard]] static QString hostKeyOf(datasource::ClsRecordset* host, const QString& keyField);
    // The current row's key; an empty text without rows, in query mode, while nothing is open or
    // when the key is empty.
    [[nodiscard]] static Variant currentKey(datasource::ClsRecordset& ds, const QString& keyField);
    // The first check of a value typed into ds's current row (ModifyBefore): false while ds has no
    // record to stand on, and false with cancel set when the field cannot take the value; else true
    // with the value as the field takes it in checked.
    [[nodiscard]] static bool takesTyped(datasource::ClsRecordset& ds, const QString& fieldName, const Variant& value,
                                         Variant& checked, bool& cancel);
    // A value that is present and not 0 (the main-row test of the lists).
    [[nodiscard]] static bool isSet(const Variant& value);
    // The first row whose flag is set, else the current row.
    [[nodiscard]] static qint32 primaryRow(datasource::ClsRecordset& ds, const QString& flag);

    // The grid commands of the own-records lists: share the current (or selected) records with
    // users picked, or hand them to one user picked. Controllers without them do nothing.
    virtual void ShareGrant() {}
    virtual void OwnerTransfer() {}
    // A list screen's word the controller carries out itself (a command or a user command): true
    // when it took the word. Controllers without such words take none.
    virtual bool runCommand(const QString& word)
    {
        (void)word;
        return false;
    }
    // Whether the list screen offers the user command word now; rows: the list has a record to act
    // on. Most commands act on the current record; a controller names those that need a right or
    // another record.
    [[nodiscard]] virtual bool commandAvailable(const QString& word, bool rows) const
    {
        (void)word;
        return rows;
    }

    // The modal user picker (oneRow: exactly one user). The program's default is the add pop-up
    // over "AllMembers"; tests answer it themselves.
    using UserPicker = std::function<QList<popups::PickedUser>(bool oneRow)>;
    void setUserPicker(UserPicker picker) { m_userPicker = std::move(picker); }

    // From the declaration: the sources by index (main first) and by member name, the current key.
    [[nodiscard]] datasource::ClsRecordset* dataSource(int index = 0) const override;
    [[nodiscard]] datasource::ClsRecordset* memberDataSource(const QString& name) override;
    [[nodiscard]] Variant GetValue() const override;
    // Keeps the current key in IDValue and lets the work rows go (unless declared otherwise).
    void MyExitRecordset() override;

protected:
    RecordController();
    ~RecordController() override;

    // Declares the data sources (called once, by the constructor, before its own listeners are
    // added so that the declared new-row defaults come first).
    void declare(Declaration declaration);
    [[nodiscard]] const Declaration& declared() const { return m_declared; }
    [[nodiscard]] datasource::ClsRecordset& mainSource() const { return *m_declared.sources.first().recordset; }

    // The declared scopes.
    [[nodiscard]] virtual const QList<Scope>& scopes() const { return m_declared.scopes; }
    // The rows of the main source for its DataSourceInitUser and DataSourceRefreshUser events; by
    // default the declared fetch.
    virtual void fetchRows(const QString& condition, const QString& orderBy) { (void)fetchDeclared(condition, orderBy); }
    // The master record whose rows a master scope lists; empty: none, the list gets no rows.
    [[nodiscard]] virtual QString masterKey() const { return {}; }
    // The declared fetch: the list id of the open scope with the picker's conditions in the picker
    // scope and the master record in a master scope (no master: no rows, nothing asked of the
    // server), a failure or exception reported under the declared name. True when rows came.
    bool fetchDeclared(const QString& condition, const QString& orderBy);
    // The main source is handed no rows and the server is not asked.
    void showNoRows();
    // Reads the views of the declared sources other than the main one: true when one failed.
    [[nodiscard]] bool prepareSources();
    // Closes every declared source and the work rows; IDValue and State start again.
    void closeSources();

    [[nodiscard]] const Scope* scopeOf(qint32 code) const;

    // The recycle bin's words on ds's chosen rows (or its current one) of table, keyed by keyField:
    // "Discard" puts them in the bin (the current row saved first), "RestoreRecycleBin" brings them
    // back, "DestroyRecycleBin" deletes them for good once the user says Yes; the server judges the
    // right and which records may go (only approved ones are discarded), a refusal is shown, and
    // the list is fetched again. False for any other word.
    bool recycleWord(const QString& word, datasource::ClsRecordset& ds, const QString& table, const QString& keyField);

    [[nodiscard]] static client::MdlDataCenter* session();
    // The server's clock as a day number, for a data source's SystemTime event; sysTime stays as
    // it is when the server cannot be asked.
    static void serverTime(double& sysTime);
    // Moves listener from the host recordset followed so far (current) to host; false when current
    // was host already, so the caller has nothing to set up again.
    static bool followHost(datasource::ClsRecordset*& current, datasource::ClsRecordset* host,
                           datasource::ClsRecordsetListener* listener);
    // The last error number of the session as an unsigned 32-bit value.
    [[nodiscard]] static quint32 sessionErrorNumber();
    // Reads the definitions view into ds and sets owner-supplied rows: true when the read failed.
    [[nodiscard]] static bool prepare(datasource::ClsRecordset& ds, const QString& view);
    // Applies the screen's starting query to ds: 0, or -1 when it failed.
    [[nodiscard]] static qint16 initScreenQuery(datasource::ClsRecordset& ds);
    // Whether a jump is opening the screen now (no starting query then).
    [[nodiscard]] static bool jumpOpening();
    // Closes the work recordset, fetches the list id's frame into it and hands it to ds. On failure
    // reports under source and leaves ds without new rows; true when it failed.
    bool fetchList(datasource::ClsRecordset& ds, qint32 listId, const QString& condition, const QString& orderBy,
                   const QString& masterRecordID, const QString& source);
    // The same for a select text of the controller's own.
    bool fetchText(datasource::ClsRecordset& ds, const QString& select, const QString& source);
    // The picker's start condition: an empty condition becomes it; it is used up either way.
    [[nodiscard]] static QString takePickerCondition(const QString& condition);
    // Makes the first row whose keyField equals key current; no match keeps the current row.
    // Answers whether a row matched.
    static bool landOn(datasource::ClsRecordset& ds, const QString& keyField, const Variant& key);
    // Reads ds's rows from this controller (the owner's fetch) and lands on the kept IDValue.
    void readRowsAndLand(datasource::ClsRecordset& ds, const QString& keyField);
    void closeWork() { m_work.close(); }

    // The sales team of a new or copied record: the signed-in user alone, as its primary member.
    static void m_InitNewSalesTeamMembers(datasource::ClsRecordset& team);
    // Writes the sales team of a record just inserted (the server made the signed-in user its
    // primary member): shares it with every other member, hands it to a primary member who is
    // somebody else and then revokes the signed-in user unless still a member. 0 saved, 1 failed, 2
    // refused by the server; it reports its own failure and never rolls back (the caller does).
    [[nodiscard]] static qint32 m_SaveNewSalesTeamMembersToDB(datasource::ClsRecordset& team, const QString& tableName,
                                                              const QString& recordID);
    // A failed server call of a saving step: reports it under text 100 (server refusal) or source
    // and answers 2 or 1.
    static qint32 failStep(const QString& source);

public:
    // One save in a server transaction. A failure takes the session's error before the rollback
    // clears it (so the report shows what was kept), rolls back what is open and reports the error
    // under text 100 when the server refused (the answer 2, the edit undone) and under source
    // otherwise (1, the edit kept). A save that keeps every refused edit answers 1 and reports under
    // source for refusals too.
    class SaveTransaction {
    public:
        enum class Refusals { Undo, Keep };
        // None without a session.
        [[nodiscard]] static std::optional<SaveTransaction> open(const QString& source,
                                                                 Refusals refusals = Refusals::Undo);

        [[nodiscard]] client::MdlDataCenter& session() const { return *m_session; }
        [[nodiscard]] proxy::DataCenter& server() const;
        // Begins the transaction and runs steps: a refused begin and a thrown exception are
        // failures, else the answer of steps.
        qint32 run(const std::function<qint32()>& steps);
        qint32 fail(qint32 answer);
        // The failure of the server call just made, by the session's error number.
        qint32 failCall() { return fail(saveAnswer(sessionErrorNumber())); }
        // Commits what is open: 0, or the failure of a refused commit.
        qint32 commit();
        // Rolls back what is open without a report.
        void rollBack();

    private:
        SaveTransaction(client::MdlDataCenter& session, QString source, Refusals refusals)
            : m_session(&session), m_source(std::move(source)), m_refusals(refusals)
        {
        }
        client::MdlDataCenter* m_session;
        QString m_source;
        Refusals m_refusals;
    };
    // Under a Chinese interface, every row's column name takes its Chinese twin chineseName where
    // that has a value (a reference name the frame answers in both languages); nothing otherwise.
    static void showChineseNames(datasource::ClsRecordset& ds, const QString& name, const QString& chineseName);

protected:
    // The table a main row is saved to, as saveRow writes it.
    struct RowTable {
        QString table{};
        QString keyField{};
        // What a new row's insert names after its key and before the data source's own fields
        // (F_EPREQID = the user).
        sqlliteral::RowText newCells{};
        // Tables whose rows of the key go before the row itself.
        QStringList deleteFirst{};
        // What is stored with a new row after its insert, under its key (its contacts, its sales
        // team): Saved, or the answer of the failure it has dealt with through the transaction.
        std::function<qint32(const QString& key)> withNew{};
        // The answer when a new row's key cannot be written back into the data source.
        qint32 keyLost = Failed;
    };
    // Writes the pending change of ds's current row inside save by its edit status: a new or copied
    // row is inserted under a new key, what is stored with it follows and its key is written back;
    // a deleted one is deleted; a modified one updated; then the transaction is committed. stored:
    // the key of the row stored when the answer is Saved (empty after a delete or with nothing
    // pending).
    static qint32 saveRow(SaveTransaction& save, datasource::ClsRecordset& ds, const RowTable& table, QString& stored);
    // Inserts the contacts of the record parentID just inserted into table (keyed by parentKey
    // there), the main one (else the current row) primary and the others not: Saved, or the
    // failure's answer, reported under source unless it is empty (the caller reports it then). It
    // never rolls back (the caller does).
    [[nodiscard]] static qint32 saveChildContacts(datasource::ClsRecordset& contacts, const QString& table,
                                                  const QString& parentKey, const QString& parentID,
                                                  const QString& source);
    // Inserts a row into table: the head columns and values (its keys) before the data source's
    // own fields and values, when it has any. The server's answer.
    static qint32 insertRow(proxy::DataCenter& server, const QString& table, const QString& headColumns,
                            const QString& headValues, const QString& fields, const QString& values,
                            const QString& key);
    // The stamps the server wrote into the row of table keyed key when it was saved (its creation
    // and change times, its change count), copied into ds's current row where ds has them, so that
    // the screen shows them without fetching the rows again. A failed read leaves them as they were.
    static void readBackStamps(datasource::ClsRecordset& ds, const QString& table, const QString& keyField,
                               const QString& key);
    // ShowDCenterError under name with a server error taken before a rollback cleared it.
    static void reportKept(const QString& name, const ErrorInfo& error);

    // The change-right check of a record being modified (its access-list user ACL_UID and primary
    // team PRIM_TEAMID) for the entity: true when the user may not change it. Other edit states pass.
    [[nodiscard]] static bool refusesChange(datasource::ClsRecordset& ds, qint32 entity);
    // Only the primary owner (PRIM_ID) deletes, after the delete question: true when refused or
    // not confirmed.
    [[nodiscard]] static bool refusesDelete(datasource::ClsRecordset& ds);

    // Sharing and handing over the current record, or the selected ones, of ds (keyed by keyField
    // in tableName). The users come from the picker; nothing is picked while ds is in query mode or
    // empty or its pending edit cannot be saved (refused() then reports it).
    [[nodiscard]] QList<popups::PickedUser> pickSharingUsers(datasource::ClsRecordset& ds, bool oneRow,
                                                            const std::function<void()>& refused);
    static void shareRecords(datasource::ClsRecordset& ds, const QString& tableName, const QString& keyField,
                             const QList<popups::PickedUser>& users);
    // Hands the records the signed-in user owns primarily (PRIM_ID) to the user, then fetches the
    // rows again: whether any was handed over or not (Always), or only when one was (AfterAMove, so
    // that refused hand-overs leave the list, its marks and its current row as they were).
    enum class Refetch { Always, AfterAMove };
    static void transferRecords(datasource::ClsRecordset& ds, const QString& tableName, const QString& keyField,
                                const popups::PickedUser& user, Refetch refetch = Refetch::Always);
    // The users picked in the modal user picker (the tests' own picker when one is set); none when
    // it closed without adding.
    [[nodiscard]] QList<popups::PickedUser> pickUsers(bool oneRow, bool withLoginName);

private:
    // The audit commands land on the record they submitted.
    friend class AuditedRecords;
    class SourceEvents;
    void newRowDefaults();
    void currencyDefaults();

    Recordset m_work;
    UserPicker m_userPicker;
    Declaration m_declared;
    std::unique_ptr<SourceEvents> m_sourceEvents;
};

} // namespace qv::records
