// The boxes go through the program's message box port: the error box with the critical icon, its
// title line above the description, the information box with the information icon.
#include "mdlconfigprocess.h"

#include "clssynoutlook.h"
#include "fontmap.h"
#include "messageboxport.h"
#include "proxy/datacenter.h"
#include "runcache.h"
#include "sqlliteral.h"
#include "synctexts.h"
#include "twipsscale.h"

#include <QSet>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace qv::sync {

namespace {

// One record stands for whichever box is on top. A function-local static keeps it alive between
// calls, which is how a nested ShowErrMessage finds the box its caller still has open. There is no
// lock, so calls are expected from one thread.
SynMessageBox& box()
{
    static SynMessageBox s_box;
    return s_box;
}

} // namespace

// The reference is to the live record, so its description grows as messages are added and its
// contents change back when a nested box closes. Copy it if the text must outlast the box.
const SynMessageBox& openMessageBox()
{
    return box();
}

void ShowErrMessage(const QString& Caption, qint32 Number, const QString& Description)
{
    if (Number == 0 && Description.isEmpty()) {
        return;
    }
    const bool error = Number != 0;
    SynMessageBox& b = box();
    const QString titleLine = error ? syncText(1) + QString::number(Number) : QString();
    // Reached with visible set only when show() below is still running and its event loop led back
    // here. Only the topmost box is compared: an error arriving over an open information box
    // therefore opens a second box.
    if (b.visible && b.error == error) {
        b.caption = Caption;
        if (error) b.titleLine = titleLine;
        b.description += QStringLiteral("\r\n") + Description;
        return;
    }
    // A copy, not a reference, since the next line overwrites the shared record. With no box open
    // it holds visible = false, so restoring it at the end also marks the box as closed.
    const SynMessageBox previous = b;
    // Must be set before show(), which returns only once the box is closed; a message arriving in
    // between would otherwise see no open box and stack another one.
    b = SynMessageBox{true, error, Caption, titleLine, Description};
    ui::MessageBoxRequest request;
    request.title = Caption;
    request.text = error ? titleLine + u'\n' + Description : Description;
    request.icon = error ? ui::MessageIcon::Critical : ui::MessageIcon::Information;
    (void)ui::messageBoxPort()->show(request);
    // The other kind of box may still be open below this one.
    b = previous;
}

void CloseRecordset(std::unique_ptr<Recordset>& rs)
{
    // The pointer is the sole owner, so the reset destroys the record set and leaves the pointer
    // null. On a null pointer it does nothing, so a second call is harmless.
    rs.reset();
}

} // namespace qv::sync

namespace qv::sync {

namespace {

const QString kParamTable = QStringLiteral("T_POutlookSyncParam");
const QString kFolderTable = QStringLiteral("T_POutlookSyncFolder");

// The logged-in user's id; none without a session.
std::optional<qint32> sessionUid()
{
    // Tested before the cached id on purpose: an id from this function implies that SynDataCenter
    // is set, and the row functions below dereference it on that ground without a test of their
    // own.
    proxy::DataCenter* server = synState().SynDataCenter;
    if (!server) {
        return std::nullopt;
    }
    RunCache* run = RunCache::current();
    // During a run the id is asked of the session once and then taken from the cache. Failures are
    // not stored, so the next call asks again.
    if (run && run->uid) {
        return run->uid;
    }
    const auto info = server->MyInfo();
    if (!info) {
        return std::nullopt;
    }
    const Result<qint32> uid = info->UID();
    if (!uid.ok()) {
        return std::nullopt;
    }
    if (run) run->uid = uid.value();
    return uid.value();
}

// Where and the user's own F_UID.
QString userCondition(const sqlliteral::RowText& where, qint32 uid)
{
    // number() adds to the object it is called on, so the caller's condition is copied first. An
    // empty where leaves F_UID as the sole condition, which selects all of the user's rows.
    sqlliteral::RowText mine = where;
    return mine.number(QStringLiteral("F_UID"), uid).equalities();
}

QString textOf(const Recordset& rs, const QString& column)
{
    const Variant v = rs.value(column);
    return v.isMissing() ? QString() : v.displayText();
}

qint32 numberOf(const Recordset& rs, const QString& column)
{
    // A value that does not convert reads as 0, so callers cannot tell it from a stored 0 and must
    // treat 0 as "not set" where that matters.
    const Result<qint32> n = rs.value(column).toLong();
    return n.ok() ? n.value() : 0;
}

bool bitOf(const Recordset& rs, const QString& column)
{
    const Result<bool> b = rs.value(column).toBoolean();
    return b.ok() && b.value();
}

} // namespace

std::optional<qint32> SessionUid()
{
    return sessionUid();
}

SynParameter& SynRunParam()
{
    // Separate from the static in SynEditParam, so changes made in a dialog do not reach the
    // settings of a run in progress.
    static SynParameter s_param;
    return s_param;
}

SynParameter& SynEditParam()
{
    static SynParameter s_param;
    return s_param;
}

qint32 TransObjectCode(const QString& TransObject)
{
    // The match is exact and case-sensitive: "Task" gives 20, "task" gives 0.
    if (TransObject == u"Contact") return 10;
    if (TransObject == u"Task") return 20;
    if (TransObject == u"Calendar") return 30;
    return 0;
}

qint16 OpenUserRecordset(Recordset& Rs, const QString& TableName, const sqlliteral::RowText& Where, const QString& Columns)
{
    const auto uid = sessionUid();
    if (!uid) {
        return -1;
    }
    // TableName and Columns go into the statement exactly as given; only the condition is built by
    // RowText. Any negative answer from the server becomes -1.
    return synState().SynDataCenter->OpenRecordsetByString(
               Rs, QStringLiteral("Select ") + Columns + QStringLiteral(" From ") + TableName + QStringLiteral(" Where ")
                       + userCondition(Where, *uid))
                   < 0
               ? -1
               : 0;
}

qint16 UpdateUserRows(const sqlliteral::RowText& Changes, const QString& TableName, const sqlliteral::RowText& Where)
{
    const auto uid = sessionUid();
    if (!uid) {
        return -1;
    }
    return synState().SynDataCenter->Update(TableName, Changes.assignments(), QString(), userCondition(Where, *uid)) < 0
               ? -1
               : 0;
}

qint16 DeleteUserRows(const QString& TableName, const sqlliteral::RowText& Where)
{
    const auto uid = sessionUid();
    if (!uid) {
        return -1;
    }
    return synState().SynDataCenter->Delete(TableName, userCondition(Where, *uid)) < 0 ? -1 : 0;
}

qint16 InsertUserRow(const sqlliteral::RowText& Row, const QString& TableName)
{
    const auto uid = sessionUid();
    if (!uid) {
        return -1;
    }
    sqlliteral::RowText row = Row;
    // The id is added to a copy, so the caller's row stays reusable. Callers leave F_UID out of
    // their row, as CopyDefaultParams does, or the column would be listed twice.
    row.number(QStringLiteral("F_UID"), *uid);
    return synState().SynDataCenter->Insert(TableName, row.columns(), row.values()) < 0 ? -1 : 0;
}

bool CopyDefaultParams(Recordset* Rs)
{
    // May be null here; the uid test below also covers it, since sessionUid gives no id without a
    // data center.
    proxy::DataCenter* server = synState().SynDataCenter;
    const auto uid = sessionUid();
    if (!uid) {
        return false;
    }
    Recordset defaults;
    Recordset own;
    if (server->OpenRecordsetByString(defaults, QStringLiteral("Select * From T_POutlookSyncParam Where F_UID=0")) < 0
        || OpenUserRecordset(own, kParamTable, {}, QStringLiteral("TransObject")) < 0) {
        return false;
    }
    QSet<QString> present;
    for (int row = 0; row < own.recordCount(); ++row) {
        // Column 0 is TransObject, the only column this query selects.
        present.insert(own.value(row, 0).displayText());
    }
    // The columns to be written as text; the rest of kColumns go in as numbers. A new text column
    // must be added to both lists, or numberOf would turn its words into 0.
    static const QStringList kTexts{QStringLiteral("TransObject"), QStringLiteral("TransObjectPic"),
                                    QStringLiteral("TransTypePic"), QStringLiteral("TransSourceConfig"),
                                    QStringLiteral("TransSource"), QStringLiteral("TransNameEnglish"),
                                    QStringLiteral("TransNameChinese")};
    static const QStringList kColumns{
        QStringLiteral("TransObjectID"), QStringLiteral("TransObject"), QStringLiteral("TransObjectPic"),
        QStringLiteral("TransType"), QStringLiteral("TransTypePic"), QStringLiteral("TransConflictOption"),
        QStringLiteral("TransSourceConfig"), QStringLiteral("TransSource"), QStringLiteral("CalendarTransItem"),
        QStringLiteral("CalendarPrior"), QStringLiteral("CalendarAfter"), QStringLiteral("TaskTransItem"),
        QStringLiteral("TransNameEnglish"), QStringLiteral("TransNameChinese"), QStringLiteral("TransDeleteOption")};
    // Only the types the user lacks are copied, so a copy that once stopped part way never gives a
    // type a second row; all of them or none.
    const bool ownTransaction = !server->InTransaction();
    // A transaction the caller already opened is joined, not nested. In that case a failed insert
    // only answers false below, and the rollback is left to the caller.
    if (ownTransaction && server->BeginTrans() < 0) {
        return false;
    }
    bool ok = true;
    if (defaults.recordCount() > 0) {
        (void)defaults.moveFirst();
    }
    // The text and number helpers read the current record, so the cursor must advance with row,
    // also on the continue path; that is why moveNext stands in the loop header. The first failed
    // insert ends the loop.
    for (int row = 0; ok && row < defaults.recordCount(); ++row, (void)defaults.moveNext()) {
        if (present.contains(textOf(defaults, QStringLiteral("TransObject")))) {
            continue;
        }
        sqlliteral::RowText values;
        for (const QString& column : kColumns) {
            if (kTexts.contains(column))
                values.text(column, textOf(defaults, column));
            else
                values.number(column, numberOf(defaults, column));
        }
        // IsTrans is a flag, neither text nor number, so it is missing from kColumns and written
        // on its own.
        values.flag(QStringLiteral("IsTrans"), bitOf(defaults, QStringLiteral("IsTrans")));
        ok = InsertUserRow(values, kParamTable) >= 0;
    }
    if (ownTransaction) {
        if (!ok) {
            (void)server->RollbackTrans();
            return false;
        }
        if (server->CommitTrans() < 0) {
            (void)server->RollbackTrans();
            return false;
        }
    } else if (!ok) {
        return false;
    }
    Recordset mine;
    if (OpenUserRecordset(mine, kParamTable, {}) < 0) {
        return false;
    }
    // Rs may be null, as when SetSynParamenter only needs the rows to exist and then reads its
    // single type itself.
    if (Rs) *Rs = std::move(mine);
    return true;
}

void LoadDefaultFolder(SynParameter& Param, const QString& TransObject)
{
    Param.OutlookFolder.clear();
    Param.DefaultFolder.clear();
    Recordset rs;
    if (OpenUserRecordset(rs, kFolderTable,
                          sqlliteral::RowText().number(QStringLiteral("TransObjectID"), TransObjectCode(TransObject)))
        < 0) {
        return;
    }
    for (int row = 0; row < rs.recordCount(); ++row) {
        (void)rs.setAbsolutePosition(row + 1);
        if (bitOf(rs, QStringLiteral("IsDefault"))) {
            // Both fields get the same path. The loop does not stop at a hit, so with several
            // default rows the last one read wins.
            Param.OutlookFolder = Param.DefaultFolder = textOf(rs, QStringLiteral("OutlookFolder"));
        }
    }
}

void SetSynParamenter(SynParameter& Param, const QString& TransObject)
{
    // A read that fails must not leave another type's settings in force.
    Param.IsTrans = false;
    Param.OutlookFolder.clear();
    Param.DefaultFolder.clear();
    const sqlliteral::RowText type = sqlliteral::RowText().text(QStringLiteral("TransObject"), TransObject);
    Recordset rs;
    if (OpenUserRecordset(rs, kParamTable, type) < 0) {
        return;
    }
    if (rs.recordCount() == 0) {
        // The user has no row of this type yet: copy the defaults, then repeat the same query.
        if (!CopyDefaultParams(nullptr) || OpenUserRecordset(rs, kParamTable, type) < 0) {
            return;
        }
    }
    // Still empty when the defaults hold no row of this type either; the record then stays with
    // IsTrans false and no folders.
    if (rs.recordCount() == 0) {
        return;
    }
    (void)rs.moveFirst();
    Param.TransObject = textOf(rs, QStringLiteral("TransObject"));
    Param.TransObjectPic = textOf(rs, QStringLiteral("TransObjectPic"));
    Param.TransType = numberOf(rs, QStringLiteral("TransType"));
    Param.TransTypePic = textOf(rs, QStringLiteral("TransTypePic"));
    Param.IsTrans = bitOf(rs, QStringLiteral("IsTrans"));
    Param.TransConflictOption = numberOf(rs, QStringLiteral("TransConflictOption"));
    const qint32 deletion = numberOf(rs, QStringLiteral("TransDeleteOption"));
    // Anything outside 1 to 3 falls back to 1, asking the user. A null column reads as 0 and so
    // becomes 1, and a stored 7 does too; no deletion is carried out on an unclear setting.
    Param.TransDeleteOption = deletion >= 1 && deletion <= 3 ? deletion : 1;
    LoadDefaultFolder(Param, TransObject);
    Param.TransSource = textOf(rs, QStringLiteral("TransSource"));
    Param.TransSourceConfig = textOf(rs, QStringLiteral("TransSourceConfig"));
    if (Param.TransObject == u"Task") {
        Param.TaskTransItem = numberOf(rs, QStringLiteral("TaskTransItem"));
    } else if (Param.TransObject == u"Calendar") {
        Param.CalendarTransItem = numberOf(rs, QStringLiteral("CalendarTransItem"));
        // The day counts matter only for a range of days. For other choices they are not read and
        // keep what Param held before.
        if (Param.CalendarTransItem == 2) {
            Param.CalendarPrior = qint16(numberOf(rs, QStringLiteral("CalendarPrior")));
            Param.CalendarAfter = qint16(numberOf(rs, QStringLiteral("CalendarAfter")));
        }
    } else if (Param.TransObject != u"Contact") {
        ui::MessageBoxRequest request;
        request.title = QStringLiteral("SetSynParamenter");
        request.text = QString::fromUtf8("\xE9\x94\x99\xE8\xAF\xAF"); // 错误
        request.buttons = ui::MessageButtons::AbortRetryIgnore;
        (void)ui::messageBoxPort()->show(request);
    }
}

qint16 ResolveOutlookFolder(const QString& Path, SynFolder& Folder, const SyncStores& stores, QString* why)
{
    QString error;
    // Each failure after this point leaves through here, so why is filled whenever the answer is
    // -1. Folder is not touched.
    const auto fail = [&](const QString& reason) -> qint16 {
        if (why) *why = reason;
        return -1;
    };
    if (Path.isEmpty()) {
        ShowErrMessage(syncText(2), 0, syncText(201));
        return fail(syncText(201));
    }
    // "Work\Contacts" gives two parts, the store and the collection; "Work" alone gives one and
    // resolves to the store with an empty collection.
    const QStringList parts = Path.split(u'\\');
    QList<StoreAccount> accounts;
    if (!stores.accounts(&accounts, &error)) {
        return fail(error);
    }
    // Points into accounts, which must therefore stay unchanged until the end of the function.
    const StoreAccount* account = nullptr;
    for (const StoreAccount& a : accounts) {
        if (a.name.compare(parts.first(), Qt::CaseInsensitive) == 0) account = &a;
    }
    // A store holds collections and nothing below them: the path names a store and, at most, one.
    if (!account || parts.size() > 2) {
        // A missing store is reported before a path that is too deep, so "Gone\a\b" names "Gone"
        // as the reason.
        return fail(!account ? syncText(42, {parts.first()}) : syncText(31, {Path}));
    }
    SynFolder found;
    found.account = *account;
    found.path = Path;
    found.store = SyncStores::open(*account, &error, false, true);
    if (!found.store) {
        return fail(error);
    }
    if (parts.size() == 2) {
        // A server store answers from the collections it found before; one it does not know of is
        // sought on the server once more before the run is refused.
        for (bool known = true;; known = false) {
            QList<StoreCollection> collections;
            if (!found.store->collections(&collections, &error)) {
                return fail(error);
            }
            // The chooser stores an id where two collections share a name, so an id is sought first.
            auto it = std::find_if(collections.cbegin(), collections.cend(), [&](const StoreCollection& c) {
                return c.id.compare(parts.at(1), Qt::CaseInsensitive) == 0;
            });
            if (it == collections.cend()) {
                it = std::find_if(collections.cbegin(), collections.cend(), [&](const StoreCollection& c) {
                    return c.name.compare(parts.at(1), Qt::CaseInsensitive) == 0;
                });
            }
            if (it != collections.cend()) {
                found.collection = *it;
                break;
            }
            if (!known || account->kind != kServerKind) {
                return fail(syncText(31, {parts.at(1)}));
            }
            found.store = SyncStores::open(*account, &error);
            if (!found.store) {
                return fail(error);
            }
        }
    }
    // Assigned only after everything was found, so on -1 the caller's Folder still holds its
    // earlier value.
    Folder = std::move(found);
    return 0;
}

qint16 CheckOutlookProfile(const SyncStores& stores)
{
    QList<StoreAccount> accounts;
    QString error;
    if (!stores.accounts(&accounts, &error)) {
        // Shown directly because ShowErrMessage gives the critical icon only with a non-zero
        // number, and there is none here. This box is therefore not visible through
        // openMessageBox.
        ui::MessageBoxRequest request;
        request.text = error;
        request.icon = ui::MessageIcon::Critical;
        (void)ui::messageBoxPort()->show(request);
        return -1;
    }
    if (!accounts.isEmpty()) {
        return 0;
    }
    ShowErrMessage(syncText(100), 0, syncText(202));
    return -1;
}

void PruneMissingFolders(const SyncStores& stores)
{
    QList<StoreAccount> accounts;
    QString error;
    Recordset rs;
    // The accounts must have been listed successfully before any row is judged. Going on after a
    // failed listing would make every stored folder look orphaned and delete it.
    if (!stores.accounts(&accounts, &error) || OpenUserRecordset(rs, kFolderTable, {}) < 0) {
        return;
    }
    for (int row = 0; row < rs.recordCount(); ++row) {
        (void)rs.setAbsolutePosition(row + 1);
        const QString path = textOf(rs, QStringLiteral("OutlookFolder"));
        // Only the store part counts: "Work\Contacts" is kept while an account "Work" exists, even
        // if the collection "Contacts" is gone. ResolveOutlookFolder reports that case when the
        // path is used.
        const QString storeName = path.section(u'\\', 0, 0);
        const bool present = std::any_of(accounts.cbegin(), accounts.cend(), [&](const StoreAccount& a) {
            return a.name.compare(storeName, Qt::CaseInsensitive) == 0;
        });
        if (present) {
            continue;
        }
        // Type and path together pick the row, as one collection may be stored for several item
        // types. A failed delete ends the loop; rows already deleted stay deleted, and a later
        // call takes up the rest.
        if (DeleteUserRows(kFolderTable, sqlliteral::RowText()
                                             .number(QStringLiteral("TransObjectID"), numberOf(rs, QStringLiteral("TransObjectID")))
                                             .text(QStringLiteral("OutlookFolder"), path))
            < 0) {
            return;
        }
    }
}

void ApplyFont(QWidget* Frm)
{
    if (!Frm) {
        return;
    }
    const SynState& s = synState();
    const QFont font = ui::mapFont(s.SynFontName, s.SynFontSize);
    Frm->setFont(font);
    // findChildren goes through all levels, not just direct children. Setting each font explicitly
    // also reaches controls that have a font of their own and would not inherit the window's, so
    // call this after the controls are created.
    for (QWidget* child : Frm->findChildren<QWidget*>()) {
        child->setFont(font);
    }
}

void PlaceTwips(QWidget* w, int left, int top, int width, int height)
{
    // A twip is 1/1440 inch, so on a 96 dpi device 15 twips make one pixel and a width of 1500
    // becomes 100. The scale is taken from w itself, which must not be null, and the position is
    // relative to its parent.
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(w);
    w->setGeometry(scale.toPixels(QRect(left, top, width, height)));
}

} // namespace qv::sync
