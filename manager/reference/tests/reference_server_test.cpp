// The reference tables' saves against a data server in the test's process: a user with the own
// company's rights adds, changes and deletes rows of each kind and changes a prefix, and each table
// reads back as saved; a user without them is refused with the server's text and nothing changes.
#include "referencefakes.h"

#include "clsenumsystbl.h"
#include "sessionproxies.h"

#include "clsfields.h"
#include "clsrecordset.h"
#include "datahostfixture.h"
#include "datahostserver.h"
#include "language.h"
#include "proxy/datacenter.h"
#include "rpcclient.h"

#include <gtest/gtest.h>

namespace qv::manager {
namespace {

using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using testing::Boxes;

// Reads the literal as UTF-8 because the currency test uses a sign outside ASCII. The function
// shares its name with the namespace text, which does no harm: a name in front of :: is looked up
// among namespaces and types only.
Variant text(const char* value)
{
    return Variant::fromString(QString::fromUtf8(value));
}

// Runs the controller without its screen, through a real client connection, against a server and
// database owned by the fixture. A test calls start(), picks a table with show(), edits through
// add() and change(), and then checks the stored rows with direct SQL on m_fixture, so that a
// mistake in the controller's own reading cannot hide one in its saving.
class ReferenceOnTheServer : public ::testing::Test {
protected:
    void SetUp() override { text::setLanguageOverride(text::Language::English); }
    void TearDown() override { text::setLanguageOverride(std::nullopt); }

    // Starts the server with user 5 signed in, holding the own company's rights or not.
    void start(bool ownCompanyRights)
    {
        // The ASSERT macros return from the function they stand in without a value, which is why
        // start() is void. add() and change() return a result and therefore use EXPECT.
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        ASSERT_TRUE(m_fixture.execute(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = 16777216, F_ISDBO = 0 WHERE F_UID = 5")));
        // Granted in both cases, so the two tests differ only in the rights given below.
        ASSERT_TRUE(m_fixture.execute(datahost::test::DataHostFixture::browseEveryRange(QStringLiteral("5"))));
        if (ownCompanyRights) {
            ASSERT_TRUE(m_fixture.execute(datahost::test::DataHostFixture::everyRight(QStringLiteral("5"), QStringLiteral("17"))));
        }
        // From here the order is fixed: the server has to listen before the client connects, the
        // login needs the connection, and the cache is loaded through the logged-in session.
        auto observator = m_fixture.makeObservator();
        m_server = std::make_unique<datahost::DataHostServer>([observator] { return observator; });
        ASSERT_TRUE(m_fixture.startServer(*m_server).ok());
        auto local = std::make_shared<rpc::RpcClient>();
        ASSERT_TRUE(local->connectLocal(m_server->socketPath()).ok());
        auto made = proxy::DataCenter::create(local);
        ASSERT_TRUE(made.ok());
        m_session = dataPortOver(std::move(made).value());
        ASSERT_EQ(m_session->Login(), 0) << m_session->errInfo().description.toStdString();
        ASSERT_EQ(m_cache.LoadEnumTableInfo(*m_session), 0);
        m_port = referencePortOver(*m_session);
        // The controller takes the user's details from the session, so it can be made only after
        // Login has succeeded.
        m_controller = std::make_unique<ClsEnumSysTbl>(*m_port, m_session->MyInfo(), m_cache);
        m_controller->setConfirmDelete([] { return true; });
    }
    // Prepares the controller for the node and then reads its rows, in that order. Both results
    // are dropped, so a failure shows up in the checks that follow. Calling it again for the same
    // key reads the table afresh from the server.
    void show(const QString& key)
    {
        (void)m_controller->prepareNode(key, testing::entryOf(m_cache, key));
        (void)rows().InitDataSource();
    }
    // Asks the controller each time instead of keeping a reference across a change of node.
    ClsRecordset& rows() { return m_controller->rsSaleSysTbl(); }
    // Moves to the row whose field holds value; false when none does.
    bool seek(const QString& field, const QString& value)
    {
        // Rows count from 1 up to and including Rows(). GetValue(row) reads a row without moving
        // to it, so the position changes only on a match, and the first match wins. Elsewhere in
        // these tests GetValue(0) reads the current row.
        for (qint32 row = 1; row <= rows().Rows(); ++row) {
            if (rows().Item(field)->GetValue(row).displayText() == value) {
                rows().setAbsolutePosition(row);
                return true;
            }
        }
        return false;
    }
    // Enters the values in the given order on a new row and hands back the outcome of the save, so
    // the same helper serves saves that should succeed and saves that should be refused. The new
    // row stays current afterwards, and change() can follow directly.
    Enum_EditRecord add(const QList<std::pair<QString, Variant>>& values)
    {
        EXPECT_FALSE(rows().NewRecord());
        for (const auto& [field, value] : values)
            EXPECT_FALSE(rows().Modify(field, value)) << field.toStdString();
        return rows().UpdateRecord();
    }
    // Works on the current row, so the caller must have reached it with add(), seek() or
    // setAbsolutePosition().
    Enum_EditRecord change(const QString& field, const Variant& value)
    {
        EXPECT_FALSE(rows().Modify(field, value)) << field.toStdString();
        return rows().UpdateRecord();
    }

    // Each of these builds on ones above it: the server on the fixture, the session on the server,
    // the port on the session, the controller on the port and the cache. Members are destroyed in
    // reverse order, so the controller goes first; keep the order when adding one.
    datahost::test::DataHostFixture m_fixture;
    std::unique_ptr<datahost::DataHostServer> m_server;
    std::unique_ptr<DataPort> m_session;
    std::unique_ptr<ReferenceDataPort> m_port;
    EnumTableCache m_cache;
    std::unique_ptr<ClsEnumSysTbl> m_controller;
};

TEST_F(ReferenceOnTheServer, EachKindIsSavedAsTypedAndReadsBackAsShown)
{
    start(true);
    Boxes boxes;
    // An industry with a code, its code changed, then cleared.
    show(QStringLiteral("TURINDUSTRY"));
    // The apostrophe checks that text is quoted properly on its way into the SQL statement; the
    // query below has to double it by hand.
    ASSERT_EQ(add({{QStringLiteral("F_INDNAME"), text("O'Brien Mining")}, {QStringLiteral("F_INDCODE"), text("1000")}}),
              Enum_EditRecord::E_Succeed);
    const QString industry = m_fixture.scalar(QStringLiteral("SELECT F_INDIDX FROM TURINDUSTRY WHERE F_INDNAME = 'O''Brien Mining'"));
    // The index was not typed but assigned during the save. The row in memory must have received
    // it without a new read, because the next change needs it to find the stored row.
    EXPECT_EQ(rows().Item(QStringLiteral("F_INDIDX"))->GetValue(0).displayText(), industry);
    EXPECT_EQ(change(QStringLiteral("F_INDCODE"), text("1011")), Enum_EditRecord::E_Succeed);
    // The fixture joins the columns with a slash and writes <null> for a null. F_INDCDTYPE was
    // never entered and stays null.
    EXPECT_EQ(m_fixture.rows(QStringLiteral("SELECT F_INDNAME, F_INDCODE, F_INDCDTYPE FROM TURINDUSTRY WHERE F_INDIDX = ") + industry),
              QStringLiteral("O'Brien Mining/1011/<null>"));
    // A cleared code is stored as null and not as an empty text.
    EXPECT_EQ(change(QStringLiteral("F_INDCODE"), text("")), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_INDCODE FROM TURINDUSTRY WHERE F_INDIDX = ") + industry), QStringLiteral("<null>"));

    // A currency added and deleted before the node is shown again.
    show(QStringLiteral("TURCURRENCY"));
    // Counted beforehand: the check on QVX shows that the new row is gone, and the unchanged total
    // that no other row went with it.
    const QString currencies = m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TURCURRENCY"));
    ASSERT_EQ(add({{QStringLiteral("F_CURRCODE"), text("QVX")}, {QStringLiteral("F_CURRSIGN"), text("¤")},
                   {QStringLiteral("F_CURRNAME"), text("Test money")}, {QStringLiteral("F_CURRCOUNTRY"), text("Nowhere")}}),
              Enum_EditRecord::E_Succeed);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_CURRNAME FROM TURCURRENCY WHERE F_CURRCODE = 'QVX'")), QStringLiteral("Test money"));
    // There is no show() between adding and deleting, so the deletion has only what the row in
    // memory holds to find the stored one.
    ASSERT_FALSE(rows().DeleteRecord());
    EXPECT_EQ(rows().UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TURCURRENCY WHERE F_CURRCODE = 'QVX'")), QStringLiteral("0"));
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TURCURRENCY")), currencies);

    // A shared account type.
    show(QStringLiteral("TPCACCTYPE"));
    ASSERT_EQ(add({{QStringLiteral("F_ACCTYPE"), text("Franchise partner")}}), Enum_EditRecord::E_Succeed)
        << boxes.descriptions().join(u'|').toStdString();
    // F_UID was not typed; the save itself fills in -1.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_UID FROM TPCACCTYPE WHERE F_ACCTYPE = 'Franchise partner'")), QStringLiteral("-1"));
    // Read again from the server, so the row found is the stored one and not the copy left in
    // memory by add().
    show(QStringLiteral("TPCACCTYPE"));
    EXPECT_TRUE(seek(QStringLiteral("F_ACCTYPE"), QStringLiteral("Franchise partner")));

    // A name prefix renamed (its text is its key).
    show(QStringLiteral("TUCNAMEPREFIX"));
    ASSERT_EQ(add({{QStringLiteral("F_PREFIX"), text("Mme")}}), Enum_EditRecord::E_Succeed);
    // The row must be found by its old text, Mme. Had the change been saved as a second row, the
    // LIKE query would return two prefixes.
    EXPECT_EQ(change(QStringLiteral("F_PREFIX"), text("Mme's")), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(m_fixture.rows(QStringLiteral("SELECT F_PREFIX FROM TUCNAMEPREFIX WHERE F_PREFIX LIKE 'Mme%'")), QStringLiteral("Mme's"));

    // An expense type given another report type, as the list pop-up writes it.
    show(QStringLiteral("TUREXPNSTYPE"));
    ASSERT_GT(rows().Rows(), 0);
    // Picks a report type that differs from the one of the expense type with the lowest index, so
    // that the save has something to change. That expense type is taken to be row 1 of the list.
    const QString other = m_fixture.scalar(QStringLiteral("SELECT F_EPIRPTTYPE FROM turexpns_rpt_type WHERE F_EPIRPTTYPEIDX <> "
                                                          "(SELECT F_EPIRPTTYPEIDX FROM TUREXPNSTYPE ORDER BY F_EPITYPEIDX LIMIT 1) "
                                                          "ORDER BY F_EPIRPTTYPEIDX LIMIT 1"));
    rows().setAbsolutePosition(1);
    const QString type = rows().Item(QStringLiteral("F_EPITYPEIDX"))->GetValue(0).displayText();
    ASSERT_FALSE(rows().Item(QStringLiteral("F_HELPCOL1"))->SetValue(Variant::fromString(other)));
    // The value was set on the field directly and not through Modify, so the row is marked as
    // changed by hand before it is saved.
    rows().setEditStatus(datasource::Enum_EditStatus::E_Modify);
    EXPECT_EQ(rows().UpdateRecord(), Enum_EditRecord::E_Succeed);
    // The user picks a text, but the table stores an index; the join shows that the text was
    // turned into the matching index.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT R.F_EPIRPTTYPE FROM TUREXPNSTYPE T, turexpns_rpt_type R "
                                              "WHERE T.F_EPIRPTTYPEIDX = R.F_EPIRPTTYPEIDX AND T.F_EPITYPEIDX = ") + type),
              other);
    // A new expense type with a report type no list holds is refused and nothing is written.
    const QString types = m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TUREXPNSTYPE"));
    // NewRecord already makes the row pending, so no edit status is set this time. F_HELPCOL2 gets
    // a text that exists, which leaves F_HELPCOL1 as the only reason for the refusal.
    ASSERT_FALSE(rows().NewRecord());
    ASSERT_FALSE(rows().Modify(QStringLiteral("F_EPITYPE"), text("Parking")));
    (void)rows().Item(QStringLiteral("F_HELPCOL1"))->SetValue(text("No such report"));
    (void)rows().Item(QStringLiteral("F_HELPCOL2"))->SetValue(
        Variant::fromString(m_fixture.scalar(QStringLiteral("SELECT F_EPISTTYPE FROM turexpns_st_type ORDER BY F_EPISTTYPEIDX LIMIT 1"))));
    EXPECT_EQ(rows().UpdateRecord(), Enum_EditRecord::E_Defeat);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TUREXPNSTYPE")), types);
    // The first message of the whole test, so none of the saves before it raised one.
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].description, QStringLiteral("Err: There is no expense report type \"No such report\"!"));
    (void)rows().UndoRecord();

    // A prefix with an apostrophe.
    show(QStringLiteral("SNPrefix"));
    // The row is found by its label on screen, while the check below finds it in the database by
    // its field name, F_QTLNO.
    ASSERT_TRUE(seek(QStringLiteral("F_FIELDDISPLABEL"), QStringLiteral("Quotation No.")));
    EXPECT_EQ(change(QStringLiteral("F_SNPREFIX"), text("Q'T")), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_SNPREFIX FROM TBLSNPREFIX WHERE F_FIELDNAME = 'F_QTLNO'")), QStringLiteral("Q'T"));
    // Still the one message from the refused expense type: the prefix was saved without another.
    EXPECT_EQ(boxes.shown.size(), 1) << boxes.descriptions().join(u'|').toStdString();
}

TEST_F(ReferenceOnTheServer, WithoutTheOwnCompanysRightsTheServerRefusesAndNothingChanges)
{
    start(false);
    // Without the grant the controller offers no right at all, so the grid's commands would be
    // off; the rest of the test shows that the server refuses on its own account.
    EXPECT_EQ(m_controller->rightsOf(QStringLiteral("TURINDUSTRY")), ClsEnumSysTbl::Rights{});
    Boxes boxes;
    // Taken before the attempts and sorted by key, so that the two texts can be compared directly
    // at the end.
    const QString industries = m_fixture.rows(QStringLiteral("SELECT F_INDIDX, F_INDNAME FROM TURINDUSTRY ORDER BY F_INDIDX"));
    const QString prefixes = m_fixture.rows(QStringLiteral("SELECT F_FIELDID, F_SNPREFIX FROM TBLSNPREFIX ORDER BY F_FIELDID"));
    // The data source is driven past the grid's switched-off commands, as a modified client would.
    show(QStringLiteral("TURINDUSTRY"));
    // An insert is tried here and an update below, on two kinds of node, because each kind is
    // saved to a different table.
    EXPECT_EQ(add({{QStringLiteral("F_INDNAME"), text("Forbidden")}}), Enum_EditRecord::E_Defeat);
    show(QStringLiteral("SNPrefix"));
    rows().setAbsolutePosition(1);
    EXPECT_EQ(change(QStringLiteral("F_SNPREFIX"), text("XX")), Enum_EditRecord::E_Defeat);
    // One message for each refused save, both with the same text.
    ASSERT_EQ(boxes.shown.size(), 2);
    for (const auto& box : boxes.shown)
        EXPECT_EQ(box.description, QStringLiteral("You are not allowed to change the own company's information and the reference tables."));
    // The lists are read straight from the database, so they show what is stored and not what the
    // controller still holds.
    EXPECT_EQ(m_fixture.rows(QStringLiteral("SELECT F_INDIDX, F_INDNAME FROM TURINDUSTRY ORDER BY F_INDIDX")), industries);
    EXPECT_EQ(m_fixture.rows(QStringLiteral("SELECT F_FIELDID, F_SNPREFIX FROM TBLSNPREFIX ORDER BY F_FIELDID")), prefixes);
}

} // namespace
} // namespace qv::manager
