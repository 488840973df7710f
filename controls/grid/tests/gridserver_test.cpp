// End to end: a grid over the currencies whose owner reads them from a running data server and
// saves each changed row through it, as a screen's entity controller does.
#include "grid.h"

#include "runningdatahost.h"
#include "sqlliteral.h"

#include "clsrecordset.h"
#include "proxy/datacenter.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

namespace {

using namespace qv::grid;
using namespace qv::datasource;
using qv::client::test::RunningDataHost;

// The tests rely on this order: by code, AED is row 1 and AFN is row 2.
const QString kSelect = QStringLiteral("SELECT F_CURRIDX, F_CURRCODE, F_CURRNAME FROM TURCURRENCY ORDER BY F_CURRCODE");

// Reads the rows from the server and writes a changed row back; a refusal is shown and answered
// as one, so the data source takes the change back.
class CurrencyOwner : public ClsRecordsetListener {
public:
    // Only references are kept, so the recordset and the data center must outlive the owner.
    CurrencyOwner(ClsRecordset& rs, qv::proxy::DataCenter& dc) : m_rs(rs), m_dc(dc) {}

    void DataSourceInitUser(const QString&, const QString&) override { read(); }
    void DataSourceRefreshUser(const QString&, const QString&) override { read(); }
    void UserUpdateRecord(Enum_EditRecord& Update_Succeed) override
    {
        // GetValue(0) reads the current row, which is the one being saved.
        auto value = [&](const char* name) {
            return qv::sqlliteral::sqlLiteral(m_rs.Item(QString::fromLatin1(name))->GetValue(0), Enum_FieldType::F_Text, {});
        };
        // Both columns are written at every save, whichever of them was edited.
        const QString set = QStringLiteral("F_CURRCODE = ") + value("F_CURRCODE") + QStringLiteral(", F_CURRNAME = ")
                          + value("F_CURRNAME");
        // The row is found by its index and not by its code, because the code itself may be what
        // the user changed.
        const QString condition = QStringLiteral("F_CURRIDX = ")
                                + qv::sqlliteral::sqlLiteral(m_rs.Item(QStringLiteral("F_CURRIDX"))->GetValue(0),
                                                             Enum_FieldType::F_Numeral, {});
        // Zero means success. Any other result falls through to the message, whose text is the
        // error description of this same call.
        if (m_dc.Update(QStringLiteral("TURCURRENCY"), set, QString(), condition) == 0) {
            Update_Succeed = Enum_EditRecord::E_Succeed;
            return;
        }
        qv::ui::MessageBoxRequest request;
        request.title = QStringLiteral("Save");
        request.text = m_dc.ErrInfo().Description();
        (void)qv::ui::messageBoxPort()->show(request);
        // This answer is what makes the data source take the change back; without it the grid
        // would go on showing a value that the server does not hold.
        Update_Succeed = Enum_EditRecord::E_OtherErr;
    }

private:
    // Serves both the first opening and each refresh. If the query fails, the recordset keeps the
    // rows it had.
    void read()
    {
        qv::Recordset rows;
        if (m_dc.OpenRecordsetByString(rows, kSelect) == 0)
            m_rs.SFRecordset = rows;
    }

    ClsRecordset& m_rs;
    qv::proxy::DataCenter& m_dc;
};

class GridServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.problem().isEmpty()) << host.problem().toStdString();
        // Currencies, a reference list, are kept by the own company's right (type 17), which the runner,
        // an administrator, holds.
        ASSERT_TRUE(host.execute(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = 16777216 WHERE F_UID = 5")));
        ASSERT_TRUE(host.execute(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = 3840 WHERE F_UID = 5 AND F_RECTYPEIDX = 17")));
        dc = host.session();
        ASSERT_TRUE(dc);
        ASSERT_EQ(dc->Login(), 0) << dc->ErrInfo().Description().toStdString();
        for (const char* name : {"F_CURRIDX", "F_CURRCODE", "F_CURRNAME"}) {
            ClsFields* f = rs.Add(QString::fromLatin1(name));
            // The view compares the characters; a plain == between two char pointers would compare
            // addresses.
            f->FieldType = name == QByteArrayView("F_CURRIDX") ? Enum_FieldType::F_Numeral : Enum_FieldType::F_Text;
            f->IsData = true;
            f->Edit = name != QByteArrayView("F_CURRIDX");
            f->DefinedSize = f->FieldType == Enum_FieldType::F_Numeral ? 4 : 64;
            // The index is loaded but gets no title, so it is not a grid column: column 1 is the
            // code and column 2 the name.
            if (f->Edit)
                grid.GridTitles().Add(f->Name)->Width = 150;
        }
        // The owner has to be listening before InitDataSource, because its read() is what delivers
        // the rows.
        owner = std::make_unique<CurrencyOwner>(rs, *dc);
        rs.addListener(owner.get());
        rs.UserOpenMode = Enum_UserMode::U_User;
        grid.resize(500, 300);
        grid.setGridRecordset(&rs);
        ASSERT_FALSE(rs.InitDataSource());
        ASSERT_GT(rs.Rows(), 100);
        grid.enterFocus();
    }
    // Runs also when SetUp stopped at an assertion, so the owner may not exist yet. The grid lets
    // go of the recordset before the listener is removed.
    void TearDown() override
    {
        grid.setGridRecordset(nullptr);
        if (owner)
            rs.removeListener(owner.get());
    }
    // The cell text of column c on the current row.
    [[nodiscard]] QString shown(qint32 c)
    {
        // The row markers come first, then the cells by row. With 10 shown rows, 2 columns and top
        // row 1, column 1 of record 2 is label 10 + 1 * 2 + 1 = 13. The current row must be among
        // those shown, or the index points to no cell of it.
        const auto& s = grid.layoutState();
        return grid.Lbl_Value().find(s.ShownRowCount + (rs.AbsolutePosition() - s.TopRow) * s.ShownColumnCount + c)->Caption;
    }
    // Asks the server and not the recordset, so it tells what was really written. Anything but
    // exactly one matching row gives "(missing)".
    [[nodiscard]] QString stored(const QString& column, const QString& code)
    {
        qv::Recordset rows;
        EXPECT_EQ(dc->OpenRecordsetByString(rows, QStringLiteral("SELECT ") + column
                                                      + QStringLiteral(" FROM TURCURRENCY WHERE F_CURRCODE = ")
                                                      + qv::sqlliteral::quoteText(code)),
                  0);
        return rows.recordCount() == 1 ? rows.value(0, 0).displayText() : QStringLiteral("(missing)");
    }
    // Only fills the editor. Nothing is saved until the test moves to another record.
    void edit(qint32 column, const QString& text)
    {
        grid.layoutState().CurrentColumn = column;
        grid.TxtValueShow(false);
        ASSERT_TRUE(grid.editorVisible());
        grid.Txt_Value0()->setText(text);
    }

    // The order of the members counts: the recorder is in place before the host and the grid are
    // built. Destruction runs backwards, so the owner goes before the recordset and the session
    // before its host.
    std::shared_ptr<qv::ui::RecordingMessageBoxPort> boxes = std::make_shared<qv::ui::RecordingMessageBoxPort>();
    qv::ui::ScopedMessageBoxPort scope{boxes};
    RunningDataHost host;
    std::unique_ptr<qv::proxy::DataCenter> dc;
    ClsRecordset rs;
    Grid grid;
    std::unique_ptr<CurrencyOwner> owner;
};

TEST_F(GridServerTest, AnEditedNameIsStoredWhenTheUserMovesOn)
{
    ASSERT_EQ(shown(1), QStringLiteral("AED"));
    edit(2, QStringLiteral("Dirham of the Emirates"));
    // False means that the move was not cancelled. Leaving the row takes over the editor text and
    // saves it, so the position, the edit status and the server are checked right after.
    EXPECT_FALSE(grid.ControlCommand(QStringLiteral("Next Record")));
    EXPECT_EQ(rs.AbsolutePosition(), 2);
    EXPECT_EQ(rs.EditStatus(), Enum_EditStatus::E_Default);
    EXPECT_EQ(stored(QStringLiteral("F_CURRNAME"), QStringLiteral("AED")), QStringLiteral("Dirham of the Emirates"));
    // No box is expected; if one came up, its title and text go into the test output and tell why
    // the save failed.
    for (const auto& r : boxes->records())
        ADD_FAILURE() << r.request.title.toStdString() << ": " << r.request.text.toStdString();
}

TEST_F(GridServerTest, AnUpdateTheServerRefusesIsReportedAndTheGridShowsWhatItHolds)
{
    rs.setAbsolutePosition(2);
    const QString code = shown(1);
    ASSERT_EQ(code, QStringLiteral("AFN"));
    // AED already belongs to row 1, so the server must refuse it for row 2. The result of the move
    // is not checked, only the message and the data that remain.
    edit(1, QStringLiteral("AED")); // the codes are unique
    (void)grid.ControlCommand(QStringLiteral("Next Record"));
    ASSERT_FALSE(boxes->records().isEmpty());
    EXPECT_EQ(boxes->records().at(0).request.title, QStringLiteral("Save"));
    EXPECT_EQ(stored(QStringLiteral("F_CURRCODE"), QStringLiteral("AFN")), QStringLiteral("AFN"));
    // Goes back to row 2 whatever the refused move did, because shown() reads the current row.
    // GetValue(2) names the row outright, so data source and display are checked separately.
    rs.setAbsolutePosition(2);
    EXPECT_EQ(rs.Item(QStringLiteral("F_CURRCODE"))->GetValue(2).displayText(), QStringLiteral("AFN"));
    EXPECT_EQ(shown(1), QStringLiteral("AFN"));
}

} // namespace

int main(int argc, char** argv)
{
    // Widgets need the application object, and the fixture builds its grid as a member, so it must
    // exist before the tests run. Qt takes its own arguments out first and GoogleTest gets the
    // rest.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
