// Reading the column bar from the local tables: the shipped layout in both languages, the optional
// and nullable columns, and failures that are shown and keep what was read.
#include "clscolumns.h"

#include "language.h"
#include "localdatabase.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace qv::columnbar {
namespace {

// The fixture turns SQL text into a local database file, lets a fresh ClsColumns read it, and
// swaps message boxes for a recorder, so a test can count what would have been shown. In these
// tests readBarInformation answers true for a failure and false for success, which is why the good
// paths use EXPECT_FALSE.
class BarInformationTest : public testing::Test {
protected:
    // The override outlives a single test, so it is dropped here; otherwise the next test would
    // inherit the language.
    void TearDown() override { qv::text::setLanguageOverride(std::nullopt); }

    // A database made of the given SQL text only.
    QString databaseOf(const QByteArray& sql)
    {
        // Both file names are fixed, so a second call in one test reuses them. Opening with
        // WriteOnly truncates the old SQL text, and the failure loop relies on buildLocalDatabase
        // replacing the earlier Base.idb.
        const QString file = dir.filePath(QStringLiteral("rows.sql"));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(sql);
        // QFile buffers its writes; closing puts the whole text on disk before the builder reads
        // the file by name.
        out.close();
        const QString path = dir.filePath(QStringLiteral("Base.idb"));
        EXPECT_TRUE(qv::localdb::buildLocalDatabase(path, {file}).ok());
        return path;
    }

    QTemporaryDir dir;
    // Declared before scopedBoxes because that member is built from it; members are destroyed in
    // reverse, so the scope ends while the recorder still exists.
    std::shared_ptr<qv::ui::RecordingMessageBoxPort> boxes = std::make_shared<qv::ui::RecordingMessageBoxPort>();
    qv::ui::ScopedMessageBoxPort scopedBoxes{boxes};
};

TEST_F(BarInformationTest, ReadsTheShippedLayoutInTheLanguageInUse)
{
    // Only the two captions vary with the language. The keys titleName and defaultListName are
    // compared with the same English text in both rounds.
    struct Case {
        qv::text::Language language;
        const char* group;
        const char* item;
    };
    for (const Case& c : {Case{qv::text::Language::English, "Opportunities", "My Opportunities"},
                          Case{qv::text::Language::Chinese, "商机", "我的商机"}}) {
        qv::text::setLanguageOverride(c.language);
        ClsColumns model;
        ASSERT_FALSE(model.readBarInformation(QStringLiteral(QUORVEL_LOCALDB_FILE)));
        // A lower bound lets the layout grow. It is an ASSERT because the lines below dereference
        // item(1), the first group, as positions count from 1.
        ASSERT_GE(model.count(), 10);
        const ClsColumnTitle* first = model.item(1);
        EXPECT_EQ(first->titleName, QStringLiteral("Opportunities"));
        EXPECT_EQ(first->displayName, QString::fromUtf8(c.group));
        EXPECT_EQ(first->defaultListName, QStringLiteral("MyOpportunities"));
        EXPECT_EQ(first->item(1)->displayName, QString::fromUtf8(c.item));
        // every group's default item is one of its leaf items
        for (const auto& group : model.titles()) {
            SCOPED_TRACE(group->titleName.toStdString());
            ASSERT_NE(group->item(group->defaultListName), nullptr);
            // Selecting a parent item opens nothing, so a group whose default were a parent would
            // have no screen to open when its tab is clicked.
            EXPECT_FALSE(model.isParentItem(group->titleName, group->defaultListName));
        }
        // clsParent points back to the very group object the model holds, hence the comparison of
        // addresses.
        EXPECT_EQ(model.item(QStringLiteral("Accounts"))->item(QStringLiteral("MyAccounts"))->clsParent, model.item(QStringLiteral("Accounts")));
    }
    EXPECT_TRUE(boxes->records().isEmpty());
}

TEST_F(BarInformationTest, OptionalAndNullColumnsTakeTheirDefaults)
{
    // Rows are inserted against their DefaultOrder: B (2) before A (1), and x (2) before w (1).
    // Finding A and w at position 1 below therefore proves the sorting. The last list name begins
    // with a quote, doubled for SQL, and must come back as plain text.
    const QString path = databaseOf(
        "CREATE TABLE BarTitle (TitleName TEXT, TitleNameEnglish TEXT, TitleNameChinese TEXT, Visible INTEGER, DefaultList TEXT, DefaultOrder INTEGER);"
        "CREATE TABLE ViewBarList (TitleName TEXT, ListName TEXT, ListNameEnglish TEXT, ListNameChinese TEXT, Visible INTEGER, ParentName TEXT, DefaultOrder INTEGER);"
        "INSERT INTO BarTitle VALUES ('B','Second','二',0,NULL,2), ('A','First','一',1,'x',1);"
        "INSERT INTO ViewBarList VALUES ('A','x','X','叉',1,NULL,2), ('A','w','W','瓦',0,'x',1), ('B','''; drop table BarTitle; --','Q','Q',1,NULL,1);");
    qv::text::setLanguageOverride(qv::text::Language::English);
    // This overload reads through a connection that the caller opened and still has to close.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    ClsColumns model;
    EXPECT_FALSE(model.readBarInformation(db));
    // the given connection stays open and usable
    EXPECT_EQ(sqlite3_exec(db, "select 1", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close_v2(db);

    ASSERT_EQ(model.count(), 2);
    const ClsColumnTitle* a = model.item(1);
    EXPECT_EQ(a->titleName, QStringLiteral("A"));
    ASSERT_EQ(a->count(), 2);
    EXPECT_EQ(a->item(1)->listName, QStringLiteral("w"));
    EXPECT_EQ(a->item(1)->parentName, QStringLiteral("x"));
    EXPECT_FALSE(a->item(1)->visible);
    // w is stored with Visible 0, yet defaultVisible is true: the two flags are separate, and no
    // column here supplies the second.
    EXPECT_TRUE(a->item(1)->defaultVisible);
    // QString compares null and empty as equal, so this accepts either form for a NULL column.
    EXPECT_EQ(a->item(2)->parentName, QString());
    const ClsColumnTitle* b = model.item(2);
    EXPECT_FALSE(b->visible);
    EXPECT_EQ(b->defaultListName, QString());
    ASSERT_EQ(b->count(), 1);
    EXPECT_EQ(b->item(1)->listName, QStringLiteral("'; drop table BarTitle; --"));
}

TEST_F(BarInformationTest, FailuresAreShownAndKeepWhatWasRead)
{
    struct Case {
        const char* name;
        QByteArray sql;
        // Groups are read before items, so a failure among the items still leaves the groups in
        // the model.
        int groupsKept;
    };
    const QByteArray titles = "CREATE TABLE BarTitle (TitleName TEXT, TitleNameEnglish TEXT, Visible INTEGER, DefaultList TEXT, DefaultOrder INTEGER);"
                              "INSERT INTO BarTitle VALUES ('A','First',1,NULL,1), ('B','Second',1,NULL,2);";
    // With no item view or with a NULL caption, A and B are already in, so 2 remain. In the
    // duplicate case 'a' collides with 'A' because keys ignore case, so only the first stays.
    // Without a BarTitle table nothing is read.
    const std::vector<Case> cases{
        {"no item view", titles, 2},
        {"null caption", titles + "CREATE VIEW ViewBarList AS SELECT 'A' AS TitleName, 'x' AS ListName, NULL AS ListNameEnglish, 1 AS Visible, NULL AS ParentName, 1 AS DefaultOrder;", 2},
        {"duplicate group", "CREATE TABLE BarTitle (TitleName TEXT, TitleNameEnglish TEXT, Visible INTEGER, DefaultList TEXT, DefaultOrder INTEGER);"
                            "INSERT INTO BarTitle VALUES ('A','First',1,NULL,1), ('a','Again',1,NULL,2);", 1},
        {"no tables", "CREATE TABLE Other (x);", 0},
    };
    qv::text::setLanguageOverride(qv::text::Language::English);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is shared by the whole loop; without clearing, the count of 1 would fail
        // from the second case on.
        boxes->clear();
        ClsColumns model;
        EXPECT_TRUE(model.readBarInformation(databaseOf(c.sql)));
        EXPECT_EQ(model.count(), c.groupsKept);
        ASSERT_EQ(boxes->records().size(), 1);
        EXPECT_EQ(boxes->records().first().request.title, QStringLiteral("ReadBarInformation"));
        EXPECT_FALSE(boxes->records().first().request.text.isEmpty());
    }
    boxes->clear();
    ClsColumns model;
    // The path overload must report a file that cannot be opened in the same way: true, and
    // exactly one box.
    EXPECT_TRUE(model.readBarInformation(dir.filePath(QStringLiteral("missing.idb"))));
    EXPECT_EQ(boxes->records().size(), 1);
}

} // namespace
} // namespace qv::columnbar
