// The record access authority grid on its own, both twins, over the system's dictionary and the
// two authority tables in a private SQLite database and a recording writer: the scopes and their
// rows, the loads (pairing by record type), the clicks through the grid, and the saves as a table
// of cases, with the refused write and its undo.
#include "recordauthgrid.h"

#include "../../app/tests/fakesession.h"

#include "authoritycells.h"
#include "recordtypetable.h"

#include "clsfields.h"
#include "clsrecordset.h"
#include "db/connection.h"
#include "grid.h"
#include "language.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace qv;
using namespace qv::manager;
using namespace qv::manager::authorities;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using manager::testing::BoxRecorder;
using manager::testing::FakeRights;

// The system's record types, but for Activity's Self row, which takes Browse and Create here.
const char* const kDictionary =
    "CREATE TABLE SYSTBLRECTYPE (F_RECTYPEIDX INT PRIMARY KEY, F_RECTYPENAME VARCHAR(64), F_RECBITSMASK INT);"
    "INSERT INTO SYSTBLRECTYPE VALUES (1, 'Account', 0x01000000 | 0x050507), (2, 'Contact', 0x01000000 | 0x050507),"
    "(3, 'Opportunity', 0x01000000 | 0x252527), (4, 'Activity', 0x02000000 | 0x001113),"
    "(6, 'Calendar', 0x04000000 | 0x001100), (7, 'Product', 0x08000000 | 0x000E0E),"
    "(8, 'Price List', 0x08000000 | 0x001F00), (9, 'Predefined Term', 0x10000000 | 0x000E00),"
    "(10, 'Account Brief', 0x08000000 | 0x002E24), (12, 'Quotation', 0x01000000 | 0x151517),"
    "(13, 'Contract', 0x01000000 | 0x151517), (14, 'Proposal', 0x01000000 | 0x151517),"
    "(15, 'Correspondence Template', 0x10000000 | 0x000E00), (16, 'Expense', 0x01000000 | 0x111110),"
    "(17, 'Own Company', 0x10000000 | 0x000E00), (18, 'Sales Method', 0x10000000 | 0x000E00),"
    "(19, 'Category', 0x10000000 | 0x000E00), (20, 'Correspondence', 0x10000000 | 0x000000),"
    "(21, 'Product Cost', 0x08000000 | 0x000500), (22, 'Forecast Statistic', 0x10000000 | 0x000000),"
    "(23, 'Quotation Template', 0x10000000 | 0x000E00), (24, 'Contract Template', 0x10000000 | 0x000E00),"
    "(25, 'Proposal Template', 0x10000000 | 0x000E00);"
    "CREATE TABLE TBLRECAUTH_U (F_UID INT, F_RECTYPEIDX INT, F_RRECAUTH INT DEFAULT 0, F_ARECAUTH INT DEFAULT 0,"
    "  PRIMARY KEY (F_UID, F_RECTYPEIDX));"
    "CREATE TABLE TBLRECAUTH_R (F_RMASK INT, F_RECTYPEIDX INT, F_RRECAUTH INT DEFAULT 0,"
    "  PRIMARY KEY (F_RMASK, F_RECTYPEIDX));"
    "INSERT INTO TBLRECAUTH_U (F_UID, F_RECTYPEIDX) SELECT U.ID, F_RECTYPEIDX FROM SYSTBLRECTYPE,"
    "  (SELECT 5 AS ID UNION SELECT 6) U;"
    "INSERT INTO TBLRECAUTH_R (F_RMASK, F_RECTYPEIDX) SELECT 4, F_RECTYPEIDX FROM SYSTBLRECTYPE;";

// Reads run on the private database; a read can be refused.
class SqliteData final : public DataPort {
public:
    // The in-memory database lives as long as this connection, so every fixture starts from the
    // tables and rows of kDictionary and nothing carries over from one test to the next.
    SqliteData()
    {
        db::Connection::Options options;
        options.path = QStringLiteral(":memory:");
        options.create = true;
        auto opened = db::Connection::open(options);
        EXPECT_TRUE(opened.ok());
        m_db = std::move(opened).value();
        EXPECT_TRUE(m_db->executeScript(QString::fromLatin1(kDictionary)).ok());
    }
    void sql(const QString& statement) { EXPECT_TRUE(m_db->executeScript(statement).ok()) << statement.toStdString(); }
    // Logs the query before it looks at refuse, so refused reads count in reads too. A negative
    // answer means failure: the reason is kept for errInfo() and vRecordset is left as it came in.
    qint32 OpenRecordsetByString(Recordset& vRecordset, const QString& vQueryString) override
    {
        reads << vQueryString;
        if (refuse) {
            m_error = ErrorInfo{0x80040123u, QStringLiteral("DataCenter"), QStringLiteral("read refused")};
            return -1;
        }
        auto answer = m_db->query(vQueryString);
        if (!answer.ok()) {
            m_error = answer.error();
            return -1;
        }
        vRecordset = std::move(answer).value();
        return 0;
    }
    // Writes are expected at the RecordAuthorityWriter only; one sent through this port is
    // answered as failed.
    qint32 Update(const QString&, const QString&, const QString&, const QString&) override { return -1; }
    std::shared_ptr<RightsPort> MyInfo() override { return nullptr; }
    qint32 Login() override { return 0; }
    qint32 Logout() override { return 0; }
    bool Logined() override { return true; }
    ErrorInfo errInfo() override { return m_error; }

    QStringList reads;
    bool refuse = false;

private:
    std::unique_ptr<db::Connection> m_db;
    ErrorInfo m_error;
};

// Stands at the end of the save path: each call is logged as text with the word in hex, so a test
// compares owner, type and composed word in one string. The call is logged even when refuse makes
// it answer -1.
struct RecordingWriter final : RecordAuthorityWriter {
    qint32 SetAdditionalRecordAuthorities(qint32 UID, qint32 ERType, qint32 word) override
    {
        calls << QStringLiteral("SetAdditionalRecordAuthorities(%1, %2, 0x%3)").arg(UID).arg(ERType).arg(word, 0, 16);
        return answer();
    }
    qint32 SetRecordAuthorities(qint32 RoleMask, qint32 ERType, qint32 word) override
    {
        calls << QStringLiteral("SetRecordAuthorities(%1, %2, 0x%3)").arg(RoleMask).arg(ERType).arg(word, 0, 16);
        return answer();
    }
    ErrorInfo errInfo() override { return ErrorInfo{0x80040311u, QStringLiteral("SysUsers"), QStringLiteral("write refused")}; }
    qint32 answer() { return refuse ? -1 : 0; }
    QStringList calls;
    bool refuse = false;
};

// Holds everything the grid's host points to, so that a test can change the owner, the rights or a
// refusal between two steps. The usual order is words() for the stored state, make() for the grid,
// then choose(), click() and Save().
class RecordAuthGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests compare scope names, captions and prefixes such as "Competitor - " as English
        // text, so the language is fixed before anything is loaded.
        text::setLanguageOverride(text::Language::English);
        // With this bit the grid lets cells be edited;
        // WithoutTheAuthorityRightNoClickChangesAnything replaces it with other bits and finds
        // EditModify() off.
        rights.modules = 0x2000000;
        // The reader lives for this call only; the tests afterwards use the loaded table without
        // it.
        SqliteReaderOver reader(data);
        ASSERT_TRUE(table.LoadRecordTypes(reader, {}));
    }
    void TearDown() override
    {
        // The unit goes before the grid because its host holds a plain pointer to the grid.
        unit.reset();
        grid.reset();
        text::setLanguageOverride(std::nullopt);
    }

    // RecordTypeTable's reads through the same database.
    struct SqliteReaderOver final : RecordTypeReader {
        explicit SqliteReaderOver(SqliteData& d) : data(d) {}
        std::int32_t OpenRecordsetByString(Recordset& rs, const QString& text, ErrorInfo& error) override
        {
            const qint32 answer = data.OpenRecordsetByString(rs, text);
            // RecordTypeReader hands the error back through a parameter while the data port keeps
            // it for errInfo(), so it is copied across on failure only.
            if (answer < 0)
                error = data.errInfo();
            return answer;
        }
        SqliteData& data;
    };

    // Builds the grid and the unit for one twin and waits for the first rows. Call it after
    // setting whatever the first load should see; rs(), names(), cell() and click() all need the
    // recordset it leaves behind.
    void make(AuthTwin twin)
    {
        grid = std::make_unique<grid::Grid>();
        // click() can only reach rows that are on display, so the grid gets a size that leaves
        // room for them.
        grid->resize(900, 760);
        RecordAuthGridHost host;
        host.grid = grid.get();
        host.data = &data;
        host.writer = &writer;
        host.rights = &rights;
        host.table = &table;
        // Asked through the fixture at each call, so a test that assigns owner and reloads sees
        // the rows of the new owner.
        host.owner = [this] { return owner; };
        // True means that the edits could not be saved and the caller has to stay where it is, the
        // same sense as grid->Save(). refuseSaveAll plays a failure elsewhere, and then the grid's
        // own save is not even tried.
        host.savePendingEdits = [this] { return refuseSaveAll || grid->Save(); };
        host.showUserQuota = [this] { ++swaps; };
        unit = std::make_unique<RecordAuthGrid>(twin, host);
        unit->InitAAuthGrid();
        // The first scope arrives from the grid's timer.
        EXPECT_FALSE(unit->recordset());
        settle();
        ASSERT_TRUE(unit->recordset());
    }
    // Several short rounds rather than one, so that work which one timer or event queues for the
    // next still runs before the test looks at the result.
    void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QTest::qWait(5);
            QApplication::processEvents();
        }
    }
    // Picks an entry of the scope list by its zero-based place: 0 Myself, 1 Team, 2 ALL. The
    // choice may be turned down, so tests check AAuthScope() where that matters.
    void choose(int scope)
    {
        grid->ListSelect(Variant::fromLong(scope));
        settle();
    }
    datasource::ClsRecordset& rs() { return *unit->recordset(); }
    QStringList names()
    {
        QStringList out;
        for (qint32 r = 1; r <= rs().Rows(); ++r)
            out << rs().Item(QStringLiteral("F_RecordType"))->GetValue(r).displayText();
        return out;
    }
    // Recordset rows count from 1. An unknown name gives indexOf() -1 and so row 0, which click()
    // rejects.
    qint32 rowOf(const QString& name) { return qint32(names().indexOf(name)) + 1; }
    // The state text of one cell, by row name and field. A missing value comes back as an empty
    // string, which is how the tests recognise a cell without any state.
    QString cell(const QString& row, const char* field)
    {
        const Variant v = rs().Item(QString::fromLatin1(field))->GetValue(rowOf(row));
        return v.isMissing() ? QString() : v.displayText();
    }
    // A click on the cell as the grid takes it: the current cell of the current row.
    void click(const QString& row, const char* field)
    {
        const qint32 r = rowOf(row);
        ASSERT_GT(r, 0) << row.toStdString();
        // The position is set only when it differs, so repeated clicks on one row do not move the
        // recordset in the middle of an edit.
        if (rs().AbsolutePosition() != r)
            rs().setAbsolutePosition(r);
        auto& state = grid->layoutState();
        const qint32 column = qint32(state.DisplayColumns.indexOf(QString::fromLatin1(field))) + 1;
        ASSERT_GT(column, 0) << field;
        state.CurrentColumn = column;
        // The row has to lie in the visible window, otherwise the index below would point past the
        // cells shown.
        ASSERT_GE(state.ShownRowCount, r - state.TopRow + 1);
        // Cell indexes start after the first ShownRowCount ones and run row by row. With 20 rows
        // and 6 columns shown from row 1 and column 1, row 3 and column 6 give 20 + 2 * 6 + 5 + 1
        // = 38.
        const qint32 index = state.ShownRowCount + (r - state.TopRow) * state.ShownColumnCount
            + (column - state.FirstColumn) + 1;
        grid->Lbl_Value_Click(index);
    }
    // Sets both halves of a user's stored word: inherited is what the roles give, additional what
    // the user holds besides. It only updates, so the row must exist (the dictionary makes them
    // for users 5 and 6), and the grid shows the change after its next read.
    void words(qint32 uid, qint32 type, qint32 inherited, qint32 additional)
    {
        data.sql(QStringLiteral("UPDATE TBLRECAUTH_U SET F_RRECAUTH = %1, F_ARECAUTH = %2 WHERE F_UID = %3 AND "
                                "F_RECTYPEIDX = %4;")
                     .arg(inherited)
                     .arg(additional)
                     .arg(uid)
                     .arg(type));
    }

    BoxRecorder boxes;
    SqliteData data;
    RecordingWriter writer;
    FakeRights rights;
    RecordTypeTable table;
    // A user id for the user twin, a role mask for the role twin. The dictionary has authority
    // rows for users 5 and 6 and for role mask 4; an empty or Null value stands for no owner.
    Variant owner = Variant::fromLong(5);
    bool refuseSaveAll = false;
    // Counts how often the grid asked for the quota grid in its place.
    int swaps = 0;
    std::unique_ptr<grid::Grid> grid;
    // Declared after grid, so it is also destroyed first if TearDown() did not get that far.
    std::unique_ptr<RecordAuthGrid> unit;
};

TEST_F(RecordAuthGridTest, ScopesShowTheirListsAndARefusedChoiceKeepsScopeAndRows)
{
    make(AuthTwin::User);
    EXPECT_EQ(unit->AAuthScope(), QStringLiteral("Myself "));
    EXPECT_EQ(grid->Cmb_List()->count(), 3);
    // Products, price lists and the other company-wide types have rows under ALL only: the other
    // scopes say so in the caption.
    const QString elsewhere = QStringLiteral("Record Access Authority  -  Products, price lists, templates and other records "
                                             "kept for the whole company: see ALL");
    EXPECT_EQ(grid->Caption(), elsewhere);
    EXPECT_EQ(grid->ListCaption(), QStringLiteral("Authority Scope:"));
    EXPECT_FALSE(grid->EditAddNew());
    EXPECT_FALSE(grid->EditDelete());
    EXPECT_FALSE(grid->EditCopy());
    EXPECT_FALSE(grid->EnableSortOrder());
    EXPECT_TRUE(grid->EditModify());

    const QStringList hiddenNames{QStringLiteral("Activity"), QStringLiteral("Predefined Term")};
    const QStringList myself = names();
    // Seven types of the 0x01000000 group, plus Activity and Calendar.
    EXPECT_EQ(myself.size(), 9);
    for (const QString& name : myself)
        EXPECT_FALSE(name.startsWith(u"Competitor") || name.startsWith(u"My Company") || name.startsWith(u"Public"))
            << name.toStdString();

    choose(1);
    EXPECT_EQ(unit->AAuthScope(), QStringLiteral("Team "));
    EXPECT_EQ(names(), myself) << "Team and Myself list the same types";
    EXPECT_EQ(grid->Caption(), elsewhere);

    choose(2);
    EXPECT_EQ(unit->AAuthScope(), QStringLiteral("ALL "));
    const QStringList all = names();
    // The nine types of Myself, two rows for each of the four types in the 0x08000000 group, and
    // one for each of the ten in the 0x10000000 group less Correspondence: 9 + 8 + 9 = 26.
    EXPECT_EQ(all.size(), 26) << "27 rows of All without Correspondence";
    EXPECT_EQ(grid->Caption(), QStringLiteral("Record Access Authority"));
    for (const char* type : {"Product", "Price List"})
        for (const char* prefix : {"Competitor - ", "My Company - "})
            EXPECT_TRUE(all.contains(QLatin1String(prefix) + QLatin1String(type))) << prefix << type;
    // 20 is the type number of Correspondence; checking the number catches the row under whatever
    // name it would be shown.
    for (qint32 r = 1; r <= rs().Rows(); ++r)
        EXPECT_NE(rs().Item(QStringLiteral("F_RECTYPEIDX"))->GetValue(r).toLong().valueOr(0), 20);
    EXPECT_TRUE(all.contains(QStringLiteral("Competitor - Product")));
    EXPECT_TRUE(all.contains(QStringLiteral("My Company - Product")));
    EXPECT_TRUE(all.contains(QStringLiteral("Public - Predefined Term")));
    EXPECT_FALSE(all.contains(QStringLiteral("Predefined Term")));
    // The two rows of one type stand next to each other, the competitor's first.
    EXPECT_EQ(rowOf(QStringLiteral("My Company - Product")), rowOf(QStringLiteral("Competitor - Product")) + 1);

    // Six columns; F_Lock, F_Audit and the numbers carried unseen.
    EXPECT_EQ(grid->layoutState().DisplayColumns,
              (QStringList{"F_RecordType", "F_Abandon", "F_Delete", "F_Update", "F_AddNew", "F_Browse"}));

    // An unsavable change elsewhere: the scope, the list and the rows stay.
    refuseSaveAll = true;
    choose(0);
    EXPECT_EQ(unit->AAuthScope(), QStringLiteral("ALL "));
    // The list box has already moved when the refusal comes, so it must be set back to agree with
    // the scope still shown.
    EXPECT_EQ(grid->Cmb_List()->currentText(), QStringLiteral("ALL "));
    EXPECT_EQ(names(), all);
    // ... and so does the swap to the quota grid.
    unit->UserCommand(QStringLiteral("ShowUserQuota"));
    EXPECT_EQ(swaps, 0);
    refuseSaveAll = false;
    unit->UserCommand(QStringLiteral("ShowUserQuota"));
    EXPECT_EQ(swaps, 1);
}

TEST_F(RecordAuthGridTest, ScopeTextsEndInABlankInEnglishOnly)
{
    EXPECT_EQ(RecordAuthGrid::scopeTexts(), (QStringList{"Myself ", "Team ", "ALL "}));
    text::setLanguageOverride(text::Language::Chinese);
    EXPECT_EQ(RecordAuthGrid::scopeTexts(), (QStringList{u"自己的"_qs, u"团队的"_qs, u"全部的"_qs}));
    make(AuthTwin::Role);
    EXPECT_EQ(unit->AAuthScope(), u"自己的"_qs);
    // The owner is still 5, and no role row has that mask. The nine rows show all the same: the
    // list comes from the record types, and the authority rows only fill in the states.
    EXPECT_EQ(names().size(), 9);
    EXPECT_EQ(grid->Caption(), u"记录访问权限  -  产品、价格表、模板等全公司共用的记录：见“全部的”"_qs);
    EXPECT_EQ(grid->FontName(), u"宋体"_qs);
}

TEST_F(RecordAuthGridTest, LoadsSplitByTypeAndShowNothingOfAnOwnerLoadedBefore)
{
    // Activity (Self/AssignedTo/Team/All): 0x00C0 is AssignedTo alone; 0x0180 adds Browse in Team.
    words(5, 4, 0, 0x00C0);
    // The scope is changed to Team because Activity's AssignedTo bits lie beside the Team ones; a
    // split at the wrong bit would show up here as a checked cell.
    make(AuthTwin::User);
    choose(1);
    const QString activity = QStringLiteral("Activity");
    EXPECT_EQ(cell(activity, "F_Browse"), QStringLiteral("RoleUnCheckedUserUnChecked"));
    words(5, 4, 0, 0x0180);
    unit->Reload();
    EXPECT_EQ(cell(activity, "F_Browse"), QStringLiteral("RoleUnCheckedUserChecked"));
    // Bit 0x80 of 0x0180 belongs to AssignedTo, so only Browse, 0x100, may appear under Team.
    for (const char* field : {"F_AddNew", "F_Update", "F_Delete", "F_Abandon"}) {
        const QString state = cell(activity, field);
        EXPECT_FALSE(RecordAuthGrid::IsUserChecked(state)) << field << " " << state.toStdString();
    }
    // The whole word is kept, including the bits this scope has no cells for; a save needs them to
    // compose the type's word again.
    EXPECT_EQ(unit->loadedWord(4), 0x0180);

    // User 6 has no row for Account: nothing of user 5's shows for it, and nothing is composed.
    words(5, 1, 0x10101, 0x00404);
    unit->Reload();
    EXPECT_EQ(cell(QStringLiteral("Account"), "F_Browse"), QStringLiteral("RoleCheckedUserUnChecked"));
    EXPECT_EQ(cell(QStringLiteral("Account"), "F_Update"), QStringLiteral("RoleUnCheckedUserChecked"));
    // With the row gone, the types that follow would slip by one if rows were matched by position;
    // matching by type leaves Account at 0.
    data.sql(QStringLiteral("DELETE FROM TBLRECAUTH_U WHERE F_UID = 6 AND F_RECTYPEIDX = 1;"));
    owner = Variant::fromLong(6);
    unit->Reload();
    EXPECT_EQ(cell(QStringLiteral("Account"), "F_Browse"), QStringLiteral("RoleUnCheckedUserUnChecked"));
    EXPECT_EQ(cell(QStringLiteral("Account"), "F_Update"), QStringLiteral("RoleUnCheckedUserUnChecked"));
    EXPECT_EQ(unit->loadedWord(1), 0);
    click(QStringLiteral("Account"), "F_Browse");
    EXPECT_FALSE(grid->Save());
    // Browse in Team alone, 0x100. Had the 0x404 of user 5 survived the reload, the word would be
    // 0x504.
    EXPECT_EQ(writer.calls, (QStringList{"SetAdditionalRecordAuthorities(6, 1, 0x100)"}));

    // No owner (an empty list or a new user), and a refused read: no rows.
    for (const auto& [name, key, refuse] : {std::tuple{"no owner", Variant(), false},
                                            std::tuple{"Null owner", Variant::null(), false},
                                            std::tuple{"refused read", Variant::fromLong(5), true}}) {
        owner = key;
        data.refuse = refuse;
        // The recorder keeps the boxes of earlier rounds, so each round compares the count before
        // and after: a missing owner is silent, a refused read is reported once.
        const int before = int(boxes.shown.size());
        unit->Reload();
        EXPECT_EQ(rs().Rows(), 0) << name;
        EXPECT_EQ(int(boxes.shown.size()) - before, refuse ? 1 : 0) << name;
    }
    data.refuse = false;
    EXPECT_EQ(boxes.shown.last().description, QStringLiteral("read refused"));
}

TEST_F(RecordAuthGridTest, ClicksFlipTheEditableHalfAndFixedCellsIgnoreThem)
{
    words(5, 1, 0x00001, 0); // Browse in Self through a role only
    make(AuthTwin::User);
    const QString account = QStringLiteral("Account");
    EXPECT_EQ(cell(account, "F_Browse"), QStringLiteral("RoleCheckedUserUnChecked"));
    // Only the user half flips; the role half shows what the roles grant and stays checked
    // throughout.
    click(account, "F_Browse");
    EXPECT_EQ(cell(account, "F_Browse"), QStringLiteral("RoleCheckedUserChecked"));
    click(account, "F_Browse");
    EXPECT_EQ(cell(account, "F_Browse"), QStringLiteral("RoleCheckedUserUnChecked"));
    click(account, "F_Update");
    EXPECT_EQ(cell(account, "F_Update"), QStringLiteral("RoleUnCheckedUserChecked"));
    (void)rs().UndoRecord();
    EXPECT_EQ(rs().EditStatus(), Enum_EditStatus::E_Default);

    // Account's Delete is fixed (psUnknown), its Abandon shows no operation: a click changes nothing
    // and starts no edit.
    for (const char* field : {"F_Delete", "F_Abandon"}) {
        const QString before = cell(account, field);
        // These cells do hold a state text, unlike the empty cell tested further down; both kinds
        // must ignore the click.
        EXPECT_FALSE(before.isEmpty());
        click(account, field);
        EXPECT_EQ(cell(account, field), before) << field;
        EXPECT_EQ(rs().EditStatus(), Enum_EditStatus::E_Default) << field;
    }
    // A cell without any state.
    choose(2);
    ASSERT_TRUE(cell(QStringLiteral("Competitor - Product"), "F_Abandon").isEmpty());
    click(QStringLiteral("Competitor - Product"), "F_Abandon");
    EXPECT_EQ(rs().EditStatus(), Enum_EditStatus::E_Default);

    // The role twin's two states.
    for (const auto& [from, to] : {std::pair{"RoleChecked", "RoleUnChecked"}, std::pair{"RoleUnChecked", "RoleChecked"},
                                   std::pair{"psEnable", "psEnable"}, std::pair{"RoleCheckedUserChecked", "RoleCheckedUserChecked"}}) {
        // An empty host is enough, since toggledState() works on the text alone. A state that is
        // not one of the role twin's two, such as psEnable or a user twin's state, comes back
        // unchanged.
        const RecordAuthGrid role(AuthTwin::Role, {});
        EXPECT_EQ(role.toggledState(QString::fromLatin1(from)), QString::fromLatin1(to)) << from;
    }
}

TEST_F(RecordAuthGridTest, WithoutTheAuthorityRightNoClickChangesAnything)
{
    // Other module bits are set, but not the 0x2000000 of SetUp(), which shows that it is this bit
    // that counts.
    rights.modules = 0x1000000 | 0x40000000;
    words(5, 1, 0x00001, 0);
    make(AuthTwin::User);
    EXPECT_FALSE(grid->EditModify());
    click(QStringLiteral("Account"), "F_Browse");
    EXPECT_EQ(cell(QStringLiteral("Account"), "F_Browse"), QStringLiteral("RoleCheckedUserUnChecked"));
    EXPECT_EQ(rs().EditStatus(), Enum_EditStatus::E_Default);
    // The space key on the cell neither.
    (void)grid->ProcessKeyDown(32, 0);
    EXPECT_EQ(cell(QStringLiteral("Account"), "F_Browse"), QStringLiteral("RoleCheckedUserUnChecked"));
    EXPECT_EQ(rs().EditStatus(), Enum_EditStatus::E_Default);
    // The click and the key are ignored without a message.
    EXPECT_TRUE(boxes.shown.isEmpty());
}

// The saves of the user twin: the loaded additional word, the scope, the clicks, what is written.
TEST_F(RecordAuthGridTest, SavesComposeTheTypesWordFromItsRows)
{
    // One save: the stored words, the scope, the row, the fields clicked in order, and the one
    // call expected at the writer.
    struct Case {
        const char* name;
        qint32 type;
        qint32 inherited;
        qint32 additional;
        int scope;
        const char* row;
        std::vector<const char*> clicks;
        std::optional<QString> written; // none: nothing sent
    };
    // Within a byte Browse is 0x1, Update 0x4 and Delete 0x8. For Product the low byte is the
    // competitor row and the next the own-company row: from 0x0402, Update on the competitor row
    // gives 0x406, Delete on the own-company row 0x402 + 0x800 = 0xc02. Account's 0xC1 keeps only
    // Browse, so adding Update gives 0x5.
    const std::vector<Case> cases = {
        {"an additional bit cleared", 1, 0x00001, 0x00001, 0, "Account", {"F_Browse"}, "SetAdditionalRecordAuthorities(5, 1, 0x0)"},
        {"an unchanged row sends nothing", 1, 0, 0x10101, 0, "Account", {"F_Browse", "F_Browse"}, std::nullopt},
        {"0x12 plus Browse under Myself", 4, 0, 0x12, 0, "Activity", {"F_Browse"}, "SetAdditionalRecordAuthorities(5, 4, 0x13)"},
        {"the competitor row keeps its own-company row", 7, 0, 0x0402, 2, "Competitor - Product", {"F_Update"},
         "SetAdditionalRecordAuthorities(5, 7, 0x406)"},
        {"the own-company row keeps its competitor row", 7, 0, 0x0402, 2, "My Company - Product", {"F_Delete"},
         "SetAdditionalRecordAuthorities(5, 7, 0xc02)"},
        {"the public row keeps the personal bits", 9, 0, 0x0203, 2, "Public - Predefined Term", {"F_Update"},
         "SetAdditionalRecordAuthorities(5, 9, 0x603)"},
        {"a loaded bit no cell grants is written cleared", 1, 0, 0xC1, 0, "Account", {"F_Update"},
         "SetAdditionalRecordAuthorities(5, 1, 0x5)"},
        {"a difference in bits 24-31 only writes nothing", 1, 0, 0x7F000005, 0, "Account", {"F_Update", "F_Update"},
         std::nullopt},
    };
    // One grid serves all cases, so each must leave it without a pending edit for the next.
    make(AuthTwin::User);
    for (const Case& c : cases) {
        words(5, c.type, c.inherited, c.additional);
        writer.calls.clear();
        data.reads.clear();
        // Choosing a scope reads the rows again even when it is already the current one, so the
        // words just stored are picked up by consecutive cases under the same scope.
        choose(c.scope);
        for (const char* field : c.clicks)
            click(QString::fromLatin1(c.row), field);
        // A cell clicked twice is back at its old state but the row still counts as edited.
        // Whether something is written is decided at the save, by comparing the composed word with
        // the loaded one.
        EXPECT_EQ(rs().EditStatus(), Enum_EditStatus::E_Modify) << c.name;
        EXPECT_FALSE(grid->Save()) << c.name;
        EXPECT_EQ(writer.calls, c.written ? QStringList{*c.written} : QStringList{}) << c.name;
        // Saved or not, the rows are read again.
        EXPECT_EQ(data.reads.size(), 2) << c.name;
        EXPECT_EQ(rs().EditStatus(), Enum_EditStatus::E_Default) << c.name;
    }
    EXPECT_TRUE(boxes.shown.isEmpty());

    // No owner: nothing written, answered as saved.
    words(5, 1, 0, 0);
    choose(0);
    click(QStringLiteral("Account"), "F_Browse");
    // The owner goes away only after the click, so there is a pending change that could have been
    // written.
    owner = Variant();
    writer.calls.clear();
    EXPECT_EQ(unit->TransactAAuthRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_TRUE(writer.calls.isEmpty());
}

TEST_F(RecordAuthGridTest, ARefusedWriteKeepsTheRowAndItsUndoLeavesNothingToCompose)
{
    words(5, 7, 0, 0x0402);
    make(AuthTwin::User);
    choose(2);
    const QString competitor = QStringLiteral("Competitor - Product");
    const QString own = QStringLiteral("My Company - Product");
    click(competitor, "F_Update");
    writer.refuse = true;
    const qint32 position = rs().AbsolutePosition();
    // True: the save was held back, so the row stays in edit with the user's click in it, and the
    // message comes from the writer's errInfo().
    EXPECT_TRUE(grid->Save());
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown.front().description, QStringLiteral("write refused"));
    EXPECT_EQ(rs().EditStatus(), Enum_EditStatus::E_Modify);
    EXPECT_EQ(rs().AbsolutePosition(), position);
    EXPECT_EQ(cell(competitor, "F_Update"), QStringLiteral("RoleUnCheckedUserChecked"));
    // The focus stays and no other scope is taken while the row cannot be saved.
    bool cancel = false;
    // The writer still refuses, so leaving the grid fails on the same row as the save did.
    unit->ExitFocus(cancel);
    EXPECT_TRUE(cancel);
    choose(0);
    EXPECT_EQ(unit->AAuthScope(), QStringLiteral("ALL "));

    // Undone, then the own-company row saved: the competitor part is the loaded one.
    (void)rs().UndoRecord();
    writer.refuse = false;
    writer.calls.clear();
    click(own, "F_Delete");
    EXPECT_FALSE(grid->Save());
    // 0x402 + 0x800 = 0xc02. If the undone click on the competitor row still counted, its 0x4
    // would make this 0xc06.
    EXPECT_EQ(writer.calls, (QStringList{"SetAdditionalRecordAuthorities(5, 7, 0xc02)"}));
}

TEST_F(RecordAuthGridTest, TheRoleTwinShowsAndSavesTheRolesWord)
{
    // words() writes the user table only, so the role's word is set directly. 65793 is 0x10101,
    // Browse in all three scopes.
    data.sql(QStringLiteral("UPDATE TBLRECAUTH_R SET F_RRECAUTH = 65793 WHERE F_RMASK = 4 AND F_RECTYPEIDX = 1;"));
    owner = Variant::fromLong(4);
    make(AuthTwin::Role);
    // The role twin offers no user commands, so there is no swap to the quota grid.
    EXPECT_EQ(grid->GridUserCommands().Count(), 0);
    const QString account = QStringLiteral("Account");
    EXPECT_EQ(cell(account, "F_Browse"), QStringLiteral("RoleChecked"));
    EXPECT_EQ(cell(account, "F_Update"), QStringLiteral("RoleUnChecked"));
    EXPECT_EQ(unit->loadedWord(1), 65793);
    click(account, "F_Update");
    EXPECT_EQ(cell(account, "F_Update"), QStringLiteral("RoleChecked"));
    EXPECT_FALSE(grid->Save());
    // Only the bit clicked under Myself is added, 0x10101 + 0x4 = 0x10105; the Team and ALL bits
    // pass through from the loaded word.
    EXPECT_EQ(writer.calls, (QStringList{"SetRecordAuthorities(4, 1, 0x10105)"}));
    EXPECT_TRUE(RecordAuthGrid::IsRoleChecked(QStringLiteral("RoleChecked")));
    // The state texts are compared with regard to case.
    EXPECT_FALSE(RecordAuthGrid::IsRoleChecked(QStringLiteral("rolechecked")));
    // The text ends in "Checked" and its role half is checked, yet the user half is not: the test
    // has to tell "UserChecked" from "UserUnChecked".
    EXPECT_FALSE(RecordAuthGrid::IsUserChecked(QStringLiteral("RoleCheckedUserUnChecked")));

    // No role: no rows.
    owner = Variant();
    unit->Reload();
    EXPECT_EQ(rs().Rows(), 0);
}

} // namespace
