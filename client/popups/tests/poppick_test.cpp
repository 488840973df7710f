// The pick list and the view-only list over the client's own definitions: the one-shot
// conditions, the fill and positioning, the write-back with its query-mode rules and its undo.
#include "gridpopuptestsupport.h"

#include "frmpoppick.h"
#include "poplaunchers.h"

#include <QTest>

namespace qv::popups::test {
namespace {

using screens::PopFieldPair;

TEST(PickConditionsTest, OneFillUsesOneAccountAndTheFirstConditionOnce)
{
    struct Case {
        const char* contact;
        const char* opportunity;
        bool armed;
        const char* condition;
        const char* result;
        const char* contactAfter;
        const char* opportunityAfter;
    };
    const Case cases[] = {
        {"A-1", "", false, "F_X=1", "F_X=1", "", ""},           // cleared unused
        {"A-1", "B-2", false, "", "F_ACCID='A-1'", "", "B-2"},   // the contact one first, the other waits
        {"", "B-2", false, "", "F_ACCID='B-2'", "", ""},
        {"", "", true, "", " 1 <> 1 ", "", ""},
        {"", "", true, "F_X=1", "F_X=1", "", ""},
        {"O'Neil", "", true, "", "F_ACCID='O''Neil'", "", ""},   // a quoted literal
    };
    for (const Case& c : cases) {
        PickConditions& p = PickConditions::instance();
        p.clear();
        p.PickContactAccountID = QString::fromUtf8(c.contact);
        p.PickOpportunityAccountID = QString::fromUtf8(c.opportunity);
        if (c.armed)
            p.armFirstCondition();
        EXPECT_EQ(p.consume(QString::fromUtf8(c.condition)), QString::fromUtf8(c.result)) << c.contact << c.condition;
        EXPECT_EQ(p.PickContactAccountID, QString::fromUtf8(c.contactAfter));
        EXPECT_EQ(p.PickOpportunityAccountID, QString::fromUtf8(c.opportunityAfter));
        EXPECT_TRUE(p.PickFirstCondition.isEmpty());
        // A refresh after the fill never sees the no-rows condition again.
        if (p.PickOpportunityAccountID.isEmpty())
            EXPECT_EQ(p.consume(QString()), QString());
        else
            EXPECT_EQ(p.consume(QString()), QStringLiteral("F_ACCID='B-2'"));
    }
    PickConditions::instance().clear();
}

class PickTest : public GridPopupTest {
protected:
    void SetUp() override
    {
        GridPopupTest::SetUp();
        makeRecord(parent, {"F_CREATORID", "CREATOR_NAME", "CREATOR_TEAM", "F_ACCID", "ACC_SNAME", "M_ADDR_ID",
                            "M_ADDR_CITY", "ID", "F_TYPE"},
                   &owner);
        fieldOf(&parent, QStringLiteral("F_TYPE"))->FieldType = Enum_FieldType::F_Other;
        fieldOf(&parent, QStringLiteral("F_CREATORID"))->FieldType = Enum_FieldType::F_Numeral;
        put(parent, "F_CREATORID", Variant::fromLong(7));
        put(parent, "CREATOR_NAME", text("old"));
    }

    FrmPopPick* openUsers(const Variant& idValue = {}, const QString& condition = {},
                          const QList<PopFieldPair>& map = {{"CREATOR_NAME", "F_ULOGINNAME"}})
    {
        EXPECT_EQ(screens::ShowPopPick(&host, anchor(), &parent, QStringLiteral("F_CREATORID"), idValue,
                                       QStringLiteral("F_UID"), QStringLiteral("AllMembers"), map, QString(), 5,
                                       condition),
                  0);
        return newest<FrmPopPick>();
    }

    ClsRecordset parent;
    RecordOwner owner;
};

// A picker opened by its button lists its rows at once, as one opened by typing lists what the text
// finds; a find afterwards reads them again.
TEST_F(PickTest, AnUnrestrictedListOpensWithItsRowsAndAFindFetchesThemAgain)
{
    QPointer<FrmPopPick> pick = openUsers();
    ASSERT_TRUE(pick);
    ASSERT_EQ(port.listCalls.size(), 1);
    EXPECT_EQ(port.listCalls[0].listId, 5);
    EXPECT_EQ(port.listCalls[0].condition, QStringLiteral(" 1 = 1 "));
    EXPECT_EQ(pick->EventDataSource()->Rows(), 6);
    EXPECT_EQ(pick->Grid1()->Style(), 2);
    EXPECT_FALSE(pick->Grid1()->MultiSelect());
    EXPECT_EQ(pick->windowTitle(), QStringLiteral("Users"));

    ASSERT_FALSE(pick->EventDataSource()->RefreshDataSource());
    EXPECT_EQ(port.listCalls.last().condition, QString());
    EXPECT_EQ(pick->EventDataSource()->Rows(), 6);

    // "Pick" on a row writes and closes.
    pick->EventDataSource()->setAbsolutePosition(3);
    focusGrid(pick);
    command(pick, "Pick");
    QApplication::processEvents();
    EXPECT_TRUE(!pick || !pick->isVisible());
    EXPECT_EQ(valueIn(parent, "F_CREATORID"), Variant::fromLong(103));
    EXPECT_EQ(valueIn(parent, "CREATOR_NAME"), text("carol"));
    // The key went through the owner's check, the shown name straight into the row.
    EXPECT_EQ(owner.modified, QStringList{QStringLiteral("F_CREATORID")});
}

// Enter on the list picks the row shown as current, as Pick does, by the keyboard alone.
TEST_F(PickTest, EnterOnTheListPicksTheCurrentRow)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        QPointer<FrmPopPick> pick = openUsers();
        ASSERT_TRUE(pick);
        pick->EventDataSource()->setAbsolutePosition(3);
        focusGrid(pick);
        QTest::keyClick(QApplication::focusWidget(), key);
        QApplication::processEvents();
        EXPECT_TRUE(!pick || !pick->isVisible());
        EXPECT_EQ(valueIn(parent, "F_CREATORID"), Variant::fromLong(103));
        EXPECT_EQ(valueIn(parent, "CREATOR_NAME"), text("carol"));
        put(parent, "F_CREATORID", Variant::fromLong(7));
    }
}

TEST_F(PickTest, ARestrictedListShowsItsRowsAtOnceOnTheCurrentKey)
{
    struct Case {
        Variant id;
        qint32 position;
    };
    const Case cases[] = {{Variant::fromLong(104), 4}, {Variant::null(), 1}, {Variant::fromLong(999), 1}};
    for (const Case& c : cases) {
        QPointer<FrmPopPick> pick = openUsers(c.id, QStringLiteral("F_UID > 0"));
        ASSERT_TRUE(pick);
        EXPECT_EQ(port.listCalls.last().condition, QStringLiteral("F_UID > 0"));
        EXPECT_EQ(pick->EventDataSource()->Rows(), 6);
        EXPECT_EQ(pick->EventDataSource()->AbsolutePosition(), c.position) << c.id.displayText().toStdString();
        focusGrid(pick);
        command(pick, "Close");
        QApplication::processEvents();
        EXPECT_TRUE(!pick || !pick->isVisible());
    }
}

TEST_F(PickTest, TheContactAccountRestrictsTheNextListAndIsUsedUp)
{
    PickConditions::instance().PickContactAccountID = QStringLiteral("A-2");
    ASSERT_EQ(screens::ShowPopPick(&host, anchor(), &parent, QStringLiteral("F_ACCID"), Variant(),
                                   QStringLiteral("F_ACCID"), QStringLiteral("PickAccount"),
                                   {{"ACC_SNAME", "F_ACCSNAME"}}, QString(), 2, QString()),
              0);
    QPointer<FrmPopPick> pick = newest<FrmPopPick>();
    ASSERT_TRUE(pick);
    EXPECT_EQ(port.listCalls.last().condition, QStringLiteral("F_ACCID='A-2'"));
    EXPECT_EQ(pick->EventDataSource()->Rows(), 1);
    EXPECT_TRUE(PickConditions::instance().PickContactAccountID.isEmpty());
    EXPECT_TRUE(PickConditions::instance().PickFirstCondition.isEmpty());
}

TEST_F(PickTest, InQueryModeOnlyFieldsThatAreNotKeysReceiveCriteria)
{
    struct Case {
        const char* key;
        QList<PopFieldPair> map;
        QStringList written;
    };
    const Case cases[] = {
        // A key named ...ID or ...IDX, a pair ending so, and a field of type F_Other get nothing.
        {"F_ACCID",
         {{"ACC_SNAME", "F_ACCSNAME"}, {"M_ADDR_ID", "M_ADDR_ID"}, {"F_TYPE", "F_ACCTYPE"}, {"M_ADDR_CITY", "M_ADDR_CITY"}},
         {"ACC_SNAME", "M_ADDR_CITY"}},
        // A key of two letters is written, and so are pairs ending in ID.
        {"ID", {{"M_ADDR_ID", "M_ADDR_ID"}}, {"ID", "M_ADDR_ID"}},
    };
    for (const Case& c : cases) {
        ClsRecordset query;
        RecordOwner queryOwner;
        makeRecord(query, {"F_ACCID", "ACC_SNAME", "M_ADDR_ID", "M_ADDR_CITY", "ID", "F_TYPE"}, &queryOwner);
        fieldOf(&query, QStringLiteral("F_TYPE"))->FieldType = Enum_FieldType::F_Other;
        ASSERT_FALSE(query.NewQuery());
        ASSERT_EQ(query.EditStatus(), Enum_EditStatus::E_Query);
        const bool refused = writePickedRow(query, QString::fromLatin1(c.key), text("A-1"), c.map,
                                            [](const QString& column) { return text(column.toLatin1().constData()); });
        EXPECT_FALSE(refused);
        QStringList written;
        for (const char* name : {"F_ACCID", "ACC_SNAME", "M_ADDR_ID", "M_ADDR_CITY", "ID", "F_TYPE"})
            if (!fieldOf(&query, QString::fromLatin1(name))->QueryValue.isEmpty())
                written << QString::fromLatin1(name);
        written.sort();
        QStringList expected = c.written;
        expected.sort();
        EXPECT_EQ(written, expected) << c.key;
    }
}

TEST_F(PickTest, ARefusedWriteLeavesTheRecordAsItWas)
{
    // The parent refuses the key: nothing is written, the pop-up stays with no message of its own.
    owner.refusedFields = {QStringLiteral("F_CREATORID")};
    QPointer<FrmPopPick> pick = openUsers(Variant(), QStringLiteral("F_UID > 0"));
    ASSERT_TRUE(pick);
    pick->EventDataSource()->setAbsolutePosition(2);
    EXPECT_EQ(pick->Pick(), -1);
    EXPECT_EQ(valueIn(parent, "F_CREATORID"), Variant::fromLong(7));
    EXPECT_EQ(valueIn(parent, "CREATOR_NAME"), text("old"));
    EXPECT_TRUE(infoBoxes.isEmpty());

    EXPECT_TRUE(pick->isVisible());
}

TEST_F(PickTest, AWriteRefusedAfterOthersPutsTheEarlierOnesBack)
{
    // The key and the first pair are taken, the second pair names a column the record lacks: the
    // record keeps none of the three, and the pop-up stays open.
    QPointer<FrmPopPick> pick = openUsers(Variant(), QStringLiteral("F_UID > 0"),
                                          {{"CREATOR_NAME", "F_ULOGINNAME"}, {"CREATOR_MAIL", "F_UEMAIL"}});
    ASSERT_TRUE(pick);
    pick->EventDataSource()->setAbsolutePosition(2);
    boxes->clear();
    focusGrid(pick);
    command(pick, "Pick");
    EXPECT_TRUE(pick && pick->isVisible());
    EXPECT_EQ(valueIn(parent, "F_CREATORID"), Variant::fromLong(7));
    EXPECT_EQ(valueIn(parent, "CREATOR_NAME"), text("old"));
    EXPECT_EQ(owner.modified, QStringList{QStringLiteral("F_CREATORID")});
    EXPECT_FALSE(boxes->records().isEmpty()); // the data source names the missing column
}

TEST_F(PickTest, TheViewOnlyListRunsItsStatementOrTableWithTheCondition)
{
    struct Case {
        const char* source;
        const char* condition;
        const char* sent;
    };
    const Case cases[] = {
        {"SELECT F_ADDRID, F_ADDRDETAIL FROM TBLADDRESS", "", "SELECT F_ADDRID, F_ADDRDETAIL FROM TBLADDRESS"},
        {"TBLADDRESS", "F_ACCID='A-1'", "TBLADDRESS WHERE F_ACCID='A-1'"},
    };
    for (const Case& c : cases) {
        port.opened.clear();
        ASSERT_EQ(screens::ShowPopNothing(&host, anchor(), QStringLiteral("AccountAddresses"),
                                          QString::fromLatin1(c.source), 0, QString::fromLatin1(c.condition)),
                  0);
        QPointer<FrmPopNothing> nothing = newest<FrmPopNothing>();
        ASSERT_TRUE(nothing);
        EXPECT_EQ(port.opened, QStringList{QString::fromLatin1(c.sent)});
        EXPECT_EQ(nothing->Grid1()->Style(), 0);
        EXPECT_EQ(nothing->Grid1()->GridUserCommands().Count(), 1);
        focusGrid(nothing);
        command(nothing, "Close");
        QApplication::processEvents();
        EXPECT_TRUE(!nothing || !nothing->isVisible());
    }
}

} // namespace
} // namespace qv::popups::test
