// The industry list of a stored account against a running data server: the row an opening marks
// and lands on, marking a primary industry (this account's rows only, the old flag cleared), a
// changed index that updates the row it was stored under, a deletion that asks first and removes
// by account and index, and the description's text editor.
#include "clsaccountindustry.h"

#include "accountsfixture.h"

#include "clsfields.h"
#include "mdlprocessform.h"
#include "popupregistration.h"

#include <QApplication>

namespace qv::accounts::test {
namespace {

using datasource::Enum_EditRecord;

// Each test starts with two accounts that hold the same indexes 1, 2 and 3, so a statement that
// forgets the account in its condition shows up as a change in the other account's rows. Tests
// drive the controller's recordset and then compare it with what the database holds, read
// separately through stored().
class IndustryTest : public AccountsServerTest {
protected:
    void SetUp() override
    {
        AccountsServerTest::SetUp();
        m_acme = addAccount(QStringLiteral("Acme"), kRunner);
        m_other = addAccount(QStringLiteral("Other"), kRunner);
        for (const QString& account : {m_acme, m_other})
            ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACCIND (F_ACCID, F_INDIDX, F_ISPRIMARY) VALUES "
                                               "('%1', 1, 0), ('%1', 2, 0), ('%1', 3, 0)")
                                    .arg(account)));
        // Only the other account starts with a primary row, "1:1,2:0,3:0". The first account
        // starts as "1:0,2:0,3:0", and tests that need an old flag there set it before opening the
        // list.
        ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLACCIND SET F_ISPRIMARY=1 WHERE F_ACCID='%1' AND F_INDIDX=1").arg(m_other)));
    }
    QString current() { return RecordController::valueOf(m_industry.AccountIndustryRecordset, QStringLiteral("F_INDIDX")).displayText(); }
    void goTo(qint32 index)
    {
        // Rows count from 1 and are matched by their F_INDIDX value, not by position, so the
        // helper does not depend on the order of the list.
        for (qint32 row = 1; row <= m_industry.AccountIndustryRecordset.Rows(); ++row) {
            if (RecordController::valueOf(m_industry.AccountIndustryRecordset, QStringLiteral("F_INDIDX"), row).displayText()
                == QString::number(index))
                m_industry.AccountIndustryRecordset.setAbsolutePosition(row);
        }
        // A fatal assertion inside a helper returns from the helper only; the calling test goes on
        // with its next line.
        ASSERT_EQ(current(), QString::number(index));
    }
    // The stored rows of account as "index:flag", in index order.
    QString stored(const QString& account)
    {
        // The inner SELECT fixes the order before the rows are joined. A row whose index or flag
        // is NULL gives a NULL piece, which group_concat leaves out, so it would be missing from
        // the text.
        return scalar(QStringLiteral("SELECT group_concat(F_INDIDX || ':' || F_ISPRIMARY) FROM (SELECT * FROM TBLACCIND "
                                     "WHERE F_ACCID='%1' ORDER BY F_INDIDX)")
                          .arg(account));
    }

    // Googletest builds a new fixture for each test, so no position or IDVaule carries over from
    // one test to the next.
    ClsAccountIndustry m_industry;
    QString m_acme;
    QString m_other;
};

TEST_F(IndustryTest, AnOpeningMarksTheAskedRowInTheListOnly)
{
    // The wanted index has to be set before the opening, which uses it to choose the current row.
    m_industry.IDVaule = Variant::fromString(QStringLiteral("2"));
    ASSERT_EQ(m_industry.MyOpenRecordset(1, m_acme), 0);
    EXPECT_EQ(m_industry.AccountIndustryRecordset.Rows(), 3);
    EXPECT_EQ(current(), QStringLiteral("2"));
    EXPECT_TRUE(RecordController::isSet(RecordController::valueOf(m_industry.AccountIndustryRecordset, QStringLiteral("F_ISPRIMARY"))));
    // The flag just seen on row 2 exists in the list alone; the table still has no primary row for
    // this account.
    EXPECT_EQ(stored(m_acme), QStringLiteral("1:0,2:0,3:0"));
    // A stored primary row is the current one; a mode other than 1 keeps the definitions.
    ASSERT_EQ(m_industry.MyOpenRecordset(2, m_other), 0);
    EXPECT_EQ(current(), QStringLiteral("1"));
    m_industry.MyCloseRecordset();
    EXPECT_EQ(m_industry.State, 0);
    EXPECT_EQ(m_industry.IDVaule.displayText(), QString());
}

TEST_F(IndustryTest, MarkingAPrimaryClearsTheOldFlagOfThisAccountOnly)
{
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLACCIND SET F_ISPRIMARY=1 WHERE F_ACCID='%1' AND F_INDIDX=1").arg(m_acme)));
    ASSERT_EQ(m_industry.MyOpenRecordset(1, m_acme), 0);
    goTo(3);
    // Modify returns false when the change goes through. No UpdateRecord follows, yet the next
    // check finds 3:1 in the table, so marking a primary writes at once.
    ASSERT_FALSE(m_industry.AccountIndustryRecordset.Modify(QStringLiteral("F_ISPRIMARY"), Variant::fromBoolean(true)));
    EXPECT_EQ(stored(m_acme), QStringLiteral("1:0,2:0,3:1"));
    // Both accounts had index 1 flagged, so clearing the old flag without the account condition
    // would turn this into 1:0.
    EXPECT_EQ(stored(m_other), QStringLiteral("1:1,2:0,3:0"));
    EXPECT_FALSE(m_dc->DataCenter().InTransaction());
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

TEST_F(IndustryTest, AChangedIndexUpdatesTheRowItWasStoredUnder)
{
    ASSERT_EQ(m_industry.MyOpenRecordset(1, m_acme), 0);
    goTo(3);
    datasource::ClsFields* index = RecordController::fieldOf(m_industry.AccountIndustryRecordset, QStringLiteral("F_INDIDX"));
    index->Edit = true;
    // The row is still stored under 3 while the list already says 4. An update that searched for 4
    // would match nothing and leave 3:0 in the table.
    ASSERT_FALSE(m_industry.AccountIndustryRecordset.Modify(QStringLiteral("F_INDIDX"), Variant::fromLong(4)));
    // The apostrophe would end an SQL text literal early if it were not escaped on the way to the
    // table.
    ASSERT_FALSE(m_industry.AccountIndustryRecordset.Modify(QStringLiteral("F_DESCRIPT"), Variant::fromString(QStringLiteral("Retail's arm"))));
    EXPECT_EQ(m_industry.AccountIndustryRecordset.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(stored(m_acme), QStringLiteral("1:0,2:0,4:0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_DESCRIPT FROM TBLACCIND WHERE F_ACCID='%1' AND F_INDIDX=4").arg(m_acme)),
              QStringLiteral("Retail's arm"));
    EXPECT_EQ(stored(m_other), QStringLiteral("1:1,2:0,3:0"));
}

TEST_F(IndustryTest, ANewPrimaryRowTakesTheFlagFromTheOldOne)
{
    // Index 3 is freed first, so the new row can take it without repeating an account and index
    // pair.
    ASSERT_TRUE(execute(QStringLiteral("DELETE FROM TBLACCIND WHERE F_ACCID='%1' AND F_INDIDX=3").arg(m_acme)));
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLACCIND SET F_ISPRIMARY=1 WHERE F_ACCID='%1' AND F_INDIDX=1").arg(m_acme)));
    ASSERT_EQ(m_industry.MyOpenRecordset(1, m_acme), 0);
    ASSERT_FALSE(m_industry.AccountIndustryRecordset.NewRecord());
    (void)RecordController::fieldOf(m_industry.AccountIndustryRecordset, QStringLiteral("F_INDIDX"))->SetValue(Variant::fromLong(3), 0);
    (void)RecordController::fieldOf(m_industry.AccountIndustryRecordset, QStringLiteral("F_ISPRIMARY"))
        ->SetValue(Variant::fromBoolean(true), 0);
    EXPECT_EQ(m_industry.AccountIndustryRecordset.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    // Saving the new row as primary also changes the old one from 1:1 to 1:0.
    EXPECT_EQ(stored(m_acme), QStringLiteral("1:0,2:0,3:1"));
}

TEST_F(IndustryTest, DeletingAsksThenRemovesByAccountAndIndex)
{
    ASSERT_EQ(m_industry.MyOpenRecordset(1, m_acme), 0);
    goTo(2);
    // The answers are used in order: No for the first deletion, Yes for the second.
    m_boxes->enqueueAnswers({ui::MessageAnswer::No, ui::MessageAnswer::Yes});
    (void)m_industry.AccountIndustryRecordset.DeleteRecord();
    EXPECT_EQ(m_industry.AccountIndustryRecordset.Rows(), 3);
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records()[0].request.title, QStringLiteral("Delete"));
    goTo(2);
    (void)m_industry.AccountIndustryRecordset.DeleteRecord();
    EXPECT_EQ(m_industry.AccountIndustryRecordset.UpdateRecord(), Enum_EditRecord::E_Succeed);
    // The text "2:" can only match an index, since a flag is followed by a comma or the end. What
    // remains has the form "1:0,3:0", two pieces.
    EXPECT_EQ(stored(m_acme).contains(QStringLiteral("2:")), false);
    EXPECT_EQ(stored(m_acme).split(u',').size(), 2);
    // The other account also has an index 2, which survives only if the deletion names the account
    // too.
    EXPECT_EQ(stored(m_other), QStringLiteral("1:1,2:0,3:0"));
}

TEST_F(IndustryTest, TheDescriptionOpensTheTextEditorOnTheListItIsGiven)
{
    popups::installPopups(m_dc.get(), s_titles, s_fields);
    ASSERT_EQ(m_industry.MyOpenRecordset(1, m_acme), 0);
    controls::Rect rect{1500, 1500, 4500, 1800};
    m_industry.ButtonEvents(QStringLiteral("F_INDNAME"), rect, nullptr, nullptr);
    // The industry name field opens no popup through this call, so the single form counted later
    // comes from the description.
    EXPECT_TRUE(screens::MdlProcessForm::PopFrms().isEmpty());
    m_industry.ButtonEvents(QStringLiteral("F_DESCRIPT"), rect, nullptr, nullptr);
    QApplication::processEvents();
    const QList<QWidget*> pops = screens::MdlProcessForm::PopFrms();
    ASSERT_EQ(pops.size(), 1);
    // The class name from the meta object may carry namespaces; the last section after "::" is
    // compared, so a::b::FrmPopText gives FrmPopText.
    EXPECT_EQ(QString::fromLatin1(pops.first()->metaObject()->className()).section(QStringLiteral("::"), -1),
              QStringLiteral("FrmPopText"));
    // The loop runs over a local copy of the list, so forms that leave the shared list while
    // closing do not disturb it.
    for (QWidget* form : pops)
        form->close();
    QApplication::processEvents();
    screens::MdlProcessForm::resetForTests();
    popups::uninstallPopups();
}

} // namespace
} // namespace qv::accounts::test
