// The report fields' editors against a running data server: typed accounts, opportunities, contacts
// and currencies looked up (quotes doubled, the first of two rows, within the report's account or
// filling it in), the pickers handed back when nothing matches, emptied fields, and the pop-ups the
// buttons open (nothing for the audit state in query mode, read-only amounts outside the own scope).
#include "expensesfixture.h"

#include "mdlprocessform.h"
#include "pickconditions.h"
#include "popupservices.h"

#include <QWidget>

#include <algorithm>

namespace qv::expenses::test {
namespace {

using datasource::Enum_EditStatus;
using screens::MdlProcessForm;
using screens::PopFieldPair;

// Each test starts on one open report with the account O'Neil, two accounts both named Twice, and
// a Deal and a Smith for O'Neil and again for the first Twice. A typed Deal or Smith therefore
// matches two rows, and the report's account decides which one is right. The tests type or click
// in m_expense and read its answer from the report's fields, m_frm or the recorded pop-ups.
class ClsExpenseFieldsTest : public FieldEditorsTest<ExpensesServerTest> {
protected:
    void SetUp() override
    {
        ExpensesServerTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the inserts below would still run on a fixture that never came up.
        if (HasFatalFailure())
            return;
        recordPops({QStringLiteral("FrmPopPick"), QStringLiteral("FrmPopPickNew"), QStringLiteral("FrmPopText"),
                    QStringLiteral("FrmPopDateTime"), QStringLiteral("FrmPopCurrency"), QStringLiteral("FrmPopAudit")});
        popups::setPopupRights(&m_rights);
        m_report = addReport(QStringLiteral("Trip"), kRunner);
        m_oneil = addAccount(QStringLiteral("O'Neil"), kRunner);
        m_twiceA = addAccount(QStringLiteral("Twice"), kRunner);
        m_twiceB = addAccount(QStringLiteral("Twice"), kRunner);
        // addRecord supplies the key for the first column and returns it, which is why three
        // columns are named and two values given. O'Neil's deal goes in before the one of Twice;
        // the look-up without an account expects O'Neil's.
        m_dealOneil = addRecord(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPID, F_OPPNAME, F_ACCID"),
                                QStringLiteral("'Deal', '%1'").arg(m_oneil));
        m_dealTwice = addRecord(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPID, F_OPPNAME, F_ACCID"),
                                QStringLiteral("'Deal', '%1'").arg(m_twiceA));
        m_smithOneil =
            addRecord(QStringLiteral("TBLCONTACT"), QStringLiteral("F_CNTCTID, F_SURNAME, F_GIVENNAME, F_ACCID"),
                      QStringLiteral("'Smith', 'Ann', '%1'").arg(m_oneil));
        m_smithTwice =
            addRecord(QStringLiteral("TBLCONTACT"), QStringLiteral("F_CNTCTID, F_SURNAME, F_GIVENNAME, F_ACCID"),
                      QStringLiteral("'Smith', 'Bo', '%1'").arg(m_twiceA));
        // Opened last, so that the rows added above are there to be read; 0 means success. The
        // next check makes sure the current row is this report, because the tests write straight
        // into it.
        ASSERT_EQ(m_expense.MyOpenRecordset(1), 0);
        ASSERT_EQ(field("F_EPID"), m_report);
    }
    void TearDown() override
    {
        // The rights object is a member of this fixture and dies with it, so the shared pointer is
        // taken back first.
        popups::setPopupRights(nullptr);
        ExpensesServerTest::TearDown();
    }
    popups::PickerController& editors() override { return m_expense; }

    QString m_report, m_oneil, m_twiceA, m_twiceB, m_dealOneil, m_dealTwice, m_smithOneil, m_smithTwice;
};

TEST_F(ClsExpenseFieldsTest, TypedTextIsLookedUpAndWrittenBack)
{
    // Two accounts share a name: the look-up takes the first by key on both back-ends.
    const QString firstTwice = std::min(m_twiceA, m_twiceB);
    struct Case {
        const char* name;
        QString account; // the report's account before the text
        const char* field;
        QString text;
        // Pairs of field and displayed text. An empty QString is a real expectation: the field has
        // to be empty after the text was typed.
        QList<std::pair<const char*, QString>> expected;
    };
    // With no account the O'Neil row is expected and its account filled in, with m_twiceA the row
    // of Twice. In that last contact case ACC_SNAME is expected empty, since it was cleared
    // beforehand and a look-up within a given account must not write it. The currency's index and
    // sign are read from TURCURRENCY, so the test holds for whatever key USD has there.
    const QList<Case> cases{
        {"a name with a quote", {}, "ACC_SNAME", QStringLiteral("O'Neil"), {{"F_ACCID", m_oneil}}},
        {"a name listed twice takes the first row by key",
         {},
         "ACC_SNAME",
         QStringLiteral("Twice"),
         {{"F_ACCID", firstTwice}}},
        {"an opportunity without an account fills the account",
         {},
         "OPP_NAME",
         QStringLiteral("Deal"),
         {{"F_OPPID", m_dealOneil}, {"F_ACCID", m_oneil}, {"ACC_SNAME", QStringLiteral("O'Neil")}}},
        {"an opportunity within the report's account",
         m_twiceA,
         "OPP_NAME",
         QStringLiteral("Deal"),
         {{"F_OPPID", m_dealTwice}, {"F_ACCID", m_twiceA}}},
        {"a contact without an account fills the account",
         {},
         "CONTACT_SURNAME",
         QStringLiteral("Smith"),
         {{"F_CNTCTID", m_smithOneil},
          {"CONTACT_GIVENNAME", QStringLiteral("Ann")},
          {"F_ACCID", m_oneil},
          {"ACC_SNAME", QStringLiteral("O'Neil")}}},
        {"a contact within the report's account leaves the account",
         m_twiceA,
         "CONTACT_SURNAME",
         QStringLiteral("Smith"),
         {{"F_CNTCTID", m_smithTwice},
          {"CONTACT_GIVENNAME", QStringLiteral("Bo")},
          {"F_ACCID", m_twiceA},
          {"ACC_SNAME", QString()}}},
        {"a known currency fills code, index and sign",
         {},
         "TTCURR_CODE",
         QStringLiteral("USD"),
         {{"TTCURR_CODE", QStringLiteral("USD")},
          {"F_EPTTCURRIDX", scalar(QStringLiteral("SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'USD'"))},
          {"TTCURR_SIGN", scalar(QStringLiteral("SELECT F_CURRSIGN FROM TURCURRENCY WHERE F_CURRCODE = 'USD'"))}}},
        {"an emptied opportunity empties the account",
         m_oneil,
         "OPP_NAME",
         QString(),
         {{"F_OPPID", QString()}, {"F_ACCID", QString()}, {"ACC_SNAME", QString()}}},
        {"an emptied advance currency",
         {},
         "ADVCURR_CODE",
         QString(),
         {{"F_EPADVCURRIDX", QString()}, {"ADVCURR_CODE", QString()}, {"ADVCURR_SIGN", QString()}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share the one open record, so values of the case before are removed first; Ann
        // would otherwise still stand in CONTACT_GIVENNAME when the next case starts.
        for (const char* name : {"F_ACCID", "ACC_SNAME", "F_OPPID", "F_CNTCTID", "CONTACT_GIVENNAME"})
            setField(name, Variant::null());
        // The invented opportunity key "was" makes a stale value visible: an opportunity typed
        // within Twice has to replace it with m_dealTwice, and an emptied one has to remove it.
        if (!c.account.isEmpty()) {
            setField("F_ACCID", Variant::fromString(c.account));
            setField("F_OPPID", Variant::fromString(QStringLiteral("was")));
        }
        typed(c.field, c.text);
        EXPECT_FALSE(m_handled);
        EXPECT_EQ(m_frm, nullptr);
        for (const auto& [name, value] : c.expected)
            EXPECT_EQ(field(name), value) << name;
    }
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

TEST_F(ClsExpenseFieldsTest, NothingFoundHandsAPickerBack)
{
    // The pick conditions are one shared instance that outlives the test, hence the clear() at the
    // end.
    popups::PickConditions& conditions = popups::PickConditions::instance();
    // The code is expected to match no currency, and its quote would break a look-up that did not
    // double it.
    typed("TTCURR_CODE", QStringLiteral("ZZ'Z"));
    ASSERT_NE(handedBack(), nullptr);
    EXPECT_TRUE(m_handled);
    EXPECT_EQ(m_frm->objectName(), QStringLiteral("FrmPopPick"));
    EXPECT_EQ(handedBack()->m_ViewByString, QStringLiteral("TURCURRENCY"));
    EXPECT_EQ(handedBack()->m_FieldIDName, QStringLiteral("F_EPTTCURRIDX"));
    // Each pair names the report's field first and the picker's column second. Code and sign
    // travel as pairs, while the index goes to m_FieldIDName.
    EXPECT_EQ(MdlProcessForm::PopFieldPairs,
              (QList<PopFieldPair>{{"TTCURR_CODE", "F_CURRCODE"}, {"TTCURR_SIGN", "F_CURRSIGN"}}));

    // An account: picked only, without the right to create one of his own; else picked or added.
    m_rights.denied << QStringLiteral("2,1,2");
    typed("ACC_SNAME", QStringLiteral("Nobody"));
    ASSERT_NE(handedBack(), nullptr);
    EXPECT_EQ(m_frm->objectName(), QStringLiteral("FrmPopPick"));
    EXPECT_EQ(handedBack()->m_ViewByColumnsName, 2);
    // The same text with the right given back: now FrmPopPickNew comes back, and it carries the
    // typed name in m_TextValue for the F_ACCSNAME column.
    m_rights.denied.clear();
    typed("ACC_SNAME", QStringLiteral("Nobody"));
    ASSERT_NE(handedBack(), nullptr);
    EXPECT_EQ(m_frm->objectName(), QStringLiteral("FrmPopPickNew"));
    EXPECT_EQ(handedBack()->m_TextFieldName, QStringLiteral("F_ACCSNAME"));
    EXPECT_EQ(handedBack()->m_TextValue, Variant::fromString(QStringLiteral("Nobody")));

    // An opportunity or contact is offered within the report's account.
    setField("F_ACCID", Variant::fromString(m_oneil));
    typed("OPP_NAME", QStringLiteral("No deal"));
    ASSERT_NE(handedBack(), nullptr);
    EXPECT_EQ(conditions.PickOpportunityAccountID, m_oneil);
    EXPECT_EQ(MdlProcessForm::PopFieldPairs,
              (QList<PopFieldPair>{{"OPP_NAME", "F_OPPNAME"}, {"F_ACCID", "F_ACCID"}, {"ACC_SNAME", "ACC_SNAME"}}));
    setField("F_ACCID", Variant::null());
    typed("CONTACT_SURNAME", QStringLiteral("Nemo"));
    ASSERT_NE(handedBack(), nullptr);
    // Without an account the contacts are offered unnarrowed, and picking one has two more fields
    // to fill: four pairs, against two when the account is known.
    EXPECT_EQ(conditions.PickContactAccountID, QString());
    EXPECT_EQ(MdlProcessForm::PopFieldPairs.size(), 4);
    conditions.clear();
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

TEST_F(ClsExpenseFieldsTest, ButtonsOpenTheFieldsPopUps)
{
    popups::PickConditions& conditions = popups::PickConditions::instance();
    const struct {
        const char* field;
        const char* opens;
    } cases[] = {{"F_EPDESCRIPT", "FrmPopText"},       {"F_EPMEMO", "FrmPopText"},
                 {"F_EPADVDATE", "FrmPopDateTime"},    {"F_EPTTDATE", "FrmPopDateTime"},
                 {"ACC_SNAME", "FrmPopPickNew"},       {"OPP_NAME", "FrmPopPickNew"},
                 {"CONTACT_SURNAME", "FrmPopPickNew"}, {"FCURR_CODE", "FrmPopPick"},
                 {"F_EPPAYAMOUNT", "FrmPopCurrency"},  {"F_EPTITLE", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        clicked(c.field);
        // The whole list is compared, so a click that opens the right pop-up and a second one
        // fails too.
        EXPECT_EQ(opened, *c.opens ? QStringList{QLatin1String(c.opens)} : QStringList());
    }
    // The contact picker keeps to the report's account; without one it fills the account too.
    setField("F_ACCID", Variant::fromString(m_twiceA));
    clicked("CONTACT_SURNAME");
    EXPECT_EQ(conditions.PickContactAccountID, m_twiceA);
    EXPECT_EQ(MdlProcessForm::PopFieldPairs.size(), 2);
    clicked("OPP_NAME");
    EXPECT_EQ(conditions.PickOpportunityAccountID, m_twiceA);
    conditions.clear();
    setField("F_ACCID", Variant::null());
    clicked("CONTACT_SURNAME");
    EXPECT_EQ(MdlProcessForm::PopFieldPairs,
              (QList<PopFieldPair>{{"CONTACT_SURNAME", "F_SURNAME"},
                                   {"CONTACT_GIVENNAME", "F_GIVENNAME"},
                                   {"F_ACCID", "F_ACCID"},
                                   {"ACC_SNAME", "ACC_SNAME"}}));
    conditions.clear();

    // In query mode the audit state opens nothing, the account picker still opens.
    ASSERT_FALSE(ds().NewQuery());
    clicked("AUDIT_STATUS");
    // The recorder was given FrmPopAudit in SetUp, so an empty list means that it did not open
    // rather than that it went unnoticed.
    EXPECT_TRUE(opened.isEmpty());
    clicked("ACC_SNAME");
    EXPECT_EQ(opened, QStringList{QStringLiteral("FrmPopPickNew")});
    (void)ds().CancelQuery();
}

TEST_F(ClsExpenseFieldsTest, AmountsOpenReadOnlyOutsideTheOwnScope)
{
    // The four scopes are opened in turn on the same controller. A click has to open the amount in
    // each, but Edit is true for scope 1 alone; in scope 2, for instance, F_EPTTAMOUNT still opens
    // and cannot be changed.
    for (const qint32 scope : {1, 2, 3, 4}) {
        SCOPED_TRACE(scope);
        ASSERT_EQ(m_expense.MyOpenRecordset(scope), 0);
        for (const char* field : {"F_EPADVPAID", "F_EPTTAMOUNT", "F_EPPAYAMOUNT"}) {
            clicked(field);
            ASSERT_FALSE(pops.isEmpty()) << field;
            EXPECT_EQ(pops.last()->Edit, scope == 1) << field;
            EXPECT_EQ(pops.last()->m_ClsColumnsDataSource.data(), &m_expense);
        }
    }
}

} // namespace
} // namespace qv::expenses::test
