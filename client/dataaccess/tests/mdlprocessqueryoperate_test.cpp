// The store of saved queries against a running data server: what a save writes, what a read gives
// back, keys and defaults across saves and deletes, names with quotes and names too long for the
// column, the failures each operation shows or keeps silent, and that one user's queries are out of
// another user's reach through the session.
#include "mdlprocessqueryoperate.h"

#include "runningdatahost.h"

#include "clsfields.h"
#include "clsrecordset.h"
#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>

namespace qv::client {
namespace {

namespace Q = MdlProcessQueryOperate;
using datasource::ClsRecordset;
using datasource::Enum_Ascending;
using test::RunningDataHost;

// The title under which all the queries here are saved. In the tables it is button 2, the number
// that makeDefault and the rows inserted by hand use.
const QString kAccounts = QStringLiteral("Accounts");

// Each test works on the session directly, without the facade, and checks the stored rows through
// the fixture. Two recorders run beside it: m_shown for the error windows and m_boxes for
// questions asked through the message box port.
class QueryStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.problem().isEmpty()) << m_host.problem().toStdString();
        m_dc = m_host.session();
        ASSERT_TRUE(m_dc);
        // This is the login of the session itself, which does not look for the own company's
        // currency, so none is stored beforehand.
        ASSERT_EQ(m_dc->Login(), 0);
        // Notes the title and the description of each window. The description stays empty for a
        // window that is not FrmShowInfor. The closure captures this, so TearDown removes it.
        dialogs::ErrorReporter::instance().setBoxRunner([this](QDialog& box) {
            const auto* info = qobject_cast<dialogs::FrmShowInfor*>(&box);
            m_shown << box.windowTitle() + QLatin1Char('|') + (info ? info->description() : QString());
        });
    }
    void TearDown() override { dialogs::ErrorReporter::instance().setBoxRunner({}); }

    // A data source of the field set with fields F1..Fn, sorted by F1 descending.
    static void fill(ClsRecordset& ds, int fields, const QString& fieldSet = QStringLiteral("AccountsMyAccounts"))
    {
        ds.FieldsInforName = fieldSet;
        for (int i = 1; i <= fields; ++i)
            ASSERT_NE(ds.Add(QStringLiteral("F%1").arg(i)), nullptr);
        ds.OrderByField1 = QStringLiteral("F1");
        ds.OrderByAscending1 = Enum_Ascending::Descending;
    }
    QString scalar(const QString& sql) { return m_host.fixture().scalar(sql); }
    QStringList names()
    {
        Recordset rs;
        EXPECT_EQ(Q::GetQueryInfo(*m_dc, kAccounts, rs), 0);
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r)
            out << rs.value(r, rs.fieldIndex(u"F_QUERYNAME")).displayText();
        // The read promises no order to its callers, so the names are sorted before they are
        // compared.
        out.sort();
        return out;
    }
    // The name is put into the statement as it is and the user is not asked for, so this suits
    // names without an apostrophe that one user alone has saved.
    QString keyOf(const QString& name)
    {
        return scalar(QStringLiteral("SELECT F_QUERYID FROM T_PQUERY WHERE F_QUERYNAME = '%1'").arg(name));
    }
    // Marks a saved query as the default of one list. The row stores the query's key and not its
    // name, so the query has to be saved first. An existing row for the list is deleted before the
    // insert, which leaves one row per list.
    void makeDefault(int list, const QString& name)
    {
        ASSERT_TRUE(m_host.execute(QStringLiteral("DELETE FROM T_PVBUTTON WHERE F_UID = %1 AND F_HBUTTONID = 2 AND "
                                                  "F_VBUTTONID = %2")
                                       .arg(test::kRunner)
                                       .arg(list)));
        ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO T_PVBUTTON (F_UID, F_HBUTTONID, F_VBUTTONID, "
                                                  "F_DEFQUERYID) VALUES (%1, 2, %2, '%3')")
                                       .arg(test::kRunner)
                                       .arg(list)
                                       .arg(keyOf(name))));
    }
    // Answers an empty text when the list has no default, because GetDefaultQuery then leaves the
    // passed name as it was, and here that is empty.
    QString defaultOf(const QString& list)
    {
        QString name;
        EXPECT_EQ(Q::GetDefaultQuery(*m_dc, kAccounts, list, name), 0);
        return name;
    }

    RunningDataHost m_host;
    std::unique_ptr<proxy::DataCenter> m_dc;
    QStringList m_shown;
    // Declared before m_port, which is initialised from it; members are built in the order of
    // their declaration.
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort m_port{m_boxes};
};

TEST_F(QueryStoreTest, SavesEveryFieldAndReadsBackOnlyTheSavedCriteria)
{
    ClsRecordset saved;
    fill(saved, 40);
    saved.Item(3)->QueryValue = QStringLiteral("North%");
    saved.Item(40)->QueryValue = QStringLiteral(">5");
    ASSERT_EQ(Q::SaveQuery(*m_dc, kAccounts, QStringLiteral("North"), saved), 0);
    // Each field gets a row, also the 38 without a criterion, so the count is 40 and just two
    // values are filled.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T_PQRFIELD")), QStringLiteral("40"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T_PQRFIELD WHERE F_FIELDVALUE <> ''")), QStringLiteral("2"));

    ClsRecordset target;
    fill(target, 40);
    // Every field of the target starts with an old criterion. The read has to clear the 38 that
    // were saved empty, or the user would search with a mix of two queries.
    for (int i = 1; i <= 40; ++i)
        target.Item(i)->QueryValue = QStringLiteral("old");
    target.OrderByField1 = QStringLiteral("F9");
    target.OrderByAscending1 = Enum_Ascending::Ascending;
    target.OrderByField2 = QStringLiteral("F7");
    ASSERT_EQ(Q::ReadQuery(*m_dc, kAccounts, QStringLiteral("North"), target), 0);
    QStringList criteria;
    for (int i = 1; i <= 40; ++i) {
        if (!target.Item(i)->QueryValue.isEmpty())
            criteria << QStringLiteral("%1=%2").arg(i).arg(target.Item(i)->QueryValue);
    }
    // Number and value are joined with "=", so the second entry reads "40=>5": field 40 with the
    // criterion ">5".
    EXPECT_EQ(criteria, (QStringList{QStringLiteral("3=North%"), QStringLiteral("40=>5")}));
    EXPECT_EQ(target.OrderByField1, QStringLiteral("F1"));
    EXPECT_EQ(target.OrderByAscending1, Enum_Ascending::Descending);
    // The second slot was saved empty: the data source keeps its own.
    EXPECT_EQ(target.OrderByField2, QStringLiteral("F7"));
    EXPECT_TRUE(m_shown.isEmpty()) << m_shown.join(u'\n').toStdString();
}

TEST_F(QueryStoreTest, NameWithApostropheIsSavedListedReadAndDeleted)
{
    // Single and double quotes in one name, and an apostrophe in a criterion as well: an unescaped
    // one would end the text early in the statement of the save, the read or the delete.
    const QString name = QStringLiteral("O'Brien's \"list\"");
    ClsRecordset ds;
    fill(ds, 3);
    ds.Item(1)->QueryValue = QStringLiteral("it's");
    ASSERT_EQ(Q::SaveQuery(*m_dc, kAccounts, name, ds), 0);
    EXPECT_EQ(names(), QStringList{name});
    // Cleared first, so that the criterion found afterwards has to come from the store and not
    // from the earlier assignment.
    ds.Item(1)->QueryValue.clear();
    ASSERT_EQ(Q::ReadQuery(*m_dc, kAccounts, name, ds), 0);
    EXPECT_EQ(ds.Item(1)->QueryValue, QStringLiteral("it's"));
    ASSERT_EQ(Q::DeleteQuery(*m_dc, kAccounts, name), 0);
    EXPECT_TRUE(names().isEmpty());
    // Deleting a query takes its field rows along. Left behind, they would belong to a key that no
    // query has any more.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T_PQRFIELD")), QStringLiteral("0"));
}

TEST_F(QueryStoreTest, LongNamesAreCutToTheColumnsWidthInBytes)
{
    ClsRecordset ds;
    fill(ds, 1);
    // 45 letters come back as 40. The cut is silent: the save succeeds and the list shows the
    // shorter name.
    ASSERT_EQ(Q::SaveQuery(*m_dc, kAccounts, QString(45, u'a'), ds), 0);
    // 39 bytes of text and a character of two bytes: the character would pass the width and goes whole.
    ASSERT_EQ(Q::SaveQuery(*m_dc, kAccounts, QString(39, u'b') + QStringLiteral("北京"), ds), 0);
    EXPECT_EQ(names(), (QStringList{QString(40, u'a'), QString(39, u'b')}));
}

TEST_F(QueryStoreTest, SaveKeepsTheKeyAndSaveAsReplacesIt)
{
    ClsRecordset ds;
    fill(ds, 2);
    ASSERT_EQ(Q::SaveQuery(*m_dc, kAccounts, QStringLiteral("North"), ds), 0);
    makeDefault(201, QStringLiteral("North"));
    // Remembered because the default points at this key. Whether a save keeps or replaces it
    // decides whether the default survives.
    const QString key = keyOf(QStringLiteral("North"));

    ds.Item(2)->QueryValue = QStringLiteral("x");
    // Saving under an existing name writes into the same query without a question. The key stays,
    // so the default still finds it.
    ASSERT_EQ(Q::SaveQuery(*m_dc, kAccounts, QStringLiteral("North"), ds), 0);
    EXPECT_EQ(keyOf(QStringLiteral("North")), key);
    EXPECT_EQ(defaultOf(QStringLiteral("MyAccounts")), QStringLiteral("North"));
    EXPECT_TRUE(m_boxes->records().isEmpty());

    // Save As asks first; Cancel writes nothing and shows nothing more.
    m_boxes->enqueueAnswer(ui::MessageAnswer::Cancel);
    EXPECT_EQ(Q::SaveQueryAs(*m_dc, kAccounts, QStringLiteral("North"), ds), -1);
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records().at(0).request.text, QStringLiteral("The selected record is existed.Overwrite it?"));
    EXPECT_EQ(m_boxes->records().at(0).request.icon, ui::MessageIcon::Question);
    EXPECT_EQ(m_boxes->records().at(0).request.buttons, ui::MessageButtons::OkCancel);
    EXPECT_EQ(keyOf(QStringLiteral("North")), key);
    // Cancel has to leave no transaction open, or the next save in this session would start inside
    // it.
    EXPECT_FALSE(m_dc->InTransaction());

    m_boxes->enqueueAnswer(ui::MessageAnswer::Ok);
    ASSERT_EQ(Q::SaveQueryAs(*m_dc, kAccounts, QStringLiteral("North"), ds), 0);
    // After Ok the old query is replaced by a new one with its own key. There are 2 field rows and
    // not 4, so the old rows went too, and the list loses its default because that was tied to the
    // old key.
    EXPECT_NE(keyOf(QStringLiteral("North")), key);
    EXPECT_EQ(names(), QStringList{QStringLiteral("North")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T_PQRFIELD")), QStringLiteral("2"));
    EXPECT_EQ(defaultOf(QStringLiteral("MyAccounts")), QString());
    EXPECT_TRUE(m_shown.isEmpty()) << m_shown.join(u'\n').toStdString();
}

TEST_F(QueryStoreTest, DeletingADefaultClearsItInEveryListOfTheTitle)
{
    ClsRecordset ds;
    fill(ds, 2);
    ASSERT_EQ(Q::SaveQuery(*m_dc, kAccounts, QStringLiteral("North"), ds), 0);
    ASSERT_EQ(Q::SaveQuery(*m_dc, kAccounts, QStringLiteral("South"), ds), 0);
    // The numbers stand for the lists checked below: 201 is MyAccounts, 216 AllAccounts and 202
    // MyTeamAccounts. Two of them share a default and the third has another, so the test sees both
    // what has to be cleared and what has to stay.
    makeDefault(201, QStringLiteral("North"));
    makeDefault(216, QStringLiteral("North"));
    makeDefault(202, QStringLiteral("South"));
    ASSERT_EQ(Q::DeleteQuery(*m_dc, kAccounts, QStringLiteral("North")), 0);
    EXPECT_EQ(defaultOf(QStringLiteral("MyAccounts")), QString());
    EXPECT_EQ(defaultOf(QStringLiteral("AllAccounts")), QString());
    EXPECT_EQ(defaultOf(QStringLiteral("MyTeamAccounts")), QStringLiteral("South"));
    // The three rows remain and just their default is emptied, so whatever else a row holds for
    // its list is not lost with the query.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T_PVBUTTON")), QStringLiteral("3"));
    // Nothing to delete is success and changes nothing.
    EXPECT_EQ(Q::DeleteQuery(*m_dc, kAccounts, QStringLiteral("North")), 0);
    EXPECT_EQ(names(), QStringList{QStringLiteral("South")});
    EXPECT_TRUE(m_shown.isEmpty()) << m_shown.join(u'\n').toStdString();
}

TEST_F(QueryStoreTest, FailuresAreShownByTheWritersAndKeptSilentByTheReaders)
{
    ClsRecordset ds;
    fill(ds, 2);
    EXPECT_EQ(Q::SaveQuery(*m_dc, kAccounts, QString(), ds), -1);
    EXPECT_EQ(Q::SaveQueryAs(*m_dc, kAccounts, QString(), ds), -1);
    EXPECT_EQ(Q::SaveQuery(*m_dc, QStringLiteral("NoSuchTitle"), QStringLiteral("x"), ds), -1);
    QString name = QStringLiteral("kept");
    // An unknown list is a failure that this reader does show, and the name is emptied. A known
    // list without a default is a success further down, and there the name keeps its value.
    // Callers can tell the two apart by the answer alone.
    EXPECT_EQ(Q::GetDefaultQuery(*m_dc, kAccounts, QStringLiteral("NoSuchList"), name), -1);
    EXPECT_EQ(name, QString());
    // One window for each of the four failed calls, in the order of the calls, with the name of
    // the operation as the title.
    EXPECT_EQ(m_shown, (QStringList{QStringLiteral("SaveQuery|Query Name can not be null!"),
                                    QStringLiteral("SaveQueryAs|Query Name can not be null!"),
                                    QStringLiteral("SaveQuery|Get HButton ID Failed !"),
                                    QStringLiteral("GetDefaultQuery|The VButtonID Under The Specified HButton Does Not Exit")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T_PQUERY")), QStringLiteral("0"));
    EXPECT_FALSE(m_dc->InTransaction());
    // Emptied so that the last check of the test covers just the silent cases that follow.
    m_shown.clear();

    // A list without a row or without a default has none, and the name stays as passed.
    name = QStringLiteral("as passed");
    EXPECT_EQ(Q::GetDefaultQuery(*m_dc, kAccounts, QStringLiteral("MyAccounts"), name), 0);
    EXPECT_EQ(name, QStringLiteral("as passed"));

    // A query of another field set is not read into this data source, silently.
    ASSERT_EQ(Q::SaveQuery(*m_dc, kAccounts, QStringLiteral("North"), ds), 0);
    ClsRecordset other;
    fill(other, 2, QStringLiteral("AccountsAllAccounts"));
    other.Item(1)->QueryValue = QStringLiteral("mine");
    EXPECT_EQ(Q::ReadQuery(*m_dc, kAccounts, QStringLiteral("North"), other), -1);
    // The refused read has to leave the criteria alone: the field set is compared before anything
    // in the data source is changed.
    EXPECT_EQ(other.Item(1)->QueryValue, QStringLiteral("mine"));
    EXPECT_EQ(Q::ReadQuery(*m_dc, kAccounts, QStringLiteral("Missing"), ds), -1);
    Recordset rs;
    EXPECT_EQ(Q::GetQueryInfo(*m_dc, QStringLiteral("NoSuchTitle"), rs), -1);
    EXPECT_TRUE(m_shown.isEmpty()) << m_shown.join(u'\n').toStdString();
}

TEST_F(QueryStoreTest, AnotherUsersQueriesAreOutOfReach)
{
    // Written straight into the tables for user 1, because a session can store queries for its own
    // user only. The title and the name are the ones the runner uses later.
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO T_PQUERY (F_QUERYID, F_UID, F_HBUTTONID, F_QUERYNAME, F_DATAVIEW) "
                                              "VALUES ('Q-ALICE', 1, 2, 'North', 'AccountsMyAccounts')")));
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO T_PQRFIELD (F_QUERYID, F_FIELDNAME, F_FIELDVALUE) "
                                              "VALUES ('Q-ALICE', 'F1', 'secret')")));
    EXPECT_TRUE(names().isEmpty());
    ClsRecordset ds;
    fill(ds, 2);
    EXPECT_EQ(Q::ReadQuery(*m_dc, kAccounts, QStringLiteral("North"), ds), -1);
    Recordset rs;
    // The statement names no user and no key. Alice's row exists, yet the count is 0, so the limit
    // to the user's own rows is added behind the session and does not depend on the caller's
    // condition.
    ASSERT_EQ(m_dc->OpenRecordsetByString(rs, QStringLiteral("SELECT F_FIELDVALUE FROM T_PQRFIELD")), 0);
    EXPECT_EQ(rs.recordCount(), 0);
    // Changing a row of another user and adding one to his query are both refused with -1 and do
    // not pass as a success with no rows changed.
    EXPECT_EQ(m_dc->Update(QStringLiteral("T_PQRFIELD"), QStringLiteral("F_FIELDVALUE = 'x'"), QString(),
                           QStringLiteral("F_QUERYID = 'Q-ALICE'")),
              -1);
    EXPECT_EQ(m_dc->Insert(QStringLiteral("T_PQRFIELD"), QStringLiteral("F_QUERYID, F_FIELDNAME, F_FIELDVALUE"),
                           QStringLiteral("'Q-ALICE', 'F2', 'x'")),
              -1);
    // The user's own query of the same name is a different one.
    ASSERT_EQ(Q::SaveQuery(*m_dc, kAccounts, QStringLiteral("North"), ds), 0);
    // A name is unique per user and title and not in the whole table, so the runner's save adds a
    // second query and does not overwrite Alice's.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T_PQUERY WHERE F_QUERYNAME = 'North'")), QStringLiteral("2"));
    // Field name and value joined: "F1secret" alone means that Alice's row has its old value and
    // that no row F2 was added.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(F_FIELDNAME || F_FIELDVALUE) FROM T_PQRFIELD WHERE "
                                    "F_QUERYID = 'Q-ALICE'")),
              QStringLiteral("F1secret"));
}

} // namespace
} // namespace qv::client

int main(int argc, char** argv)
{
    // Needed by the error windows the tests open, which are Qt widgets, and kept alive until the
    // last test has ended.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
