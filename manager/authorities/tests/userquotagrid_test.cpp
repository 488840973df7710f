// The quota grid over a stand-in session and screen: its set-up by the right, the rows of the
// current user (company first and named in the language in use, a removed team nameless), each
// save's one statement by edit status, adding through the team picker, the stamps put back into
// the user list, the failures and the swap with the record grid.
#include "quotatestsupport.h"

#include "frmpickdepartment.h"
#include "userquotagrid.h"

#include "navigationstate.h"
#include "userfields.h"

#include "clsgridtitles.h"
#include "clsgridusercommands.h"
#include "clsrecordset.h"
#include "datevalue.h"
#include "grid.h"
#include "language.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <QDate>

#include <gtest/gtest.h>

namespace qv::manager::authorities {
namespace {

using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using manager::testing::BoxRecorder;
using manager::testing::FakeRights;
using testing::QuotaData;
using testing::QuotaRow;
using testing::quotaRows;
using testing::teamRows;

// The user id in every statement the tests expect, and the one module bit that opens editing. The
// other value tried, 0x41000000, shares no bit with 0x2000000, so it stands for a user with rights
// but without this one.
constexpr qint32 kUser = 7;
constexpr qint32 kRight = 0x2000000;
// The columns in the order of the inserted values: for "7,6,0,0,0,0" user 7, team 6, then the
// quota flag twice and the forecast flag twice. It must stay in step with the list in
// TransactUserQuotaRecord.
const QString kInsertFields = QStringLiteral("F_UID,F_TEAMID,F_MNGTEAM,F_MNGALLMEMBER,F_MNGTEAMFC,F_MNGALLMBFC");

// The screen: a user list of F_UID and the five stamps over these users (0: a row without an id),
// its save test's answer, and the record grid.
class Screen final : public UserQuotaHost, private datasource::ClsRecordsetListener {
public:
    // Without withCount the list has no F_MDFCOUNT field, so that putting that stamp back fails.
    explicit Screen(const QList<qint32>& users, bool withCount = true)
    {
        // F_UID has to stay first: the rows below are built as the user id followed by a Null for
        // each further field.
        const std::pair<const char*, datasource::Enum_FieldType> fields[] = {
            {"F_UID", datasource::Enum_FieldType::F_Numeral},
            {"MRMPSN_LOGINNAME", datasource::Enum_FieldType::F_Text},
            {"F_MRMTIME", datasource::Enum_FieldType::F_Date},
            {"F_MDFCOUNT", datasource::Enum_FieldType::F_Numeral},
            {"CREATOR_LOGINNAME", datasource::Enum_FieldType::F_Text},
            {"F_CREATTIME", datasource::Enum_FieldType::F_Date}};
        QList<FieldInfo> infos;
        for (const auto& [name, type] : fields) {
            // Only the list goes without F_MDFCOUNT; the rows behind it still carry the column, so
            // what fails is the lookup in the list.
            if (withCount || std::string_view(name) != "F_MDFCOUNT")
                list.Add(QString::fromLatin1(name))->FieldType = type;
            // The list and the rows behind it describe types with different enums, so each field
            // type is turned into its matching variant type here.
            const VarType kind = type == datasource::Enum_FieldType::F_Text   ? VarType::String
                               : type == datasource::Enum_FieldType::F_Date ? VarType::Date
                                                                            : VarType::Long;
            infos << FieldInfo{QString::fromLatin1(name), kind, 64, true};
        }
        m_rows = Recordset(infos);
        for (qint32 uid : users) {
            // An id of 0 becomes Null, which is what makes currentUser() answer false for that
            // row.
            QList<Variant> values{uid == 0 ? Variant::null() : Variant::fromLong(uid)};
            for (int i = 1; i < infos.size(); ++i)
                values << Variant::null();
            (void)m_rows.appendRow(values);
        }
        // In this mode the list gets its rows from its listener through DataSourceInitUser. The
        // rows must therefore be complete and the listener added before InitDataSource is called.
        list.UserOpenMode = datasource::Enum_UserMode::U_User;
        list.addListener(this);
        (void)list.InitDataSource();
    }
    // The list is destroyed after this body has run, so it must let go of the screen while the
    // screen is still whole.
    ~Screen() override { list.removeListener(this); }

    datasource::ClsRecordset* rsSaleUserList() override { return &list; }
    // True means that the pending edits could not be saved and the caller must stay where it is.
    // The count lets a test tell "not asked" from "asked and agreed".
    bool SavePendingEdits() override
    {
        ++saveTests;
        return saveRefused;
    }
    // A plain widget will do, since the swap only shows it.
    QWidget* gridUserAAuth() override { return &recordGrid; }

    datasource::ClsRecordset list;
    QWidget recordGrid;
    int saveTests = 0;
    bool saveRefused = false;

private:
    void DataSourceInitUser(const QString&, const QString&) override { list.SFRecordset = m_rows; }
    Recordset m_rows;
};

// The stamps VW_USER gives back.
Recordset stampRows()
{
    // The fields are added in groups by type, and the values of the single row below follow that
    // same order: five numbers, the Boolean, two names, two dates. The creator's name is left Null
    // on purpose, to test that a Null stamp is skipped.
    QList<FieldInfo> fields;
    for (const char* n : {"F_UROLES", "F_RMODULEAUTH", "F_AMODULEAUTH", "F_TEAMID", "F_MDFCOUNT"})
        fields << FieldInfo{QString::fromLatin1(n), VarType::Long, 4, true};
    fields << FieldInfo{QStringLiteral("F_ISACTIVE"), VarType::Boolean, 2, true};
    for (const char* n : {"MRMPSN_LOGINNAME", "CREATOR_LOGINNAME"})
        fields << FieldInfo{QString::fromLatin1(n), VarType::String, 64, true};
    for (const char* n : {"F_MRMTIME", "F_CREATTIME"})
        fields << FieldInfo{QString::fromLatin1(n), VarType::Date, 8, true};
    Recordset rs(fields);
    // Midnight of the given day, so that the text shown later is the date alone, such as
    // 2026-12-19.
    const auto day = [](int y, int m, int d) {
        return Variant::fromDate(dates::fromDateTime(QDate(y, m, d), QTime(0, 0)).value());
    };
    (void)rs.appendRow({Variant::fromLong(0), Variant::fromLong(0), Variant::fromLong(0), Variant::fromLong(1),
                        Variant::fromLong(9), Variant::fromBoolean(true), Variant::fromString(QStringLiteral("admin")),
                        Variant::null(), day(2026, 12, 19), day(2020, 1, 2)});
    return rs;
}

// A test makes a Screen, calls open() and then works on rs() as the grid would. Reads are answered
// by the exact text of their statement, and both reads and writes are noted in one log. The picker
// runs through a callback in place of a modal dialog, so no test waits for a user.
class UserQuotaGridTest : public ::testing::Test {
protected:
    UserQuotaGridTest() : data(log), scoped(boxPort) {}
    void SetUp() override
    {
        // The company name, the titles and the messages depend on the language, so it is fixed
        // before anything is read.
        text::setLanguageOverride(text::Language::English);
        // The company is stored as "Head office" so that a test can see the name being replaced.
        // Team 3 stands for a removed team, whose name must come out empty, and team 5 has a
        // forecast flag without a quota flag.
        data.reads[QueryUserQuotaText(kUser)] =
            quotaRows({{-1, QStringLiteral("Head office"), true, true},
                       {3, QStringLiteral("NULL"), false, false},
                       {5, QStringLiteral("Sales East"), false, true}});
        data.reads[users::UserReadBackText(kUser)] = stampRows();
        // The picker's list when no search text is given. Team 5 is one the user already has and
        // team 6 is a new one.
        data.reads[QueryPickTeamText(QString())] =
            teamRows({{5, QStringLiteral("Sales East"), QStringLiteral("East")}, {6, QStringLiteral("Sales North"), QStringLiteral("North")}});
    }
    // The override is global, so it is lifted again for the tests that follow.
    void TearDown() override { text::setLanguageOverride(std::nullopt); }

    // The grid set up for this screen by a user holding these rights.
    void open(Screen& screen, qint32 modules = kRight)
    {
        rights.modules = modules;
        // Only the rights and the dialog runner are set. With no pickTeam hook the real picker is
        // built, and with no main window the grid's own window serves as its parent.
        UserQuotaSession session(data, navigation);
        session.rights = &rights;
        // Called from inside NewRecord. It looks up onPicker at that moment, so a test may set the
        // handler after open(). Without a handler the picker is rejected, which counts as a pick
        // called off.
        session.runDialog = [this](QDialog& dialog) {
            auto* picker = qobject_cast<frmPickDepartment*>(&dialog);
            ASSERT_NE(picker, nullptr);
            ++pickersShown;
            if (onPicker)
                onPicker(*picker);
            else
                picker->reject();
        };
        // The old unit goes before the old grid, because its destructor still takes itself off
        // that grid.
        quota.reset();
        grid = std::make_unique<grid::Grid>(parent);
        quota = std::make_unique<UserQuotaGrid>(std::move(session), screen, *grid);
        quota->InitUserQuotaGrid();
        // Set-up has already read the user's rows. Emptying the log leaves a test only what it
        // causes itself, and data.writes() starts empty again too.
        log.clear();
    }
    // Fetched anew on each call, since every set-up makes a new recordset. It can be used only
    // after open().
    [[nodiscard]] datasource::ClsRecordset& rs() const { return *quota->rsSaleUserQuota(); }
    [[nodiscard]] QStringList rows() const
    {
        // One line for each row, its four values parted by single blanks. An empty team name
        // therefore shows as two blanks in a row, as in "3  False False". Rows count from 1;
        // elsewhere GetValue(0) means the current row.
        QStringList out;
        for (qint32 row = 1; row <= rs().Rows(); ++row)
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(rs().Item(QStringLiteral("TeamID"))->GetValue(row).displayText(),
                            rs().Item(QStringLiteral("TeamName"))->GetValue(row).displayText(),
                            rs().Item(QStringLiteral("MngTeam"))->GetValue(row).displayText(),
                            rs().Item(QStringLiteral("MngTeamFC"))->GetValue(row).displayText());
        return out;
    }
    // Picks the list's row of this team in the picker.
    void pickTeam(qint32 team)
    {
        // Only prepares the handler: the pick itself happens during the next NewRecord. A team
        // that is not in the list would leave the position where it was, and that row would be
        // picked instead.
        onPicker = [team](frmPickDepartment& p) {
            datasource::ClsRecordset* list = p.rsSalePickDM();
            for (qint32 row = 1; row <= list->Rows(); ++row)
                if (list->Item(QStringLiteral("TeamID"))->GetValue(row) == Variant::fromLong(team))
                    list->setAbsolutePosition(row);
            ASSERT_TRUE(p.Pick());
        };
    }
    [[nodiscard]] QStringList errors() const
    {
        // Covers the errors reported through MdlProcess, in the order shown. Questions and the
        // user list's own reports are recorded in boxPort.
        QStringList out;
        for (const auto& b : boxes.shown)
            out << b.caption + QStringLiteral(" | ") + b.description;
        return out;
    }

    // Declared before data, which is given this list in the constructor and goes on writing to it.
    QStringList log;
    QuotaData data;
    FakeRights rights;
    NavigationState navigation;
    BoxRecorder boxes;
    // Declared before scoped, which is constructed with it. It answers the delete question from a
    // queue and keeps each request.
    std::shared_ptr<ui::RecordingMessageBoxPort> boxPort = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort scoped;
    QWidget* parent = nullptr; // the next grid's parent
    // Declared before quota, so that it is destroyed after it: the unit's destructor still calls
    // the grid.
    std::unique_ptr<grid::Grid> grid;
    std::unique_ptr<UserQuotaGrid> quota;
    std::function<void(frmPickDepartment&)> onPicker;
    int pickersShown = 0;
};

TEST_F(UserQuotaGridTest, IsSetUpByTheRightInBothLanguages)
{
    struct Case {
        text::Language language;
        qint32 modules;
        QString command, teamTitle, quotaTitle, font;
    };
    // The first and third cases hold the right, the second lacks it. Titles and command must be
    // the same with and without the right, and change with the language only.
    const Case cases[] = {
        {text::Language::English, kRight, "Authorities of record access management", "Entity", "Can manage entity quota",
         "MS Sans Serif"},
        {text::Language::English, 0x41000000, "Authorities of record access management", "Entity",
         "Can manage entity quota", "MS Sans Serif"},
        {text::Language::Chinese, kRight, "管理记录访问权限", "主体", "可管理主体的及所有成员的配额", "宋体"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modules);
        text::setLanguageOverride(c.language);
        // A new screen for each case, made after the language is set. open() then builds a new
        // grid, so nothing of the last case remains.
        Screen screen({kUser});
        open(screen, c.modules);
        const bool editing = c.modules == kRight;
        EXPECT_EQ(grid->EditAddNew(), editing);
        EXPECT_EQ(grid->EditDelete(), editing);
        EXPECT_EQ(grid->EditModify(), editing);
        EXPECT_FALSE(grid->EditCopy());
        EXPECT_FALSE(grid->EnableSortOrder());
        EXPECT_FALSE(grid->EnableSum());
        EXPECT_TRUE(grid->UserCommandsAutoSize());
        EXPECT_EQ(grid->FontName(), c.font);
        EXPECT_EQ(grid->GridRecordset(), &rs());
        const auto& commands = grid->GridUserCommands();
        ASSERT_EQ(commands.Count(), 1);
        const auto command = commands.Item(Variant::fromLong(1)).value();
        EXPECT_EQ(command->Name(), QStringLiteral("ShowUserAAuth"));
        EXPECT_EQ(command->DisplayName(), c.command);
        EXPECT_EQ(command->Style(), controls::UserCommandStyle::CaptionBar);
        // Two titles for four fields: the team id and the forecast flag are kept in the recordset
        // without a column of their own.
        ASSERT_EQ(grid->GridTitles().Count(), 2);
        const auto team = grid->GridTitles().Item(Variant::fromString(QStringLiteral("TeamName")));
        const auto check = grid->GridTitles().Item(Variant::fromString(QStringLiteral("MngTeam")));
        ASSERT_TRUE(team && check);
        EXPECT_EQ(team->DisplayName, c.teamTitle);
        EXPECT_EQ(team->Width, 100);
        EXPECT_EQ(check->DisplayName, c.quotaTitle);
        EXPECT_EQ(check->Width, 250);
        EXPECT_FALSE(rs().Item(QStringLiteral("TeamName"))->Edit);
        EXPECT_EQ(rs().Item(QStringLiteral("MngTeam"))->FieldType, datasource::Enum_FieldType::F_Boolean);
        // Without the right nothing can be added, changed or deleted.
        EXPECT_EQ(rs().NewRecord(), !editing);
        // With the right, NewRecord has run the picker, which was rejected for want of a handler.
        // The undo makes sure that no added row is pending when row 1 is edited next.
        if (editing)
            (void)rs().UndoRecord();
        rs().setAbsolutePosition(1);
        // Like NewRecord and DeleteRecord, Modify answers true when it refuses, hence the
        // negation.
        EXPECT_EQ(rs().Modify(QStringLiteral("MngTeam"), Variant::fromBoolean(false)), !editing);
        (void)rs().UndoRecord();
        EXPECT_EQ(rs().DeleteRecord(), !editing);
        EXPECT_TRUE(data.writes().isEmpty());
        // The unit refers to this pass's screen, so it goes before the screen does.
        quota.reset();
    }
}

TEST_F(UserQuotaGridTest, ReadsTheCurrentUsersRowsCompanyFirst)
{
    // Three users for three outcomes: 7 has rows, 8 has an empty answer set below, and the last
    // row has no id.
    Screen screen({kUser, 8, 0});
    open(screen);
    // "Head office" has become "Company", and the removed team keeps its row without a name.
    EXPECT_EQ(rows(), QStringList({"-1 Company True True", "3  False False", "5 Sales East False True"}));

    // A user without rows: an empty grid, and a row can still be added.
    data.reads[QueryUserQuotaText(8)] = quotaRows({});
    // Moving in the user list does not reach the quota grid by itself, since the unit listens to
    // its grid and its own recordset only. FollowCurrentUser has to be called after the move.
    screen.list.setAbsolutePosition(2);
    quota->FollowCurrentUser();
    EXPECT_EQ(rs().Rows(), 0);
    EXPECT_FALSE(rs().NewRecord());
    EXPECT_EQ(pickersShown, 1);

    // A row without a user id: nothing is read.
    screen.list.setAbsolutePosition(3);
    // Emptied so that the check below proves that no statement at all was sent for a user without
    // an id.
    log.clear();
    quota->FollowCurrentUser();
    EXPECT_EQ(rs().Rows(), 0);
    EXPECT_TRUE(log.isEmpty()) << log.join(u'\n').toStdString();

    text::setLanguageOverride(text::Language::Chinese);
    // The company's name is put into the row when it is read, so the new language shows only after
    // the rows are read again.
    screen.list.setAbsolutePosition(1);
    quota->FollowCurrentUser();
    EXPECT_EQ(rows().value(0), QStringLiteral("-1 公司 True True"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
}

TEST_F(UserQuotaGridTest, AFailedReadShowsTheErrorAndNoRows)
{
    // User 8 has no answer set in data.reads, so reading that user's rows is refused.
    Screen screen({kUser, 8});
    open(screen);
    // Rows must be there first, or the empty grid below would prove nothing.
    ASSERT_EQ(rs().Rows(), 3);
    // The next user's rows cannot be read: the grid must not go on showing the last user's.
    screen.list.setAbsolutePosition(2);
    quota->FollowCurrentUser();
    EXPECT_EQ(rs().Rows(), 0);
    EXPECT_EQ(errors(), QStringList{"QUORVEL Sales System - Data Server | read refused"});
}

TEST_F(UserQuotaGridTest, EachSaveWritesOneStatementOfItsRow)
{
    struct Case {
        const char* name;
        qint32 row;                          // the row edited (1 company, 2 removed team 3, 3 team 5)
        // Only changes the row. The save is made by the loop, so each case sends its statement
        // through the same UpdateRecord call.
        std::function<void(datasource::ClsRecordset&)> edit;
        QString statement;
    };
    // Gives back an edit that sets the quota flag of the current row and leaves the forecast flag
    // alone.
    const auto tick = [](bool on) {
        return [on](datasource::ClsRecordset& rs) { (void)rs.Modify(QStringLiteral("MngTeam"), Variant::fromBoolean(on)); };
    };
    // A statement reads: action and table, new values, an empty part, condition. Each flag fills
    // two columns, so clearing row 1, stored as True and True, gives 0,0 for the quota pair and
    // 1,1 for the forecast pair. The last case ticks before it deletes and must send the Delete
    // alone, without an Update for the tick.
    const Case cases[] = {
        {"ticking writes 1 into both quota flags", 2, tick(true),
         "Update TBLSLQTAUTH | F_MNGTEAM=1,F_MNGALLMEMBER=1,F_MNGTEAMFC=0,F_MNGALLMBFC=0 |  | F_UID=7 And F_TEAMID=3"},
        {"clearing writes 0 into both", 1, tick(false),
         "Update TBLSLQTAUTH | F_MNGTEAM=0,F_MNGALLMEMBER=0,F_MNGTEAMFC=1,F_MNGALLMBFC=1 |  | F_UID=7 And F_TEAMID=-1"},
        {"a stored forecast flag is written back", 3, tick(true),
         "Update TBLSLQTAUTH | F_MNGTEAM=1,F_MNGALLMEMBER=1,F_MNGTEAMFC=1,F_MNGALLMBFC=1 |  | F_UID=7 And F_TEAMID=5"},
        {"a removed team is deleted by its id", 2, [](datasource::ClsRecordset& rs) { (void)rs.DeleteRecord(); },
         "Delete TBLSLQTAUTH | F_UID=7 And F_TEAMID=3"},
        {"a changed row is deleted by its id", 3,
         [tick](datasource::ClsRecordset& rs) {
             tick(true)(rs);
             (void)rs.DeleteRecord();
         },
         "Delete TBLSLQTAUTH | F_UID=7 And F_TEAMID=5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen({kUser});
        open(screen);
        // The answer to the delete question. Cases that only tick leave it in the queue, where it
        // does no harm, as a later case would be given Ok as well.
        boxPort->enqueueAnswer(ui::MessageAnswer::Ok);
        rs().setAbsolutePosition(c.row);
        c.edit(rs());
        EXPECT_EQ(rs().UpdateRecord(), Enum_EditRecord::E_Succeed);
        EXPECT_EQ(data.writes(), QStringList{c.statement});
        // A write that succeeds is followed by a read of the user's stamps.
        EXPECT_TRUE(log.contains(QStringLiteral("read ") + users::UserReadBackText(kUser)));
        EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
        quota.reset();
    }
}

TEST_F(UserQuotaGridTest, DeletingAsksFirst)
{
    Screen screen({kUser});
    open(screen);
    // Queued before the deletion, because the question is asked from inside DeleteRecord.
    boxPort->enqueueAnswer(ui::MessageAnswer::Cancel);
    rs().setAbsolutePosition(2);
    (void)rs().DeleteRecord();
    EXPECT_EQ(rs().Rows(), 3);
    EXPECT_TRUE(data.writes().isEmpty());
    // Exactly one question, so the cancelled deletion is not asked about again.
    ASSERT_EQ(boxPort->records().size(), 1);
    EXPECT_EQ(boxPort->records().first().request.text, QStringLiteral("Are you sure you want to delete this record ?"));
    EXPECT_EQ(boxPort->records().first().request.buttons, ui::MessageButtons::OkCancel);
}

TEST_F(UserQuotaGridTest, ANewRowTakesItsTeamFromThePicker)
{
    Screen screen({kUser});
    open(screen);
    // Set before NewRecord, which runs the picker itself and returns only when the picker is done.
    pickTeam(6);
    ASSERT_FALSE(rs().NewRecord());
    EXPECT_EQ(rs().EditStatus(), Enum_EditStatus::E_AddNew);
    // Row 0 is the current row, here the new one that the picker has filled.
    EXPECT_EQ(rs().Item(QStringLiteral("TeamID"))->GetValue(0), Variant::fromLong(6));
    EXPECT_EQ(rs().Item(QStringLiteral("TeamName"))->GetValue(0), Variant::fromString(QStringLiteral("Sales North")));
    // Saved without a tick: four 0.
    EXPECT_EQ(rs().UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(data.writes(), QStringList{"Insert TBLSLQTAUTH | " + kInsertFields + " | 7,6,0,0,0,0 | "});

    // A team the user has is refused in the picker, which stays open until closed.
    log.clear();
    onPicker = [this](frmPickDepartment& p) {
        // Team 5 comes first in the prepared answer but second in the picker's list, so position 2
        // is the team the user already has.
        p.rsSalePickDM()->setAbsolutePosition(2); // Sales East, row 3 of the grid
        EXPECT_FALSE(p.Pick());
        // Shown first because QDialog's own close handling rejects only a dialog that is visible.
        p.show();
        p.close();
    };
    // Counts the row just saved for team 6 too, so an equal count afterwards means that only the
    // unfinished row went.
    const qint32 rowsBefore = rs().Rows();
    ASSERT_FALSE(rs().NewRecord());
    EXPECT_EQ(errors(), QStringList{"Pick Team | The record has existed, Please select another !"});
    // Closed without a pick: the new row goes.
    EXPECT_EQ(rs().Rows(), rowsBefore);
    EXPECT_NE(rs().EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_TRUE(data.writes().isEmpty());
}

TEST_F(UserQuotaGridTest, ATickedNewRowInsertsTheQuotaPair)
{
    Screen screen({kUser});
    open(screen);
    pickTeam(-1);
    // The user's prepared rows already hold the company, which the picker would refuse as
    // existing. The rows are emptied and read again before the company is picked.
    data.reads[QueryUserQuotaText(kUser)] = quotaRows({});
    quota->FollowCurrentUser();
    ASSERT_FALSE(rs().NewRecord());
    ASSERT_FALSE(rs().Modify(QStringLiteral("MngTeam"), Variant::fromBoolean(true)));
    EXPECT_EQ(rs().UpdateRecord(), Enum_EditRecord::E_Succeed);
    // The tick fills both quota columns with 1, while the forecast flag, not set in a new row,
    // gives 0 twice.
    EXPECT_EQ(data.writes(), QStringList{"Insert TBLSLQTAUTH | " + kInsertFields + " | 7,-1,1,1,0,0 | "});
}

TEST_F(UserQuotaGridTest, PutsTheServersStampsIntoTheUserList)
{
    Screen screen({kUser});
    open(screen);
    rs().setAbsolutePosition(2);
    (void)rs().Modify(QStringLiteral("MngTeam"), Variant::fromBoolean(true));
    EXPECT_EQ(rs().UpdateRecord(), Enum_EditRecord::E_Succeed);
    // Reads the current row of the user list, which is where the stamps are written.
    const auto value = [&](const char* name) { return screen.list.Item(QString::fromLatin1(name))->GetValue(0); };
    EXPECT_EQ(value("MRMPSN_LOGINNAME"), Variant::fromString(QStringLiteral("admin")));
    EXPECT_EQ(value("F_MDFCOUNT"), Variant::fromLong(9));
    EXPECT_EQ(value("F_MRMTIME").displayText(), QStringLiteral("2026-12-19"));
    EXPECT_EQ(value("F_CREATTIME").displayText(), QStringLiteral("2020-01-02"));
    EXPECT_TRUE(value("CREATOR_LOGINNAME").isMissing()); // Null is skipped
}

TEST_F(UserQuotaGridTest, WithoutAUserIdNothingIsSent)
{
    // The second row has no id, and the test moves to it while a change is waiting.
    Screen screen({kUser, 0});
    open(screen);
    rs().setAbsolutePosition(2);
    (void)rs().Modify(QStringLiteral("MngTeam"), Variant::fromBoolean(true));
    // The user list moves to a row without an id while the change is pending.
    screen.list.setAbsolutePosition(2);
    log.clear();
    // Called directly to see the bare answer. Without a user id it gives the value of E_Succeed,
    // here 0, and sends neither a write nor a stamp read.
    EXPECT_EQ(quota->TransactUserQuotaRecord(), 0);
    EXPECT_TRUE(log.isEmpty()) << log.join(u'\n').toStdString();
}

TEST_F(UserQuotaGridTest, ARefusedWriteIsShownAndTheRowStaysPending)
{
    Screen screen({kUser});
    open(screen);
    // Any answer below 0 counts as a failed write.
    data.writeAnswer = -1;
    rs().setAbsolutePosition(2);
    (void)rs().Modify(QStringLiteral("MngTeam"), Variant::fromBoolean(true));
    EXPECT_EQ(rs().UpdateRecord(), Enum_EditRecord::E_Defeat);
    EXPECT_EQ(errors(), QStringList{"QUORVEL Sales System - Data Server | write refused"});
    // The row keeps its status, so the user can save it again.
    EXPECT_EQ(rs().EditStatus(), Enum_EditStatus::E_Modify);
    EXPECT_FALSE(log.contains(QStringLiteral("read ") + users::UserReadBackText(kUser)));
}

TEST_F(UserQuotaGridTest, AFailedStampReadAfterAnInsertLeavesTheRowSaved)
{
    Screen screen({kUser});
    open(screen);
    // This overrides the stamps prepared in SetUp, so the insert succeeds and only the read after
    // it fails.
    data.failingReads.insert(users::UserReadBackText(kUser));
    pickTeam(6);
    ASSERT_FALSE(rs().NewRecord());
    EXPECT_EQ(rs().UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(errors(), QStringList{"QUORVEL Sales System - Data Server | read refused"});
    // Had the failed read been passed on as a failed save, the row would still be new and the next
    // save would insert it a second time.
    EXPECT_NE(rs().EditStatus(), Enum_EditStatus::E_AddNew);
    // Nothing is pending any more: a further save inserts nothing again.
    EXPECT_EQ(rs().UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(data.writes(), QStringList{"Insert TBLSLQTAUTH | " + kInsertFields + " | 7,6,0,0,0,0 | "});
    EXPECT_EQ(boxes.shown.size(), 1);
}

TEST_F(UserQuotaGridTest, ARefusedStampIsShownAndTheSaveStands)
{
    // The list lacks F_MDFCOUNT, the third stamp to be put back.
    Screen screen({kUser}, false);
    open(screen);
    rs().setAbsolutePosition(2);
    (void)rs().Modify(QStringLiteral("MngTeam"), Variant::fromBoolean(true));
    EXPECT_EQ(rs().UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(boxPort->records().size(), 1); // the user list's own report
    EXPECT_EQ(rs().EditStatus(), Enum_EditStatus::E_Default);
    EXPECT_EQ(rs().Item(QStringLiteral("MngTeam"))->GetValue(0), Variant::fromBoolean(true));
    // Written up to the refusal, nothing after it.
    EXPECT_EQ(screen.list.Item(QStringLiteral("F_MRMTIME"))->GetValue(0).displayText(), QStringLiteral("2026-12-19"));
    // F_CREATTIME comes after the refused stamp in the order of writing, so it stays empty
    // although the server sent a date for it.
    EXPECT_TRUE(screen.list.Item(QStringLiteral("F_CREATTIME"))->GetValue(0).isMissing());
}

TEST_F(UserQuotaGridTest, SwapsWithTheRecordGridAfterTheSaveTest)
{
    // Both passes expect the same: the swap does not depend on the right to edit.
    for (const qint32 modules : {kRight, 0}) {
        SCOPED_TRACE(modules);
        Screen screen({kUser});
        // A widget counts as visible only while its parents are shown, so both grids are put into
        // one window and that window is opened.
        QWidget place;
        parent = &place;
        screen.recordGrid.setParent(&place);
        place.show();
        open(screen, modules);
        screen.recordGrid.hide();
        grid->show();
        ASSERT_TRUE(grid->isVisible());

        // An unknown command does nothing, not even the save test, which is why the count below is
        // 2 and not 3.
        grid->UserCommandClick(QStringLiteral("Nothing"));
        EXPECT_TRUE(grid->isVisible());
        // A refused save must leave the quota grid in view, as its unsaved row would otherwise be
        // hidden.
        screen.saveRefused = true;
        grid->UserCommandClick(QStringLiteral("ShowUserAAuth"));
        EXPECT_TRUE(grid->isVisible());
        screen.saveRefused = false;
        grid->UserCommandClick(QStringLiteral("ShowUserAAuth"));
        EXPECT_FALSE(grid->isVisible());
        EXPECT_TRUE(screen.recordGrid.isVisible());
        EXPECT_EQ(screen.saveTests, 2);
        // The order matters. The unit goes first because it still uses the grid. The grid goes
        // before its parent, which would otherwise delete it a second time. The record grid is a
        // member of the screen, so it must leave the parent before the parent deletes its
        // children.
        quota.reset();
        grid.reset();
        parent = nullptr;
        screen.recordGrid.setParent(nullptr);
    }
}

TEST_F(UserQuotaGridTest, TheFocusThePickerTakesSavesNothing)
{
    Screen screen({kUser});
    open(screen);
    bool cancel = false;
    onPicker = [&](frmPickDepartment& p) {
        // Plays the grid losing the focus to the picker while the new row has no team yet.
        quota->ExitFocus(cancel);
        p.reject();
    };
    // With the save test set to refuse, any call to it from inside the picker would turn cancel to
    // true.
    screen.saveRefused = true;
    ASSERT_FALSE(rs().NewRecord());
    EXPECT_FALSE(cancel);
    EXPECT_EQ(screen.saveTests, 0);
    // The same call once the picker is closed: now the save test is asked and its refusal holds
    // the focus.
    quota->ExitFocus(cancel);
    EXPECT_TRUE(cancel);
}

} // namespace
} // namespace qv::manager::authorities
