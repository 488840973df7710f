// The team picker over a stand-in session: its look, the company row before the teams in any
// order, Pick and double click writing into the opener's row, the refusal of a team the opener
// has, the all-or-nothing write, closing without a pick, and a failed read.
#include "quotatestsupport.h"

#include "frmpickdepartment.h"

#include "navigationstate.h"

#include "clsgridtitles.h"
#include "clsgridusercommands.h"
#include "clsrecordset.h"
#include "grid.h"
#include "language.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"
#include "twipsscale.h"

#include <gtest/gtest.h>

namespace qv::manager::authorities {
namespace {

using datasource::Enum_EditStatus;
using manager::testing::BoxRecorder;
using testing::QuotaData;
using testing::teamRows;

// Runs the team picker over scripted reads keyed by their query text, with an Opener as the record
// set that receives the pick. A test scripts its reads, builds an opener, gets a loaded picker
// from the fixture, moves the list's current row, and picks or closes. The outcome is read from
// the opener's current row, the g_Pick flags of the shared navigation state and the recorded
// boxes. The text kept here is the read made when no order is given.
const QString kByName = QueryPickTeamText(QString());

// The opener: the quota grid's four fields over rows of these team ids (0: no id), and with
// newRow a blank new row as current, as the quota grid has when it opens the picker.
class Opener final : private datasource::ClsRecordsetListener {
public:
    // Without withName the opener has no TeamName field, so that writing the name fails.
    Opener(const QList<qint32>& teams, bool newRow, bool withName = true)
    {
        rs.Add(QStringLiteral("TeamID"))->FieldType = datasource::Enum_FieldType::F_Numeral;
        // Just the field is left out; the rows below keep their TeamName column, so the opener
        // still loads and the failure comes when the picker writes the name.
        if (withName)
            rs.Add(QStringLiteral("TeamName"))->FieldType = datasource::Enum_FieldType::F_Text;
        rs.Add(QStringLiteral("MngTeam"))->FieldType = datasource::Enum_FieldType::F_Boolean;
        m_rows = Recordset({FieldInfo{QStringLiteral("TeamID"), VarType::Long, 4, true},
                            FieldInfo{QStringLiteral("TeamName"), VarType::String, 64, true},
                            FieldInfo{QStringLiteral("MngTeam"), VarType::Boolean, 2, true}});
        // An id of 0 is stored as null, to give a row that has no team. The name and flag are the
        // same in all rows, as the duplicate cases differ by id alone.
        for (qint32 team : teams)
            (void)m_rows.appendRow({team == 0 ? Variant::null() : Variant::fromLong(team),
                                    Variant::fromString(QStringLiteral("T")), Variant::fromBoolean(false)});
        rs.UserOpenMode = datasource::Enum_UserMode::U_User;
        // The listener must be in place before InitDataSource, which obtains the rows through
        // DataSourceInitUser.
        rs.addListener(this);
        (void)rs.InitDataSource();
        if (newRow)
            (void)rs.NewRecord();
    }
    // Detached while all members still exist: m_rows is destroyed before rs, so nothing rs does at
    // its end may reach this listener.
    ~Opener() override { rs.removeListener(this); }

    // Index 0 reads the current row; stored rows count from 1, as listed() below uses them.
    [[nodiscard]] Variant value(const char* name) { return rs.Item(QString::fromLatin1(name))->GetValue(0); }

    datasource::ClsRecordset rs;

private:
    void DataSourceInitUser(const QString&, const QString&) override { rs.SFRecordset = m_rows; }
    void UserUpdateRecord(datasource::Enum_EditRecord& Update_Succeed) override
    {
        // Accepts every update without storing it, so the tests see the edit state and values that
        // the record set itself keeps.
        Update_Succeed = datasource::Enum_EditRecord::E_Succeed;
    }
    Recordset m_rows;
};

class FrmPickDepartmentTest : public ::testing::Test {
protected:
    FrmPickDepartmentTest() : data(log), scoped(boxPort) {}
    void SetUp() override
    {
        text::setLanguageOverride(text::Language::English);
        // In name order the ids run 4, 2, so a list sorted by id would be noticed. The description
        // given as "NULL" is expected to be listed as empty.
        data.reads[kByName] = teamRows({{4, QStringLiteral("Sales East"), QStringLiteral("Eastern region")},
                                        {2, QStringLiteral("Sales West"), QStringLiteral("NULL")}});
    }
    // The override is shared by the whole process and would otherwise carry over into the next
    // test.
    void TearDown() override { text::setLanguageOverride(std::nullopt); }

    std::unique_ptr<frmPickDepartment> picker(datasource::ClsRecordset* parent)
    {
        // A result left over from an earlier picker, which loading clears.
        navigation.g_PickDone = true;
        navigation.g_PickSeveral = true;
        navigation.g_PickCancelled = true;
        auto p = std::make_unique<frmPickDepartment>(data, navigation);
        p->rsParent = parent;
        p->LoadUserQuotaStyle();
        return p;
    }
    static QStringList listed(frmPickDepartment& p)
    {
        // The brackets keep a description of one blank, [ ], apart from an empty one, [].
        QStringList out;
        datasource::ClsRecordset* rs = p.rsSalePickDM();
        for (qint32 row = 1; row <= rs->Rows(); ++row)
            out << QStringLiteral("%1 %2 [%3]")
                       .arg(rs->Item(QStringLiteral("TeamID"))->GetValue(row).displayText(),
                            rs->Item(QStringLiteral("TeamName"))->GetValue(row).displayText(),
                            rs->Item(QStringLiteral("TeamDescription"))->GetValue(row).displayText());
        return out;
    }
    [[nodiscard]] QStringList errors() const
    {
        QStringList out;
        for (const auto& b : boxes.shown)
            out << b.caption + QStringLiteral(" | ") + b.description;
        return out;
    }

    // The order of these members matters: the constructor passes log to data and boxPort to
    // scoped, so each must be built before the member that takes it.
    QStringList log;
    QuotaData data;
    NavigationState navigation;
    // Two recorders: errors() reads this one, while boxPort takes the report the data source
    // itself makes when a write fails.
    BoxRecorder boxes;
    std::shared_ptr<ui::RecordingMessageBoxPort> boxPort = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort scoped;
};

TEST_F(FrmPickDepartmentTest, LooksAsDesignedInBothLanguages)
{
    struct Case {
        text::Language language;
        QString caption, gridCaption, font, pick, close, nameTitle, descriptionTitle;
        float size;
    };
    const Case cases[] = {
        {text::Language::English, "Pick Team", "Teams", "MS Sans Serif", "Pick", "Close", "Department Name",
         "Department Description", 8},
        {text::Language::Chinese, "选择团队", "团队", "宋体", "选择", "关闭", "团队名称", "团队描述", 9},
    };
    for (const Case& c : cases) {
        // Set before the picker is built, because its captions, fonts and titles are expected in
        // the language in force when it loads.
        text::setLanguageOverride(c.language);
        Opener opener({}, true);
        auto p = picker(&opener.rs);
        EXPECT_EQ(p->windowTitle(), c.caption);
        EXPECT_EQ(p->size(), QSize(ui::twipsToPixels(7320), ui::twipsToPixels(3360)));
        grid::Grid& g = *p->gridDepartment();
        EXPECT_EQ(g.Caption(), c.gridCaption);
        EXPECT_EQ(g.FontName(), c.font);
        EXPECT_EQ(g.FontSize(), c.size);
        EXPECT_EQ(g.UserCommandsFontName(), c.font);
        EXPECT_FALSE(g.EditAddNew() || g.EditDelete() || g.EditCopy() || g.EditModify() || g.MultiSelect());
        EXPECT_FALSE(g.EnableSum());
        const auto& commands = g.GridUserCommands();
        ASSERT_EQ(commands.Count(), 2);
        // Commands are fetched by their 1-based place, which also fixes their order: Pick first,
        // then Close.
        const auto pick = commands.Item(Variant::fromLong(1)).value();
        const auto close = commands.Item(Variant::fromLong(2)).value();
        EXPECT_EQ(pick->Name(), QStringLiteral("Pick"));
        EXPECT_EQ(pick->DisplayName(), c.pick);
        EXPECT_EQ(pick->Style(), controls::UserCommandStyle::CommandBarLeft);
        EXPECT_EQ(close->Name(), QStringLiteral("Close"));
        EXPECT_EQ(close->DisplayName(), c.close);
        EXPECT_EQ(close->Style(), controls::UserCommandStyle::CommandBarRight);
        ASSERT_EQ(g.GridTitles().Count(), 2);
        const auto name = g.GridTitles().Item(Variant::fromString(QStringLiteral("TeamName")));
        const auto description = g.GridTitles().Item(Variant::fromString(QStringLiteral("TeamDescription")));
        ASSERT_TRUE(name && description);
        EXPECT_EQ(name->DisplayName, c.nameTitle);
        EXPECT_EQ(name->Width, 150);
        EXPECT_EQ(description->DisplayName, c.descriptionTitle);
        EXPECT_EQ(description->Width, 400);
        // Loading cleared the result an earlier picker left.
        EXPECT_FALSE(navigation.g_PickDone || navigation.g_PickSeveral || navigation.g_PickCancelled);
    }
}

TEST_F(FrmPickDepartmentTest, OffersTheCompanyFirstWhateverTheTeamsAndTheirOrder)
{
    const QString byDescription = QStringLiteral("TeamDescription Desc");
    // The key must equal the text the picker asks for once the order fields are set below, or
    // these rows would not be found.
    data.reads[QueryPickTeamText(byDescription)] =
        teamRows({{2, QStringLiteral("Sales West"), QStringLiteral("Western")}, {4, QStringLiteral("Sales East"), QStringLiteral("Eastern")}});
    Opener opener({}, true);
    auto p = picker(&opener.rs);
    // The reads supplied teams 4 and 2; the picker itself puts the company, with id -1 and a blank
    // description, before them.
    EXPECT_EQ(listed(*p), QStringList({"-1 Company [ ]", "4 Sales East [Eastern region]", "2 Sales West []"}));
    EXPECT_TRUE(log.contains(QStringLiteral("read Select F_TEAMID As TeamID,F_TEAMNAME As TeamName,F_TEAMDESCRIPT As "
                                            "TeamDescription From TBLTEAM Where F_TEAMID>0 Order By F_TEAMNAME Asc")));

    // The order the data source passes.
    p->rsSalePickDM()->OrderByField1 = QStringLiteral("TeamDescription");
    // Both order fields are set before InitDataSource, which reads again with them.
    p->rsSalePickDM()->OrderByAscending1 = datasource::Enum_Ascending::Descending;
    (void)p->rsSalePickDM()->InitDataSource();
    // Sorted along with the teams, the company's blank description would come last in descending
    // order; it still stands first.
    EXPECT_EQ(listed(*p), QStringList({"-1 Company [ ]", "2 Sales West [Western]", "4 Sales East [Eastern]"}));

    data.reads[kByName] = teamRows({});
    text::setLanguageOverride(text::Language::Chinese);
    // A new picker is needed, as the language and the empty read have to be in place when it
    // loads.
    auto alone = picker(&opener.rs);
    EXPECT_EQ(listed(*alone), QStringList({"-1 公司 [ ]"}));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
}

TEST_F(FrmPickDepartmentTest, PickWritesTheTeamIntoTheOpenersRow)
{
    struct Case {
        const char* name;
        QList<qint32> teams; // the opener's stored rows
        bool newRow;
        qint32 pickRow;      // row of the list
        bool byDoubleClick;
        QString refusal;     // the box, or empty when picked
        Enum_EditStatus statusAfter;
    };
    // pickRow counts the company row: 1 is the company (-1), 2 is Sales East (4), 3 is Sales West
    // (2). So with opener rows {-1, 4}, row 2 picks team 4 again and is refused, while with {2} it
    // is new and accepted. The status tells a filled new row (E_AddNew) from an overwritten stored
    // one (E_Modify).
    const Case cases[] = {
        {"the new row itself blocks nothing", {}, true, 2, false, {}, Enum_EditStatus::E_AddNew},
        {"a row without a team id blocks nothing", {0, 2}, true, 2, false, {}, Enum_EditStatus::E_AddNew},
        {"a double click picks", {2}, true, 1, true, {}, Enum_EditStatus::E_AddNew},
        {"an unedited row becomes changed", {2}, false, 2, false, {}, Enum_EditStatus::E_Modify},
        {"a team the user has", {-1, 4}, true, 2, false, "Pick Team | The record has existed, Please select another !",
         Enum_EditStatus::E_AddNew},
        {"the company the user has", {-1}, true, 1, true, "Pick Team | The record has existed, Please select another !",
         Enum_EditStatus::E_AddNew},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is shared by all cases, so a refusal from the case before must not be
        // counted here.
        boxes.shown.clear();
        Opener opener(c.teams, c.newRow);
        // Kept to show that a refusal writes nothing; for a new row this is the blank id.
        const Variant idBefore = opener.value("TeamID");
        auto p = picker(&opener.rs);
        p->rsSalePickDM()->setAbsolutePosition(c.pickRow);
        // Read before the pick, while the list is certain to stand on the chosen row.
        const Variant pickedId = p->rsSalePickDM()->Item(QStringLiteral("TeamID"))->GetValue(0);
        const Variant pickedName = p->rsSalePickDM()->Item(QStringLiteral("TeamName"))->GetValue(0);
        // Shown first, so that being invisible afterwards proves the pick closed the window.
        p->show();
        if (c.byDoubleClick)
            p->DblClick();
        else
            p->UserCommand(QStringLiteral("Pick"));
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
            EXPECT_FALSE(p->isVisible());
            EXPECT_EQ(opener.value("TeamID"), pickedId);
            EXPECT_EQ(opener.value("TeamName"), pickedName);
            EXPECT_TRUE(navigation.g_PickDone);
            EXPECT_FALSE(navigation.g_PickCancelled);
        } else {
            EXPECT_EQ(errors(), QStringList{c.refusal});
            EXPECT_TRUE(p->isVisible());
            EXPECT_EQ(opener.value("TeamID"), idBefore);
            EXPECT_FALSE(navigation.g_PickDone);
        }
        // A refused pick leaves a new row in E_AddNew, so the user can choose another team for it.
        EXPECT_EQ(opener.rs.EditStatus(), c.statusAfter);
    }
}

TEST_F(FrmPickDepartmentTest, ARefusedNameTakesTheWrittenIdBack)
{
    // One stored row with team 2 and no TeamName field: the id can be written, the name cannot.
    Opener opener({2}, false, false);
    opener.rs.setAbsolutePosition(1);
    auto p = picker(&opener.rs);
    // Row 2 is team 4, which the opener does not have, so the duplicate check lets it through and
    // the pick reaches the failing name.
    p->rsSalePickDM()->setAbsolutePosition(2);
    p->show();
    EXPECT_FALSE(p->Pick());
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(opener.value("TeamID"), Variant::fromLong(2));
    // Restoring the id alone would not do: the row must also count as unedited again.
    EXPECT_EQ(opener.rs.EditStatus(), Enum_EditStatus::E_Default);
    EXPECT_FALSE(navigation.g_PickDone);
    EXPECT_EQ(boxPort->records().size(), 1); // the data source's own report
}

TEST_F(FrmPickDepartmentTest, ClosingWithoutAPickIsACancellation)
{
    // Three ways out with one expected result. Without an opener Pick has no row to write into, so
    // it closes the window and counts as a cancellation, not as an error.
    const std::pair<const char*, std::function<void(frmPickDepartment&)>> ways[] = {
        {"Close", [](frmPickDepartment& p) { p.UserCommand(QStringLiteral("Close")); }},
        {"the close box", [](frmPickDepartment& p) { p.close(); }},
        {"Pick without an opener", [](frmPickDepartment& p) { (void)p.Pick(); }},
    };
    for (const auto& [name, closeIt] : ways) {
        SCOPED_TRACE(name);
        Opener opener({}, true);
        // Compares the text and not the pointer; the name must match its entry in the table above,
        // or that case would get an opener after all.
        auto p = picker(std::string_view(name) == "Pick without an opener" ? nullptr : &opener.rs);
        p->show();
        closeIt(*p);
        EXPECT_FALSE(p->isVisible());
        EXPECT_FALSE(navigation.g_PickDone);
        EXPECT_TRUE(navigation.g_PickCancelled);
        // The new row keeps its blank id. In the last case this opener was not handed to the
        // picker at all.
        EXPECT_TRUE(opener.value("TeamID").isMissing());
    }
}

TEST_F(FrmPickDepartmentTest, AFailedReadLeavesTheListEmptyAndPickSays1900)
{
    data.failingReads.insert(kByName);
    Opener opener({}, true);
    auto p = picker(&opener.rs);
    // After a failed read even the company row is absent, so there is nothing to pick.
    EXPECT_EQ(p->rsSalePickDM()->Rows(), 0);
    EXPECT_EQ(errors(), QStringList{"QUORVEL Sales System - Data Server | read refused"});
    p->show();
    // Removes the read error reported while loading, so that the next check sees just the box from
    // Pick.
    boxes.shown.clear();
    EXPECT_FALSE(p->Pick());
    EXPECT_EQ(errors(), QStringList{"gridDepartment_UserCommand | No record can be picked ,please create new record and "
                                    "pick it !"});
    // A pick from an empty list is refused with the window left open, unlike a pick without an
    // opener, which closes it.
    EXPECT_TRUE(p->isVisible());
    EXPECT_FALSE(navigation.g_PickDone);
}

} // namespace
} // namespace qv::manager::authorities
