// The audit and recycle bin of expense reports on a running data server: requests under a fixture
// rule of two levels and three auditors (every auditor told after each request, the completion once,
// nothing selected, another user's report stopping the run), opinions with their comments (cancel,
// quotes, the byte cut, a failing reject that rolls back the session's transaction), and the recycle
// bin's key lists, conditions, empty choices and the delete question.
#include "expensesfixture.h"

#include "expensestexts.h"
#include "language.h"
#include "proxy/datacenter.h"

namespace qv::expenses::test {
namespace {

using datasource::Enum_EditStatus;
using datasource::Enum_SelectState;
using ui::MessageAnswer;

// Adds the two-level rule and the helpers of the audit tests to the server fixture. A test picks
// rows with select, runs an operation of m_expense, and then reads the result from the database
// (status, opinion, notices), from the message boxes or from the server's log, so that a stale
// client list cannot hide a missing write.
class ClsExpenseAuditTest : public ExpensesServerTest {
protected:
    // A fatal failure inside layTwoLevelRule returns only from that function, so it has to be
    // asked for here; otherwise the set-up would go on without a rule.
    void SetUp() override
    {
        layTwoLevelRule();
        if (HasFatalFailure())
            return;
        ExpensesServerTest::SetUp();
    }
    void TearDown() override
    {
        // The language override is global and would outlast the test, so a test that switches to
        // Chinese would change the texts the next one expects.
        text::setLanguageOverride(std::nullopt);
        ExpensesServerTest::TearDown();
    }

    // Makes the selection exactly the given reports: the old one is cleared, then each match is
    // added as a Ctrl click would. The rows are walked from 1 in list order, so the order of ids
    // has no effect, and a key that is not listed is passed over silently.
    void select(const QStringList& ids)
    {
        (void)ds().ClearSelectRows();
        for (qint32 row = 1; row <= ds().Rows(); ++row) {
            if (ids.contains(field("F_EPID", row)))
                (void)ds().SysSetMutliSelectRows(true, row, datasource::Enum_SelectRow::Ctrl);
        }
    }
    // Reads the stored status and not the loaded row. In these tests it is 0 before a request, 1
    // once requested and 3 after a rejection.
    QString status(const QString& id)
    {
        return scalar(QStringLiteral("SELECT F_AUDITSTIDX FROM TBLEXPNSRPT WHERE F_EPID = '%1'").arg(id));
    }
    // recipient:text of every notice kept for a user without a receiving session, in order.
    QStringList notices()
    {
        // The notices come in the order of their ids, joined by commas. The split below relies on
        // that, so a notice text with a comma in it would fall into two entries.
        const QString all = m_host.fixture().rows(QStringLiteral(
            "SELECT U.F_ULOGINNAME || ':' || N.F_TEXT FROM SYSTBLNOTICE AS N JOIN TBLUSER AS U ON U.F_UID = "
            "N.F_RECIPIENTID ORDER BY N.F_NOTICEID"));
        // Splitting an empty string gives a list with one empty entry, so without this case no
        // notice at all would look like one.
        return all.isEmpty() ? QStringList() : all.split(u',');
    }
    // A report of alice's awaiting the runner's opinion on the first of two levels.
    QString awaitingMe(const QString& title)
    {
        // The state is written straight into the tables instead of going through Audit, so the
        // opinion tests do not depend on the request working.
        const QString id = addReport(title, kAlice);
        EXPECT_TRUE(execute(QStringLiteral("UPDATE TBLEXPNSRPT SET F_AUDITSTIDX = 1, F_ARNAME = 'Two levels' WHERE "
                                           "F_EPID = '%1'")
                                .arg(id)));
        // The trail has two levels, L1 and L2, with one auditor below each: user 5, the runner,
        // under L1 and user 2 under L2. The opinion 0 means none given yet. An approval by the
        // runner therefore settles the first level only.
        EXPECT_TRUE(execute(
            QStringLiteral("INSERT INTO TBLAOPNODE (F_RECID, F_RECTYPEIDX, F_ARNODEID, F_PNODEID, F_NODETYPE, "
                           "F_NODENAME, F_SEQUENCENO, F_ADTPSNID, F_AUDITOPIDX) VALUES "
                           "('%1', 16, 'L1', 'Two levels', 65537, 'First', 1, NULL, 0), "
                           "('%1', 16, 'A1', 'L1', 131072, NULL, 1, 5, 0), "
                           "('%1', 16, 'L2', 'Two levels', 65537, 'Final', 2, NULL, 0), "
                           "('%1', 16, 'A2', 'L2', 131072, NULL, 1, 2, 0)")
                .arg(id)));
        return id;
    }
    // opinion|comment of the runner's node of the report's trail.
    QString opinion(const QString& id)
    {
        // The result reads like 1/text, with 0 for no opinion, 1 for approved and 2 for rejected.
        // The dash stands for a null comment, which keeps it apart from an empty one.
        return m_host.fixture().rows(
            QStringLiteral("SELECT F_AUDITOPIDX, COALESCE(F_DESCRIPT, '-') FROM TBLAOPNODE WHERE F_RECID = '%1' AND "
                           "F_ARNODEID = 'A1'")
                .arg(id));
    }
    // The conditions of the recycle-bin calls the server carried out, as the client sent them (the
    // log has them in the parentheses the server placed them in; complete once logged out).
    QStringList recycleConditions()
    {
        (void)m_dc->DCenterLogout();
        // The logout above ends the session, so a test can call this only after its last request
        // to the server.
        observa::TLogFile log;
        // EXPECT and not ASSERT, because an ASSERT macro cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(log.Initialize(m_host.fixture().home() + QStringLiteral("/operations.log"), observa::amRead).ok());
        qint32 iface = 0, method = 0, n = 0;
        QStringList params;
        QStringList calls;
        while (log.FetchInterfaceCall(iface, method, n, params).value() == observa::irSucceeded) {
            // Two characters are taken off each end of the condition. A logged condition must have
            // at least four, since chopped may not be asked for more characters than the string
            // has.
            if (method == observa::dcAbandon || method == observa::dcRecover || method == observa::dcDestroy)
                calls << params.value(1).mid(2).chopped(2);
        }
        return calls;
    }
    QStringList boxTexts()
    {
        QStringList texts;
        for (const auto& r : m_boxes->records())
            texts << r.request.text;
        return texts;
    }
};

TEST_F(ClsExpenseAuditTest, ThreeSelectedReportsGoUpForAuditAndEveryAuditorIsToldAfterEachRequest)
{
    const QString a = addReport(QStringLiteral("Trip A"), kRunner);
    const QString b = addReport(QStringLiteral("Trip B"), kRunner);
    const QString c = addReport(QStringLiteral("Trip C"), kRunner);
    ASSERT_EQ(m_expense.MyOpenRecordset(1), 0);
    // The current report is deliberately not the first row, which is c with the newest number.
    // Only then does the check at the end tell a return to the old report from a plain landing on
    // row 1.
    m_expense.IDValue = Variant::fromString(b);
    ASSERT_EQ(m_expense.MyOpenRecordset(1), 0);
    select({a, b, c});
    // What each notice found: the requested reports at that moment.
    QStringList told;
    // The notifier replaces the delivery, so it calls NotifyUser itself to have the notices stored
    // as well. Counting at that moment shows how far the run had come when each auditor was told.
    m_expense.setNotifier([&](const QString& login, const QString& text) {
        told << login + u'@' + count(QStringLiteral("TBLEXPNSRPT"), QStringLiteral("F_AUDITSTIDX = 1"));
        ClsExpense::NotifyUser(login, text);
    });
    EXPECT_EQ(m_expense.Audit(), 0);
    // The counts go 1, 2, 3, with three auditors at each. If all requests went out before the
    // first notice, every entry would end in 3.
    EXPECT_EQ(told, (QStringList{"alice@1", "erin@1", "bob@1", "alice@2", "erin@2", "bob@2", "alice@3", "erin@3",
                                 "bob@3"}));
    QStringList expected;
    for (int report = 0; report < 3; ++report) {
        for (const char* login : {"alice:", "erin:", "bob:"})
            expected << QLatin1String(login) + QStringLiteral("At least one expense record should be audited.");
    }
    EXPECT_EQ(notices(), expected);
    for (const QString& id : {a, b, c}) {
        EXPECT_EQ(status(id), QStringLiteral("1")) << id.toStdString();
        // Five nodes for each report: the two levels of the rule and its three auditors.
        EXPECT_EQ(count(QStringLiteral("TBLAOPNODE"), QStringLiteral("F_RECID = '%1'").arg(id)), QStringLiteral("5"));
    }
    // One completion message for the whole run, not one for each of the three reports.
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Requesting audit complete.")});
    EXPECT_EQ(m_boxes->records().first().request.title, QStringLiteral("Req. Audit"));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
    EXPECT_EQ(field("F_EPID"), b) << "back on the report that was current";
    EXPECT_EQ(field("AUDIT_STATUS"), QStringLiteral("1")) << "the rows were read again";
}

TEST_F(ClsExpenseAuditTest, NothingSelectedRequestsNothingAndAnotherUsersReportStopsTheRun)
{
    const QString a = addReport(QStringLiteral("Mine 1"), kRunner);
    const QString alices = addReport(QStringLiteral("Alice's"), kAlice);
    const QString c = addReport(QStringLiteral("Mine 2"), kRunner);
    ASSERT_EQ(m_expense.MyOpenRecordset(3), 0);
    ASSERT_EQ(keys(), (QStringList{c, alices, a}));

    // Multi-selection with every row unselected.
    select({c});
    (void)ds().SysSetMutliSelectRows(false, 1, datasource::Enum_SelectRow::Ctrl);
    // Row 1 is c, the only one selected, so the state is still multiple selection but with no row
    // in it. This must not fall back to the current report, as a list without multiple selection
    // does.
    ASSERT_EQ(ds().SelectState(), Enum_SelectState::S_Multi);
    // Choosing nothing gives a hint and the answer 0; it does not count as a failure.
    EXPECT_EQ(m_expense.Audit(), 0);
    EXPECT_EQ(shown, QStringList{QStringLiteral("info|Info|Please select record(s) for auditing.")});
    EXPECT_TRUE(m_boxes->records().isEmpty());
    EXPECT_EQ(count(QStringLiteral("TBLAOPNODE")), QStringLiteral("0"));
    EXPECT_EQ(notices(), QStringList());

    // The second of three is alice's: the first stays requested, the third is not asked.
    shown.clear();
    select({c, alices, a});
    // The rows are taken in list order: c is requested, alices is refused and ends the run, and a
    // is never reached. The request for c is not taken back, although the answer is -1.
    EXPECT_EQ(m_expense.Audit(), -1);
    EXPECT_EQ(shown, QStringList{QStringLiteral("info|Audit|Record can not be found. You can not audit it !")});
    EXPECT_TRUE(m_boxes->records().isEmpty()) << "no completion message";
    EXPECT_EQ(status(c), QStringLiteral("1"));
    EXPECT_EQ(status(alices), QStringLiteral("0"));
    EXPECT_EQ(status(a), QStringLiteral("0"));
    // Three auditors were told about c alone; nothing went out for the other two.
    EXPECT_EQ(notices().size(), 3) << notices().join(u'\n').toStdString();

    // A report already up for audit: the server's refusal is shown and the run stops.
    shown.clear();
    ASSERT_EQ(m_expense.MyOpenRecordset(1), 0);
    // The report requested above becomes the current one, so asking for it a second time brings
    // the refusal from the server and not from a check on the client.
    m_expense.IDValue = Variant::fromString(c);
    ASSERT_EQ(m_expense.MyOpenRecordset(1), 0);
    EXPECT_EQ(m_expense.Audit(), -1);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith(QStringLiteral("error|"))) << shown.first().toStdString();
    EXPECT_EQ(notices().size(), 3) << "no notice without a request";

    // Query mode and an empty list do nothing.
    shown.clear();
    ASSERT_FALSE(ds().NewQuery());
    EXPECT_EQ(m_expense.Audit(), 0);
    EXPECT_EQ(m_expense.AuditOpinionApprove(), 0);
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(ClsExpenseAuditTest, TheNoticeTextInChineseAndAnAuditorWithoutALoginNameIsToldNothing)
{
    text::setLanguageOverride(text::Language::Chinese);
    // The stored text begins with a blank, but the notice expected below does not, so the text is
    // trimmed before the notifier gets it.
    EXPECT_TRUE(ExpensesTexts::text(ExpensesTexts::AuditNotice).startsWith(u' '));
    // User 6 is erin, the second auditor in the order of the rule. Without a login name she is
    // left out between alice and bob, and the run still succeeds.
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLUSER SET F_ULOGINNAME = '' WHERE F_UID = 6")));
    const QString a = addReport(QStringLiteral("Trip"), kRunner);
    ASSERT_EQ(m_expense.MyOpenRecordset(1), 0);
    QStringList told;
    // This notifier only records and does not pass the text on, so the run stores no notice. The
    // empty list at the end of the test therefore speaks for the two direct calls of NotifyUser.
    m_expense.setNotifier([&](const QString& login, const QString& text) { told << login + u'|' + text; });
    EXPECT_EQ(m_expense.Audit(), 0);
    const QString notice = QStringLiteral("至少有一条新的费用记录需要审核。");
    EXPECT_EQ(told, (QStringList{QStringLiteral("alice|") + notice, QStringLiteral("bob|") + notice}));
    EXPECT_EQ(status(a), QStringLiteral("1"));
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records().first().request.text, QStringLiteral("'提请审核'完成。"));
    // NotifyUser itself tells nobody without a login name.
    m_expense.setNotifier({});
    ClsExpense::NotifyUser(QString(), notice);
    ClsExpense::NotifyUser(QStringLiteral("  "), notice);
    EXPECT_EQ(notices(), QStringList());
}

TEST_F(ClsExpenseAuditTest, OpinionsTakeTheirCommentsAndACancelEndsTheRun)
{
    // Added in reverse, because the newest number is listed first: the report added last is row 1
    // and the first to be asked about.
    const QString third = awaitingMe(QStringLiteral("Third"));
    const QString second = awaitingMe(QStringLiteral("Second"));
    const QString first = awaitingMe(QStringLiteral("First"));
    ASSERT_EQ(m_expense.MyOpenRecordset(4), 0);
    ASSERT_EQ(keys(), (QStringList{first, second, third})) << "the newest number first";
    select({first, second, third});
    QStringList prompts;
    // The first answer has quotes, which would end a text literal early if they were not doubled
    // on the way to the database. The second, without a value, is the user's cancel.
    QList<std::optional<QString>> answers{QStringLiteral("O'Brien's receipts"), std::nullopt};
    // The lambda holds answers by reference, so the list can be refilled later without setting a
    // new asker. When it is empty the answer is a cancel, and the prompts show whether one
    // question too many was asked.
    m_expense.setCommentAsker([&](const QString& prompt) {
        prompts << prompt;
        return answers.isEmpty() ? std::optional<QString>() : answers.takeFirst();
    });
    // A cancel is no failure, so the answer is 0. The opinion given before it stays, the report it
    // was asked for gets none, and the third is never asked about.
    EXPECT_EQ(m_expense.AuditOpinionApprove(), 0);
    ASSERT_EQ(prompts.size(), 2);
    EXPECT_EQ(prompts, (QStringList{QStringLiteral("Comment: First"), QStringLiteral("Comment: Second")}));
    EXPECT_EQ(opinion(first), QStringLiteral("1/O'Brien's receipts")) << "the quote reaches the trail intact";
    EXPECT_EQ(opinion(second), QStringLiteral("0/-"));
    EXPECT_EQ(opinion(third), QStringLiteral("0/-"));
    EXPECT_EQ(ds().Rows(), 2) << "read again: the approved report no longer waits for the user";
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();

    // A Chinese comment of 300 characters keeps 256 bytes (128 characters); an ASCII one of 300
    // keeps what the trail holds.
    const QString chinese = QString(300, QChar(0x6279));
    // The Chinese character counts as two bytes, so 256 bytes hold 256 / 2 = 128 of them. The
    // ASCII text would keep 256 characters under the same cut, but the trail holds 255, so one
    // more is lost.
    const QString ascii = QString(300, u'x');
    answers = {chinese, ascii};
    select({second, third});
    EXPECT_EQ(m_expense.AuditOpinionReject(), 0);
    EXPECT_EQ(opinion(second), QStringLiteral("2/") + chinese.left(128));
    EXPECT_EQ(opinion(third), QStringLiteral("2/") + ascii.left(255));
    // A single rejection on the first level is enough for the status 3; the second level is not
    // waited for.
    EXPECT_EQ(status(second), QStringLiteral("3"));
    EXPECT_EQ(ds().Rows(), 0);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

TEST_F(ClsExpenseAuditTest, AReportNoLongerAwaitingAndAFailingRejectThatRollsBackTheTransaction)
{
    const QString kept = awaitingMe(QStringLiteral("Kept"));
    const QString gone = awaitingMe(QStringLiteral("Gone"));
    ASSERT_EQ(m_expense.MyOpenRecordset(4), 0);
    m_expense.setCommentAsker([](const QString&) { return std::optional<QString>(QStringLiteral("ok")); });
    // Someone else's decision took the report out of the user's list after it was read.
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLAOPNODE SET F_AUDITOPIDX = 1 WHERE F_RECID = '%1' AND F_ARNODEID = "
                                       "'A1'")
                            .arg(gone)));
    // The list was read before the decision was changed, so gone is still in it and can be
    // selected. It has the newer number and comes first, which is why the run stops before it
    // reaches kept.
    select({gone, kept});
    EXPECT_EQ(m_expense.AuditOpinionApprove(), -1);
    EXPECT_EQ(shown, QStringList{QStringLiteral("info|Audit|The auditing record does not exist.")});
    EXPECT_EQ(opinion(kept), QStringLiteral("0/-"));

    // The server refuses the opinion inside a transaction the session holds open: the reject rolls
    // it back, with what it held.
    shown.clear();
    // The refusal is laid only now, because the statement that changed the decision above updates
    // the same table.
    ASSERT_TRUE(m_host.fixture()
                    .refuseWrites(QStringLiteral("refuse_opinion"), QStringLiteral("TBLAOPNODE"), QStringLiteral("UPDATE"),
                                  QStringLiteral("refused"), QString())
                    .ok());
    // This is the connection the controller itself uses, so a transaction begun here is also the
    // one its calls run in.
    proxy::DataCenter& server = m_dc->DataCenter();
    ASSERT_EQ(server.BeginTrans(), 0);
    // Gives the transaction something to lose: the title must read Kept again after the reject has
    // failed.
    ASSERT_EQ(server.Update(QStringLiteral("TBLEXPNSRPT"), QStringLiteral("F_EPTITLE = 'Changed'"), QString(),
                            QStringLiteral("F_EPID = '%1'").arg(kept)),
              0);
    ASSERT_TRUE(server.InTransaction());
    // Read again, the list no longer has gone, whose first level is decided. That leaves kept as
    // the current report without any selection.
    ASSERT_EQ(m_expense.MyOpenRecordset(4), 0);
    ASSERT_EQ(keys(), QStringList{kept});
    EXPECT_EQ(m_expense.AuditOpinionReject(), -1);
    EXPECT_FALSE(server.InTransaction());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith(QStringLiteral("error|"))) << shown.first().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_EPTITLE FROM TBLEXPNSRPT WHERE F_EPID = '%1'").arg(kept)),
              QStringLiteral("Kept"));
    // An approval that fails leaves the transaction to its owner.
    shown.clear();
    ASSERT_EQ(server.BeginTrans(), 0);
    EXPECT_EQ(m_expense.AuditOpinionApprove(), -1);
    // Only the reject rolls back on failure. After a failed approval the transaction is still
    // open, and whoever began it has to end it, as the next line does.
    EXPECT_TRUE(server.InTransaction());
    (void)server.RollbackTrans();
}

TEST_F(ClsExpenseAuditTest, TheRecycleBinTakesTheChosenKeysAndAsksBeforeDestroying)
{
    const QString a = addReport(QStringLiteral("Approved a"), kRunner);
    const QString b = addReport(QStringLiteral("Approved b"), kRunner);
    const QString c = addReport(QStringLiteral("Approved c"), kRunner);
    // Every report is set to approved, since the server abandons no other; the end of the test
    // shows the refusal.
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLEXPNSRPT SET F_AUDITSTIDX = 2")));
    ASSERT_EQ(m_expense.MyOpenRecordset(1), 0);
    ASSERT_EQ(keys(), (QStringList{c, b, a}));

    // Empty choices and query mode: the operation's own text only.
    const struct {
        const char* name;
        std::function<qint32()> run;
        QString text;
    } empties[] = {
        {"abandon", [&] { return m_expense.AbandonToRecycleBinExpense(); },
         QStringLiteral("info|Error|You can not abandon the selected record(s) to recyclebin.")},
        {"restore", [&] { return m_expense.RestoreRecycleBinExpense(); },
         QStringLiteral("info|Error|No record(s) can be restored.")},
        {"destroy", [&] { return m_expense.DeleteRecycleBinExpense(); },
         QStringLiteral("info|Error|No expense record(s) can be deleted.")},
    };
    // The rows are c, b, a, so row 3 is the report just selected. Unselecting it leaves a multiple
    // selection with nothing in it, which must give an empty key list and not the current report.
    select({a});
    (void)ds().SysSetMutliSelectRows(false, 3, datasource::Enum_SelectRow::Ctrl);
    ASSERT_EQ(ds().SelectState(), Enum_SelectState::S_Multi);
    EXPECT_EQ(m_expense.GetSelectedExpenseIDs(), QString());
    for (const auto& e : empties) {
        shown.clear();
        EXPECT_EQ(e.run(), -1) << e.name;
        EXPECT_EQ(shown, QStringList{e.text}) << e.name;
    }
    ASSERT_FALSE(ds().NewQuery());
    EXPECT_EQ(m_expense.GetSelectedExpenseIDs(), QString());
    shown.clear();
    EXPECT_EQ(m_expense.AbandonToRecycleBinExpense(), -1);
    // The table is used by index here, so the abandon entry has to stay the first.
    EXPECT_EQ(shown, QStringList{empties[0].text});
    ASSERT_FALSE(ds().CancelQuery());

    // Two selected, then one current.
    select({a, c});
    // The keys come in row order, c before a, not in the order of selecting. Each is quoted and a
    // bare comma stands between them, ready to go inside the parentheses of an IN condition.
    EXPECT_EQ(m_expense.GetSelectedExpenseIDs(), QStringLiteral("'%1','%2'").arg(c, a));
    shown.clear();
    EXPECT_EQ(m_expense.AbandonToRecycleBinExpense(), 0);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
    EXPECT_EQ(keys(), QStringList{b}) << "the scope's rows read again";
    // No selection is left after the rows were read again, so the current report b is taken. With
    // the two before it that makes three abandoned.
    EXPECT_EQ(m_expense.AbandonToRecycleBinExpense(), 0);
    EXPECT_EQ(count(QStringLiteral("TBLEXPNSRPT"), QStringLiteral("F_ABANDONED = 1")), QStringLiteral("3"));

    // The recycle bin: restore one, answer No and then Yes to destroying another.
    ASSERT_EQ(m_expense.MyOpenRecordset(5), 0);
    ASSERT_EQ(ds().Rows(), 3);
    m_expense.IDValue = Variant::fromString(b);
    ASSERT_EQ(m_expense.MyOpenRecordset(1), 0);
    ASSERT_EQ(m_expense.MyOpenRecordset(5), 0);
    // Both the restore and the checks after it depend on b being the current report of the recycle
    // bin.
    ASSERT_EQ(field("F_EPID"), b);
    EXPECT_EQ(m_expense.RestoreRecycleBinExpense(), 0) << shown.join(u'\n').toStdString();
    EXPECT_EQ(count(QStringLiteral("TBLEXPNSRPT"), QStringLiteral("F_EPID = '%1' AND F_ABANDONED = 0").arg(b)),
              QStringLiteral("1"));
    ASSERT_EQ(ds().Rows(), 2);
    // Which of the two remaining reports is current after the restore is not assumed, so its key
    // is noted for the checks below.
    const QString doomed = field("F_EPID");
    m_boxes->enqueueAnswer(MessageAnswer::No);
    // Answering No is no failure: the result is 0, and the server is not asked to destroy
    // anything.
    EXPECT_EQ(m_expense.DeleteRecycleBinExpense(), 0);
    EXPECT_EQ(ds().Rows(), 2) << "nothing destroyed, the rows read again";
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Are you sure to delete the current expense record(s)?")});
    EXPECT_EQ(m_boxes->records().first().request.title, QStringLiteral("Delete"));
    m_boxes->enqueueAnswer(MessageAnswer::Yes);
    EXPECT_EQ(m_expense.DeleteRecycleBinExpense(), 0);
    EXPECT_EQ(count(QStringLiteral("TBLEXPNSRPT"), QStringLiteral("F_EPID = '%1'").arg(doomed)), QStringLiteral("0"));
    EXPECT_EQ(ds().Rows(), 1);

    // Abandoning a report that is not approved: the server refuses the whole call.
    ASSERT_EQ(m_expense.MyOpenRecordset(1), 0);
    // Scope 1 lists only b, the one report that is not in the recycle bin. Its status changes in
    // the database after the rows were read, so it is the server that finds it unapproved.
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLEXPNSRPT SET F_AUDITSTIDX = 0 WHERE F_EPID = '%1'").arg(b)));
    shown.clear();
    EXPECT_EQ(m_expense.AbandonToRecycleBinExpense(), -1);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith(QStringLiteral("error|"))) << shown.first().toStdString();

    // Four calls were carried out: abandoning c and a together, abandoning b, restoring b and
    // destroying the doomed report. The empty choices, the question answered with No and the
    // refused abandon leave no entry. This comes last because it logs out.
    EXPECT_EQ(recycleConditions(),
              (QStringList{QStringLiteral("F_EPID IN('%1','%2')").arg(c, a), QStringLiteral("F_EPID IN('%1')").arg(b),
                           QStringLiteral("F_EPID IN('%1')").arg(b), QStringLiteral("F_EPID IN('%1')").arg(doomed)}));
}

} // namespace
} // namespace qv::expenses::test
