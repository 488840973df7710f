// The column tree store: the value lists it writes, the user's tree written and read back through a
// running data server, the local default tree with the server's ids, and the column bar model built
// from the user's rows.
#include "clscolumns.h"
#include "clsoption.h"
#include "columnstorage.h"
#include "optionrecords.h"
#include "optionstate.h"
#include "storefixture.h"

#include "language.h"

namespace qv::options {
namespace {

namespace Store = MdlPublicFunction;

// A session that answers every look-up with no row and notes the inserts.
class NotingDataCenter : public OptionDataCenter {
public:
    QStringList inserts;
    // The user id that stands first in each of the value lists expected below.
    Result<qint32> MyInfoUID() override { return 7; }
    qint32 OpenRecordsetByString(Recordset& rs, const QString&) override
    {
        // The recordset has a field but no rows, and the call still answers 0. The writer thus
        // takes it as a look-up that worked and found nothing.
        rs = Recordset(QList<FieldInfo>{FieldInfo{QStringLiteral("F_UID"), VarType::Long, 4, true}});
        return 0;
    }
    qint32 Insert(const QString& table, const QString&, const QString& values) override
    {
        // Keeps the table and the values and leaves out the column names, so the expected texts
        // pin down the order and the spacing of the values.
        inserts << table + QLatin1Char(':') + values;
        return 0;
    }
    qint32 Update(const QString&, const QString&, const QString&, const QString&) override { return 0; }
    qint32 Delete(const QString&, const QString&) override { return 0; }
    ErrorInfo ErrInfo() override { return {}; }
    bool InTransaction() override { return false; }
    qint32 BeginTrans() override { return 0; }
    qint32 CommitTrans() override { return 0; }
    qint32 RollbackTrans() override { return 0; }
};

// The second record repeats title and list and adds sub-list 25, yet there are three inserts and
// not five: title 3 and list 21 are written once. The sub-list row carries its parent 21, its
// place 4 and a 0 for hidden. The comparison is exact, down to the missing blank before the last
// 0.
TEST(ColumnTreeWriter, WritesTheValueListsOfTitleListAndSubList)
{
    clsMainOptionColumns columns;
    (void)columns.Add(QStringLiteral("T"), 3, QStringLiteral("L"), 21, {}, 0, {}, {}, {}, true, 2, true, true, 1, false, 0);
    (void)columns.Add(QStringLiteral("T"), 3, QStringLiteral("L"), 21, QStringLiteral("S"), 25, {}, {}, {}, true, 2, true, true, 1,
                      false, 4);
    NotingDataCenter dc;
    ASSERT_EQ(Store::SaveValsColumnsToSvr(dc, columns), 0);
    EXPECT_EQ(dc.inserts, (QStringList{QStringLiteral("T_PHBUTTON:7, 3, 2, 1, 0"), QStringLiteral("T_PVBUTTON:7, 21, 3, 0, 1, 1, 1, 0"),
                                       QStringLiteral("T_PVBUTTON:7, 25, 3, 21, 4, 0, 1,0")}));
}

class ColumnStorageTest : public test::StoreFixture {
protected:
    // The language and the defaults flag are shared beyond a single test, so they are put back for
    // the next one.
    void TearDown() override
    {
        text::setLanguageOverride(text::Language::English);
        setColumnsFromDefaults(false);
    }
    QString titleId(const char* name)
    {
        return scalar(QStringLiteral("SELECT F_HBUTTONID FROM SYSTBLHBUTTON WHERE F_HBUTTONNAME = '%1'").arg(QLatin1String(name)));
    }
    // The title narrows the search to its own lists, so the name has to be unique within that
    // title alone.
    QString listId(const char* title, const char* list)
    {
        return scalar(QStringLiteral("SELECT F_VBUTTONID FROM SYSTBLVBUTTON WHERE F_HBUTTONID = %1 AND F_VBUTTONNAME = '%2'")
                          .arg(titleId(title), QLatin1String(list)));
    }
    // The runner's rows: titles as id:place:visible, lists as id:title:parent:place:visible.
    QString titleRows()
    {
        // For a user without rows group_concat gives null, which coalesce turns into an empty
        // text. The ordered inner query makes the text independent of the order in which the rows
        // were written.
        return scalar(QStringLiteral("SELECT coalesce(group_concat(F_HBUTTONID || ':' || F_SEQUENCENO || ':' || F_ISVISIBLE, ','), '') "
                                     "FROM (SELECT * FROM T_PHBUTTON WHERE F_UID = 5 ORDER BY F_HBUTTONID)"));
    }
    QString listRows()
    {
        // A parent stored as null and one stored as 0 both read as 0 here, so the expected texts
        // need not tell them apart.
        return scalar(QStringLiteral("SELECT coalesce(group_concat(F_VBUTTONID || ':' || F_HBUTTONID || ':' || coalesce(F_PVBUTTONID, 0) || ':' "
                                     "|| F_SEQUENCENO || ':' || F_ISVISIBLE, ','), '') FROM (SELECT * FROM T_PVBUTTON WHERE F_UID = 5 "
                                     "ORDER BY F_HBUTTONID, F_VBUTTONID)"));
    }
    // The store expects its caller to have opened the transaction and leaves a successful one for
    // the caller to commit.
    qint16 save(const clsMainOptionColumns& columns)
    {
        EXPECT_EQ(m_dc->BeginTrans(), 0);
        const qint16 answer = Store::SaveValsColumnsToSvr(*m_dc, columns);
        // A failed save has already been rolled back by the store, so there is a commit to make
        // only while the transaction is still open.
        if (m_dc->InTransaction()) {
            EXPECT_EQ(m_dc->CommitTrans(), 0);
        }
        return answer;
    }
};

// Saving an empty tree is a valid request and answers 0: it clears the user's rows in both tables.
TEST_F(ColumnStorageTest, AnEmptyTreeDeletesEveryRowOfTheUser)
{
    server(QStringLiteral("INSERT INTO T_PHBUTTON (F_UID, F_HBUTTONID) VALUES (5, 1), (5, 2); "
                          "INSERT INTO T_PVBUTTON (F_UID, F_VBUTTONID, F_HBUTTONID) VALUES (5, 101, 1)"));
    EXPECT_EQ(save(clsMainOptionColumns()), 0);
    EXPECT_EQ(titleRows(), QString());
    EXPECT_EQ(listRows(), QString());
    // No tree of the user's own: the reader answers -1 and the page takes the defaults.
    ColumnTree tree;
    EXPECT_EQ(Store::GetSvrValColumnsVisible(*m_dc, *m_local, tree), -1);
    // Having no tree is an ordinary state, so the -1 of the reader comes without a message.
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

// Five records go in, and two title rows and three list rows come out. The ids are looked up by
// name so that the expected texts follow the server's dictionary.
TEST_F(ColumnStorageTest, RepeatedTitlesAndListsAreWrittenOnceAndUnknownTitlesNotAtAll)
{
    const qint32 accounts = titleId("Accounts").toInt();
    const qint32 mine = listId("Accounts", "MyAccounts").toInt();
    const qint32 all = listId("Accounts", "AllAccounts").toInt();
    const qint32 contacts = titleId("Contacts").toInt();
    const qint32 myContacts = listId("Contacts", "MyContacts").toInt();
    clsMainOptionColumns columns;
    // Adds a visible list without a sub-list. The title's id is passed next to its name, so a
    // title can be given with id 0.
    const auto add = [&](const char* title, qint32 titleId, qint32 titlePos, qint32 list, qint32 listPos) {
        (void)columns.Add(QLatin1String(title), titleId, QStringLiteral("L%1").arg(list), list, {}, 0, {}, {}, {}, true, titlePos,
                          true, true, listPos, false, 0);
    };
    add("Accounts", accounts, 1, mine, 1);
    add("Accounts", accounts, 1, mine, 9);    // the same list twice: the first stays
    // The list used here is a real one that comes again under Contacts below. Skipping the unknown
    // title must not mark it as written, or its later row at place 4 would be missing.
    add("Nowhere", 0, 2, myContacts, 1);      // a title the server lacks: nothing of it
    add("Accounts", accounts, 5, all, 2);     // the title's second group: no second title row
    add("Contacts", contacts, 3, myContacts, 4);
    ASSERT_EQ(save(columns), 0);
    // Accounts keeps place 1 from its first record; the 5 of its later group is ignored. Contacts
    // keeps its 3, although the skipped title leaves place 2 unused.
    EXPECT_EQ(titleRows(), QStringLiteral("%1:1:1,%2:3:1").arg(accounts).arg(contacts));
    // The first list keeps place 1 and not the 9 of its repeat. The second list of Accounts is
    // there although its record came after the title had been written.
    EXPECT_EQ(listRows(), QStringLiteral("%1:%2:0:1:1,%3:%2:0:2:1,%4:%5:0:4:1").arg(mine).arg(accounts).arg(all).arg(myContacts).arg(contacts));
}

// One title row exists before the save. It has to be there afterwards, and the new title must not
// be, although the failure comes at the list and not at the title.
TEST_F(ColumnStorageTest, AFailedWriteRollsBackAndShowsTheError)
{
    server(QStringLiteral("INSERT INTO T_PHBUTTON (F_UID, F_HBUTTONID) VALUES (5, 1)"));
    clsMainOptionColumns columns;
    // A list id the dictionary does not hold breaks the list table's reference.
    (void)columns.Add(QStringLiteral("Accounts"), titleId("Accounts").toInt(), QStringLiteral("X"), 999999, {}, 0, {}, {}, {}, true,
                      1, true, true, 1, false, 0);
    // The store is called directly, without the helper, so that the state of the transaction can
    // be checked right after the failure.
    ASSERT_EQ(m_dc->BeginTrans(), 0);
    EXPECT_EQ(Store::SaveValsColumnsToSvr(*m_dc, columns), -1);
    // The store has ended the transaction itself, so a caller must not try to commit after a -1.
    EXPECT_FALSE(m_dc->InTransaction());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T_PHBUTTON WHERE F_UID = 5")), QStringLiteral("1"));
    EXPECT_EQ(m_boxes->records().size(), 1);
}

// Titles and lists are matched between the local file and the server, and the answer is made of
// flat rows. A missing level still gives a row, filled with empty names and zeros, so no title
// disappears from the tree.
TEST_F(ColumnStorageTest, LocalDefaultsCarryTheServerIdsAndEmptyRowsForMissingLevels)
{
    // A local title without lists, a local title the server lacks, and one list with a sub-list.
    local(QStringLiteral(
        "INSERT INTO BarTitle (TitleID, TitleName, TitleNameChinese, TitleNameEnglish, DefaultOrder) VALUES "
        "(90, 'Bare', '空', 'Bare', 90), (91, 'Nowhere', '无', 'Nowhere', 91); "
        "INSERT INTO BarList (ListID, TitleID, ListName, ListNameChinese, ListNameEnglish, DefaultOrder) VALUES "
        "(9101, 91, 'Lost', '失', 'Lost', 1); "
        "INSERT INTO BarList (ListID, TitleID, ParentID, ListName, ListNameChinese, ListNameEnglish, DefaultOrder) VALUES "
        "(9102, 2, 201, 'AccountChild', '子', 'Account Child', 3)"));
    server(QStringLiteral("INSERT INTO SYSTBLHBUTTON (F_HBUTTONID, F_HBUTTONNAME) VALUES (90, 'Bare'); "
                          "INSERT INTO SYSTBLVBUTTON (F_VBUTTONID, F_HBUTTONID, F_VBUTTONNAME, F_PVBUTTONID) VALUES (9102, 2, 'AccountChild', 201)"));
    ColumnTree tree;
    ASSERT_EQ(Store::GetDefValColumnsVisible(*m_dc, *m_local, tree), 0);
    EXPECT_TRUE(ColumnsFromDefaults());
    // Gives the numbers of the matching rows. The count is asserted before the first is used, as
    // an index into an empty list would end the whole run.
    const auto rowsOf = [](const Recordset& rs, const QString& field, const QString& name) {
        return columnrows::rowsWhere(rs, {{field, name}});
    };
    const QList<int> bare = rowsOf(tree.TitleList, QStringLiteral("TitleName"), QStringLiteral("Bare"));
    ASSERT_EQ(bare.size(), 1);
    EXPECT_EQ(columnrows::number(tree.TitleList, bare[0], QStringLiteral("TitleID")), 90);
    // Bare exists on both sides and has no list, so the title's id is filled in while the list's
    // part of the row stays empty, at place 0 and not visible.
    EXPECT_EQ(columnrows::text(tree.TitleList, bare[0], QStringLiteral("ListName")), QString());
    EXPECT_EQ(columnrows::number(tree.TitleList, bare[0], QStringLiteral("ListOrder")), 0);
    EXPECT_FALSE(columnrows::flag(tree.TitleList, bare[0], QStringLiteral("ListVisible")));
    const QList<int> nowhere = rowsOf(tree.TitleList, QStringLiteral("TitleName"), QStringLiteral("Nowhere"));
    ASSERT_EQ(nowhere.size(), 1);
    // The server has no title Nowhere, so its id is 0. Its list gets 0 as well and not the local
    // 9101: an id from the local file must not pass for one of the server's.
    EXPECT_EQ(columnrows::number(tree.TitleList, nowhere[0], QStringLiteral("TitleID")), 0);
    EXPECT_EQ(columnrows::number(tree.TitleList, nowhere[0], QStringLiteral("ListID")), 0);
    // A list without sub-lists: one row with 0 and empty sub-list fields.
    const QList<int> allAccounts = columnrows::rowsWhere(
        tree.ListSon, {{QStringLiteral("TitleName"), QStringLiteral("Accounts")}, {QStringLiteral("ListName"), QStringLiteral("AllAccounts")}});
    // Exactly one row: the level below is missing, and the list is neither dropped nor repeated.
    ASSERT_EQ(allAccounts.size(), 1);
    EXPECT_EQ(columnrows::text(tree.ListSon, allAccounts[0], QStringLiteral("ListSonName")), QString());
    EXPECT_EQ(columnrows::number(tree.ListSon, allAccounts[0], QStringLiteral("ListSonID")), 0);
    EXPECT_EQ(columnrows::number(tree.ListSon, allAccounts[0], QStringLiteral("ListSonOrder")), 0);
    // The sub-list with its server ids and captions; bounds per level.
    const QList<int> child = rowsOf(tree.ListSon, QStringLiteral("ListSonName"), QStringLiteral("AccountChild"));
    ASSERT_EQ(child.size(), 1);
    EXPECT_EQ(columnrows::number(tree.ListSon, child[0], QStringLiteral("ListSonID")), 9102);
    EXPECT_EQ(columnrows::number(tree.ListSon, child[0], QStringLiteral("ListID")), 201);
    EXPECT_EQ(columnrows::text(tree.ListSon, child[0], QStringLiteral("ListSonCaption_E")), QStringLiteral("Account Child"));
    // AccountChild at place 3 is the only sub-list, so the least and the greatest place are the
    // same.
    EXPECT_EQ(tree.ListSons.least, 3);
    EXPECT_EQ(tree.ListSons.greatest, 3);
    // Comes from Nowhere at place 91. A title counts for the bounds even when the server does not
    // know it.
    EXPECT_EQ(tree.Titles.greatest, 91);
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

// Having no sub-lists is fine and leaves their bounds empty. Having no titles is an error, as
// there is then no range of places to work with.
TEST_F(ColumnStorageTest, LocalDefaultsWithoutSubListsHaveEmptyBoundsAndTitlesWithoutPlacesFail)
{
    ColumnTree tree;
    ASSERT_EQ(Store::GetDefValColumnsVisible(*m_dc, *m_local, tree), 0);
    EXPECT_TRUE(tree.ListSons.isEmpty());
    EXPECT_FALSE(tree.Lists.isEmpty());

    // The successful call above has set the flag. It is cleared here so that the check after the
    // failing call shows that a failure does not set it.
    setColumnsFromDefaults(false);
    local(QStringLiteral("DELETE FROM BarList; DELETE FROM BarTitle"));
    // The message follows the language, so it is chosen before the call whose text is checked.
    text::setLanguageOverride(text::Language::Chinese);
    EXPECT_EQ(Store::GetDefValColumnsVisible(*m_dc, *m_local, tree), -1);
    EXPECT_FALSE(ColumnsFromDefaults());
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_TRUE(m_boxes->records().first().request.text.contains(QStringLiteral("本地数据库中栏目的排列顺序错误！")));
}

// ---- the column bar model from the user's rows

class ColumnBarReadTest : public ColumnStorageTest {
protected:
    // Passes on the answer of ReadColumnsBar, where true means failure. The option object lives
    // for this one call, so the model handed in is what remains from one reading to the next.
    bool read(columnbar::ClsColumns& model)
    {
        ClsOption option;
        return option.ReadColumnsBar(m_local->path(), *m_dc, model);
    }
    // A title reads as name, default list in brackets, then its lists. B1<B(hidden) is the hidden
    // sub-list B1 of parent B, and empty brackets mean that the title has no default list.
    static QString describe(const columnbar::ClsColumns& model)
    {
        QStringList titles;
        for (const auto& t : model.titles()) {
            QStringList items;
            for (const auto& l : t->items())
                items << l->listName + (l->parentName.isEmpty() ? QString() : QLatin1Char('<') + l->parentName)
                             + (l->visible ? QString() : QStringLiteral("(hidden)"));
            titles << t->titleName + (t->visible ? QString() : QStringLiteral("(hidden)")) + QLatin1Char('[')
                          + t->defaultListName + QStringLiteral("]:") + items.join(QLatin1Char(','));
        }
        return titles.join(QLatin1Char(' '));
    }
};

// The rows are inserted out of order and with both null and 0 as the parent of first-level lists,
// so the result shows that the reader sorts and that it takes both for "no parent".
TEST_F(ColumnBarReadTest, TheUsersRowsInTheirOrderWithTheLaterDefaultList)
{
    // Contacts before Accounts, Accounts hidden; Accounts' lists by place with two default lists;
    // sub-lists of parents B (places 2, 1) and A (place 1).
    server(QStringLiteral(
        "INSERT INTO T_PHBUTTON (F_UID, F_HBUTTONID, F_SEQUENCENO, F_ISVISIBLE) VALUES (5, 2, 2, 0), (5, 3, 1, 1); "
        "INSERT INTO SYSTBLVBUTTON (F_VBUTTONID, F_HBUTTONID, F_VBUTTONNAME, F_PVBUTTONID) VALUES (9201, 2, 'A', NULL), "
        "(9202, 2, 'B', NULL), (9203, 2, 'B2', 9202), (9204, 2, 'B1', 9202), (9205, 2, 'A1', 9201); "
        "INSERT INTO T_PVBUTTON (F_UID, F_VBUTTONID, F_HBUTTONID, F_PVBUTTONID, F_SEQUENCENO, F_ISVISIBLE, F_ISPRIMARY) VALUES "
        "(5, 201, 2, 0, 3, 1, 1), (5, 216, 2, NULL, 1, 0, 0), (5, 9202, 2, 0, 2, 1, 1), (5, 9201, 2, 0, 4, 1, 0), "
        "(5, 9203, 2, 9202, 2, 1, 0), (5, 9204, 2, 9202, 1, 0, 0), (5, 9205, 2, 9201, 1, 1, 0), (5, 301, 3, 0, 1, 1, 0)"));
    columnbar::ClsColumns model;
    EXPECT_FALSE(read(model));
    // Contacts at place 1 comes before Accounts at 2. B at place 2 and MyAccounts at 3 are both
    // marked as default, and the later one wins. Sub-lists follow all first-level lists: A1 comes
    // before those of B although A stands behind B, and within B place 1 precedes place 2.
    EXPECT_EQ(describe(model), QStringLiteral("Contacts[]:MyContacts Accounts(hidden)[MyAccounts]:AllAccounts(hidden),B,MyAccounts,A,"
                                              "A1<A,B1<B(hidden),B2<B"));
    // Names come from the server's rows and captions from the local file, in the current language.
    EXPECT_EQ(model.item(QStringLiteral("Accounts"))->displayName, QStringLiteral("Accounts"));
    EXPECT_EQ(model.item(QStringLiteral("Accounts"))->item(QStringLiteral("MyAccounts"))->displayName, QStringLiteral("My Accounts"));
    // A name the local tables lack has an empty caption.
    EXPECT_EQ(model.item(QStringLiteral("Accounts"))->item(QStringLiteral("B1"))->displayName, QString());
    EXPECT_TRUE(m_boxes->records().isEmpty());

    // Reads into the same model again. The count of 2 below shows that the old titles are replaced
    // and not added to.
    text::setLanguageOverride(text::Language::Chinese);
    EXPECT_FALSE(read(model));
    EXPECT_EQ(model.item(QStringLiteral("Contacts"))->displayName, QStringLiteral("联系人"));
    EXPECT_EQ(model.count(), 2);
}

// Two failures with the same answer but different effects: a user without rows gets no message,
// while a tree the model cannot hold brings one.
TEST_F(ColumnBarReadTest, NoRowsAnswersTrueSilentlyAndASubListNamedLikeAListIsShown)
{
    columnbar::ClsColumns model;
    (void)model.add(QStringLiteral("Old"));
    EXPECT_TRUE(read(model));
    // The title put in beforehand is gone, so the model is emptied even when there is nothing to
    // fill it with. A caller must not count on keeping its old content after a failure.
    EXPECT_EQ(model.count(), 0);
    EXPECT_TRUE(m_boxes->records().isEmpty());

    // First a tree the model accepts: one title with two first-level lists, to which the clashing
    // row is then added.
    server(QStringLiteral("INSERT INTO T_PHBUTTON (F_UID, F_HBUTTONID, F_SEQUENCENO) VALUES (5, 2, 1); "
                          "INSERT INTO T_PVBUTTON (F_UID, F_VBUTTONID, F_HBUTTONID, F_PVBUTTONID, F_SEQUENCENO) VALUES "
                          "(5, 201, 2, 0, 1), (5, 202, 2, 0, 2)"));
    // A sub-list named like a first-level list of its title: the model refuses it.
    server(QStringLiteral("INSERT INTO SYSTBLVBUTTON (F_VBUTTONID, F_HBUTTONID, F_VBUTTONNAME, F_PVBUTTONID) VALUES "
                          "(9301, 3, 'MyAccounts', 201); "
                          "INSERT INTO T_PVBUTTON (F_UID, F_VBUTTONID, F_HBUTTONID, F_PVBUTTONID, F_SEQUENCENO) VALUES (5, 9301, 2, 201, 1)"));
    // The user's row puts list 9301 under title 2, where MyAccounts is already taken by list 201.
    // Names have to be unique within a title across both levels.
    EXPECT_TRUE(read(model));
    ASSERT_EQ(m_boxes->records().size(), 1);
    // The title read before the clash stays in the model, so after this failure the model is
    // partly filled and not empty.
    EXPECT_EQ(model.count(), 1);
}

} // namespace
} // namespace qv::options
