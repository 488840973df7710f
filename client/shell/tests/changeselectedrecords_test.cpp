// End to end: a grid over activities whose owner reads them from a running data server and saves
// each changed row through it, and the shell writing the change-records choices into the selected
// rows. The server refuses to change an activity of another user.
#include "changeselectedrecords.h"

#include "mdlprocessform.h"
#include "runningdatahost.h"

#include "clsrecordset.h"
#include "grid.h"
#include "proxy/datacenter.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"
#include "sqlliteral.h"
#include "updateslock.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace {

using namespace qv::grid;
using namespace qv::datasource;
using qv::client::test::kRunner;
using qv::client::test::RunningDataHost;

// The order by F_ACTID fixes the row numbers the tests use: csr-1 is row 1, csr-2 row 2 and csr-3
// row 3. The LIKE pattern keeps other activities of the database out of the list.
const QString kSelect = QStringLiteral("SELECT F_ACTID, F_ACTNAME, F_ACTCOMPLETED FROM TBLACTIVITY "
                                       "WHERE F_ACTID LIKE 'csr-%' ORDER BY F_ACTID");

// Reads the activities and writes a changed row back; a refusal is shown and answered as one.
class ActivityOwner : public ClsRecordsetListener {
public:
    ActivityOwner(ClsRecordset& rs, qv::proxy::DataCenter& dc, QWidget& main) : m_rs(rs), m_dc(dc), m_main(main) {}

    void DataSourceInitUser(const QString&, const QString&) override { read(); }
    void DataSourceRefreshUser(const QString&, const QString&) override
    {
        // Only refreshes are counted, not the first read through DataSourceInitUser, so a single
        // run of ChangeSelectedRecords is expected to leave 1 here.
        ++refreshes;
        read();
    }
    // Writes the row being edited with one UPDATE keyed by F_ACTID and reports the outcome through
    // Update_Succeed. Row number 0 addresses the current row here, unlike the numbers from 1 that
    // shown() takes.
    void UserUpdateRecord(Enum_EditRecord& Update_Succeed) override
    {
        // The key is noted before the update is tried, so a refused row is listed too. A second
        // attempt at the same row would show as a repeated key.
        saves.append(m_rs.Item(QStringLiteral("F_ACTID"))->GetValue(0).displayText());
        // Once a save runs without the lock this stays false for the rest of the test, whatever
        // later saves find.
        lockedWhileSaving = lockedWhileSaving && qv::ui::UpdatesLock::lockCount(&m_main) > 0;
        const auto literal = [&](const char* name, Enum_FieldType type) {
            return qv::sqlliteral::sqlLiteral(m_rs.Item(QString::fromLatin1(name))->GetValue(0), type, {});
        };
        const QString set = QStringLiteral("F_ACTNAME = ") + literal("F_ACTNAME", Enum_FieldType::F_Text)
            + QStringLiteral(", F_ACTCOMPLETED = ") + literal("F_ACTCOMPLETED", Enum_FieldType::F_Boolean);
        const QString condition = QStringLiteral("F_ACTID = ") + literal("F_ACTID", Enum_FieldType::F_Text);
        if (m_dc.Update(QStringLiteral("TBLACTIVITY"), set, QString(), condition) == 0) {
            Update_Succeed = Enum_EditRecord::E_Succeed;
            return;
        }
        // The refusal text comes from the server's answer. The box goes through the message box
        // port, which the fixture replaces with a recording one, so no dialog waits for a click.
        qv::ui::MessageBoxRequest request;
        request.title = QStringLiteral("Save");
        request.text = m_dc.ErrInfo().Description();
        (void)qv::ui::messageBoxPort()->show(request);
        Update_Succeed = Enum_EditRecord::E_OtherErr;
    }

    void ModifyBefore(const QString& FieldName, const qv::Variant&, bool& Cancel) override
    {
        // Cancel is assigned on each call, so a change is refused only where both the field and
        // the row match. With both names left empty, a change of a named field passes.
        Cancel =
            FieldName == refusedField && m_rs.Item(QStringLiteral("F_ACTID"))->GetValue(0).displayText() == refusedRow;
    }

    QString refusedField; // a change of this field in refusedRow is cancelled
    QString refusedRow;
    QStringList saves;
    int refreshes = 0;
    bool lockedWhileSaving = true;

private:
    void read()
    {
        qv::Recordset rows;
        // A failed read leaves the rows that were there before; nothing reports it here. SetUp
        // notices a failed first read through its row count.
        if (m_dc.OpenRecordsetByString(rows, kSelect) == 0)
            m_rs.SFRecordset = rows;
    }

    ClsRecordset& m_rs;
    qv::proxy::DataCenter& m_dc;
    QWidget& m_main;
};

class ChangeSelectedRecordsTest : public ::testing::Test {
protected:
    // The rows are inserted before the session logs in and reads. The owner has to be a listener
    // before InitDataSource, because its read() supplies the three rows expected afterwards.
    void SetUp() override
    {
        ASSERT_TRUE(host.problem().isEmpty()) << host.problem().toStdString();
        // The second activity is another user's: the runner may read it but not change it.
        for (const auto& [id, actor] :
             {std::pair{"csr-1", kRunner}, std::pair{"csr-2", 1}, std::pair{"csr-3", kRunner}})
            ASSERT_TRUE(host.execute(QStringLiteral("INSERT INTO TBLACTIVITY (F_ACTID, F_ACTNAME, F_ACTORID, "
                                                    "F_ACTCOMPLETED) VALUES ('%1', 'Call %1', %2, 1)")
                                         .arg(QString::fromLatin1(id))
                                         .arg(actor)));
        dc = host.session();
        ASSERT_TRUE(dc);
        ASSERT_EQ(dc->Login(), 0) << dc->ErrInfo().Description().toStdString();
        const struct {
            const char* name;
            Enum_FieldType type;
        } fields[] = {{"F_ACTID", Enum_FieldType::F_Text},
                      {"F_ACTNAME", Enum_FieldType::F_Text},
                      {"F_ACTCOMPLETED", Enum_FieldType::F_Boolean}};
        for (const auto& f : fields) {
            ClsFields* field = rs.Add(QString::fromLatin1(f.name));
            field->FieldType = f.type;
            field->IsData = true;
            // Works out to false for F_ACTID alone: the boolean field passes the first test,
            // F_ACTNAME the second. The key column therefore cannot be edited, and the owner's
            // condition relies on it staying unchanged.
            field->Edit = f.type != Enum_FieldType::F_Text || QByteArrayView(f.name) != "F_ACTID";
            field->DefinedSize = 128;
            grid.GridTitles().Add(field->Name)->Width = 120;
        }
        owner = std::make_unique<ActivityOwner>(rs, *dc, main);
        rs.addListener(owner.get());
        rs.UserOpenMode = Enum_UserMode::U_User;
        grid.resize(500, 300);
        grid.setGridRecordset(&rs);
        ASSERT_FALSE(rs.InitDataSource());
        ASSERT_EQ(rs.Rows(), 3);
        // This is the window whose lock count the owner reads during a save and the tests read
        // after the run.
        qv::screens::MdlProcessForm::setMainWindow(&main);
    }
    // Unhooks the window, the grid and the listener while all of them still exist. The owner may
    // be null, because a failed assertion in SetUp leaves before it is made and TearDown still
    // runs.
    void TearDown() override
    {
        qv::screens::MdlProcessForm::setMainWindow(nullptr);
        grid.setGridRecordset(nullptr);
        if (owner)
            rs.removeListener(owner.get());
    }
    // Asks the database behind the server directly, past the recordset, so it proves what was
    // really saved. The completed flag reads as 0 or 1 here: "Visit/0".
    QString stored(const char* id)
    {
        return host.fixture().scalar(
            QStringLiteral("SELECT F_ACTNAME || '/' || F_ACTCOMPLETED FROM TBLACTIVITY WHERE F_ACTID = '%1'")
                .arg(QString::fromLatin1(id)));
    }
    // Gives the recordset's own copy of a row in the same form as stored(), but with the boolean
    // as display text, so 0 in the database is "False" here.
    QString shown(qint32 row)
    {
        return rs.Item(QStringLiteral("F_ACTNAME"))->GetValue(row).displayText() + u'/'
            + rs.Item(QStringLiteral("F_ACTCOMPLETED"))->GetValue(row).displayText();
    }

    // Declaration order matters: scope is initialised from boxes, and the owner, declared last, is
    // destroyed first, before the recordset, window and session it refers to. The session in turn
    // goes before the host that serves it.
    std::shared_ptr<qv::ui::RecordingMessageBoxPort> boxes = std::make_shared<qv::ui::RecordingMessageBoxPort>();
    qv::ui::ScopedMessageBoxPort scope{boxes};
    RunningDataHost host;
    std::unique_ptr<qv::proxy::DataCenter> dc;
    QWidget main;
    ClsRecordset rs;
    Grid grid;
    std::unique_ptr<ActivityOwner> owner;
};

// All three rows are selected. csr-1 is saved, csr-2 belongs to another user and is refused, and
// the run ends there, so csr-3 keeps its old values although the runner could have changed it.
TEST_F(ChangeSelectedRecordsTest, TheRunStopsAtARowTheServerRefusesAndUndoesIt)
{
    ASSERT_FALSE(rs.SelectAllRows());
    (void)grid.GridChangenSelectedFields().Add(QStringLiteral("F_ACTNAME"), QStringLiteral("Visit"));
    (void)grid.GridChangenSelectedFields().Add(QStringLiteral("F_ACTCOMPLETED"), QStringLiteral("true"));
    qv::shell::ChangeSelectedRecords(grid);

    EXPECT_EQ(owner->saves, QStringList({"csr-1", "csr-2"})); // the refused row is not saved again
    EXPECT_TRUE(owner->lockedWhileSaving);
    EXPECT_EQ(owner->refreshes, 1);
    EXPECT_EQ(stored("csr-1"), QStringLiteral("Visit/0")); // "true" is not "True"
    EXPECT_EQ(stored("csr-2"), QStringLiteral("Call csr-2/1"));
    EXPECT_EQ(stored("csr-3"), QStringLiteral("Call csr-3/1"));
    EXPECT_EQ(rs.EditStatus(), Enum_EditStatus::E_Default);
    EXPECT_EQ(shown(1), QStringLiteral("Visit/False"));
    EXPECT_EQ(shown(2), QStringLiteral("Call csr-2/True")); // read again from the server
    // The one box is the owner's own, with the title it sets; the run adds no second message for
    // the same refusal.
    ASSERT_EQ(boxes->records().size(), 1);
    EXPECT_EQ(boxes->records().at(0).request.title, QStringLiteral("Save"));
    EXPECT_EQ(qv::ui::UpdatesLock::lockCount(&main), 0);
    EXPECT_TRUE(main.updatesEnabled());
}

// Rows 1 and 3 are selected, the Ctrl selection adding to the first. In csr-3 the name is accepted
// and the completed flag then cancelled by ModifyBefore, so the half-changed row must be dropped
// without reaching UserUpdateRecord.
TEST_F(ChangeSelectedRecordsTest, ARowWhoseSecondFieldIsRefusedIsTakenBackBeforeTheRefresh)
{
    owner->refusedField = QStringLiteral("F_ACTCOMPLETED");
    owner->refusedRow = QStringLiteral("csr-3");
    ASSERT_FALSE(rs.SysSetMutliSelectRows(true, 1));
    ASSERT_FALSE(rs.SysSetMutliSelectRows(true, 3, Enum_SelectRow::Ctrl));
    (void)grid.GridChangenSelectedFields().Add(QStringLiteral("F_ACTNAME"), QStringLiteral("Visit"));
    (void)grid.GridChangenSelectedFields().Add(QStringLiteral("F_ACTCOMPLETED"), QStringLiteral("False"));
    qv::shell::ChangeSelectedRecords(grid);
    EXPECT_EQ(owner->saves, QStringList{QStringLiteral("csr-1")});
    EXPECT_EQ(stored("csr-1"), QStringLiteral("Visit/0"));
    EXPECT_EQ(stored("csr-3"), QStringLiteral("Call csr-3/1")); // not saved with its name alone changed
    EXPECT_EQ(owner->refreshes, 1);
    EXPECT_EQ(rs.EditStatus(), Enum_EditStatus::E_Default);
}

// The fields are added in the opposite order to the other tests, and csr-2, the row the server
// would refuse, is left out of the selection. Both selected rows are saved and no message appears.
TEST_F(ChangeSelectedRecordsTest, EveryOwnRowIsChangedAndWithoutASelectionOnlyTheListIsRead)
{
    ASSERT_FALSE(rs.SysSetMutliSelectRows(true, 1));
    ASSERT_FALSE(rs.SysSetMutliSelectRows(true, 3, Enum_SelectRow::Ctrl));
    (void)grid.GridChangenSelectedFields().Add(QStringLiteral("F_ACTCOMPLETED"), QStringLiteral("False"));
    (void)grid.GridChangenSelectedFields().Add(QStringLiteral("F_ACTNAME"), QStringLiteral("Done"));
    qv::shell::ChangeSelectedRecords(grid);
    EXPECT_EQ(owner->saves, QStringList({"csr-1", "csr-3"}));
    EXPECT_EQ(stored("csr-1"), QStringLiteral("Done/0"));
    EXPECT_EQ(stored("csr-3"), QStringLiteral("Done/0"));
    EXPECT_TRUE(boxes->records().isEmpty());

    // Without a selected row nothing is written; the list is still read.
    ASSERT_FALSE(rs.ClearSelectRows());
    // The count is taken here because the first run has already refreshed once; the second must
    // add exactly one more.
    const int refreshes = owner->refreshes;
    owner->saves.clear();
    qv::shell::ChangeSelectedRecords(grid);
    EXPECT_TRUE(owner->saves.isEmpty());
    EXPECT_EQ(owner->refreshes, refreshes + 1);
    EXPECT_EQ(qv::ui::UpdatesLock::lockCount(&main), 0);
}

} // namespace

int main(int argc, char** argv)
{
    // Qt needs the application object before a widget is made. The fixture holds a QWidget and a
    // Grid, and gtest builds it within RUN_ALL_TESTS, after this line.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
