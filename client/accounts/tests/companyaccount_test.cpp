// The own company's record and its briefing: the controllers on a running data server (opening,
// the fetch that stays on the own company, the saves and what they write, the field buttons and
// the rights they follow), the two screens (bindings, rights, layouts, grabbed for a look in English
// and Chinese), and the server's rules for the own company and the briefing titles and items, asked
// through the proxy by users with and without the rights.
#include "clsaddress.h"
#include "clscompanyaccount.h"
#include "clscompanybriefing.h"
#include "frmcompanyaccount.h"
#include "frmcompanyaccountbriefing.h"

#include "accountsfixture.h"

#include "clsgridusercommands.h"
#include "datahostfixture.h"
#include "frmpopnewdelete.h"
#include "grid.h"
#include "language.h"
#include "mdlprocessform.h"
#include "passwordhash.h"
#include "popupregistration.h"
#include "recordsheet.h"
#include "screenports.h"
#include "screenstyle.h"
#include "screenstylescheme.h"

#include <QApplication>
#include <QDir>
#include <QTest>

namespace qv::accounts::test {
namespace {

using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;

// Runs the own company's two controllers and their screens against a data server, then checks the
// recordsets and, by plain SQL, the tables behind them. CompanyTest links m_briefing to m_company,
// so a test that opens both opens the company first. The derived fixtures add to it:
// CompanyButtonsTest the pop-ups, CompanyRightsTest further users over TLS, and CompanyScreensTest
// the forms in two languages. Two separate sets of rights are in play: m_rights steers what the
// client offers, while the table TBLRECAUTH_U decides what the server accepts.
const QString kOwnCompany = QStringLiteral("00000000-0000-0000-0000-000000000017");
const QString kOwnInfo = QStringLiteral("00000000-0000-0000-0000-000000000011");
// Kept unsigned because values with the top bit set do not fit a positive qint32; answer casts the
// server's number to match.
constexpr quint32 kInsertNotAllowed = 0x80040270u;
constexpr quint32 kAccountUpdateNotAllowed = 0x80040271u;
constexpr quint32 kAccountNoOwnCompanyRight = 0x80040317u;
constexpr quint32 kDeleteNotAllowed = 0x80040272u;
// New, change and delete of the own company (public range) and of the briefing (own-company range).
constexpr qint32 kCompanyRights = 0x200 | 0x400 | 0x800;

// Holds one company and one briefing controller per test, closed again before the connection goes.
class CompanyTest : public AccountsServerTest {
protected:
    // CompanyRightsTest passes true here; without an argument the server runs without TLS.
    explicit CompanyTest(bool overTls = false) : AccountsServerTest(overTls) {}
    // The runner's rights of the two record types are read at his log-in.
    void SetUp() override
    {
        // Has to come before the base SetUp: rights changed after the log-in would not reach the
        // session that is already open.
        ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = %1 WHERE F_UID = %2 AND F_RECTYPEIDX IN (10, 17)")
                                .arg(kCompanyRights)
                                .arg(kRunner)));
        AccountsServerTest::SetUp();
        // These are the client's rights alone. Denying something here changes what the screens
        // offer, not what the server allows.
        popups::setPopupRights(&m_rights);
        // The briefing works on the company given here, so m_company is declared before it and
        // outlives it.
        m_briefing.setCompany(&m_company);
    }
    // Works from the outside in: the forms, then the recordsets they may show, then the connection
    // underneath.
    void TearDown() override
    {
        for (QWidget* form : screens::MdlProcessForm::PopFrms())
            form->close();
        QApplication::processEvents();
        screens::MdlProcessForm::resetForTests();
        // The briefing closes first because it leans on the company.
        m_briefing.MyCloseRecordset();
        m_company.MyCloseRecordset();
        popups::setPopupRights(nullptr);
        AccountsServerTest::TearDown();
    }
    QString company(const char* field)
    {
        return RecordController::valueOf(m_company.CompanyInformation, QLatin1String(field)).displayText();
    }
    QString row(const char* field)
    {
        // Reads the current row, so the result follows setAbsolutePosition and any reopening of
        // the recordset.
        return RecordController::valueOf(m_briefing.CompanyBriefing, QLatin1String(field)).displayText();
    }
    // Types a value into the current row as a control does: false when taken.
    static bool set(datasource::ClsRecordset& ds, const char* field, const Variant& value)
    {
        // Goes through the recordset, so the edit status changes as it would for typed input. The
        // result says whether the change was cancelled, hence the ASSERT_FALSE around the calls.
        return ds.Modify(QString::fromLatin1(field), value);
    }
    // A title of the installation's set with the own company's item under it.
    void addTitle(const QString& id, int number, const QString& title, const QString& item)
    {
        // F_AITID is copied from TBLSYSINFO, which puts the title in the installation's own set.
        // The texts are placed between quotes as they are, so a title or item given here must not
        // contain a single quote.
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACCINFOTITLE (F_AITITLEID, F_AITID, F_AITSN, F_AITITLE) "
                                           "SELECT '%1', F_AITID, %2, '%3' FROM TBLSYSINFO")
                                .arg(id)
                                .arg(number)
                                .arg(title)));
        // Filling all three markers in one call keeps a "%2" inside an item as plain text; chained
        // calls would replace it.
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACCINFOITEM (F_AIID, F_AITITLEID, F_AIITEM) VALUES ('%1', '%2', '%3')")
                                .arg(kOwnInfo, id, item)));
    }

    // Declared before the controllers. The pop-ups hold a pointer to it until TearDown passes
    // null.
    FakeRights m_rights;
    ClsCompanyAccount m_company;
    ClsCompanyBriefing m_briefing;
};

TEST_F(CompanyTest, OnlyModeZeroOpensAndATypedQueryStaysOnTheOwnCompany)
{
    (void)addAccount(QStringLiteral("Acme Tools"), kRunner);
    // Mode 1 also answers 0, so the return value alone does not tell that nothing was opened; the
    // row count does.
    EXPECT_EQ(m_company.MyOpenRecordset(1), 0);
    EXPECT_EQ(m_company.CompanyInformation.Rows(), 0);
    ASSERT_EQ(m_company.MyOpenRecordset(0), 0);
    ASSERT_EQ(m_company.CompanyInformation.Rows(), 1);
    EXPECT_EQ(company("F_ACCID"), kOwnCompany);
    EXPECT_EQ(company("CURR_CODE"), QStringLiteral("EUR"));
    // Even with the record open the controller gives out no key, unlike the briefing, which
    // returns its F_AIID.
    EXPECT_EQ(m_company.GetValue(), Variant::fromString(QString()));

    // Another account's name finds nothing; the own company's name finds the own company.
    const struct {
        const char* name;
        qint32 rows;
    } queries[] = {{"Acme Tools", 0}, {"Own Company", 1}};
    for (const auto& q : queries) {
        // Each pass starts a new query, types the name as its criterion and runs it; the three
        // calls answer false when they went through.
        ASSERT_FALSE(m_company.CompanyInformation.NewQuery());
        ASSERT_FALSE(m_company.CompanyInformation.Modify(QStringLiteral("F_ACCSNAME"),
                                                         Variant::fromString(QLatin1String(q.name))));
        ASSERT_FALSE(m_company.CompanyInformation.ExecuteQuery());
        // Acme Tools does exist and belongs to the runner, so its zero rows come from the limit to
        // the own company and not from a missing name.
        EXPECT_EQ(m_company.CompanyInformation.Rows(), q.rows) << q.name;
    }
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

TEST_F(CompanyTest, OnlyAChangedRecordIsWrittenAndOnlyItsOwnRow)
{
    ASSERT_EQ(m_company.MyOpenRecordset(0), 0);
    // Unchanged: nothing is sent (the modification stamps stay as they were).
    EXPECT_EQ(m_company.m_SaveContactToDB(), 0);
    EXPECT_EQ(m_company.CompanyInformation.UpdateRecord(), Enum_EditRecord::E_Succeed);
    // The counter gives a needless write away: an update with the same values would leave the
    // other columns looking untouched.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_MDFCOUNT FROM TBLACCOUNT WHERE F_ACCID='%1'").arg(kOwnCompany)),
              QStringLiteral("0"));

    // A second account, there to show that the save's condition names one row.
    const QString acme = addAccount(QStringLiteral("Acme Tools"), kRunner);
    ASSERT_FALSE(set(m_company.CompanyInformation, "F_ACCTEL", Variant::fromString(QStringLiteral("555-0100"))));
    ASSERT_FALSE(set(m_company.CompanyInformation, "F_ACCDESCRIPT", Variant::fromString(QStringLiteral("O'Brien's"))));
    EXPECT_EQ(m_company.CompanyInformation.EditStatus(), Enum_EditStatus::E_Modify);
    EXPECT_EQ(m_company.CompanyInformation.UpdateRecord(), Enum_EditRecord::E_Succeed);
    // Two changed fields go out in a single save, so the counter moves from 0 to 1, not to 2. The
    // apostrophes have to come back undoubled.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_ACCTEL || '|' || F_ACCDESCRIPT || '|' || F_MDFCOUNT FROM TBLACCOUNT "
                                    "WHERE F_ACCID='%1'")
                         .arg(kOwnCompany)),
              QStringLiteral("555-0100|O'Brien's|1"));
    // The untouched number is NULL in the table, and ifnull turns it into the empty text compared
    // here.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ifnull(F_ACCTEL, '') FROM TBLACCOUNT WHERE F_ACCID='%1'").arg(acme)), QString());
    // The save must end its transaction itself; one left open would take in whatever the
    // connection does next.
    EXPECT_FALSE(m_dc->DataCenter().InTransaction());
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

// Adds the pop-up module and an address controller to the company, which is already open when a
// test begins.
class CompanyButtonsTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        popups::installPopups(m_dc.get(), s_titles, s_fields);
        // The address editor lists its rows through this controller, so its state can be read from
        // m_address afterwards.
        popups::setChildRowController(popups::ChildController::Address, &m_address);
        ASSERT_EQ(m_company.MyOpenRecordset(0), 0);
    }
    void TearDown() override
    {
        // The base class runs first here because it closes the pop-ups, and an address editor must
        // be gone before its controller is withdrawn.
        CompanyTest::TearDown();
        popups::setChildRowController(popups::ChildController::Address, nullptr);
        popups::uninstallPopups();
    }
    // The class of the newest pop-up a field's button opened (empty: none); the pop-ups are let go.
    QString opened(const char* field, popups::FrmPopNewDelete** editor = nullptr)
    {
        controls::Rect rect{1500, 1500, 4500, 1800};
        // Asks the controller as a click on the field's button would, without a company screen.
        m_company.ButtonEvents(QLatin1String(field), rect, nullptr);
        QApplication::processEvents();
        const QList<QWidget*> pops = screens::MdlProcessForm::PopFrms();
        const QString name = pops.isEmpty() ? QString() : QString::fromLatin1(pops.last()->metaObject()->className());
        // When the caller asks for the editor, the form stays shown and registered, and the caller
        // has to hide it and reset the list. The pointer is null when nothing opened or the newest
        // pop-up is of another class.
        if (editor) {
            *editor = pops.isEmpty() ? nullptr : qobject_cast<popups::FrmPopNewDelete*>(pops.last());
            return name.section(QStringLiteral("::"), -1);
        }
        for (QWidget* form : pops)
            form->hide();
        // Empties the list so that the next call cannot mistake an old pop-up for a new one.
        screens::MdlProcessForm::resetForTests();
        return name.section(QStringLiteral("::"), -1);
    }
    ClsAddress m_address;
};

TEST_F(CompanyButtonsTest, TheCurrencyPickerOpensAlsoInQueryModeTheAddressEditorNot)
{
    EXPECT_EQ(opened("CURR_CODE"), QStringLiteral("FrmPopPick"));
    EXPECT_EQ(opened("M_ADDR_DETAIL"), QStringLiteral("FrmPopNewDelete"));
    // A field without a pop-up of its own: the press is accepted and opens nothing.
    EXPECT_EQ(opened("F_ACCTEL"), QString());
    // The same two buttons are pressed again below, so the change of mode is all that differs.
    ASSERT_FALSE(m_company.CompanyInformation.NewQuery());
    EXPECT_EQ(opened("CURR_CODE"), QStringLiteral("FrmPopPick"));
    EXPECT_EQ(opened("M_ADDR_DETAIL"), QString());
}

TEST_F(CompanyButtonsTest, TheAddressEditorOffersNewAndDeleteOnlyWithTheChangeRight)
{
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ADDRDETAIL, F_ISPRIMARY) "
                                       "VALUES ('own-ad', '%1', '1 Harbour Rd', 1)")
                            .arg(kOwnCompany)));
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right);
        // The triple names one right to take away; in the first pass the empty list grants it.
        m_rights.denied = right ? QStringList() : QStringList{QStringLiteral("11,0,5")};
        popups::FrmPopNewDelete* editor = nullptr;
        // Handing over editor keeps the form alive, as the checks below read its grid.
        ASSERT_EQ(opened("M_ADDR_DETAIL", &editor), QStringLiteral("FrmPopNewDelete"));
        ASSERT_NE(editor, nullptr);
        // The editor lists the own company's addresses in the account mode.
        EXPECT_EQ(m_address.State, 2);
        // The editor's rows hang on this key, so a new address would belong to the own company.
        EXPECT_EQ(m_address.masterRecordID(), kOwnCompany);
        EXPECT_EQ(m_address.AddressRecordset.Rows(), 1);
        // The right has to show in two places, the grid's own switches and the commands it lists;
        // a command without its switch would offer something the grid refuses.
        EXPECT_EQ(editor->Grid1()->EditAddNew(), right);
        EXPECT_EQ(editor->Grid1()->EditDelete(), right);
        EXPECT_EQ(editor->Grid1()->GridUserCommands().Item(Variant::fromString(QStringLiteral("New"))).ok(), right);
        EXPECT_EQ(editor->Grid1()->GridUserCommands().Item(Variant::fromString(QStringLiteral("Delete"))).ok(), right);
        // Done here because opened leaves a requested editor standing; otherwise the second pass
        // would start with two pop-ups.
        editor->hide();
        screens::MdlProcessForm::resetForTests();
    }
}

TEST_F(CompanyTest, ANewBriefingRowWritesTitleAndItemTogetherAndKeepsItsQuotes)
{
    // The briefing belongs to the company, so the company has to be open before it.
    ASSERT_EQ(m_company.MyOpenRecordset(0), 0);
    ASSERT_EQ(m_briefing.MyOpenRecordset(0), 0);
    datasource::ClsRecordset& rows = m_briefing.CompanyBriefing;
    EXPECT_EQ(rows.Rows(), 0);
    ASSERT_FALSE(rows.NewRecord());
    // Only the number and the title are typed. Item and memo stay empty, yet the save still has to
    // create an item row.
    ASSERT_FALSE(set(rows, "AI_TITLESN", Variant::fromLong(1)));
    ASSERT_FALSE(set(rows, "AI_TITLE", Variant::fromString(QStringLiteral("O'Brien's notes"))));
    ASSERT_EQ(rows.UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();

    // Both keys came back into the row; the empty item and memo are stored as Null.
    const QString title = row("F_AITITLEID");
    // A GUID written with hyphens: 32 digits and 4 hyphens make 36 characters.
    ASSERT_EQ(title.size(), 36);
    EXPECT_EQ(row("F_AIID"), kOwnInfo);
    // The last part is a comparison that SQLite answers with 1, proving that the title joined the
    // installation's set. The number typed as 1 reads back as 1.0.
    EXPECT_EQ(scalar(QStringLiteral("SELECT T.F_AITSN || '|' || T.F_AITITLE || '|' || (T.F_AITID = S.F_AITID) FROM "
                                    "TBLACCINFOTITLE T, TBLSYSINFO S WHERE T.F_AITITLEID='%1'")
                         .arg(title)),
              QStringLiteral("1.0|O'Brien's notes|1"));
    // IS NULL is asked for each column because joining a NULL with || would turn the whole answer
    // into NULL.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_AIID || '|' || (F_AIITEM IS NULL) || '|' || (F_MEMO IS NULL) FROM "
                                    "TBLACCINFOITEM WHERE F_AITITLEID='%1'")
                         .arg(title)),
              kOwnInfo + QStringLiteral("|1|1"));

    // A later change of the same row addresses it by those keys; its quotes stay quotes.
    ASSERT_FALSE(set(rows, "AI_TITLE", Variant::fromString(QStringLiteral("O'Brien's notes, revised"))));
    ASSERT_FALSE(set(rows, "F_AIITEM", Variant::fromString(QStringLiteral("Ships 'as is'"))));
    ASSERT_EQ(rows.UpdateRecord(), Enum_EditRecord::E_Succeed);
    // ifnull stands in for the memo that is still missing, as one NULL would blank out the title
    // and the item as well.
    EXPECT_EQ(scalar(QStringLiteral("SELECT T.F_AITITLE || '|' || I.F_AIITEM || '|' || ifnull(I.F_MEMO, 'null') FROM "
                                    "TBLACCINFOTITLE T JOIN TBLACCINFOITEM I ON I.F_AITITLEID = T.F_AITITLEID"))
                  ,
              QStringLiteral("O'Brien's notes, revised|Ships 'as is'|null"));
    // Both tables are written by one save, so an open transaction here would mean that it ended
    // halfway.
    EXPECT_FALSE(m_dc->DataCenter().InTransaction());
}

TEST_F(CompanyTest, DeletingARowRemovesTheTitlesItemsOfEveryAccountThenTheTitle)
{
    addTitle(QStringLiteral("T-1"), 1, QStringLiteral("Products"), QStringLiteral("Tools"));
    addTitle(QStringLiteral("T-2"), 2, QStringLiteral("Markets"), QStringLiteral("Europe"));
    // Another account shares the title T-1 below, so deleting that title has to reach beyond the
    // own company's items.
    const QString acme = addAccount(QStringLiteral("Acme Tools"), kRunner);
    // Gives the account its own F_AIID within the same set of titles; its item then hangs on that
    // key.
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACCINFO (F_AIID, F_AITID, F_ACCID) SELECT 'ai-acme', F_AITID, '%1' "
                                       "FROM TBLSYSINFO")
                            .arg(acme)));
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACCINFOITEM (F_AIID, F_AITITLEID, F_AIITEM) VALUES ('ai-acme', 'T-1', 'x')")));
    ASSERT_EQ(m_company.MyOpenRecordset(0), 0);
    ASSERT_EQ(m_briefing.MyOpenRecordset(0), 0);
    // The table holds three items, but the one of ai-acme is not listed, so the briefing shows two
    // rows.
    ASSERT_EQ(m_briefing.CompanyBriefing.Rows(), 2);
    // Positions count from 1, and the title numbered 1 comes first.
    m_briefing.CompanyBriefing.setAbsolutePosition(1);
    // Makes sure of the row before the deletion, since the wrong title would be removed with all
    // its items.
    ASSERT_EQ(row("F_AITITLEID"), QStringLiteral("T-1"));

    // No keeps everything; Yes removes the title with every account's item under it.
    m_boxes->enqueueAnswer(ui::MessageAnswer::No);
    (void)m_briefing.CompanyBriefing.DeleteRecord();
    // After the No, the row is still in the recordset and can be deleted again.
    EXPECT_EQ(m_briefing.CompanyBriefing.Rows(), 2);
    m_boxes->enqueueAnswer(ui::MessageAnswer::Yes);
    (void)m_briefing.CompanyBriefing.DeleteRecord();
    (void)m_briefing.CompanyBriefing.UpdateRecord();
    // Two deletions, two questions: the UpdateRecord that follows does not ask once more.
    EXPECT_EQ(m_boxes->records().size(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(F_AITITLEID) FROM TBLACCINFOTITLE")), QStringLiteral("T-2"));
    // Of the three items, the own company's and ai-acme's under T-1 are gone, and the one under
    // T-2 remains.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(F_AIID || ':' || F_AITITLEID) FROM TBLACCINFOITEM")),
              kOwnInfo + QStringLiteral(":T-2"));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

TEST_F(CompanyTest, TheHistoryReturnsToTheRememberedKeyOrKeepsTheCurrentRow)
{
    addTitle(QStringLiteral("T-1"), 1, QStringLiteral("Products"), QStringLiteral("Tools"));
    addTitle(QStringLiteral("T-2"), 2, QStringLiteral("Markets"), QStringLiteral("Europe"));
    ASSERT_EQ(m_company.MyOpenRecordset(0), 0);
    ASSERT_EQ(m_briefing.MyOpenRecordset(0), 0);
    // The key is the item's F_AIID, which both rows share, as addTitle files each item under
    // kOwnInfo.
    EXPECT_EQ(m_briefing.GetValue(), Variant::fromString(kOwnInfo));
    m_briefing.CompanyBriefing.setAbsolutePosition(2);
    m_briefing.IDValue = Variant::fromString(QStringLiteral("no-such-key"));
    ASSERT_EQ(m_briefing.MyOpenRecordset(1), 0);
    // The position after an unknown key is recorded instead of being assumed; the same steps are
    // repeated below and must end in the same place.
    const qint32 kept = m_briefing.CompanyBriefing.AbsolutePosition();
    m_briefing.IDValue = Variant::fromString(kOwnInfo);
    ASSERT_EQ(m_briefing.MyOpenRecordset(1), 0);
    // Both rows carry this key and the search stops at the first match, so the result is 1
    // although row 2 was current.
    EXPECT_EQ(m_briefing.CompanyBriefing.AbsolutePosition(), 1);
    m_briefing.CompanyBriefing.setAbsolutePosition(2);
    m_briefing.IDValue = Variant::fromString(QStringLiteral("no-such-key"));
    ASSERT_EQ(m_briefing.MyOpenRecordset(1), 0);
    // The successful jump in between must leave nothing behind that changes how an unknown key is
    // handled.
    EXPECT_EQ(m_briefing.CompanyBriefing.AbsolutePosition(), kept);
    // Query mode has no key.
    ASSERT_FALSE(m_briefing.CompanyBriefing.NewQuery());
    // A query row stands for no stored item, so there is nothing that the history could come back
    // to.
    EXPECT_EQ(m_briefing.GetValue(), Variant::fromString(QString()));
}

// Three users of one server: the runner with both rights, alice with them over TLS, carol with
// neither; what the server lets each do when asked through the proxy, without the client's checks,
// and what the controllers make of a refusal.
class CompanyRightsTest : public CompanyTest {
protected:
    CompanyRightsTest() : CompanyTest(true) {}
    void SetUp() override
    {
        // Without a working openssl there is no TLS server to ask. The skip leaves out the test
        // body, but GoogleTest still runs TearDown, which therefore meets controllers that were
        // never opened.
        if (m_host.problem().contains(QLatin1String("openssl")))
            GTEST_SKIP() << m_host.problem().toStdString();
        // Alice needs a password for the remote log-in; it is stored before any test logs her in.
        ASSERT_TRUE(setPassword(kPassword, {kAlice}));
        // The same rights as the runner's and, like his, in place before her log-in, which the
        // tests do later.
        ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = %1 WHERE F_UID = %2 AND F_RECTYPEIDX IN (10, 17)")
                                .arg(kCompanyRights)
                                .arg(kAlice)));
        CompanyTest::SetUp();
    }
    // Turns a call's result into one number: 0 for success, otherwise the error the server left
    // behind. The call is made while the arguments are evaluated, so ErrInfo already belongs to
    // it.
    static quint32 answer(proxy::DataCenter& server, qint32 result)
    {
        return result == 0 ? 0u : quint32(server.ErrInfo().error().number);
    }
    // The apostrophe and the blank take part in both the storing and the log-in.
    static inline const QString kPassword = QStringLiteral("a company's pass");
};

TEST_F(CompanyRightsTest, TheServerDecidesTheOwnCompanyAndTheBriefingByTheirRights)
{
    addTitle(QStringLiteral("T-1"), 1, QStringLiteral("Products"), QStringLiteral("Tools"));
    const QString acme = addAccount(QStringLiteral("Acme Tools"), kRunner);
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACCINFO (F_AIID, F_AITID, F_ACCID) SELECT 'ai-acme', F_AITID, '%1' "
                                       "FROM TBLSYSINFO")
                            .arg(acme)));
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACCINFOITEM (F_AIID, F_AITITLEID, F_AIITEM) VALUES ('ai-acme', 'T-1', 'x')")));
    auto alice = remoteLogin(QStringLiteral("alice"), kPassword);
    auto carol = remoteLogin(QStringLiteral("carol"), datahost::test::kCarolPassword);
    // Both sessions are used without further checks below, so a failed log-in has to end the test
    // here.
    ASSERT_TRUE(alice && carol);

    const QString own = QStringLiteral("F_ACCID='%1'").arg(kOwnCompany);
    const QString title = QStringLiteral("F_AITITLEID='T-1'");
    const QString ownItem = QStringLiteral("F_AIID='%1' and F_AITITLEID='T-1'").arg(kOwnInfo);
    // Each case is one request with the code carol gets for it. The order counts: the deletion of
    // the title's items stands last because the update of the own item needs one of them.
    const struct {
        const char* what;
        // Takes the server as its argument, so carol and alice send exactly the same request.
        std::function<qint32(proxy::DataCenter&)> call;
        quint32 carolGets;
    } cases[] = {
        {"own company", [&](proxy::DataCenter& s) { return s.Update(QStringLiteral("TBLACCOUNT"), QStringLiteral("F_ACCTEL='1'"), {}, own); },
         kAccountNoOwnCompanyRight},
        {"title", [&](proxy::DataCenter& s) { return s.Update(QStringLiteral("TBLACCINFOTITLE"), QStringLiteral("F_AITITLE='P'"), {}, title); },
         kAccountUpdateNotAllowed},
        {"own item", [&](proxy::DataCenter& s) { return s.Update(QStringLiteral("TBLACCINFOITEM"), QStringLiteral("F_AIITEM='i'"), {}, ownItem); },
         kAccountUpdateNotAllowed},
        {"new title",
         [&](proxy::DataCenter& s) {
             return s.Insert(QStringLiteral("TBLACCINFOTITLE"), QStringLiteral("F_AITITLEID,F_AITID,F_AITITLE"),
                             QStringLiteral("'T-9','00000000-0000-0000-0000-000000000010','N'"), QStringLiteral("T-9"));
         },
         kInsertNotAllowed},
        {"title's items", [&](proxy::DataCenter& s) { return s.Delete(QStringLiteral("TBLACCINFOITEM"), title); }, kDeleteNotAllowed},
    };
    for (const auto& c : cases) {
        // Carol asks first. Her refusals change nothing, so alice finds the data each request
        // needs.
        EXPECT_EQ(answer(carol->DataCenter(), c.call(carol->DataCenter())), c.carolGets) << "carol: " << c.what;
        EXPECT_EQ(answer(alice->DataCenter(), c.call(alice->DataCenter())), 0u) << "alice: " << c.what;
    }
    // Carol was refused, so this value can only come from alice's update.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_ACCTEL FROM TBLACCOUNT WHERE %1").arg(own)), QStringLiteral("1"));
    // N is the inserted title and P is T-1 under its new name; the inner query sorts them, as
    // group_concat alone promises no order.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(F_AITITLE) FROM (SELECT F_AITITLE FROM TBLACCINFOTITLE ORDER BY 1)")),
              QStringLiteral("N,P"));
    // Alice's delete of the title's items reached every account's.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACCINFOITEM")), QStringLiteral("0"));
    // Another account's item changes by the other range's right, which alice lacks.
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACCINFOITEM (F_AIID, F_AITITLEID) VALUES ('ai-acme', 'T-1')")));
    // The condition names an item whose TBLACCINFO row belongs to Acme Tools. The same change to
    // the own company's item succeeded for her above.
    EXPECT_EQ(answer(alice->DataCenter(),
                     alice->DataCenter().Update(QStringLiteral("TBLACCINFOITEM"), QStringLiteral("F_AIITEM='i'"), {},
                                                QStringLiteral("F_AIID='ai-acme'"))),
              kAccountUpdateNotAllowed);
}

TEST_F(CompanyRightsTest, ARefusedSaveKeepsTheOwnCompanysEditAndUndoesTheBriefingRow)
{
    auto carol = remoteLogin(QStringLiteral("carol"), datahost::test::kCarolPassword);
    ASSERT_TRUE(carol);
    // From here the controllers work over carol's connection, so the server judges their saves by
    // her rights.
    actAs(carol.get());
    ASSERT_EQ(m_company.MyOpenRecordset(0), 0);
    ASSERT_FALSE(set(m_company.CompanyInformation, "F_ACCTEL", Variant::fromString(QStringLiteral("555-0199"))));
    EXPECT_EQ(m_company.CompanyInformation.UpdateRecord(), Enum_EditRecord::E_Defeat);
    // The refused change stays open with its typed number, so the user can try again or undo it.
    EXPECT_EQ(m_company.CompanyInformation.EditStatus(), Enum_EditStatus::E_Modify);
    EXPECT_EQ(company("F_ACCTEL"), QStringLiteral("555-0199"));
    EXPECT_FALSE(carol->DataCenter().InTransaction());
    // One refusal, one message, though the save passes through both the recordset and the
    // controller.
    EXPECT_EQ(shown.size(), 1);

    ASSERT_EQ(m_briefing.MyOpenRecordset(0), 0);
    ASSERT_FALSE(m_briefing.CompanyBriefing.NewRecord());
    ASSERT_FALSE(set(m_briefing.CompanyBriefing, "AI_TITLESN", Variant::fromLong(1)));
    ASSERT_FALSE(set(m_briefing.CompanyBriefing, "AI_TITLE", Variant::fromString(QStringLiteral("Products"))));
    // The save is called directly here to see its own answer: 2 for the refusal, where 0 would be
    // success.
    EXPECT_EQ(m_briefing.m_SaveCompanyBriefingToDB(), 2);
    EXPECT_FALSE(carol->DataCenter().InTransaction());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACCINFOTITLE")), QStringLiteral("0"));
    // Has to happen before the test ends: carol is a local and is destroyed before TearDown closes
    // the recordsets.
    actAs(m_dc.get());
}

// The two screens in the installation's scheme, in both languages.
class CompanyScreensTest : public ScreensTest<CompanyTest> {
protected:
    void SetUp() override
    {
        ScreensTest<CompanyTest>::SetUp();
        // A failed ASSERT in the base class only leaves the base's SetUp; without this check the
        // inserts would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLACCOUNT SET F_ACCTEL='555-0100', F_TAXNO='T-77' WHERE F_ACCID='%1'")
                                .arg(kOwnCompany)));
        // The primary address is what the company's M_ADDR_DETAIL column shows in the screen test.
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ADDRDETAIL, F_ISPRIMARY) "
                                           "VALUES ('own-ad', '%1', '1 Harbour Rd', 1)")
                                .arg(kOwnCompany)));
    }
};

TEST_P(CompanyScreensTest, TheOwnCompanyScreenChangesByTheRightAndKeepsItsLayoutWhenTiny)
{
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right);
        // The form asks for its rights while loading, so the list is set before the form is built.
        m_rights.denied = right ? QStringList() : QStringList{QStringLiteral("11,0,5")};
        FrmCompanyAccount form(&m_company);
        showLoaded(form, QSize(700, 560));
        sheets::RecordSheet* sheet = form.CompanyAccount1();
        ASSERT_EQ(sheet->SheetRecordset(), &m_company.CompanyInformation);
        EXPECT_EQ(sheet->EditModify(), right);
        // There is one own company, so adding, copying and deleting stay off in both passes,
        // whatever the change right says.
        EXPECT_FALSE(sheet->EditAddNew() || sheet->EditCopy() || sheet->EditDelete());
        EXPECT_EQ(company("F_ACCTEL"), QStringLiteral("555-0100"));
        EXPECT_EQ(company("M_ADDR_DETAIL"), QStringLiteral("1 Harbour Rd"));
        // The sheet starts 5 pixels in from the left and top; 690 by 545 leaves 5 pixels to the
        // right and 10 below in the 700 by 560 window.
        EXPECT_EQ(sheet->geometry(), QRect(5, 5, 690, 545));
        if (right)
            grab(form, QStringLiteral("company-account") + suffix());
        // 50 pixels wide or high, or less: the sheet stays where it was.
        form.resize(50, 400);
        QApplication::processEvents();
        EXPECT_EQ(sheet->geometry(), QRect(5, 5, 690, 545));
        // The same limit in twips: at 15 twips to the pixel, a width of 750 is exactly 50 pixels
        // and still yields no layout.
        EXPECT_FALSE(FrmCompanyAccount::layoutOf(750, 6000, 15, 15).has_value());
        bool cancel = false;
        form.Form_QueryUnload(cancel);
        EXPECT_FALSE(cancel);
        // Unloading detaches the sheet from the recordset, which outlives the form and is bound to
        // a new one in the next pass.
        form.Form_Unload();
        EXPECT_EQ(sheet->SheetRecordset(), nullptr);
    }
}

TEST(CompanyBriefingLayoutTest, TheSheetTakesAThirdAndTheGridTheRestInBareTwipTerms)
{
    // The sizes are in twips: 7590 by 5940 at 15 to the pixel is a window of 506 by 396 pixels.
    const auto l = FrmCompanyAccountBriefing::layoutOf(7590, 5940, 15, 15);
    ASSERT_TRUE(l.has_value());
    // The height is a third of the window's, 5940 / 3 = 1980, and the width leaves 160 twips for
    // both margins together.
    EXPECT_EQ(l->sheet, QRectF(75, 75, 7430, 1980));
    // The sheet ends at 75 + 1980 = 2055, and a gap of 80 brings the grid to 2135.
    EXPECT_EQ(l->lower.topLeft(), QPointF(75, 2135));
    EXPECT_EQ(l->lower.width(), 7430);
    // Not a whole number, so it is compared with a tolerance, while the other sides have to match
    // exactly.
    EXPECT_NEAR(l->lower.height(), 3728.33, 0.01);
    // The grid follows the sheet as the sheet took its place.
    const auto readBack =
        FrmCompanyAccountBriefing::layoutOf(7590, 5940, 15, 15, [](const QRectF& r) { return r.adjusted(0, 0, 0, 15); });
    // The callback reports the sheet 15 twips taller than asked, so the grid's top moves from 2135
    // to 2150 instead of overlapping it.
    EXPECT_EQ(readBack->lower.top(), 2150);
    // Either side at the limit of 750 is enough to get no layout.
    EXPECT_FALSE(FrmCompanyAccountBriefing::layoutOf(750, 5940, 15, 15).has_value());
    EXPECT_FALSE(FrmCompanyAccountBriefing::layoutOf(7590, 750, 15, 15).has_value());
}

TEST_P(CompanyScreensTest, TheBriefingGridFollowsTheBriefingRights)
{
    addTitle(QStringLiteral("T-1"), 1, QStringLiteral("Products"), QStringLiteral("Tools, dies and gauges"));
    addTitle(QStringLiteral("T-2"), 2, QStringLiteral("Markets"), QStringLiteral("Europe"));
    // Each denied triple is paired with the four switches it should leave. Operation 2 takes both
    // new and copy, while 4 and 5 take one switch each.
    const struct {
        const char* denied;
        bool addNew, copy, remove, modify;
    } cases[] = {
        {"", true, true, true, true},
        {"12,0,2", false, false, true, true},
        {"12,0,4", true, true, false, true},
        {"12,0,5", true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.denied);
        // A text becomes an entry when it splits into three parts, as "12,0,2" does; otherwise the
        // list stays empty and nothing is denied.
        m_rights.denied = QString::fromLatin1(c.denied).split(u',').size() == 3 ? QStringList{QLatin1String(c.denied)}
                                                                                : QStringList();
        // Both controllers are shared by all passes, so each form must release them before the
        // next one is built.
        FrmCompanyAccountBriefing form(&m_company, &m_briefing);
        showLoaded(form, QSize(760, 594));
        grid::Grid* grid = form.Grid1();
        ASSERT_EQ(grid->GridRecordset(), &m_briefing.CompanyBriefing);
        // The upper sheet shows the company itself, while the grid below it holds the briefing
        // rows.
        ASSERT_EQ(form.ShortCompanyAccount1()->SheetRecordset(), &m_company.CompanyInformation);
        EXPECT_EQ(m_briefing.CompanyBriefing.Rows(), 2);
        EXPECT_EQ(grid->EditAddNew(), c.addNew);
        EXPECT_EQ(grid->EditCopy(), c.copy);
        EXPECT_EQ(grid->EditDelete(), c.remove);
        EXPECT_EQ(grid->EditModify(), c.modify);
        // The company's own data follows a different right, 11,0,5, which none of these cases
        // denies.
        EXPECT_TRUE(form.ShortCompanyAccount1()->EditModify());
        if (QLatin1String(c.denied).isEmpty())
            grab(form, QStringLiteral("company-briefing") + suffix());
        bool cancel = false;
        form.Form_QueryUnload(cancel);
        EXPECT_FALSE(cancel);
        form.Form_Unload();
    }
}

TEST_P(CompanyScreensTest, ATitleTypedIntoTheGridGoesToItsColumnsAndIsSavedWhenTheRowIsLeft)
{
    // One language is enough for the typing, so the Chinese run is skipped.
    if (GetParam() != text::Language::English)
        GTEST_SKIP();
    FrmCompanyAccountBriefing form(&m_company, &m_briefing);
    showLoaded(form, QSize(760, 594));
    grid::Grid* grid = form.Grid1();
    // The keys below go to whichever widget has the focus, so the grid must have it before the new
    // row is started.
    grid->setFocus();
    QApplication::processEvents();
    (void)grid->ControlCommand(QStringLiteral("Add New Record"));
    QApplication::processEvents();
    ASSERT_EQ(m_briefing.CompanyBriefing.EditStatus(), Enum_EditStatus::E_AddNew);
    // What the user types, a Tab after each cell, as keys to the focused widget.
    for (const char* text : {"1", "Products", "Tools and dies", "Since 1990"}) {
        // Asked again for each cell, because the Tab of the pass before has moved the focus on.
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr) << text;
        QTest::keyClicks(focused, QLatin1String(text));
        // The focus is looked up once more since typing can open an editor that takes it over from
        // the widget that got the keys.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    // The four texts arrive in the order of the cells: number, title, item and memo. They are
    // still unsaved in the new row at this point.
    EXPECT_EQ(row("AI_TITLESN"), QStringLiteral("1"));
    EXPECT_EQ(row("AI_TITLE"), QStringLiteral("Products"));
    EXPECT_EQ(row("F_AIITEM"), QStringLiteral("Tools and dies"));
    EXPECT_EQ(row("F_MEMO"), QStringLiteral("Since 1990"));
    grab(form, QStringLiteral("company-briefing-typed"));
    // Save writes the row that is still being edited, without a move to another row first.
    EXPECT_EQ(form.Save(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT T.F_AITITLE || '|' || I.F_AIITEM || '|' || I.F_MEMO FROM TBLACCINFOTITLE T "
                                    "JOIN TBLACCINFOITEM I ON I.F_AITITLEID = T.F_AITITLEID")),
              QStringLiteral("Products|Tools and dies|Since 1990"));
}

// Runs each screen test once per language; the parameter is what GetParam returns.
INSTANTIATE_TEST_SUITE_P(Languages, CompanyScreensTest, testing::Values(text::Language::English, text::Language::Chinese),
                         [](const testing::TestParamInfo<text::Language>& info) {
                             // The returned text becomes part of the test's name, so it has to
                             // differ between the two and may hold no blanks or punctuation.
                             return info.param == text::Language::Chinese ? std::string("Chinese") : std::string("English");
                         });

} // namespace
} // namespace qv::accounts::test
