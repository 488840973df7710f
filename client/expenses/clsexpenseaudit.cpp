// The audit texts and recycle-bin operations of ClsExpense. The request and the opinions are the
// records base's audited-records commands over the own reports (1501) and those awaiting the user
// (1504); the server's recycle bin does the rest. Every key placed into a condition is quoted by
// the literal helper.
#include "clsexpense.h"

#include "expenserows.h"
#include "expensestexts.h"

#include "mdldatacenter.h"
#include "messageboxport.h"
#include "proxy/datacenter.h"
#include "sqlliteral.h"

#include <exception>

namespace qv::expenses {

using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using sqlliteral::quoteText;

namespace {

const QString kAuditedReports = QStringLiteral("TBLEXPNSRPT");
// Read from each chosen row to build the key list. The condition in recycle spells the same column
// out, so the two must change together.
const QString kReportKey = QStringLiteral("F_EPID");

} // namespace

records::RecordAudit::Texts ClsExpense::auditTexts()
{
    using T = ExpensesTexts;
    records::RecordAudit::Texts texts = records::RecordAudit::textsOf(
        &T::text, {T::Info, T::SelectForAudit, T::RequestAudit, T::RequestComplete, T::AuditTitle, T::AuditRecordLost,
                   T::AuditingRecordGone, T::CommentPrompt, T::AuditNotice});
    // The table's notice begins with a blank the notice does not show.
    texts.notice = texts.notice.mid(1);
    return texts;
}

void ClsExpense::NotifyUser(const QString& loginName, const QString& text)
{
    records::RecordAudit::NotifyUser(session(), loginName, text);
}

// Quoting happens here, once per key, so callers can place the result straight between the
// brackets of an IN list and must not quote it again.
QString ClsExpense::GetSelectedExpenseIDs()
{
    QStringList keys;
    for (const qint32 row : records::RecordAudit::chosenRows(ExpensesRecordset))
        keys << quoteText(valueOf(ExpensesRecordset, kReportKey, row).displayText());
    return keys.join(u',');
}

// The shared path of the three recycle-bin commands: collect the keys, confirm a destroy, send one
// server call for all chosen reports, then read the rows again. emptyText is the message shown
// when no report is chosen.
qint32 ClsExpense::recycle(RecycleStep step, int emptyText)
{
    // Taken outside the try block so that the catch below can still show the session's error.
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
        // Only Destroy asks, and only once there are keys and a session to act on. Any answer but
        // Yes counts as a cancel: nothing is sent and the result is 0.
        if (step == RecycleStep::Destroy
            && ui::messageBoxPort()->showStyle(ExpensesTexts::text(ExpensesTexts::DeleteReportsQuestion), 68,
                                               ExpensesTexts::text(ExpensesTexts::Delete))
                   != ui::MessageAnswer::Yes) {
            (void)ds.InitDataSource();
            return 0;
        }
        // Two chosen reports with keys a and b give F_EPID IN('a','b'). An empty list would leave
        // IN() behind, which is why it was turned away above.
        const QString condition = QStringLiteral("F_EPID IN(") + keys + u')';
        proxy::DataCenter& server = dc->DataCenter();
        qint32 answer = 0;
        // A new step needs its own case here: without one, answer stays 0 and passes for success.
        switch (step) {
        case RecycleStep::Abandon: answer = server.Abandon(kAuditedReports, condition); break;
        case RecycleStep::Recover: answer = server.Recover(kAuditedReports, condition); break;
        case RecycleStep::Destroy: answer = server.Destroy(kAuditedReports, condition); break;
        }
        // A refusal returns before the rows are read again, so the screen keeps what it showed.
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
        // The pending edit is stored before the reports are abandoned; if that does not succeed,
        // the server is not asked. Restore and delete go straight to recycle without this step.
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

// True means the word was recognised, not that the command succeeded: the results are dropped
// here. Words not listed go on to auditWord, whose answer is returned.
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
    else
        return auditWord(word);
    return true;
}

} // namespace qv::expenses
