// Assignment and hand-over of the current activity. The activity is read afresh and its checks are
// made on that row; inside the transaction the row's own change comes first, one update that only
// matches it while its actor, lock and type are still as read (so a save counts once in its change
// count), and the row is read again: a row changed or deleted in between refuses the command before
// anything else is written. Any failed write, the activity's own update included, rolls back the whole command;
// the receiving user is told only after the commit. Keys and texts reach SQL through sqlliteral,
// user ids as numbers.
#include "activitycontroller.h"

#include "activitycontrollertexts.h"

#include "clsfields.h"
#include "errorreporter.h"
#include "frmpopadd.h"
#include "mdldatacenter.h"
#include "mdldatasource.h"
#include "popupservices.h"
#include "proxy/datacenter.h"
#include "proxy/longdatafield.h"
#include "sqlliteral.h"

#include <exception>
#include <optional>

namespace qv::activities {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using CT = ActivityControllerTexts;

namespace {

const QString kActivityTable = QStringLiteral("TBLACTIVITY");
const QString kAttachmentTable = QStringLiteral("TBLATTACHMENT");
const QString kFileTable = QStringLiteral("TBLFILE");
constexpr qint32 kAttachmentList = 405;
constexpr qint32 kAssigned = 3;
constexpr qint32 kHandedOver = 2;

// A data source of one call whose rows go nowhere but to the lists the command builds: it opens
// empty and takes every row as saved.
class WorkSet : public datasource::ClsRecordsetListener {
public:
    WorkSet() { ds.addListener(this); }
    ~WorkSet() override
    {
        (void)ds.CloseDataSource();
        ds.removeListener(this);
    }
    WorkSet(const WorkSet&) = delete;
    WorkSet& operator=(const WorkSet&) = delete;

    // The fields of the view; true when they could not be read.
    bool open(const QString& view)
    {
        if (ds.ReadFieldsInformation(popups::viewFields(), view))
            return true;
        ds.UserOpenMode = datasource::Enum_UserMode::U_User;
        for (ClsFields* f : ds.NewEnum())
            f->Edit = true;
        return ds.InitDataSource();
    }
    // A new current row with the value of every column of rs's current row that has a field of
    // the same name; true when it failed.
    bool add(const Recordset& rs)
    {
        if (ds.NewRecord())
            return true;
        for (ClsFields* f : ds.NewEnum()) {
            if (const int col = rs.fieldIndex(f->Name); col >= 0 && f->SetValue(rs.value(col), 0))
                return true;
        }
        return ds.UpdateRecord() != Enum_EditRecord::E_Succeed;
    }
    // A new current row repeating every field of row; true when it failed.
    bool repeat(qint32 row)
    {
        QList<Variant> values;
        for (const ClsFields* f : ds.NewEnum())
            values << f->GetValue(row);
        if (ds.NewRecord())
            return true;
        const QList<ClsFields*> fields = ds.NewEnum();
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (fields[i]->SetValue(values[i], 0))
                return true;
        }
        return ds.UpdateRecord() != Enum_EditRecord::E_Succeed;
    }
    // Sets the field in row (0: the current one); true when it failed.
    bool set(const char* name, const Variant& value, qint32 row = 0)
    {
        ClsFields* f = records::RecordController::fieldOf(ds, QLatin1String(name));
        return !f || f->SetValue(value, row);
    }
    [[nodiscard]] Variant value(const char* name, qint32 row = 0)
    {
        return records::RecordController::valueOf(ds, QLatin1String(name), row);
    }
    // The row whose F_ACTID is key; 0 when none is.
    [[nodiscard]] qint32 rowOf(const QString& key)
    {
        for (qint32 row = 1; row <= ds.Rows(); ++row) {
            if (value("F_ACTID", row).displayText() == key)
                return row;
        }
        return 0;
    }

    void DataSourceInitUser(const QString&, const QString&) override
    {
        QList<FieldInfo> columns;
        for (const ClsFields* f : ds.NewEnum())
            columns.append(FieldInfo{f->Name, VarType::Empty, 0, true});
        ds.SFRecordset = Recordset(columns);
    }
    void UserUpdateRecord(Enum_EditRecord& answer) override { answer = Enum_EditRecord::E_Succeed; }

    ClsRecordset ds;
};

// The whole number a value holds; none for a missing value or one that is no whole number.
std::optional<qint32> whole(const Variant& value)
{
    if (value.isMissing())
        return std::nullopt;
    const Result<qint32> n = value.toLong();
    return n.ok() ? std::optional<qint32>(n.value()) : std::nullopt;
}

QString numberOrNull(const std::optional<qint32>& n)
{
    return n ? QString::number(*n) : QStringLiteral("Null");
}

// "column IS NULL" or "column=<number>": the column still holds what was read.
QString stillAsRead(const char* column, const std::optional<qint32>& n)
{
    const QString name = QLatin1String(column);
    return n ? name + u'=' + QString::number(*n) : name + QStringLiteral(" IS NULL");
}

// What the fresh read saw of the activity.
struct ActivityState {
    std::optional<qint32> actor;
    std::optional<qint32> type;
    std::optional<qint32> locked;
    bool lockedRead = false; // a lock value that is no number counts as locked
    [[nodiscard]] bool isLocked() const { return lockedRead || (locked && *locked != 0); }
    friend bool operator==(const ActivityState&, const ActivityState&) = default;

    static ActivityState of(const Recordset& rs)
    {
        ActivityState s;
        s.actor = whole(rs.value(QStringLiteral("F_ACTORID")));
        s.type = whole(rs.value(QStringLiteral("F_ACTASSTYPEIDX")));
        const Variant lock = rs.value(QStringLiteral("F_LOCKED"));
        s.locked = whole(lock);
        s.lockedRead = !lock.isMissing() && !s.locked && !lock.displayText().isEmpty();
        return s;
    }
};

} // namespace

AssignmentPolicy ActivityController::assignmentPolicy() const
{
    return m_kind == Kind::Activity ? AssignmentPolicy::screens() : AssignmentPolicy::agenda();
}

qint32 ActivityController::AssignedToUser()
{
    return passOn(true);
}

qint32 ActivityController::TransferedToUser()
{
    return passOn(false);
}

bool ActivityController::runCommand(const QString& word)
{
    if (word == QLatin1String("AssignedToUser"))
        (void)AssignedToUser();
    else if (word == QLatin1String("TransferedToUser"))
        (void)TransferedToUser();
    else
        return false;
    return true;
}

qint32 ActivityController::passOn(bool assign)
{
    client::MdlDataCenter* dc = session();
    if (!dc)
        return -1;
    proxy::DataCenter& server = dc->DataCenter();
    const AssignmentPolicy policy = assignmentPolicy();
    const QString caption = CT::text(assign ? CT::Assign : CT::Transfer);
    const auto fail = [&]() -> qint32 {
        // The error is taken before the rollback clears it.
        const ErrorInfo error = server.ErrInfo().error();
        if (server.InTransaction())
            (void)server.RollbackTrans();
        if (error.number != 0)
            reportKept(CT::text(CT::Error), error);
        return -1;
    };
    const auto refuse = [&](int text) -> qint32 {
        if (server.InTransaction())
            (void)server.RollbackTrans();
        qint32 number = 0;
        QString description = CT::text(text);
        dialogs::ErrorReporter::instance().ShowErrMessage(caption, number, description);
        return -1;
    };
    const int goneText = assign ? CT::AssignGone : CT::TransferGone;
    const int refusedText = assign ? CT::CannotAssign : CT::CannotTransfer;

    try {
        if (isQueryOrNothing(m_ds) || m_ds.Rows() == 0)
            return fail();
        const QList<popups::PickedUser> picked = pickUsers(assign && policy.assignPicksOne, true);
        if (picked.isEmpty())
            return 0;
        // A save that failed has told the user already.
        if (m_ds.UpdateRecord() != Enum_EditRecord::E_Succeed)
            return -1;
        const QString key = valueOf(m_ds, kKey).displayText();
        const QString byKey = kKey + u'=' + sqlliteral::quoteText(key);
        const QString select = QStringLiteral("SELECT * FROM TBLACTIVITY WHERE ") + byKey;

        Recordset fresh;
        if (dc->DCenterOpenRecordsetByString(fresh, select) != 0)
            return fail();
        WorkSet activities;
        if (activities.open(kActivityTable))
            return fail();
        if (!fresh.isOpen() || fresh.recordCount() == 0)
            return refuse(goneText);
        (void)fresh.moveFirst();
        if (activities.add(fresh))
            return fail();
        const ActivityState read = ActivityState::of(fresh);
        const qint32 me = dc->UserID;
        const bool assigned = read.type == kAssigned;
        if (read.isLocked() || read.actor != me || (assigned && (!assign || policy.assignRefusesAssigned)))
            return refuse(refusedText);

        // What the command writes: the copies' owners, the activity's new values and who is told.
        QList<qint32> copyOwners;
        std::optional<qint32> actor = read.actor;
        std::optional<qint32> type = read.type;
        QString notice;
        QString noticeText;
        WorkSet asRead;
        WorkSet copies;
        if (assign) {
            if (asRead.open(kAttachmentTable) || copies.open(kAttachmentTable))
                return fail();
            Recordset attachments;
            if (dc->DCenterOpenRecordsetByID(attachments, kAttachmentList, QStringLiteral("F_SHAREABLE=1"), QString(),
                                             QString(), key)
                != 0)
                return fail();
            if (attachments.isOpen() && attachments.recordCount() > 0) {
                for ((void)attachments.moveFirst(); !attachments.eof(); (void)attachments.moveNext()) {
                    if (asRead.add(attachments) || copies.add(attachments))
                        return fail();
                }
            }
            std::optional<qsizetype> mine;
            QList<qint32> uids;
            for (const popups::PickedUser& user : picked) {
                const std::optional<qint32> uid = whole(user.uid);
                if (!uid)
                    return fail();
                if (!mine && *uid == me)
                    mine = uids.size();
                uids << *uid;
            }
            if (!mine) {
                copyOwners = uids.mid(1);
                actor = uids.first();
                type = kAssigned;
                notice = picked.first().loginName.displayText();
                noticeText = CT::text(CT::TaskAssigned);
            } else {
                for (qsizetype i = 0; i < uids.size(); ++i) {
                    if (i != *mine)
                        copyOwners << uids[i];
                }
            }
        } else {
            // The user added last, the picked list's current row.
            const std::optional<qint32> uid = whole(picked.first().uid);
            if (!uid)
                return fail();
            // Handed to oneself: nothing to write, nobody to tell.
            if (*uid == me)
                return 0;
            actor = *uid;
            type = kHandedOver;
            notice = picked.first().loginName.displayText();
            noticeText = CT::text(CT::TaskHandedOver);
        }
        // The copies, each in front of the rows before it; the activity itself stays the last row.
        for (const qint32 owner : std::as_const(copyOwners)) {
            const Result<QString> made = server.NewGUID();
            const qint32 original = activities.rowOf(key);
            if (!made.ok() || original == 0 || activities.repeat(original) || activities.set("F_ACTID", Variant::fromString(made.value()))
                || activities.set("F_ACTORID", Variant::fromLong(owner))
                || activities.set("F_ACTASSTYPEIDX", Variant::fromLong(kAssigned))
                || activities.ds.UpdateRecord() != Enum_EditRecord::E_Succeed)
                return fail();
        }

        if (m_beforeWrite)
            m_beforeWrite();
        const QString asReadCondition = byKey + QStringLiteral(" AND ") + stillAsRead("F_ACTORID", read.actor)
            + QStringLiteral(" AND ") + stillAsRead("F_LOCKED", read.locked) + QStringLiteral(" AND ")
            + stillAsRead("F_ACTASSTYPEIDX", read.type);
        // The activity's own change, one update (one change of its count): it holds the row from
        // here on, so nobody else changes it until the command ends, and matches only while the
        // row is still as read.
        QString set = QStringLiteral("F_ACTORID=") + numberOrNull(actor) + QStringLiteral(",F_ACTASSTYPEIDX=")
            + numberOrNull(type);
        if (assign && policy.assignWritesAssigner)
            set += QStringLiteral(",F_ACTASSPSNID=") + QString::number(me);
        if (!assign && policy.handOverEmptiesAssigner)
            set += QStringLiteral(",F_ACTASSPSNID=Null");
        if (server.BeginTrans() < 0)
            return fail();
        if (server.Update(kActivityTable, set, QString(), asReadCondition) < 0)
            return fail();
        Recordset held;
        if (dc->DCenterOpenRecordsetByString(held, select) != 0)
            return fail();
        if (!held.isOpen() || held.recordCount() == 0)
            return refuse(goneText);
        (void)held.moveFirst();
        // A row changed in between was not matched: it does not show the values just written.
        ActivityState written = read;
        written.actor = actor;
        written.type = type;
        if (!(ActivityState::of(held) == written))
            return refuse(refusedText);

        const std::shared_ptr<proxy::LongDataField> files =
            copyOwners.isEmpty() || copies.ds.Rows() == 0 ? nullptr : server.FileField();
        if (!copyOwners.isEmpty() && copies.ds.Rows() > 0 && !files)
            return fail();
        const QString activityFields = client::GetFieldsList(activities.ds);
        const QString attachmentFields = client::GetFieldsList(copies.ds);
        for (qint32 row = 1; row <= activities.ds.Rows(); ++row) {
            const QString copyKey = activities.value("F_ACTID", row).displayText();
            if (copyKey == key)
                continue;
            if (server.Insert(kActivityTable, activityFields, client::GetValuesList(activities.ds, row), copyKey) < 0)
                return fail();
            for (qint32 a = 1; a <= copies.ds.Rows(); ++a) {
                const Result<QString> file = server.NewGUID();
                const Result<QString> attachment = file.ok() ? server.NewGUID() : file;
                if (!attachment.ok())
                    return fail();
                if (copies.set("F_FILEID", Variant::fromString(file.value()), a)
                    || copies.set("F_HOSTRECID", Variant::fromString(copyKey), a)
                    || copies.set("F_ATTCHID", Variant::fromString(attachment.value()), a))
                    return fail();
                // The file row keeps its name with its size and type, so that the copy shows as the
                // original does.
                const Variant name = copies.value("FILE__NAME", a);
                const Variant fileType = copies.value("FILE__TYPE", a);
                const QString fileValues = sqlliteral::quoteText(file.value()) + u','
                    + (name.isMissing() ? QStringLiteral("Null") : sqlliteral::quoteText(name.displayText())) + u','
                    + numberOrNull(whole(copies.value("FILE__SIZE", a))) + u','
                    + (fileType.isMissing() ? QStringLiteral("Null") : sqlliteral::quoteText(fileType.displayText()));
                if (server.Insert(kFileTable, QStringLiteral("F_FILEID,F_FNAME,F_FSIZE,F_FTYPE"), fileValues, file.value()) < 0)
                    return fail();
                if (files->Duplicate(kFileTable, QStringLiteral("F_FDATA"), asRead.value("F_FILEID", a).displayText(),
                                     file.value())
                    < 0)
                    return fail();
                if (server.Insert(kAttachmentTable, attachmentFields, client::GetValuesList(copies.ds, a),
                                  attachment.value())
                    < 0)
                    return fail();
            }
        }
        if (server.CommitTrans() < 0)
            return fail();
        // Told only once the change is stored; whether the message arrives changes nothing here.
        if (!notice.trimmed().isEmpty())
            (void)server.SendNotification(notice, policy.noticeLeadingBlank ? noticeText : noticeText.trimmed());
        (void)m_ds.RefreshDataSource();
        return 0;
    } catch (const std::exception&) {
        return fail();
    }
}

} // namespace qv::activities
