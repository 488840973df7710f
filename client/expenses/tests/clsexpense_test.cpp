// The expense report controller against a running data server: the save answer of a failed call,
// the opening by scope (defaults, fetches and definition reads, landing on the remembered key,
// query mode), the numbering from the server, the delete rules, the save in one transaction as it
// reaches the database (the server's creator and totals), and the copy of selected reports.
#include "expensesfixture.h"

namespace qv::expenses::test {
namespace {

using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;

// The static function is called directly, so this needs neither fixture nor server. The tail is
// padded with zeros to three digits but never cut: 7 becomes 007, while 1234 keeps all four.
// Blanks around the head go, so " EP " with 7 gives EP007, and an empty head with 0 is no error
// but plain 000.
TEST(ExpenseNumberTest, HeadTrimmedAndTailOfAtLeastThreeDigits)
{
    const struct {
        const char* head;
        qint32 tail;
        const char* number;
    } cases[] = {{"EP", 7, "EP007"}, {"EP", 45, "EP045"}, {"EP", 1234, "EP1234"}, {" EP ", 7, "EP007"}, {"", 0, "000"}};
    for (const auto& c : cases)
        EXPECT_EQ(ClsExpense::expenseNumber(QLatin1String(c.head), c.tail), QLatin1String(c.number))
            << c.head << c.tail;
}

// The cases stand on both edges of the range that answers 2: 0x80040201 and 0x800402FF are in it,
// while 0x80040200 and 0x80040300, one step outside, answer 1. A comparison that is off by one
// fails here. The number 0 answers 1 as well.
TEST(ExpenseSaveAnswerTest, OnlyTheServersOwnRefusalsUndoTheEdit)
{
    const struct {
        quint32 number;
        qint32 answer;
    } cases[] = {{0x80040200u, 1}, {0x80040201u, 2}, {0x800402FFu, 2}, {0x80040300u, 1}, {0u, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(records::RecordController::saveAnswer(c.number), c.answer) << std::hex << c.number;
}

class ClsExpenseTest : public ExpensesServerTest {};

// One controller runs through all the cases, and the loop closes it before each of them. A case
// therefore starts with a closed recordset, but the three stored reports are shared, so no case
// may add or delete one.
TEST_F(ClsExpenseTest, OpeningByScope)
{
    // The order of these calls matters: each report gets a newer number than the one before, so
    // third is row 1 of the list and first is row 3.
    const QString first = addReport(QStringLiteral("First"), kRunner);
    const QString second = addReport(QStringLiteral("Second"), kRunner);
    const QString third = addReport(QStringLiteral("Third"), kRunner);
    FetchCounter counter;
    ds().addListener(&counter);
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    // Each case is a lambda that returns void, as the ASSERT macros require. A fatal failure
    // leaves only its own lambda, so the later cases still run and the listener is still removed
    // at the end.
    const QList<Case> cases{
        {"0 while closed opens scope 1 without the defaults",
         [&] {
             ASSERT_EQ(m_expense.MyOpenRecordset(0), 0);
             EXPECT_EQ(m_expense.State, 1);
             // Newest number first.
             EXPECT_EQ(keys(), (QStringList{third, second, first}));
             // The check is for a missing value, which differs from an empty string or a zero. A
             // default set to either of those would fail it.
             for (const char* name : {"F_ORGCHARGENO", "F_EPADVPAID", "F_EPADVCURRIDX", "TTCURR_CODE", "FCURR_SIGN"})
                 EXPECT_TRUE(fieldOf(name)->DefaultValue.isMissing()) << name;
         }},
        {"1 sets the defaults: charge number, cash advance and the own currency in nine fields",
         [&] {
             ASSERT_EQ(m_expense.MyOpenRecordset(1), 0);
             EXPECT_EQ(fieldOf("F_ORGCHARGENO")->DefaultValue, Variant::fromString(QStringLiteral("CH-42")));
             EXPECT_EQ(fieldOf("F_EPADVPAID")->DefaultValue, Variant::fromCurrency(Currency::fromLong(150)));
             // Three currencies (advance, total and foreign) each take an index, a code and a sign
             // from the own currency, which makes the nine fields of the case name.
             for (const char* name : {"F_EPADVCURRIDX", "F_EPTTCURRIDX", "F_FRGNCURRIDX"})
                 EXPECT_EQ(fieldOf(name)->DefaultValue, Variant::fromLong(m_dc->SelfCurrencyIndex)) << name;
             for (const char* name : {"ADVCURR_CODE", "TTCURR_CODE", "FCURR_CODE"})
                 EXPECT_EQ(fieldOf(name)->DefaultValue, Variant::fromString(QStringLiteral("EUR"))) << name;
             for (const char* name : {"ADVCURR_SIGN", "TTCURR_SIGN", "FCURR_SIGN"})
                 EXPECT_EQ(fieldOf(name)->DefaultValue, Variant::fromString(m_dc->SelfCurrencySign)) << name;
         }},
        {"the same scope twice fetches twice and reads the definitions once",
         [&] {
             ASSERT_EQ(m_expense.MyOpenRecordset(1), 0);
             // The added field is a marker. Reading the definitions again would build the field
             // list without it, so finding it after two more opens shows that the definitions were
             // kept, and missing it after scope 3 shows that they were read anew.
             ASSERT_NE(ds().Add(QStringLiteral("QV_MARK")), nullptr);
             // The opening above has fetched once already, so the count starts again from here.
             counter.fetches = 0;
             ASSERT_EQ(m_expense.MyOpenRecordset(1), 0);
             ASSERT_EQ(m_expense.MyOpenRecordset(1), 0);
             EXPECT_EQ(counter.fetches, 2);
             EXPECT_NE(fieldOf("QV_MARK"), nullptr);
             ASSERT_EQ(m_expense.MyOpenRecordset(3), 0);
             EXPECT_EQ(fieldOf("QV_MARK"), nullptr) << "another scope reads its own definitions";
         }},
        {"IDValue lands on its report; a key not listed keeps the position, a number is ignored",
         [&] {
             // The key has to be set before the open, because the landing happens inside that
             // call, once the rows are there.
             m_expense.IDValue = Variant::fromString(third);
             ASSERT_EQ(m_expense.MyOpenRecordset(1), 0);
             EXPECT_EQ(field("F_EPID"), third);
             m_expense.IDValue = Variant::fromString(QStringLiteral("no such report"));
             ASSERT_EQ(m_expense.MyOpenRecordset(1), 0);
             EXPECT_EQ(ds().AbsolutePosition(), 1);
             m_expense.IDValue = Variant::fromLong(3);
             ASSERT_EQ(m_expense.MyOpenRecordset(1), 0);
             EXPECT_EQ(ds().AbsolutePosition(), 1);
         }},
        {"0 in query mode leaves the query and keeps the rows",
         [&] {
             m_expense.IDValue = Variant::fromString(second);
             ASSERT_EQ(m_expense.MyOpenRecordset(1), 0);
             // The editing calls of the data source answer false when they go through and true
             // when they are refused, hence ASSERT_FALSE on a call that should work.
             ASSERT_FALSE(ds().NewQuery());
             ASSERT_EQ(ds().EditStatus(), Enum_EditStatus::E_Query);
             // In query mode no report counts as the current one, so the value is an empty string
             // and not the key of second.
             EXPECT_EQ(m_expense.GetValue(), Variant::fromString(QString()));
             counter.fetches = 0;
             ASSERT_EQ(m_expense.MyOpenRecordset(0), 0);
             EXPECT_NE(ds().EditStatus(), Enum_EditStatus::E_Query);
             // Leaving the query goes back to the rows read before it, without asking the server,
             // which is why all three are still there below.
             EXPECT_EQ(counter.fetches, 0);
             EXPECT_EQ(ds().Rows(), 3);
             EXPECT_EQ(m_expense.State, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_expense.MyCloseRecordset();
        c.run();
    }
    // The counter is a local of this body while the data source belongs to the fixture, so it must
    // be taken off before the pointer dangles.
    ds().removeListener(&counter);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

TEST_F(ClsExpenseTest, NewReportsTakeTheServersNumberAndARefusedPeepCancelsThem)
{
    // Blanks on both sides of the prefix show where the trimming works. The head is " EP " with
    // "5-" after it; only its ends are trimmed, which leaves "EP 5-" with the inner blank, and the
    // tail 7 makes it "EP 5-007".
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLSNPREFIX SET F_SNPREFIX = ' EP ' WHERE F_FIELDNAME = 'F_EPNO'")));
    ASSERT_TRUE(execute(QStringLiteral(
        "INSERT INTO TBLSERIALNO (F_UID, F_FIELDNAME, F_NEXTTAIL, F_MINTAIL) VALUES (5, 'F_EPNO', 7, 1)")));
    ASSERT_EQ(m_expense.MyOpenRecordset(1), 0);
    ASSERT_FALSE(ds().NewRecord());
    // The server's head (the prefix, the user and a dash) loses its blanks.
    EXPECT_EQ(field("F_EPNO"), QStringLiteral("EP 5-007"));
    // The defaults set by opening scope 1 are copied into the new row, so the charge number is
    // there before the user types anything.
    EXPECT_EQ(field("F_ORGCHARGENO"), QStringLiteral("CH-42"));
    (void)ds().UndoRecord();

    // Another session finds the numbers used up: no record, and the server's reason is shown.
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLSERIALNO SET F_NEXTTAIL = 2147483647 WHERE F_UID = 5")));
    // The tail is now the largest qint32, so no number can follow it. A second login asks for one,
    // and actAs makes the fixture work through that login.
    auto fresh = std::make_unique<client::MdlDataCenter>(m_host.session());
    ASSERT_EQ(fresh->DCenterLogin(), 0);
    actAs(fresh.get());
    // The answer of NewRecord is not looked at. The row count taken here and the edit status
    // afterwards show that no half-made record is left in the list.
    const qint32 rows = ds().Rows();
    (void)ds().NewRecord();
    EXPECT_EQ(ds().Rows(), rows);
    EXPECT_NE(ds().EditStatus(), Enum_EditStatus::E_AddNew);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.last().contains(QStringLiteral("used up"))) << shown.last().toStdString();
    // The second login is destroyed at the end of this body, so the fixture goes back to its own
    // before that.
    actAs(m_dc.get());
}

// Ownership and the audit lock are checked before the question: a refusal shows its reason and
// asks nothing, and only a report that may be deleted raises the question. A report with the
// requester -1 belongs to nobody and counts as one that may be deleted.
TEST_F(ClsExpenseTest, DeletionRules)
{
    const QString others = addReport(QStringLiteral("Alice's"), kAlice);
    const QString locked = addReport(QStringLiteral("Locked"), kRunner, true);
    const QString open = addReport(QStringLiteral("Nobody's"), -1);
    ASSERT_EQ(m_expense.MyOpenRecordset(3), 0);
    const struct {
        QString key;
        bool asked;
        const char* shown;
    } cases[] = {{others, false, "You are not allowed to delete the specified record(s)."},
                 {locked, false, "At least one approved or to be audited record included, which can not be deleted."},
                 {open, true, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        shown.clear();
        m_boxes->clear();
        // A No is queued for every case, even where no question is due. A question asked by
        // mistake is then answered and shows up in the count of boxes below.
        m_boxes->enqueueAnswer(ui::MessageAnswer::No);
        m_expense.IDValue = Variant::fromString(c.key);
        ASSERT_EQ(m_expense.MyOpenRecordset(3), 0);
        // Without this guard a landing that failed would test the rules on some other report.
        ASSERT_EQ(field("F_EPID"), c.key);
        (void)ds().DeleteRecord();
        EXPECT_NE(ds().EditStatus(), Enum_EditStatus::E_Delete);
        EXPECT_EQ(m_boxes->records().size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(m_boxes->records().first().request.text, QStringLiteral("Are you sure to delete this record?"));
        }
        if (*c.shown) {
            // An entry of shown is the kind of message, its title and its text, joined by bars.
            EXPECT_EQ(shown, QStringList{QStringLiteral("info|Error|") + QLatin1String(c.shown)});
        } else {
            EXPECT_TRUE(shown.isEmpty());
        }
    }
    EXPECT_EQ(count(QStringLiteral("TBLEXPNSRPT")), QStringLiteral("3"));
}

TEST_F(ClsExpenseTest, DeletingAStoredReportRemovesItsItemsFirstInOneTransaction)
{
    const QString report = addReport(QStringLiteral("Trip"), kRunner);
    (void)addItem(report, 10);
    (void)addItem(report, 20);
    ASSERT_EQ(m_expense.MyOpenRecordset(1), 0);
    // The question comes up inside DeleteRecord, so the answer must be waiting before the call.
    // DeleteRecord only marks the row; the database changes with UpdateRecord.
    m_boxes->enqueueAnswer(ui::MessageAnswer::Yes);
    ASSERT_FALSE(ds().DeleteRecord());
    EXPECT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(count(QStringLiteral("TBLEXPNSRPT")), QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("TBLEXPNSITEM")), QStringLiteral("0"));
    // The order is part of the check: the items go before the report they belong to, and a single
    // begin and commit enclose both deletions.
    EXPECT_EQ(changes(),
              (QStringList{QStringLiteral("begin"), QStringLiteral("deleteEx TBLEXPNSITEM"),
                           QStringLiteral("deleteEx TBLEXPNSRPT"), QStringLiteral("commit")}));
}

TEST_F(ClsExpenseTest, ANewReportReachesTheDatabaseWithItsNumberRequesterCreatorAndTotals)
{
    ASSERT_EQ(m_expense.MyOpenRecordset(1), 0);
    ASSERT_FALSE(ds().NewRecord());
    ASSERT_FALSE(ds().Modify(QStringLiteral("F_EPTITLE"), Variant::fromString(QStringLiteral("Fair in Lyon"))));
    ASSERT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    const QString key = field("F_EPID");
    ASSERT_FALSE(key.isEmpty());
    // The number is the prefix EP, the user 5, a dash and the first tail padded to 001. Requester
    // and creator are both user 5, and the charge number and the advance come from the defaults.
    // With no items the total is 0, so the amount to pay is 0 - 150 = -150.
    EXPECT_EQ(m_host.fixture().rows(
                  QStringLiteral("SELECT F_EPNO, F_EPTITLE, F_EPREQID, F_CREATORID, F_ORGCHARGENO, F_EPADVPAID, "
                                 "F_EPTTAMOUNT, F_EPPAYAMOUNT FROM TBLEXPNSRPT WHERE F_EPID = '%1'")
                      .arg(key)),
              QStringLiteral("EP5-001/Fair in Lyon/5/5/CH-42/150/0/-150"));
    EXPECT_EQ(m_expense.GetValue(), Variant::fromString(key));
    // Changed later: one update of the report.
    ASSERT_FALSE(
        ds().Modify(QStringLiteral("F_EPTITLE"), Variant::fromString(QStringLiteral("Fair in Lyon, 2nd day"))));
    ASSERT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_EPTITLE FROM TBLEXPNSRPT WHERE F_EPID = '%1'").arg(key)),
              QStringLiteral("Fair in Lyon, 2nd day"));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

TEST_F(ClsExpenseTest, SavesThatWriteLittleOrNothing)
{
    ASSERT_EQ(m_expense.MyOpenRecordset(1), 0);
    // A new report deleted before it was stored writes nothing and commits.
    ASSERT_FALSE(ds().NewRecord());
    m_boxes->enqueueAnswer(ui::MessageAnswer::Yes);
    (void)ds().DeleteRecord();
    // Added and then deleted is a status of its own, so the save can tell this row from a stored
    // report that needs a deletion in the database.
    ASSERT_EQ(ds().EditStatus(), Enum_EditStatus::E_AddNewDelete);
    EXPECT_EQ(m_expense.m_SaveExpensesToDB(), 0);
    EXPECT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(count(QStringLiteral("TBLEXPNSRPT")), QStringLiteral("0"));
    // Without saved fields a new report is its key and its requester.
    for (datasource::ClsFields* f : ds().NewEnum())
        f->SaveToDB = false;
    ASSERT_FALSE(ds().NewRecord());
    ASSERT_FALSE(ds().Modify(QStringLiteral("F_EPTITLE"), Variant::fromString(QStringLiteral("Not saved"))));
    ASSERT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    // COALESCE turns a null into the word none. The new row had a number and a charge number on
    // the client, and this shows that neither was written once SaveToDB was off; key and requester
    // are written regardless of that flag.
    EXPECT_EQ(m_host.fixture().rows(QStringLiteral("SELECT F_EPID, F_EPREQID, COALESCE(F_EPNO, 'none'), "
                                                   "COALESCE(F_ORGCHARGENO, 'none') FROM TBLEXPNSRPT")),
              field("F_EPID") + QStringLiteral("/5/none/none"));
    // The two saves of the deleted report left just one empty transaction between them. The second
    // begin belongs to the report saved without its fields.
    QStringList calls = changes();
    EXPECT_EQ(calls,
              (QStringList{QStringLiteral("begin"), QStringLiteral("commit"), QStringLiteral("begin"),
                           QStringLiteral("insert TBLEXPNSRPT"), QStringLiteral("commit")}));
}

TEST_F(ClsExpenseTest, AFailedSaveKeepsTheEditAndARefusedOneUndoesIt)
{
    const QString report = addReport(QStringLiteral("Before"), kRunner);
    ASSERT_EQ(m_expense.MyOpenRecordset(1), 0);
    // The database fails the write: an ordinary failure, the edit stays for another try.
    ASSERT_TRUE(m_host.fixture()
                    .refuseWrites(QStringLiteral("no_titles"), QStringLiteral("TBLEXPNSRPT"), QStringLiteral("UPDATE"),
                                  QStringLiteral("no title changes"))
                    .ok());
    ASSERT_FALSE(ds().Modify(QStringLiteral("F_EPTITLE"), Variant::fromString(QStringLiteral("After"))));
    // E_Defeat goes with an edit that is kept: the typed title and the modify status stay, while
    // the database still holds the old title.
    EXPECT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Defeat);
    EXPECT_EQ(field("F_EPTITLE"), QStringLiteral("After"));
    EXPECT_EQ(ds().EditStatus(), Enum_EditStatus::E_Modify);
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_EPTITLE FROM TBLEXPNSRPT WHERE F_EPID = '%1'").arg(report)),
              QStringLiteral("Before"));
    // The refusal is lifted so that the failure in the next part can only come from the server's
    // own check.
    ASSERT_TRUE(m_host.fixture().dropRefusal(QStringLiteral("no_titles"), QStringLiteral("TBLEXPNSRPT")).ok());
    (void)ds().UndoRecord();
    // The server refuses a report said to be another user's: the new report is dropped.
    ASSERT_EQ(m_expense.MyOpenRecordset(1), 0);
    const qint32 rows = ds().Rows();
    shown.clear();
    ASSERT_FALSE(ds().NewRecord());
    ASSERT_FALSE(ds().Modify(QStringLiteral("F_EPTITLE"), Variant::fromString(QStringLiteral("Alice's?"))));
    // Only the client's idea of the user changes; the session is still the runner's. The server
    // thus gets a report whose requester is not the user who is logged in, and refuses it.
    m_dc->UserID = kAlice;
    // Unlike E_Defeat above, this answer goes with an undone edit: the new row disappears and the
    // row count is back to what it was.
    EXPECT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_OtherErr) << shown.join(u'\n').toStdString();
    m_dc->UserID = kRunner;
    EXPECT_EQ(ds().Rows(), rows);
    EXPECT_EQ(count(QStringLiteral("TBLEXPNSRPT")), QStringLiteral("1"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith(QStringLiteral("error|"))) << shown.first().toStdString();
}

TEST_F(ClsExpenseTest, CopyingSelectedReportsStopsAtOneThatIsNotTheUsers)
{
    const QString mine = addReport(QStringLiteral("Mine"), kRunner);
    const QString alices = addReport(QStringLiteral("Alice's"), kAlice);
    // Added last, this report has the newest number and is row 1. The run takes the rows in the
    // order later, alices, mine: it copies the first, stops at the second and never gets to the
    // third.
    const QString later = addReport(QStringLiteral("Later"), kRunner);
    (void)addItem(later, 12.5);
    ASSERT_EQ(m_expense.MyOpenRecordset(3), 0);
    ASSERT_EQ(keys(), (QStringList{later, alices, mine}));
    ASSERT_FALSE(ds().SelectAllRows());
    ASSERT_EQ(ds().SelectState(), datasource::Enum_SelectState::S_Multi);
    // The answer is -1 although one copy was made. Copies finished before the stop stay stored, so
    // the list grows from three rows to four.
    EXPECT_EQ(m_expense.CopyExpense(), -1);
    EXPECT_EQ(
        shown,
        QStringList{QStringLiteral("info|Duplicate Item|Expense record you want to duplicate can not be found.")});
    EXPECT_EQ(ds().Rows(), 4) << "the rows were fetched again";
    // The copy's key is not known beforehand, so it is found as the one that is none of the three.
    const QString copy = scalar(QStringLiteral("SELECT F_EPID FROM TBLEXPNSRPT WHERE F_EPID NOT IN ('%1', '%2', '%3')")
                                    .arg(mine, alices, later));
    ASSERT_FALSE(copy.isEmpty());
    // The first in row order (the newest number) was copied with its item and a number of its own.
    EXPECT_EQ(m_host.fixture().rows(
                  QStringLiteral("SELECT F_EPTITLE, F_EPREQID, CASE WHEN F_EPNO <> 'EPX3' THEN 1 ELSE 0 END FROM TBLEXPNSRPT WHERE F_EPID = '%1'")
                      .arg(copy)),
              QStringLiteral("Later/5/1"));
    EXPECT_EQ(
        m_host.fixture().rows(QStringLiteral("SELECT F_EPIAMOUNT FROM TBLEXPNSITEM WHERE F_EPID = '%1'").arg(copy)),
        QStringLiteral("12.5"));

    // One report of the user's own: copied, the copy current, the completion told.
    m_boxes->clear();
    ASSERT_EQ(m_expense.MyOpenRecordset(1), 0);
    m_expense.IDValue = Variant::fromString(mine);
    ASSERT_EQ(m_expense.MyOpenRecordset(1), 0);
    // With no multiple selection the current report is the one copied, here the one IDValue landed
    // on.
    EXPECT_EQ(m_expense.CopyExpense(), 0);
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records().first().request.text, QStringLiteral("Duplicate item(s) complete."));
    EXPECT_EQ(field("F_EPTITLE"), QStringLiteral("Mine"));
    EXPECT_NE(field("F_EPID"), mine);
    EXPECT_EQ(count(QStringLiteral("TBLEXPNSRPT"), QStringLiteral("F_EPTITLE = 'Mine'")), QStringLiteral("2"));
}

} // namespace
} // namespace qv::expenses::test
