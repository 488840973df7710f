// Opening, refreshing and closing on a small SQLite fixture, in both modes: rows from the owner
// (DataSourceInitUser) and from the data source's own read-only connection.
#include "eventrecorder.h"

#include "connection.h"
#include "datevalue.h"

#include <QTemporaryDir>

namespace qv::datasource {
namespace {

using testing::DataSourceTest;
using testing::EventRecorder;
using qv::Variant;

// The events that close a successful open in either mode. Tests put the part that differs in
// front: owner mode adds DataSourceInitUser, while the own connection raises nothing before these
// three.
const QStringList kInitEnd = {QStringLiteral("SysDataSourceInit"), QStringLiteral("DataSourceInit"),
                              QStringLiteral("RecordPointerChange")};
// The refresh counterpart of kInitEnd. It also follows a refresh that stopped because the pending
// change was not saved, but not one whose rows could not be read.
const QStringList kRefreshEnd = {QStringLiteral("SysDataSourceRefresh"), QStringLiteral("DataSourceRefresh"),
                                 QStringLiteral("RecordPointerChange")};

// Midnight of the given day as a date Variant, which is what a D_YMD field holds once its time of
// day has been cut off.
Variant day(int y, int m, int d)
{
    return Variant::fromDate(qv::dates::fromDateTime(QDate(y, m, d), QTime(0, 0)).value());
}

// Members are destroyed in reverse order, so dir has to stay declared before connection: the
// database file is then closed before the temporary directory is removed. The data source starts
// in owner mode, so a test that wants the source's own connection sets UserOpenMode itself.
class OpeningTest : public DataSourceTest {
protected:
    void SetUp() override
    {
        path = dir.filePath(QStringLiteral("sales.db"));
        qv::db::Connection::Options options;
        options.path = path;
        options.create = true;
        auto opened = qv::db::Connection::open(options);
        // A fatal assertion here returns from SetUp alone, but GoogleTest then skips the test
        // body, so no test runs with a null connection.
        ASSERT_TRUE(opened.ok()) << opened.error().description.toStdString();
        connection = std::move(opened).value();
        // Each row carries an edge case the tests count on: E2 has Null in amount, date and lock,
        // E3 is the locked one, E4 has no name. The amounts add up to 12.5 + 300.25 + 42 = 354.75,
        // and every stored date has a time of day that a cut to days must remove.
        const qv::Status made = connection->executeScript(QStringLiteral(
            "CREATE TABLE TBLEXPENSE (F_EXPID VARCHAR(36), F_NAME VARCHAR(20), F_AMOUNT MONEY, CURR_SIGN VARCHAR(8),"
            " F_DATE DATETIME, F_LOCKED INT);"
            "INSERT INTO TBLEXPENSE VALUES ('E1', 'Lunch', 12.5, 'RMB', '2024-03-15 12:30:45', 0);"
            "INSERT INTO TBLEXPENSE VALUES ('E2', 'Taxi', NULL, 'USD', NULL, NULL);"
            "INSERT INTO TBLEXPENSE VALUES ('E3', 'Hotel', 300.25, 'RMB', '2024-03-16 08:00:10', 1);"
            "INSERT INTO TBLEXPENSE VALUES ('E4', NULL, 42, 'RMB', '2024-03-17 23:59:59', 0);"));
        ASSERT_TRUE(made.ok()) << made.error().description.toStdString();
        defineFields(rs);
        rs.addListener(&owner);
    }

    // Takes the recordset as a parameter and sets everything a close forgets except the open mode,
    // so a test can call it again after CloseDataSource. The order of the Add calls is the order
    // of the fields.
    static void defineFields(ClsRecordset& source)
    {
        source.Add(QStringLiteral("F_EXPID"));
        source.Add(QStringLiteral("F_NAME"))->FieldType = Enum_FieldType::F_Text;
        ClsFields* amount = source.Add(QStringLiteral("F_AMOUNT"));
        amount->FieldType = Enum_FieldType::F_Currency;
        // Names the column that holds each row's currency sign; GetSymbol reads it by row, so row
        // 2 answers USD even though its amount is Null.
        amount->SymbolName = QStringLiteral("CURR_SIGN");
        amount->IsSum = true;
        source.Add(QStringLiteral("CURR_SIGN"))->FieldType = Enum_FieldType::F_Text;
        ClsFields* date = source.Add(QStringLiteral("F_DATE"));
        date->FieldType = Enum_FieldType::F_Date;
        // Precision is days: 2024-03-15 12:30:45 is loaded as 2024-03-15 00:00. The cut is made on
        // load, so a changed DateType shows after the next open.
        date->DateType = Enum_DateType::D_YMD;
        source.Add(QStringLiteral("F_LOCKED"))->FieldType = Enum_FieldType::F_Locked;
        ClsFields* seq = source.Add(QStringLiteral("F_SEQ"));
        seq->FieldType = Enum_FieldType::F_AutoCoding;
        // TBLEXPENSE has no such column; the values are counted from 1 as the rows load. A field
        // that keeps the default IsData and has no column, like F_GONE in a later test, is
        // reported in a box.
        seq->IsData = false;
        // Reaches the owner as the order text "F_EXPID Asc", which keeps the row numbers used in
        // the tests fixed: E1 is row 1 and E4 is row 4.
        source.OrderByField1 = QStringLiteral("F_EXPID");
    }

    // The owner's part: fetch the rows for the condition and order it is given.
    void ownerFetches()
    {
        // The lambda must return void because ASSERT_TRUE leaves it with a plain return. A failed
        // query therefore ends the fetch, not the test, and SFRecordset stays unassigned. Both
        // arguments are logged first, so an open without a condition is recorded as "|F_EXPID
        // Asc".
        owner.onFetch = [this](const QString& condition, const QString& order) {
            fetched << condition + QLatin1Char('|') + order;
            QString sql = QStringLiteral("SELECT * FROM TBLEXPENSE");
            if (!condition.isEmpty())
                sql += QStringLiteral(" WHERE ") + condition;
            if (!order.isEmpty())
                sql += QStringLiteral(" ORDER BY ") + order;
            auto rows = connection->query(sql);
            ASSERT_TRUE(rows.ok()) << rows.error().description.toStdString();
            // Assigning SFRecordset is how the owner hands over its rows; the data source reads
            // them when the event returns.
            rs.SFRecordset = std::move(rows).value();
        };
    }

    // Rows count from 1 up to and including Rows(). A Null shows as an empty text here, so tests
    // that must tell Null from "" ask GetValue(row).isNull() as well.
    QStringList column(const char* name)
    {
        QStringList values;
        ClsFields* field = rs.Item(QString::fromLatin1(name));
        for (qint32 row = 1; row <= rs.Rows(); ++row)
            values << field->GetValue(row).displayText();
        return values;
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<qv::db::Connection> connection;
    ClsRecordset rs;
    EventRecorder owner;
    QStringList fetched;
};

TEST_F(OpeningTest, OwnerModeReadsTheOwnersRows)
{
    ownerFetches();
    // InitDataSource, RefreshDataSource and CloseDataSource answer true for failure, so
    // ASSERT_FALSE means that the call went through.
    ASSERT_FALSE(rs.InitDataSource());
    EXPECT_EQ(fetched, QStringList{QStringLiteral("|F_EXPID Asc")});
    // take() hands over the recorded events and empties the list, so a later take() covers just
    // what happened since.
    EXPECT_EQ(owner.take(), (QStringList{QStringLiteral("DataSourceInitUser")} + kInitEnd));
    EXPECT_TRUE(boxes->records().isEmpty());

    ASSERT_EQ(rs.Rows(), 4);
    EXPECT_EQ(rs.EditStatus(), Enum_EditStatus::E_Default);
    EXPECT_EQ(column("F_EXPID"), (QStringList{"E1", "E2", "E3", "E4"}));
    EXPECT_EQ(column("F_NAME"), (QStringList{"Lunch", "Taxi", "Hotel", ""}));
    EXPECT_TRUE(rs.Item(QStringLiteral("F_NAME"))->GetValue(4).isNull());
    // Currency is scaled by 10000: 12.5 is 125000, and the sum 354.75 further down is 3547500. The
    // Null amount of row 2 adds nothing to that sum.
    EXPECT_EQ(rs.Item(QStringLiteral("F_AMOUNT"))->GetValue(1), Variant::fromCurrency(qv::Currency::fromScaled(125000)));
    EXPECT_TRUE(rs.Item(QStringLiteral("F_AMOUNT"))->GetValue(2).isNull());
    EXPECT_EQ(rs.Item(QStringLiteral("F_AMOUNT"))->GetSymbol(2), Variant::fromString(QStringLiteral("USD")));
    EXPECT_EQ(rs.Item(QStringLiteral("F_AMOUNT"))->SumValue, Variant::fromCurrency(qv::Currency::fromScaled(3547500)));
    // Dates are cut to the field's precision; Nulls stay Null.
    EXPECT_EQ(rs.Item(QStringLiteral("F_DATE"))->GetValue(1), day(2024, 3, 15));
    EXPECT_EQ(rs.Item(QStringLiteral("F_DATE"))->GetValue(4), day(2024, 3, 17));
    EXPECT_TRUE(rs.Item(QStringLiteral("F_DATE"))->GetValue(2).isNull());
    // The locked row is read-only; the row numbers are counted; the column sizes are taken.
    EXPECT_EQ((QList<bool>{rs.GetEdit(1), rs.GetEdit(2), rs.GetEdit(3), rs.GetEdit(4)}),
              (QList<bool>{true, true, false, true}));
    EXPECT_EQ(column("F_SEQ"), (QStringList{"1", "2", "3", "4"}));
    // Comes from the declared VARCHAR(20) of the column; the field definition sets no size.
    EXPECT_EQ(rs.Item(QStringLiteral("F_NAME"))->DefinedSize, 20);
    // Row 1 is current and the selection.
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    EXPECT_EQ(rs.SelectState(), Enum_SelectState::S_None);
    // The owner's recordset is kept, not closed.
    EXPECT_TRUE(rs.SFRecordset.isOpen());
}

TEST_F(OpeningTest, FieldsShareTheOwnersRowsUntilTheyChange)
{
    // The fields read the recordset's columns without copying them; a change made through a field
    // copies that column, so the owner's recordset keeps what the server sent.
    ownerFetches();
    ASSERT_FALSE(rs.InitDataSource());
    // A second handle on the same rows, compared at the end to show that the two SetValue calls
    // left the recordset equal to what was fetched.
    const qv::Recordset before = rs.SFRecordset;
    ClsFields* name = rs.Item(QStringLiteral("F_NAME"));
    EXPECT_FALSE(name->SetValue(Variant::fromString(QStringLiteral("Dinner")), 1));
    EXPECT_FALSE(rs.Item(QStringLiteral("F_AMOUNT"))->SetValue(Variant::fromLong(7), 2));
    EXPECT_EQ(name->GetValue(1), Variant::fromString(QStringLiteral("Dinner")));
    EXPECT_EQ(rs.Item(QStringLiteral("F_AMOUNT"))->GetValue(2), Variant::fromLong(7));
    // The recordset counts rows from 0 and the fields count from 1, so index 0 here is the row
    // that SetValue addressed as 1.
    EXPECT_EQ(rs.SFRecordset.value(0, rs.SFRecordset.fieldIndex(u"F_NAME")), Variant::fromString(QStringLiteral("Lunch")));
    EXPECT_TRUE(rs.SFRecordset.value(1, rs.SFRecordset.fieldIndex(u"F_AMOUNT")).isNull());
    EXPECT_EQ(rs.SFRecordset, before);
    // A date field cut to days got a column of its own; the recordset keeps the time of day.
    const int dateColumn = rs.SFRecordset.fieldIndex(u"F_DATE");
    EXPECT_EQ(rs.SFRecordset.value(0, dateColumn),
              Variant::fromDate(qv::dates::fromDateTime(QDate(2024, 3, 15), QTime(12, 30, 45)).value()));
}

TEST_F(OpeningTest, OwnConnectionModeRunsItsSelectReadOnly)
{
    rs.UserOpenMode = Enum_UserMode::U_Auto;
    rs.ConnectString = QStringLiteral("Provider=SQLite; Data Source=") + path;
    rs.TableName = QStringLiteral("TBLEXPENSE");
    rs.DefaultCondition = QStringLiteral("F_AMOUNT > 20 or F_AMOUNT is null");
    // A QueryValue becomes an equality test on its field and is joined to DefaultCondition with
    // "and".
    rs.Item(QStringLiteral("F_EXPID"))->QueryValue = QStringLiteral("E3");
    ASSERT_FALSE(rs.InitDataSource());
    // The parentheses around each part matter because "and" binds tighter than "or". Without them
    // the condition would read F_AMOUNT > 20 or (F_AMOUNT is null and F_EXPID = 'E3'), and E4 with
    // its 42 would come back beside E3.
    EXPECT_EQ(rs.selectSql(), QStringLiteral(
                                  "Select * From TBLEXPENSE Where (F_AMOUNT > 20 or F_AMOUNT is null) and ([F_EXPID]='E3') "
                                  "Order By F_EXPID Asc"));
    EXPECT_EQ(column("F_EXPID"), QStringList{"E3"});
    // E3 is the locked row of the table; it is row 1 here because it is the only one selected.
    EXPECT_FALSE(rs.GetEdit(1));
    EXPECT_EQ(owner.take(), kInitEnd);
    // The own objects are released once the rows are copied.
    EXPECT_FALSE(rs.SFRecordset.isOpen());
    EXPECT_EQ(rs.SFConnection, nullptr);
}

TEST_F(OpeningTest, TheOwnConnectionOnlyReads)
{
    rs.UserOpenMode = Enum_UserMode::U_Auto;
    rs.ConnectString = QStringLiteral("Data Source=") + path;
    // The table name carries a second statement that would empty the table if it ran, so the open
    // has to fail and the rows have to survive.
    rs.TableName = QStringLiteral("TBLEXPENSE; DELETE FROM TBLEXPENSE");
    // The answer is queued beforehand because the box is asked inside InitDataSource; Cancel ends
    // the attempt and makes the call answer true.
    boxes->enqueueAnswer(qv::ui::MessageAnswer::Cancel);
    EXPECT_TRUE(rs.InitDataSource());
    ASSERT_EQ(boxes->records().size(), 1);
    EXPECT_EQ(boxes->records().first().request.buttons, qv::ui::MessageButtons::RetryCancel);
    // Counted through the fixture's own connection, the one that created the rows, so the result
    // does not depend on the data source under test.
    EXPECT_EQ(connection->queryValue(QStringLiteral("SELECT COUNT(*) FROM TBLEXPENSE")).value(), Variant::fromLong(4));
}

// The first open leaves rows behind, so this also shows that a second open does not fall back on
// them. EditStatusChange appears because the status goes from E_Default to E_Nothing, and the
// closing events are still raised.
TEST_F(OpeningTest, AFetchThatBringsNothingLeavesNoRows)
{
    ownerFetches();
    ASSERT_FALSE(rs.InitDataSource());
    owner.take();
    // The owner's next request fails: it shows its own error and assigns nothing.
    owner.onFetch = [](const QString&, const QString&) {};
    ASSERT_FALSE(rs.InitDataSource());
    EXPECT_EQ(owner.take(), (QStringList{QStringLiteral("DataSourceInitUser"), QStringLiteral("EditStatusChange")} + kInitEnd));
    EXPECT_EQ(rs.EditStatus(), Enum_EditStatus::E_Nothing);
    EXPECT_EQ(rs.Rows(), 0);
    // Every field, data or not, has a store of the new length.
    for (const ClsFields* field : rs.NewEnum())
        EXPECT_EQ(field->storeUpperBound(), 0) << field->Name.toStdString();
    EXPECT_FALSE(rs.MoveFirst());
}

// When the owner assigns nothing during a refresh, the rows fetched by the open must not be read a
// second time; the outcome is E_Nothing with no rows, the same as for an open.
TEST_F(OpeningTest, ARefreshThatBringsNothingDoesNotShowTheOldRowsAgain)
{
    ownerFetches();
    ASSERT_FALSE(rs.InitDataSource());
    owner.onFetch = [](const QString&, const QString&) {};
    ASSERT_FALSE(rs.RefreshDataSource());
    EXPECT_EQ(rs.EditStatus(), Enum_EditStatus::E_Nothing);
    EXPECT_EQ(rs.Rows(), 0);
}

// An open recordset without rows differs from no recordset at all: the status is E_Default here
// and E_Nothing there. The sum is Null rather than zero, and position 0 means that there is no
// current row.
TEST_F(OpeningTest, AnEmptyResultIsNoError)
{
    owner.onFetch = [this](const QString&, const QString&) {
        rs.SFRecordset = connection->query(QStringLiteral("SELECT * FROM TBLEXPENSE WHERE 1 = 0")).value();
    };
    ASSERT_FALSE(rs.InitDataSource());
    EXPECT_EQ(rs.Rows(), 0);
    EXPECT_EQ(rs.EditStatus(), Enum_EditStatus::E_Default);
    EXPECT_TRUE(rs.Item(QStringLiteral("F_AMOUNT"))->SumValue.isNull());
    EXPECT_EQ(rs.AbsolutePosition(), 0);
    EXPECT_EQ(owner.take(), (QStringList{QStringLiteral("DataSourceInitUser")} + kInitEnd));
}

TEST_F(OpeningTest, AFieldWithoutItsColumnIsNamedAndGetsEmptyCells)
{
    // The field keeps the default IsData, so a column is looked for. Its absence shows a box that
    // names the field and lists the recordset's six columns, yet the open succeeds and the field
    // gets one Null cell per row.
    rs.Add(QStringLiteral("F_GONE"));
    ownerFetches();
    ASSERT_FALSE(rs.InitDataSource());
    EXPECT_EQ(shownBoxes(),
              QStringList{QStringLiteral("ZKPDSour|'F_GONE' doesn't be found.\nF_EXPID\nF_NAME\nF_AMOUNT\nCURR_SIGN\nF_DATE\nF_LOCKED")});
    EXPECT_EQ(rs.Item(QStringLiteral("F_GONE"))->storeUpperBound(), 4);
    EXPECT_TRUE(rs.Item(QStringLiteral("F_GONE"))->GetValue(4).isNull());
    EXPECT_EQ(column("F_EXPID").size(), 4);
}

TEST_F(OpeningTest, RefreshKeepsTheCurrentRowWithinTheNewRows)
{
    ownerFetches();
    ASSERT_FALSE(rs.InitDataSource());
    rs.setAbsolutePosition(3);
    // Adds row 1 to the selection beside the current row 3, so that the S_None checked after the
    // refresh shows the selection being reset.
    rs.SysSetMutliSelectRows(true, 1, Enum_SelectRow::Ctrl);
    owner.take();
    ASSERT_FALSE(rs.RefreshDataSource());
    EXPECT_EQ(owner.take(), (QStringList{QStringLiteral("DataSourceRefreshUser")} + kRefreshEnd));
    EXPECT_EQ(rs.AbsolutePosition(), 3);
    EXPECT_EQ(rs.SelectState(), Enum_SelectState::S_None);

    // Fewer rows come back: the current row is corrected and is the only one selected.
    rs.Item(QStringLiteral("F_EXPID"))->QueryValue = QStringLiteral("E2");
    rs.DefaultCondition = QStringLiteral("F_EXPID = 'E1'");
    rs.setAbsolutePosition(4);
    // This handler records the condition but does not apply it: F_EXPID = 'E1' and F_EXPID = 'E2'
    // together match no row, while the test needs two rows to come back.
    owner.onFetch = [this](const QString& condition, const QString&) {
        fetched << condition;
        rs.SFRecordset = connection->query(QStringLiteral("SELECT * FROM TBLEXPENSE WHERE F_EXPID IN ('E1','E2')")).value();
    };
    ASSERT_FALSE(rs.RefreshDataSource());
    EXPECT_EQ(fetched.last(), QStringLiteral("(F_EXPID = 'E1') and ([F_EXPID]='E2')"));
    EXPECT_EQ(rs.Rows(), 2);
    // The current row was 4 and two rows remain, so it is brought back to the last one, 2.
    EXPECT_EQ(rs.AbsolutePosition(), 2);
    EXPECT_TRUE(rs.GetSelectRow(2));
    EXPECT_FALSE(rs.GetSelectRow(1));

    // No rows at all: the current row goes to 0 through a move.
    owner.take();
    owner.onFetch = [this](const QString&, const QString&) {
        rs.SFRecordset = connection->query(QStringLiteral("SELECT * FROM TBLEXPENSE WHERE 1 = 0")).value();
    };
    ASSERT_FALSE(rs.RefreshDataSource());
    EXPECT_EQ(rs.AbsolutePosition(), 0);
    // RecordPointerChange is expected twice: once at the end of the move to position 0 and once
    // among the closing events of the refresh.
    EXPECT_EQ(owner.take(), (QStringList{QStringLiteral("DataSourceRefreshUser"), QStringLiteral("MoveRecordBefore"),
                                         QStringLiteral("UpdateRecordBefore"), QStringLiteral("RecordPointerChange2"),
                                         QStringLiteral("SysMoveRecordAfter"), QStringLiteral("MoveRecordAfter"),
                                         QStringLiteral("RecordPointerChange")}
                             + kRefreshEnd));
}

TEST_F(OpeningTest, RefreshSavesThePendingChangeFirst)
{
    ownerFetches();
    ASSERT_FALSE(rs.InitDataSource());
    ASSERT_FALSE(rs.Modify(QStringLiteral("F_NAME"), Variant::fromString(QStringLiteral("Dinner"))));
    // With the save refused, the refresh must not fetch, since new rows would overwrite the
    // unsaved name. DataSourceRefreshUser is therefore absent below, the status stays E_Modify,
    // and the call still answers false.
    owner.updateAnswer = Enum_EditRecord::E_Defeat;
    owner.take();
    ASSERT_FALSE(rs.RefreshDataSource());
    EXPECT_EQ(owner.take(), (QStringList{QStringLiteral("UpdateRecordBefore"), QStringLiteral("UserUpdateRecord")}
                             + kRefreshEnd));
    EXPECT_EQ(rs.EditStatus(), Enum_EditStatus::E_Modify);
    EXPECT_EQ(rs.Item(QStringLiteral("F_NAME"))->GetValue(1), Variant::fromString(QStringLiteral("Dinner")));

    // Once the save is accepted, the pending change no longer holds the fetch back and the rows
    // are replaced.
    owner.updateAnswer = Enum_EditRecord::E_Succeed;
    ASSERT_FALSE(rs.RefreshDataSource());
    EXPECT_EQ(rs.EditStatus(), Enum_EditStatus::E_Default);
    // The fixture's database was not changed by this owner, so the stored name comes back.
    EXPECT_EQ(rs.Item(QStringLiteral("F_NAME"))->GetValue(1), Variant::fromString(QStringLiteral("Lunch")));
}

// A load is all or nothing: when one value cannot be read, the rows, the texts and the dates of
// the previous load stay in place.
TEST_F(OpeningTest, AFailedReadKeepsThePreviousRowsWhole)
{
    ownerFetches();
    ASSERT_FALSE(rs.InitDataSource());
    owner.take();
    // The next fetch brings a date column holding text that is no date.
    owner.onFetch = [this](const QString&, const QString&) {
        rs.SFRecordset = connection->query(QStringLiteral(
            "SELECT F_EXPID, F_NAME, F_AMOUNT, CURR_SIGN, 'soon' AS F_DATE, F_LOCKED FROM TBLEXPENSE")).value();
    };
    // Reading the same rows again cannot go better: one box with OK alone, naming the value.
    EXPECT_TRUE(rs.RefreshDataSource());
    ASSERT_EQ(boxes->records().size(), 1);
    EXPECT_EQ(boxes->records().first().request.buttons, qv::ui::MessageButtons::Ok);
    EXPECT_EQ(boxes->records().first().request.text,
              QStringLiteral("Error:13\r\nThe value 'soon' of the field 'F_DATE' in row 1 is not a date."));
    // The closing events are missing because the refresh did not complete; the owner saw the
    // request for rows and nothing after it.
    EXPECT_EQ(owner.take(), QStringList{QStringLiteral("DataSourceRefreshUser")});
    EXPECT_EQ(rs.Rows(), 4);
    EXPECT_EQ(column("F_NAME"), (QStringList{"Lunch", "Taxi", "Hotel", ""}));
    EXPECT_EQ(rs.Item(QStringLiteral("F_DATE"))->GetValue(1), day(2024, 3, 15));
    EXPECT_FALSE(quietAssignment());
}

TEST_F(OpeningTest, DatesAnsweredAsTextsReadAsTheirDays)
{
    ownerFetches();
    // A computed column answers its dates as texts, in any of the forms a date's text may take.
    owner.onFetch = [this](const QString&, const QString&) {
        // Four forms of text: with a time, the day alone, with a T and fractions of a second, and
        // month first. In 03/18/2024 the 18 can only be the day, so it must read as 18 March.
        rs.SFRecordset = connection->query(QStringLiteral(
            "SELECT F_EXPID, F_NAME, F_AMOUNT, CURR_SIGN, CASE F_EXPID WHEN 'E1' THEN '2024-03-15 12:30:45' "
            "WHEN 'E2' THEN '2024-03-16' WHEN 'E3' THEN '2024-03-17T23:59:59.500' ELSE '03/18/2024 10:15' END AS F_DATE, "
            "F_LOCKED FROM TBLEXPENSE ORDER BY F_EXPID")).value();
    };
    ASSERT_FALSE(rs.InitDataSource());
    EXPECT_TRUE(boxes->records().isEmpty());
    ASSERT_EQ(rs.Rows(), 4);
    const ClsFields* date = rs.Item(QStringLiteral("F_DATE"));
    // The extra parentheses around each list are needed because the preprocessor does not treat
    // braces as grouping and would split the macro's arguments at their commas.
    EXPECT_EQ((QList<Variant>{date->GetValue(1), date->GetValue(2), date->GetValue(3), date->GetValue(4)}),
              (QList<Variant>{day(2024, 3, 15), day(2024, 3, 16), day(2024, 3, 17), day(2024, 3, 18)}));
}

TEST_F(OpeningTest, CloseForgetsEverythingAndTheSourceOpensAgain)
{
    ownerFetches();
    ASSERT_FALSE(rs.InitDataSource());
    // Set after the open so that the close has a condition to forget; RecordsetCondition() must be
    // empty afterwards.
    rs.DefaultCondition = QStringLiteral("F_AMOUNT > 0");
    // Keeps a handle on the owner's rows past the close, to show that closing the data source lets
    // go of them without closing them.
    const qv::Recordset ownersRows = rs.SFRecordset;
    owner.take();
    EXPECT_FALSE(rs.CloseDataSource());
    // Closing a source that is already closed is allowed: it answers false again and raises no
    // event.
    EXPECT_FALSE(rs.CloseDataSource());
    EXPECT_TRUE(owner.events.isEmpty());
    EXPECT_EQ(rs.Count(), 0);
    EXPECT_EQ(rs.Rows(), 0);
    EXPECT_EQ(rs.AbsolutePosition(), 0);
    EXPECT_EQ(rs.UserOpenMode, Enum_UserMode::U_Auto);
    EXPECT_EQ(rs.RecordsetCondition(), QString());
    EXPECT_EQ(rs.OrderByField1, QString());
    EXPECT_TRUE(ownersRows.isOpen());

    defineFields(rs);
    // Needed because the close leaves the mode at U_Auto, in which the owner is not asked for
    // rows. The owner is still registered as listener, so its fetch serves the second open.
    rs.UserOpenMode = Enum_UserMode::U_User;
    ASSERT_FALSE(rs.InitDataSource());
    EXPECT_EQ(rs.Rows(), 4);
    EXPECT_EQ(column("F_SEQ"), (QStringList{"1", "2", "3", "4"}));
}

} // namespace
} // namespace qv::datasource

namespace qv::datasource {
namespace {

TEST_F(OpeningTest, LoadedCellsOfOtherKindsReadAsTheirValuesDo)
{
    // A lock value that is text, a date stored as a day number, whole numbers in a summed column:
    // the load reads each as its value reads, beside the usual kinds.
    ASSERT_TRUE(connection
                    ->executeScript(QStringLiteral(
                        "UPDATE TBLEXPENSE SET F_LOCKED = 'locked', F_DATE = 45367.75 WHERE F_EXPID = 'E2';"
                        "UPDATE TBLEXPENSE SET F_LOCKED = -1 WHERE F_EXPID = 'E4';"))
                    .ok());
    ClsFields* count = rs.Add(QStringLiteral("F_COUNT"));
    count->FieldType = Enum_FieldType::F_Numeral;
    count->IsSum = true;
    owner.onFetch = [this](const QString&, const QString&) {
        // The CASE has no ELSE, so E2 and E4 get Null and the sum is 2 + 5 = 7.
        auto rows = connection->query(QStringLiteral(
            "SELECT *, CASE F_EXPID WHEN 'E1' THEN 2 WHEN 'E3' THEN 5 END AS F_COUNT FROM TBLEXPENSE ORDER BY F_EXPID"));
        ASSERT_TRUE(rows.ok()) << rows.error().description.toStdString();
        rs.SFRecordset = std::move(rows).value();
    };
    ASSERT_FALSE(rs.InitDataSource());
    ASSERT_EQ(rs.Rows(), 4);
    // Only the 0 of E1 leaves its row editable: the text 'locked', the 1 and the -1 each lock
    // theirs.
    EXPECT_EQ((QList<bool>{rs.GetEdit(1), rs.GetEdit(2), rs.GetEdit(3), rs.GetEdit(4)}),
              (QList<bool>{true, false, false, false}));
    // The stored 45367.75 is a day number whose fraction .75 is 18:00; the cut to days keeps
    // 45367.
    EXPECT_EQ(rs.Item(QStringLiteral("F_DATE"))->GetValue(2), Variant::fromDate(45367));
    EXPECT_EQ(rs.Item(QStringLiteral("F_DATE"))->GetValue(3), day(2024, 3, 16));
    EXPECT_EQ(count->SumValue, Variant::fromLong(7));
    EXPECT_EQ(rs.Item(QStringLiteral("F_AMOUNT"))->SumValue, Variant::fromCurrency(qv::Currency::fromScaled(3547500)));
}

TEST_F(OpeningTest, DatesAreCutFromTheFirstRowThatLosesPrecision)
{
    // The first row already holds whole minutes and the second is Null, so a cut to the minute begins
    // at the third row; a cut to the second changes nothing and a cut to the day begins at once.
    ASSERT_TRUE(connection->executeScript(QStringLiteral(
                                              "UPDATE TBLEXPENSE SET F_DATE = '2024-03-15 12:30:00' WHERE F_EXPID = 'E1';"))
                    .ok());
    const auto at = [](int d, int h, int n, int sec) {
        return Variant::fromDate(qv::dates::fromDateTime(QDate(2024, 3, d), QTime(h, n, sec)).value());
    };
    struct Case {
        Enum_DateType type;
        QList<Variant> expected;
    };
    // Values are cut, not rounded: 23:59:59 becomes 23:59:00 at minute precision and midnight of
    // the same day at day precision. The Null keeps its place in row 2.
    const Case cases[] = {
        {Enum_DateType::D_YMDHNS, {at(15, 12, 30, 0), Variant::null(), at(16, 8, 0, 10), at(17, 23, 59, 59)}},
        {Enum_DateType::D_YMDHN, {at(15, 12, 30, 0), Variant::null(), at(16, 8, 0, 0), at(17, 23, 59, 0)}},
        {Enum_DateType::D_YMD, {day(2024, 3, 15), Variant::null(), day(2024, 3, 16), day(2024, 3, 17)}},
    };
    ownerFetches();
    ClsFields* date = rs.Item(QStringLiteral("F_DATE"));
    for (const Case& c : cases) {
        // The field is opened again for each case, from the finest precision to the coarsest;
        // every open fetches the full times anew, so no case works on dates already cut by the one
        // before.
        date->DateType = c.type;
        ASSERT_FALSE(rs.InitDataSource());
        ASSERT_EQ(rs.Rows(), 4);
        QList<Variant> loaded;
        for (qint32 row = 1; row <= 4; ++row)
            loaded << date->GetValue(row);
        EXPECT_EQ(loaded, c.expected) << int(c.type);
        // The owner's rows keep what was read.
        EXPECT_EQ(rs.SFRecordset.value(2, rs.SFRecordset.fieldIndex(u"F_DATE")), at(16, 8, 0, 10)) << int(c.type);
    }
}

TEST_F(OpeningTest, ComputedFieldsFollowTheLoadedRowsWithOneReport)
{
    ClsFields* doubled = rs.Add(QStringLiteral("F_DOUBLE"));
    doubled->FieldType = Enum_FieldType::F_Numeral;
    // Evaluated for each loaded row: 12.5 gives 25, 300.25 gives 600.5 and 42 gives 84, while the
    // Null amount of E2 gives an empty cell and no error.
    doubled->ComputeString = QStringLiteral("F_AMOUNT * 2");
    doubled->IsData = false;
    ClsFields* broken = rs.Add(QStringLiteral("F_BROKEN"));
    // Fails for Lunch, Taxi and Hotel, which are texts and no numbers; the Null name of E4 is not
    // counted as a failure. The open itself still succeeds.
    broken->ComputeString = QStringLiteral("F_NAME * 2");
    broken->IsData = false;
    ownerFetches();
    ASSERT_FALSE(rs.InitDataSource());
    EXPECT_EQ(column("F_DOUBLE"), (QStringList{"25", "", "600.5", "84"}));
    // Three rows have a name that is no number: one box for the whole load, not three.
    ASSERT_EQ(boxes->records().size(), 1) << shownBoxes().join(QLatin1Char(';')).toStdString();
    EXPECT_EQ(boxes->records().value(0).request.title, QStringLiteral("Operate"));
    // The text ends in 3, matching the three rows that failed.
    EXPECT_TRUE(boxes->records().value(0).request.text.endsWith(QStringLiteral("3")));
}

} // namespace
} // namespace qv::datasource
