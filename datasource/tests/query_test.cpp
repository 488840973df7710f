// Query by form end to end: the owner runs the data source's condition through the server's guard
// and the SQLite translation, and the rows that come back are those the criteria ask for. Also the
// query operations' events and the saved criteria in every outcome.
#include "eventrecorder.h"

#include "connection.h"
#include "sqlcatalogue.h"
#include "sql/guard.h"
#include "sql/sqliterenderer.h"
#include "sql/translate.h"

#include <QTemporaryDir>

namespace qv::datasource {
namespace {

using testing::DataSourceTest;
using testing::EventRecorder;
using qv::Variant;
using enum Enum_EditStatus;

// The fixture links a recordset to a real SQLite file through the owner's onFetch: the recordset
// hands over a condition and an order, the lambda turns them into SQL and puts the rows into
// rs.SFRecordset. Tests set criteria, execute them and read the result back with ids().
class QueryTest : public DataSourceTest {
protected:
    // The table has to exist before the catalogue is taken, and the listener has to be attached
    // before InitDataSource, because the first load already goes through onFetch.
    void SetUp() override
    {
        qv::db::Connection::Options options;
        options.path = dir.filePath(QStringLiteral("sales.db"));
        options.create = true;
        auto opened = qv::db::Connection::open(options);
        ASSERT_TRUE(opened.ok());
        connection = std::move(opened).value();
        // The rows are picked so that criteria can tell them apart: E1 has an apostrophe and a
        // time of day, E2 a Null amount, E4 a Null name and a Null date.
        ASSERT_TRUE(connection
                        ->executeScript(QStringLiteral(
                            "CREATE TABLE TBLEXPENSE (F_EXPID VARCHAR(36), F_NAME VARCHAR(20), F_AMOUNT INT,"
                            " F_DATE DATETIME, F_PAID INT);"
                            "INSERT INTO TBLEXPENSE VALUES ('E1', 'Lunch at O''Hara', 12, '2003-03-01 12:30:45', 1);"
                            "INSERT INTO TBLEXPENSE VALUES ('E2', 'Taxi', NULL, '2003-03-10 00:00:00', 0);"
                            "INSERT INTO TBLEXPENSE VALUES ('E3', 'Hotel', 300, '2003-03-14 00:00:00', 1);"
                            "INSERT INTO TBLEXPENSE VALUES ('E4', NULL, 42, NULL, 0);"))
                        .ok());
        catalogue = std::make_unique<qv::db::SqlCatalogue>(connection->catalogue());
        guard = std::make_unique<qv::sql::Guard>(*catalogue, qv::sql::GuardRules{});
        scope = guard->scopeOfTable(QStringLiteral("TBLEXPENSE"));

        // Added first so that it becomes Item(1), the column ids() reads.
        rs.Add(QStringLiteral("F_EXPID"));
        name = rs.Add(QStringLiteral("F_NAME"));
        name->FieldType = Enum_FieldType::F_Text;
        name->DisplayName = QStringLiteral("Name");
        amount = rs.Add(QStringLiteral("F_AMOUNT"));
        amount->FieldType = Enum_FieldType::F_Numeral;
        amount->DefinedSize = 4;
        amount->DisplayName = QStringLiteral("Amount");
        date = rs.Add(QStringLiteral("F_DATE"));
        date->FieldType = Enum_FieldType::F_Date;
        date->DateType = Enum_DateType::D_YMD;
        date->DisplayName = QStringLiteral("Date");
        // It gets no DisplayName, so messages about this field show empty quotes; a case further
        // down expects exactly that.
        paid = rs.Add(QStringLiteral("F_PAID"));
        paid->FieldType = Enum_FieldType::F_Boolean;
        // A fixed order lets the tests compare lists of ids directly.
        rs.OrderByField1 = QStringLiteral("F_EXPID");
        // With the clock held here, TODAY() is 2003-03-15 and TODAY()-7 is 2003-03-08 on every
        // run.
        rs.setClock([] { return QDateTime(QDate(2003, 3, 15), QTime(9, 0)); });

        // The owner: every condition goes through the guard and the translation, as on the server.
        owner.onFetch = [this](const QString& condition, const QString& order) {
            QString sql = QStringLiteral("SELECT * FROM TBLEXPENSE");
            // Without criteria there is no WHERE clause, and all four rows come back.
            if (!condition.isEmpty()) {
                qv::sql::TranslateOptions translate;
                translate.catalogue = catalogue.get();
                translate.scope = &scope;
                translate.guard = guard.get();
                // A failing ASSERT leaves only this lambda, not the test: SFRecordset is then not
                // assigned, and the test goes on with the failure recorded.
                const auto translated = qv::sql::translateCondition(condition, sqlite, translate);
                ASSERT_TRUE(translated.ok()) << condition.toStdString();
                sql += QStringLiteral(" WHERE ") + translated.value();
            }
            if (!order.isEmpty())
                sql += QStringLiteral(" ORDER BY ") + order;
            auto rows = connection->query(sql);
            ASSERT_TRUE(rows.ok()) << sql.toStdString();
            rs.SFRecordset = std::move(rows).value();
        };
        rs.addListener(&owner);
        ASSERT_FALSE(rs.InitDataSource());
        // Drops the events of the first load, so a test sees only those it causes itself.
        owner.take();
    }

    // Rows count from 1 to Rows(). The result reflects whatever was fetched last, in fetch order.
    QStringList ids()
    {
        QStringList values;
        for (qint32 row = 1; row <= rs.Rows(); ++row)
            values << rs.Item(1)->GetValue(row).displayText();
        return values;
    }

    // One full query round. NewQuery blanks the criteria of the round before, SetValue in query
    // status fills the criteria texts, and ExecuteQuery fetches the rows. EXPECT is used because
    // ASSERT cannot stand in a function that returns a value.
    QStringList run(std::initializer_list<std::pair<ClsFields*, const char*>> criteria)
    {
        EXPECT_FALSE(rs.NewQuery());
        for (const auto& [field, text] : criteria)
            (void)field->SetValue(Variant::fromString(QString::fromUtf8(text)));
        EXPECT_FALSE(rs.ExecuteQuery());
        EXPECT_EQ(rs.EditStatus(), E_Default);
        return ids();
    }

    // Members are destroyed in reverse order, so the guard goes before the catalogue, and the
    // connection before the directory that holds its file.
    QTemporaryDir dir;
    std::unique_ptr<qv::db::Connection> connection;
    std::unique_ptr<qv::db::SqlCatalogue> catalogue;
    std::unique_ptr<qv::sql::Guard> guard;
    qv::sql::Scope scope;
    qv::sql::SqliteRenderer sqlite;
    ClsRecordset rs;
    ClsFields* name = nullptr;
    ClsFields* amount = nullptr;
    ClsFields* date = nullptr;
    ClsFields* paid = nullptr;
    EventRecorder owner;
};

TEST_F(QueryTest, ExecutedCriteriaSelectTheRows)
{
    EXPECT_EQ(ids(), (QStringList{"E1", "E2", "E3", "E4"}));
    struct Case {
        std::initializer_list<std::pair<ClsFields*, const char*>> criteria;
        QStringList expected;
    };
    // Amounts are 12, Null, 300 and 42. ">=12 and <=100" takes 12 and 42, while "NOT<=12" also
    // takes the Null of E2, which a plain SQL NOT would leave out. "O'Hara" matches inside a
    // longer text. "03/10/2003" is read month first, giving the 10th and the 14th. Criteria on two
    // fields must both hold.
    const Case cases[] = {
        {{{amount, ">=12 and <=100"}}, {"E1", "E4"}},
        {{{amount, "NOT<=12"}}, {"E2", "E3", "E4"}},
        {{{amount, "NULL OR >100"}}, {"E2", "E3"}},
        {{{name, "O'Hara"}}, {"E1"}},
        {{{name, "NULL"}, {paid, "0"}}, {"E4"}},
        {{{name, "NULL OR Taxi"}}, {"E2", "E4"}},
        {{{date, "<TODAY()-7"}}, {"E1"}},
        {{{date, ">=03/10/2003 and <=TODAY()"}}, {"E2", "E3"}},
        {{{date, "not null"}, {paid, "1"}}, {"E1", "E3"}},
    };
    // The streamed SysCondition is evaluated only on failure, after run(), so it is the condition
    // of the failing case.
    for (const auto& c : cases)
        EXPECT_EQ(run(c.criteria), c.expected) << rs.SysCondition.toStdString();
}

TEST_F(QueryTest, QueryOperationsRaiseTheirEventsAndKeepTheSavedCriteria)
{
    // Written straight into QueryValue before query status, so that NewQuery has a text to save.
    amount->QueryValue = QStringLiteral(">10");
    ASSERT_FALSE(rs.NewQuery());
    // UpdateRecordBefore comes ahead of EditStatusChange: a pending record is dealt with before
    // query status is entered.
    EXPECT_EQ(owner.take(), (QStringList{"NewQueryBefore", "UpdateRecordBefore", "RecordPointerChange2",
                                         "EditStatusChange", "SysNewQueryAfter", "NewQueryAfter",
                                         "RecordPointerChange"}));
    EXPECT_EQ(rs.EditStatus(), E_Query);
    EXPECT_TRUE(amount->QueryValue.isEmpty());
    (void)amount->SetValue(Variant::fromString(QStringLiteral("<5")));
    ASSERT_FALSE(rs.CancelQuery());
    // The "<5" entered in query status is dropped, and the text saved by NewQuery returns.
    EXPECT_EQ(amount->QueryValue, QStringLiteral(">10"));
    EXPECT_EQ(rs.EditStatus(), E_Default);

    // Refine keeps the criteria; an executed query leaves them in force.
    ASSERT_FALSE(rs.RefineQuery());
    EXPECT_EQ(amount->QueryValue, QStringLiteral(">10"));
    owner.take();
    ASSERT_FALSE(rs.ExecuteQuery());
    const QStringList events = owner.take();
    EXPECT_EQ(events.first(), QStringLiteral("ExecuteQueryBefore"));
    // Only the first event and the last three are pinned down; what the fetch raises in between is
    // left open.
    EXPECT_EQ(events.mid(events.size() - 3),
              (QStringList{"SysExecuteQueryAfter", "ExecuteQueryAfter", "RecordPointerChange"}));
    // ">10" keeps 12, 300 and 42; the Null amount of E2 does not match.
    EXPECT_EQ(ids(), (QStringList{"E1", "E3", "E4"}));

    // Cancel outside query status does nothing; ClearQuery empties every criteria text.
    EXPECT_FALSE(rs.CancelQuery());
    EXPECT_TRUE(owner.take().isEmpty());
    ASSERT_FALSE(rs.ClearQuery());
    EXPECT_TRUE(amount->QueryValue.isEmpty());
    ASSERT_FALSE(rs.RefreshDataSource());
    EXPECT_EQ(ids().size(), 4);

    // A cancelled ExecuteQuery keeps query status and the saved texts.
    amount->QueryValue = QStringLiteral("1");
    ASSERT_FALSE(rs.NewQuery());
    // The recorder refuses the Before events named in this list. A cancelled ExecuteQuery still
    // answers False, so the status has to be checked as well.
    owner.cancel << QStringLiteral("ExecuteQueryBefore");
    EXPECT_FALSE(rs.ExecuteQuery());
    EXPECT_EQ(rs.EditStatus(), E_Query);
    ASSERT_FALSE(rs.CancelQuery());
    EXPECT_EQ(amount->QueryValue, QStringLiteral("1"));
}

// Invalid criteria must answer True, show a box that names the field, stay in query status and
// leave the saved criteria restorable.
TEST_F(QueryTest, CriteriaWithoutAValidConditionKeepQueryMode)
{
    struct Case {
        ClsFields* field;
        const char* text;
        const char* box;
    };
    // An operator without a value counts as Null (94), and a text that does not convert is a
    // mismatch (13). For the Boolean field "yes" is reported as Null, not as a mismatch.
    const Case cases[] = {
        {amount, "<=", "Error|Error:94\n'Amount' can not be null."},
        {amount, "abc", "Error|Error:13\n'Amount': \"abc\" is not a number."},
        {paid, "yes", "Error|Error:94\n'' can not be null."},
        {date, "yesterday", "Error|Error:13\n'Date': \"yesterday\" is not a date."},
    };
    for (const auto& c : cases) {
        amount->QueryValue = QStringLiteral("12");
        ASSERT_FALSE(rs.NewQuery());
        // Emptied so that the first box below belongs to this case.
        boxes->clear();
        (void)c.field->SetValue(Variant::fromString(QString::fromLatin1(c.text)));
        owner.take();
        EXPECT_TRUE(rs.ExecuteQuery()) << c.text;
        EXPECT_EQ(rs.EditStatus(), E_Query) << c.text;
        // value(0) yields an empty string when no box was shown, so the comparison fails without
        // reading out of range.
        EXPECT_EQ(shownBoxes().value(0).toStdString(), c.box) << c.text;
        EXPECT_FALSE(owner.take().contains(QStringLiteral("DataSourceRefreshUser"))) << c.text;
        // The saved criteria are still there to go back to.
        ASSERT_FALSE(rs.CancelQuery());
        EXPECT_EQ(amount->QueryValue, QStringLiteral("12")) << c.text;
        // Paid and date had no text when NewQuery saved the criteria, so cancelling empties them;
        // amount was checked just above.
        EXPECT_TRUE(c.field == amount || c.field->QueryValue.isEmpty()) << c.text;
    }
}

TEST_F(QueryTest, CancelWithoutSavedCriteriaIsAnErrorAndKeepsQueryStatus)
{
    // Query status is forced without NewQuery, so no criteria were ever saved for CancelQuery to
    // restore.
    rs.setEditStatus(E_Query);
    EXPECT_TRUE(rs.CancelQuery());
    EXPECT_EQ(rs.EditStatus(), E_Query);
    EXPECT_EQ(boxes->records().size(), 1);
}

// In query status Modify writes the criteria text instead of a record value, and the owner can
// still refuse it in ModifyBefore.
TEST_F(QueryTest, AQueryValueTheOwnerRefusesIsNotKept)
{
    ASSERT_FALSE(rs.NewQuery());
    owner.take();
    // Taken while the owner accepts it.
    EXPECT_FALSE(rs.Modify(QStringLiteral("F_AMOUNT"), Variant::fromString(QStringLiteral(">10"))));
    EXPECT_EQ(amount->QueryValue, QStringLiteral(">10"));
    EXPECT_EQ(owner.take(), (QStringList{"ModifyBefore F_AMOUNT", "ValueQueryChange F_AMOUNT", "SysModifyAfter", "ModifyAfter"}));
    // Refused: the earlier criteria stay, and no after-change event follows.
    owner.cancel << QStringLiteral("ModifyBefore");
    // Unlike a cancelled ExecuteQuery, a refused Modify answers True.
    EXPECT_TRUE(rs.Modify(QStringLiteral("F_AMOUNT"), Variant::fromString(QStringLiteral("<5"))));
    EXPECT_EQ(amount->QueryValue, QStringLiteral(">10"));
    EXPECT_EQ(owner.take(), (QStringList{"ModifyBefore F_AMOUNT"}));
    EXPECT_EQ(rs.EditStatus(), E_Query);
}

} // namespace
} // namespace qv::datasource
