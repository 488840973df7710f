// The audit and recycle-bin operations of ClsExpense. Each report is checked against the frame of
// the scope it must belong to before the server is asked; the server's audit, its trail and its
// recycle bin do the rest. Notices to the auditors go through the server's notification service,
// only after the request succeeded, the login name and the text as two values. Every key placed
// into a condition is quoted by the literal helper; the comment is a value the server binds, so it
// travels as typed.
#include "clsexpense.h"

#include "expenserows.h"
#include "expensestexts.h"

#include "mdldatacenter.h"
#include "mdlprocessform.h"
#include "mdlprocessformat.h"
#include "messageboxport.h"
#include "poplaunchers.h"
#include "proxy/datacenter.h"
#include "sqlliteral.h"

#include <QSet>

#include <exception>

namespace qv::expenses {

using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using sqlliteral::quoteText;

namespace {

const QString kAuditedReports = QStringLiteral("TBLEXPNSRPT");
const QString kReportKey = QStringLiteral("F_EPID");
// The audit opinions of the server (TAuditOpinion).
constexpr qint32 kApprove = 1;
constexpr qint32 kReject = 2;
// The comment box's size in bytes (a character above code 255 counts two) and the trail's comment
// column in characters: a comment of 256 one-byte characters would not fit it.
constexpr qint32 kCommentBytes = 256;
constexpr qsizetype kCommentChars = 255;

bool auditNothingHere(ClsRecordset& ds)
{
    return records::RecordController::isQueryOrNothing(ds) || ds.Rows() == 0;
}

} // namespace

void ClsExpense::NotifyUser(const QString& loginName, const QString& text)
{
    client::MdlDataCenter* dc = session();
    if (!dc || loginName.trimmed().isEmpty())
        return;
    // Delivery is the server's: its answer changes nothing here.
    (void)dc->DataCenter().SendNotification(loginName, text);
}

void ClsExpense::notify(const QString& loginName, const QString& text)
{
    if (m_notifier)
        m_notifier(loginName, text);
    else
        NotifyUser(loginName, text);
}

std::optional<QString> ClsExpense::askComment(const QString& prompt)
{
    if (m_commentAsker)
        return m_commentAsker(prompt);
    QString text;
    if (screens::ShowPopInputText(screens::MdlProcessForm::mainWindow(), prompt, text, kCommentBytes) != 0)
        return std::nullopt;
    return text;
}

QList<qint32> ClsExpense::chosenRows()
{
    ClsRecordset& ds = ExpensesRecordset;
    QList<qint32> rows;
    if (auditNothingHere(ds))
        return rows;
    if (ds.SelectState() == datasource::Enum_SelectState::S_Multi) {
        for (qint32 row = 1; row <= ds.Rows(); ++row) {
            if (ds.GetSelectRow(row))
                rows << row;
        }
    } else {
        rows << 0; // the current row
    }
    return rows;
}

QString ClsExpense::GetSelectedExpenseIDs()
{
    QStringList keys;
    for (const qint32 row : chosenRows())
        keys << quoteText(valueOf(ExpensesRecordset, kReportKey, row).displayText());
    return keys.join(u',');
}

bool ClsExpense::ownedByScope(qint32 listId, const QString& key)
{
    client::MdlDataCenter* dc = session();
    Recordset rows;
    if (!dc || dc->DCenterOpenRecordsetByID(rows, listId, kReportKey + u'=' + quoteText(key)) != 0)
        return false;
    const bool found = rows.isOpen() && rows.recordCount() > 0;
    rows.close();
    return found;
}

qint32 ClsExpense::Audit()
{
    ClsRecordset& ds = ExpensesRecordset;
    client::MdlDataCenter* dc = session();
    if (!dc || auditNothingHere(ds))
        return 0;
    if (ds.UpdateRecord() != Enum_EditRecord::E_Succeed)
        return -1;
    const Variant current = GetValue();
    auto stop = [&ds]() -> qint32 {
        (void)ds.RefreshDataSource();
        return -1;
    };
    try {
        QStringList keys;
        for (const qint32 row : chosenRows())
            keys << valueOf(ds, kReportKey, row).displayText();
        const QString notice = ExpensesTexts::text(ExpensesTexts::AuditNotice).mid(1);
        qint32 requested = 0;
        for (const QString& key : std::as_const(keys)) {
            if (!ownedByScope(1501, key)) {
                inform(ExpensesTexts::AuditTitle, ExpensesTexts::AuditRecordLost);
                return stop();
            }
            if (dc->DataCenter().RequestAuditing(kAuditedReports, key) != 0) {
                dc->ShowDCenterError(QStringLiteral("Audit"));
                return stop();
            }
            Recordset auditors;
            if (dc->DCenterOpenRecordsetByString(
                    auditors,
                    QStringLiteral("select F_RECID,F_ADTPSNID,F_ULOGINNAME from TBLAOPNODE LEFT JOIN TBLUSER ON "
                                   "F_ADTPSNID=F_UID WHERE F_RECID=")
                        + quoteText(key) + QStringLiteral(" AND F_NODENAME IS NULL"))
                != 0)
                return stop();
            // Every auditor of every level at once; one named on two levels hears it once.
            QSet<QString> told;
            const int loginColumn = auditors.isOpen() ? auditors.fieldIndex(u"F_ULOGINNAME") : -1;
            for (int row = 0; loginColumn >= 0 && row < auditors.recordCount(); ++row) {
                const QString login = auditors.value(row, loginColumn).displayText().trimmed();
                if (login.isEmpty() || told.contains(login.toLower()))
                    continue;
                told.insert(login.toLower());
                notify(login, notice);
            }
            auditors.close();
            ++requested;
        }
        if (requested > 0)
            (void)ui::messageBoxPort()->showStyle(ExpensesTexts::text(ExpensesTexts::RequestComplete), 64,
                                                  ExpensesTexts::text(ExpensesTexts::RequestAudit));
        else
            inform(ExpensesTexts::Info, ExpensesTexts::SelectForAudit);
        (void)ds.RefreshDataSource();
        if (ds.Rows() > 0)
            (void)landOn(ds, kReportKey, current);
        return 0;
    } catch (const std::exception&) {
        return stop();
    }
}

qint32 ClsExpense::auditOpinion(qint32 opinion)
{
    ClsRecordset& ds = ExpensesRecordset;
    client::MdlDataCenter* dc = session();
    if (!dc || auditNothingHere(ds))
        return 0;
    auto fail = [&]() -> qint32 {
        // A reject leaves no transaction of the session open behind it.
        if (opinion == kReject && dc->DataCenter().InTransaction())
            (void)dc->DataCenter().RollbackTrans();
        (void)ds.RefreshDataSource();
        return -1;
    };
    try {
        if (ds.UpdateRecord() != Enum_EditRecord::E_Succeed)
            return fail();
        struct Chosen {
            QString key;
            QString title;
        };
        QList<Chosen> chosen;
        for (const qint32 row : chosenRows())
            chosen.append({valueOf(ds, kReportKey, row).displayText(), valueOf(ds, QStringLiteral("F_EPTITLE"), row).displayText()});
        for (const Chosen& report : std::as_const(chosen)) {
            if (!ownedByScope(1504, report.key)) {
                inform(ExpensesTexts::AuditTitle, ExpensesTexts::AuditingRecordGone);
                return fail();
            }
            const std::optional<QString> typed =
                askComment(ExpensesTexts::text(ExpensesTexts::CommentPrompt) + report.title);
            if (!typed) {
                (void)ds.RefreshDataSource();
                return 0;
            }
            const QString comment = datasource::MdlProcess::GetLeftBytes(*typed, kCommentBytes).left(kCommentChars);
            if (dc->DataCenter().Audit(kAuditedReports, report.key, opinion, comment) != 0) {
                dc->ShowDCenterError(ExpensesTexts::text(ExpensesTexts::AuditTitle));
                return fail();
            }
        }
        (void)ds.RefreshDataSource();
        return 0;
    } catch (const std::exception&) {
        return fail();
    }
}

qint32 ClsExpense::AuditOpinionApprove()
{
    return auditOpinion(kApprove);
}

qint32 ClsExpense::AuditOpinionReject()
{
    return auditOpinion(kReject);
}

qint32 ClsExpense::recycle(RecycleStep step, int emptyText)
{
    client::MdlDataCenter* dc = session();
    const QString caption = ExpensesTexts::text(ExpensesTexts::Error);
    try {
        const QString keys = GetSelectedExpenseIDs();
        if (keys.isEmpty()) {
            // Only what is wrong here: an earlier error of the session would not be about it.
            inform(ExpensesTexts::Error, emptyText);
            return -1;
        }
        if (!dc)
            return -1;
        ClsRecordset& ds = ExpensesRecordset;
        if (step == RecycleStep::Destroy
            && ui::messageBoxPort()->showStyle(ExpensesTexts::text(ExpensesTexts::DeleteReportsQuestion), 68,
                                               ExpensesTexts::text(ExpensesTexts::Delete))
                   != ui::MessageAnswer::Yes) {
            (void)ds.InitDataSource();
            return 0;
        }
        const QString condition = QStringLiteral("F_EPID IN(") + keys + u')';
        proxy::DataCenter& server = dc->DataCenter();
        qint32 answer = 0;
        switch (step) {
        case RecycleStep::Abandon: answer = server.Abandon(kAuditedReports, condition); break;
        case RecycleStep::Recover: answer = server.Recover(kAuditedReports, condition); break;
        case RecycleStep::Destroy: answer = server.Destroy(kAuditedReports, condition); break;
        }
        if (answer != 0) {
            dc->ShowDCenterError(caption);
            return -1;
        }
        (void)ds.InitDataSource();
        return 0;
    } catch (const std::exception&) {
        if (dc)
            dc->ShowDCenterError(caption);
        return -1;
    }
}

qint32 ClsExpense::AbandonToRecycleBinExpense()
{
    try {
        if (ExpensesRecordset.UpdateRecord() != Enum_EditRecord::E_Succeed)
            return -1;
    } catch (const std::exception&) {
        if (client::MdlDataCenter* dc = session())
            dc->ShowDCenterError(ExpensesTexts::text(ExpensesTexts::Error));
        return -1;
    }
    return recycle(RecycleStep::Abandon, ExpensesTexts::NotAbandoned);
}

qint32 ClsExpense::RestoreRecycleBinExpense()
{
    return recycle(RecycleStep::Recover, ExpensesTexts::NotRestored);
}

qint32 ClsExpense::DeleteRecycleBinExpense()
{
    return recycle(RecycleStep::Destroy, ExpensesTexts::NotDeleted);
}

bool ClsExpense::runCommand(const QString& word)
{
    if (word == QLatin1String("Duplicate") || word == QLatin1String("CopyExpense"))
        (void)CopyExpense();
    else if (word == QLatin1String("Discard"))
        (void)AbandonToRecycleBinExpense();
    else if (word == QLatin1String("RestoreRecycleBin"))
        (void)RestoreRecycleBinExpense();
    else if (word == QLatin1String("DestroyRecycleBin"))
        (void)DeleteRecycleBinExpense();
    else if (word == QLatin1String("Audit"))
        (void)Audit();
    else if (word == QLatin1String("AuditOpinionApprove"))
        (void)AuditOpinionApprove();
    else if (word == QLatin1String("AuditOpinionReject"))
        (void)AuditOpinionReject();
    else
        return false;
    return true;
}

} // namespace qv::expenses
