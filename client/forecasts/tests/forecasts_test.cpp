// The forecast statistics controller and its chart rows, through a test host that sets FSGrid to a
// grid and FSChart to a forecast chart and hands tree nodes as fixtures ("C-1", "T1", "M5"), against
// a data server running in the test's process. The runner (5, team 1) reads every opportunity and
// manages the company's forecasts unless a test says otherwise.
#include "accountsfixture.h"

#include "clsforcasts.h"
#include "clsforcastschat.h"
#include "forecaststexts.h"
#include "frmforecasts.h"
#include "frmpopupmenu.h"

#include "datahostfixture.h"
#include "datevalue.h"
#include "db/connection.h"
#include "forecastchart.h"
#include "grid.h"
#include "othersetup.h"
#include "sql/sqlitefunctions.h"
#include "sql/translate.h"
#include "tree.h"

#include <QDate>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTableWidget>
#include <QTreeWidget>

#include <sqlite3.h>

namespace qv::forecasts::test {
namespace {

using records::RecordController;
using client::test::kRunner;
using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;

class ForecastsTest : public accounts::test::AccountsServerTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(execute(datahost::test::DataHostFixture::everyRight(QString::number(kRunner), QStringLiteral("3"))));
        if (!quotaRight.isEmpty()) {
            ASSERT_TRUE(execute(
                QStringLiteral("INSERT INTO TBLSLQTAUTH (F_UID, F_TEAMID, F_MNGTEAM, F_MNGALLMEMBER) VALUES ") + quotaRight));
        }
        text::setLanguageOverride(text::Language::English);
        AccountsServerTest::SetUp();
        if (HasFatalFailure())
            return;
        m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
        m_scopedBoxes = std::make_unique<ui::ScopedMessageBoxPort>(m_boxes);
        m_fc.FSGrid = &m_grid;
        m_fc.setChat(&m_chat);
        m_chat.FSChart = &m_chart;
        m_setup.MonthLength = 6;
        m_setup.QuarterLength = 4;
        m_setup.YearLength = 3;
        m_chat.setOtherSetup(&m_setup);
        m_grid.resize(900, 300);
        m_chart.resize(900, 420);
    }
    void TearDown() override
    {
        m_chat.MyCloseRecordset();
        m_fc.MyCloseRecordset();
        m_grid.setGridRecordset(nullptr);
        m_scopedBoxes.reset();
        text::setLanguageOverride(std::nullopt);
        AccountsServerTest::TearDown();
    }

    // A stored snapshot with its values ("200305=10,200306=" an item with a Null value).
    void addSnapshot(const QString& id, qint32 uid, qint32 kind, const QString& day, qint32 revision,
                     const QString& values, qint32 valueKind = 1, qint32 periodKind = 1)
    {
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLOPPFCSTAT (F_OFCSID, F_UID, F_UTYPE, F_OFCSDATATYPE, "
                                           "F_OFCSDURATYPE, F_OFCSDATE, F_REVISION) VALUES ('%1', %2, %3, %4, %5, '%6', %7)")
                                .arg(id)
                                .arg(uid)
                                .arg(kind)
                                .arg(valueKind)
                                .arg(periodKind)
                                .arg(day)
                                .arg(revision)));
        for (const QString& pair : values.split(u',', Qt::SkipEmptyParts)) {
            const QStringList kv = pair.split(u'=');
            const QString v = kv.value(1).isEmpty() ? QStringLiteral("NULL") : kv.value(1);
            ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLOFCSITEM (F_OFCSID, F_OFCSDURATION, F_REVENUE, F_OPPCOUNT) "
                                               "VALUES ('%1', %2, %3, %4)")
                                    .arg(id, kv.value(0), valueKind == 1 ? v : QStringLiteral("NULL"),
                                         valueKind == 2 ? v : QStringLiteral("NULL"))));
        }
    }
    // An opportunity owned by owner closing on close, with the owner's forecast (revenue Null when
    // empty, probability 100) and further members with forecasts of their own.
    void addOpportunity(qint32 owner, const QDate& close, const QString& revenue, bool counted = true,
                        const QList<QPair<qint32, QString>>& members = {})
    {
        const QString id = QStringLiteral("opp-%1").arg(++m_made);
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_OPPCLSDATE) VALUES "
                                           "('%1', '%1', '%2')")
                                .arg(id, close.toString(QStringLiteral("yyyy-MM-dd")))));
        const auto member = [&](qint32 uid, bool primary, const QString& value) {
            ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', %2, %3)")
                                    .arg(id)
                                    .arg(uid)
                                    .arg(primary ? 1 : 0)));
            ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLOPPFORECAST (F_OPPID, F_UID, F_OFCSIGNAL, F_OFCREVENUE, "
                                               "F_OFCPRBBLT) VALUES ('%1', %2, %3, %4, 100)")
                                    .arg(id)
                                    .arg(uid)
                                    .arg(counted ? 1 : 0)
                                    .arg(value.isEmpty() ? QStringLiteral("NULL") : value)));
        };
        member(owner, true, revenue);
        for (const auto& m : members)
            member(m.first, false, m.second);
    }
    QString rows(const QString& sql) { return m_host.fixture().rows(sql); }
    // The values of a member's stored records of one kind pair, oldest first: "rev:key=value;...".
    QString stored(qint32 uid, qint32 kind, qint32 valueKind, qint32 periodKind)
    {
        return rows(QStringLiteral("SELECT S.F_REVISION, I.F_OFCSDURATION, COALESCE(I.F_REVENUE, I.F_OPPCOUNT) FROM "
                                   "TBLOPPFCSTAT S LEFT JOIN TBLOFCSITEM I ON I.F_OFCSID = S.F_OFCSID WHERE S.F_UID = %1 "
                                   "AND S.F_UTYPE = %2 AND S.F_OFCSDATATYPE = %3 AND S.F_OFCSDURATYPE = %4 ORDER BY "
                                   "S.F_OFCSDATE, S.F_REVISION, I.F_OFCSDURATION")
                        .arg(uid)
                        .arg(kind)
                        .arg(valueKind)
                        .arg(periodKind));
    }
    QString cell(const QString& field, qint32 row) { return RecordController::valueOf(m_fc.ForcastStat, field, row).displayText(); }
    QStringList periodList() const
    {
        QStringList list;
        for (qint32 i = m_fc.ForcastDetailLBound(); i <= m_fc.ForcastDetailUBound(); ++i)
            list << QString::number(m_fc.ForcastDetailItem(i));
        return list;
    }
    static QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }
    static qint32 monthKey(const QDate& d) { return d.year() * 100 + d.month(); }
    // The chart rows as "CloseTime value date version" lines.
    QStringList chartRows()
    {
        QStringList list;
        ClsRecordset& ds = m_chat.ForcastChatRecordset;
        ClsFields* value = RecordController::fieldOf(ds, QStringLiteral("ExpectedValue"));
        if (!value)
            value = RecordController::fieldOf(ds, QStringLiteral("ForecastNumber"));
        for (qint32 row = 1; row <= ds.Rows(); ++row) {
            const auto day = RecordController::valueOf(ds, QStringLiteral("ForecastDate"), row).toDate();
            const auto close = RecordController::valueOf(ds, QStringLiteral("CloseTime"), row).toDate();
            list << (close.ok() ? dates::toDate(close.value()).toString(QStringLiteral("yyyy/MM/dd")) : QString()) + u' '
                        + (value ? value->GetValue(row).displayText() : QString()) + u' '
                        + (day.ok() ? dates::toDate(day.value()).toString(QStringLiteral("MM-dd")) : QString()) + u' '
                        + RecordController::valueOf(ds, QStringLiteral("ForecastVer"), row).displayText();
        }
        return list;
    }

    QString quotaRight = QStringLiteral("(5, -1, 1, 1)");
    ClsForcasts m_fc;
    ClsForcastsChat m_chat{&m_fc};
    grid::Grid m_grid;
    charts::ForecastChart m_chart;
    client::OtherSetup m_setup;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes;
    std::unique_ptr<ui::ScopedMessageBoxPort> m_scopedBoxes;
    int m_made = 0;
};

TEST(ForecastCaptions, NameEachPeriodKeyInBothLanguages)
{
    struct Case {
        qint32 key;
        qint32 kind;
        const char* english;
        const char* chinese;
    };
    const Case cases[] = {
        {200305, 1, "May 2003", "2003年5月"},
        {200310, 1, "October 2003", "2003年10月"},
        {200332, 2, "No.2 Quarter 2003", "2003年第2季度"},
        {200300, 3, "2003 ", "2003年"},
        {200305, 4, "", ""},
        {200313, 1, "", "2003年13月"},
    };
    for (const text::Language language : {text::Language::English, text::Language::Chinese}) {
        text::setLanguageOverride(language);
        for (const Case& c : cases) {
            EXPECT_EQ(ClsForcasts::GetDurationCaption(c.key, c.kind),
                      QString::fromUtf8(language == text::Language::English ? c.english : c.chinese))
                << c.key << " kind " << c.kind;
        }
    }
    text::setLanguageOverride(std::nullopt);
}

TEST(ForecastChartRows, CloseTimeIsThePeriodsFirstDay)
{
    EXPECT_EQ(ClsForcastsChat::closeTime(200307, 1), QStringLiteral("2003/07/01"));
    EXPECT_EQ(ClsForcastsChat::closeTime(200334, 2), QStringLiteral("2003/10/01"));
    EXPECT_EQ(ClsForcastsChat::closeTime(200331, 2), QStringLiteral("2003/1/01"));
    EXPECT_EQ(ClsForcastsChat::closeTime(200300, 3), QStringLiteral("2003/01/01"));
    EXPECT_EQ(ClsForcastsChat::firstDay(200334, 2).toDate().value(), ClsForcastsChat::firstDay(200310, 1).toDate().value());
    EXPECT_EQ(dates::toDate(ClsForcastsChat::firstDay(200331, 2).toDate().value()), QDate(2003, 1, 1));
}

// The period query as sent, rendered for SQLite with the clock at 20 May 2003: the window starts on
// the first day of the period two before the current one and has no end; a Null value counts but
// adds nothing; an opportunity is counted once, with its primary owner's forecast.
TEST(ForecastPeriodQuery, WindowsStartTwoPeriodsBackOnTheServersClock)
{
    db::Connection::Options options;
    options.path = QStringLiteral(":memory:");
    options.create = true;
    options.systemViews = false;
    auto opened = db::Connection::open(options);
    ASSERT_TRUE(opened.ok());
    db::Connection& c = *opened.value();
    sql::FunctionOptions clock;
    clock.clock = [] { return QDateTime(QDate(2003, 5, 20), QTime(10, 11, 12)); };
    ASSERT_TRUE(sql::registerFunctions(c.handle(), clock).ok());
    ASSERT_TRUE(c.executeScript(QStringLiteral(
                                    "CREATE TABLE VW_OPPORTUNITY (PRIM_ID INT, ACL_ISPRIMARY INT, FORE_SIGNAL INT, "
                                    "FORE_VALUE_X MONEY, F_OPPCLSDATE DATETIME);"
                                    "CREATE TABLE TblUser (F_UID INT, F_TEAMID INT);"
                                    "INSERT INTO TblUser VALUES (5, 1), (6, 2);"
                                    // Before and on each window's start, then later ones.
                                    "INSERT INTO VW_OPPORTUNITY VALUES (5, 1, 1, 1, '2000-12-31 00:00:00'), "
                                    "(5, 1, 1, 2, '2001-01-01 00:00:00'), (5, 1, 1, 4, '2002-09-30 23:59:59'), "
                                    "(5, 1, 1, 8, '2002-10-01 00:00:00'), (5, 1, 1, 16, '2003-02-28 12:00:00'), "
                                    "(5, 1, 1, 32, '2003-03-01 00:00:00'), (5, 1, 1, NULL, '2003-05-31 00:00:00'), "
                                    "(5, 1, 1, 64, '2009-01-15 00:00:00'), "
                                    // Not forecast; another owner; a member's row of an owner's opportunity.
                                    "(5, 1, 0, 1000, '2003-04-01 00:00:00'), (6, 1, 1, 2000, '2003-04-01 00:00:00'), "
                                    "(5, 0, 1, 100, '2003-04-01 00:00:00');"))
                    .ok());
    struct Case {
        qint32 member;
        qint32 host;
        qint32 valueKind;
        qint32 periodKind;
        const char* expected; // "key=value" in the query's order
    };
    const Case cases[] = {
        {1, 5, 1, 1, "200303=32,200305=0,200901=64"},
        {1, 5, 2, 1, "200303=1,200305=1,200901=1"},
        {1, 5, 1, 2, "200234=8,200331=48,200332=0,200931=64"},
        {1, 5, 1, 3, "200100=2,200200=12,200300=48,200900=64"},
        {2, 2, 1, 1, "200304=2000"},
        {3, -1, 2, 3, "200100=1,200200=2,200300=4,200900=1"},
    };
    for (const Case& k : cases) {
        const QString text = ClsForcasts::periodQuery(k.member, k.host, k.valueKind, k.periodKind);
        sql::TranslateOptions translateOptions;
        const auto rendered = sql::translate(text, c.renderer(), translateOptions);
        ASSERT_TRUE(rendered.ok()) << text.toStdString();
        auto answer = c.query(rendered.value());
        ASSERT_TRUE(answer.ok()) << rendered.value().toStdString();
        QStringList got;
        const Recordset& rs = answer.value();
        for (int row = 0; row < rs.recordCount(); ++row) {
            const Variant v = rs.value(row, 0);
            const auto d = v.toDouble();
            got << rs.value(row, 1).displayText() + u'=' + (v.isMissing() ? QStringLiteral("0") : QString::number(d.value()));
        }
        EXPECT_EQ(got.join(u','), QString::fromLatin1(k.expected)) << k.member << '/' << k.valueKind << '/' << k.periodKind;
    }
}

// Loads follow the tree: one column per period any record has, a period a record lacks empty, the
// company read with F_UID -1 whatever its node carries, the kind already shown left alone.
TEST_F(ForecastsTest, LoadsOneColumnPerPeriodOfTheMembersRecords)
{
    addSnapshot(QStringLiteral("R1"), kRunner, 1, QStringLiteral("2003-05-01"), 1, QStringLiteral("200305=10,200306=20"));
    addSnapshot(QStringLiteral("R2"), kRunner, 1, QStringLiteral("2003-05-01"), 2, QStringLiteral("200306=5,200307=7,200308="));
    addSnapshot(QStringLiteral("Q1"), kRunner, 1, QStringLiteral("2003-05-01"), 1, QStringLiteral("200332=99"), 1, 2);
    addSnapshot(QStringLiteral("C1"), -1, 3, QStringLiteral("2003-04-01"), 1, QStringLiteral("200304=1000"));

    m_fc.TreeNodeClick({QStringLiteral("M5"), true, QStringLiteral("runner(Run Ner)")});
    EXPECT_EQ(periodList().join(u','), QStringLiteral("0,200305,200306,200307,200308"));
    ASSERT_EQ(m_fc.ForcastStat.Rows(), 2);
    EXPECT_EQ(cell(QStringLiteral("F_OFCSID"), 1), QStringLiteral("R1"));
    EXPECT_EQ(cell(QStringLiteral("200305"), 1), QStringLiteral("10"));
    EXPECT_TRUE(RecordController::valueOf(m_fc.ForcastStat, QStringLiteral("200305"), 2).isMissing());
    EXPECT_TRUE(RecordController::valueOf(m_fc.ForcastStat, QStringLiteral("200308"), 2).isMissing());
    EXPECT_EQ(cell(QStringLiteral("CurSymbol"), 1), m_dc->SelfCurrencySign);
    EXPECT_EQ(m_fc.ForcastDetailItem(-1), 0);
    EXPECT_EQ(m_fc.ForcastDetailItem(m_fc.ForcastDetailUBound() + 1), 0);
    EXPECT_EQ(m_fc.GetValue().displayText(), QStringLiteral("R1"));
    auto title = m_grid.GridTitles().Item(Variant::fromString(QStringLiteral("200306")));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->DisplayName, ClsForcasts::GetDurationCaption(200306, 1));
    EXPECT_TRUE(m_grid.EditModify());

    // Choosing the period kind already shown: no reload (the fields stay the same objects).
    ClsFields* before = m_fc.ForcastStat.Item(QStringLiteral("F_OFCSID"));
    m_fc.UserCommandEvents(QStringLiteral("Month"));
    m_fc.ListCommandEvents(QStringLiteral("Forecast"));
    m_fc.UserCommandEvents(QStringLiteral("Week"));
    EXPECT_EQ(m_fc.ForcastStat.Item(QStringLiteral("F_OFCSID")), before);
    m_fc.UserCommandEvents(QStringLiteral("Quarter"));
    EXPECT_EQ(periodList().join(u','), QStringLiteral("0,200332"));
    EXPECT_TRUE(m_grid.Caption().endsWith(QStringLiteral("Quarter")));
    m_fc.ListCommandEvents(QStringLiteral("Opportunity Quantity"));
    EXPECT_EQ(m_fc.DestinationType, 2);
    EXPECT_EQ(m_fc.ForcastDetailUBound(), 0);
    EXPECT_EQ(RecordController::fieldOf(m_fc.ForcastStat, QStringLiteral("CurSymbol")), nullptr);

    // A member without records: the fixed columns only, no period titles, no rows.
    m_fc.UserCommandEvents(QStringLiteral("Month"));
    m_fc.ListCommandEvents(QStringLiteral("Forecast"));
    m_fc.TreeNodeClick({QStringLiteral("M1"), false, QStringLiteral("alice")});
    EXPECT_EQ(periodList().join(u','), QStringLiteral("0"));
    EXPECT_EQ(m_fc.ForcastStat.Rows(), 0);
    EXPECT_EQ(m_grid.GridTitles().Count(), 7);
    EXPECT_EQ(m_fc.GetValue().displayText(), QString());
    EXPECT_FALSE(m_grid.EditModify());

    // The company whatever number its node carries.
    m_fc.TreeNodeClick({QStringLiteral("C7"), false, QStringLiteral("Company")});
    EXPECT_EQ(m_fc.ForcastStatType, 3);
    ASSERT_EQ(m_fc.ForcastStat.Rows(), 1);
    EXPECT_EQ(cell(QStringLiteral("200304"), 1), QStringLiteral("1000"));
}

// Saves on the server: the revision and the period values of the row, nothing else; an emptied cell
// loses its item, a period the record lacked is not written, a copy is a new record, a deletion
// takes the items and then the header.
TEST_F(ForecastsTest, SavesWriteTheRowsRevisionAndValues)
{
    addSnapshot(QStringLiteral("R1"), kRunner, 1, QStringLiteral("2003-05-01"), 1, QStringLiteral("200305=10,200306=20"));
    addSnapshot(QStringLiteral("R2"), kRunner, 1, QStringLiteral("2003-05-02"), 1, QStringLiteral("200306=5,200307=7"));
    m_fc.TreeNodeClick({QStringLiteral("M5"), true, QStringLiteral("runner")});
    ClsRecordset& ds = m_fc.ForcastStat;
    ASSERT_EQ(ds.Rows(), 2);

    ds.setAbsolutePosition(2);
    ASSERT_FALSE(ds.Modify(QStringLiteral("200307"), Variant()));
    ASSERT_FALSE(ds.Modify(QStringLiteral("F_REVISION"), Variant::fromLong(9)));
    ASSERT_EQ(ds.UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(rows(QStringLiteral("SELECT F_OFCSDATE, F_REVISION FROM TBLOPPFCSTAT WHERE F_OFCSID = 'R2'")),
              QStringLiteral("2003-05-02/9"));
    EXPECT_EQ(rows(QStringLiteral("SELECT F_OFCSDURATION, F_REVENUE, F_OPPCOUNT FROM TBLOFCSITEM WHERE F_OFCSID = 'R2' "
                                  "ORDER BY 1")),
              QStringLiteral("200306/5/<null>"));

    ds.setAbsolutePosition(1);
    ASSERT_FALSE(ds.CopyRecord());
    ASSERT_FALSE(ds.Modify(QStringLiteral("F_REVISION"), Variant::fromLong(4)));
    ASSERT_FALSE(ds.Modify(QStringLiteral("200307"), Variant::fromCurrency(Currency::fromLong(3))));
    ASSERT_EQ(ds.UpdateRecord(), Enum_EditRecord::E_Succeed);
    const QString copy = m_fc.GetValue().displayText();
    EXPECT_NE(copy, QStringLiteral("R1"));
    EXPECT_EQ(rows(QStringLiteral("SELECT F_UID, F_UTYPE, F_OFCSDATATYPE, F_OFCSDURATYPE, F_OFCSDATE, F_REVISION FROM "
                                  "TBLOPPFCSTAT WHERE F_OFCSID = '%1'")
                       .arg(copy)),
              QStringLiteral("5/1/1/1/2003-05-01/4"));
    EXPECT_EQ(rows(QStringLiteral("SELECT F_OFCSDURATION, F_REVENUE FROM TBLOFCSITEM WHERE F_OFCSID = '%1' ORDER BY 1")
                       .arg(copy)),
              QStringLiteral("200305/10,200306/20,200307/3"));

    m_boxes->enqueueAnswer(ui::MessageAnswer::Yes);
    const qint32 rowsBefore = ds.Rows();
    for (qint32 row = 1; row <= ds.Rows(); ++row) {
        if (cell(QStringLiteral("F_OFCSID"), row) == QStringLiteral("R1")) {
            ds.setAbsolutePosition(row);
            break;
        }
    }
    ASSERT_FALSE(ds.DeleteRecord());
    (void)ds.UpdateRecord();
    EXPECT_EQ(ds.Rows(), rowsBefore - 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM TBLOPPFCSTAT WHERE F_OFCSID = 'R1'")), QStringLiteral("0"));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM TBLOFCSITEM WHERE F_OFCSID = 'R1'")), QStringLiteral("0"));

    // The grid's new record is never made: a new snapshot is stored and becomes current.
    const qint32 stored = rows(QStringLiteral("SELECT COUNT(*) FROM TBLOPPFCSTAT")).toInt();
    (void)ds.NewRecord();
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM TBLOPPFCSTAT")).toInt(), stored + 1);
    EXPECT_EQ(m_fc.GetValue().displayText(), m_fc.IDValue.displayText());
    EXPECT_EQ(cell(QStringLiteral("F_OFCSDATE"), 0).left(10), today());
}

// The server's refusals come back as 2 (the edit undone), other failures as 1.
TEST_F(ForecastsTest, RefusedSavesAnswerTwo)
{
    EXPECT_EQ(ClsForcasts::saveAnswerOf(0x80040200u), 1);
    EXPECT_EQ(ClsForcasts::saveAnswerOf(0x80040201u), 2);
    EXPECT_EQ(ClsForcasts::saveAnswerOf(0x80040319u), 2);
    EXPECT_EQ(ClsForcasts::saveAnswerOf(5u), 1);
    // The runner edits alice's record although he manages nobody: the server refuses. He reads her
    // team's forecasts by the forecast flags of his row, which give no right to write them.
    ASSERT_TRUE(execute(QStringLiteral("DELETE FROM TBLSLQTAUTH WHERE F_UID = 5")));
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLSLQTAUTH (F_UID, F_TEAMID, F_MNGTEAM, F_MNGALLMEMBER, F_MNGTEAMFC, "
                                       "F_MNGALLMBFC) VALUES (5, 1, 0, 0, 1, 1)")));
    addSnapshot(QStringLiteral("A1"), 1, 1, QStringLiteral("2003-05-01"), 1, QStringLiteral("200305=10"));
    m_fc.TreeNodeClick({QStringLiteral("M1"), true, QStringLiteral("alice")});
    ASSERT_EQ(m_fc.ForcastStat.Rows(), 1);
    ASSERT_FALSE(m_fc.ForcastStat.Modify(QStringLiteral("F_REVISION"), Variant::fromLong(3)));
    EXPECT_EQ(m_fc.m_SaveForcastToDB(), 2);
    EXPECT_EQ(rows(QStringLiteral("SELECT F_REVISION FROM TBLOPPFCSTAT WHERE F_OFCSID = 'A1'")), QStringLiteral("1"));

    // A snapshot of a member he does not manage: refused, nothing stored, the box shown.
    shown.clear();
    EXPECT_EQ(m_fc.TransactWhenAddSelfForcastRecord(popups::ForecastNode{QStringLiteral("M1"), QStringLiteral("alice")}), -1);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM TBLOPPFCSTAT")), QStringLiteral("1"));
    EXPECT_FALSE(shown.isEmpty());
    // His own he always records.
    EXPECT_EQ(m_fc.TransactWhenAddSelfForcastRecord(popups::ForecastNode{QStringLiteral("M5"), QStringLiteral("runner")}), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM TBLOPPFCSTAT WHERE F_UID = 5")), QStringLiteral("6"));
}

// "SelfForecast": six records of the member, each summing its forecast opportunities per period of
// the current window; each opportunity once, with its owner's forecast; revisions per day.
TEST_F(ForecastsTest, SelfForecastStoresSixRecordsFromTheOpportunities)
{
    const QDate now = QDate::currentDate();
    const QDate thisMonth(now.year(), now.month(), 1);
    addOpportunity(kRunner, thisMonth.addDays(3), QStringLiteral("100"), true, {{1, QStringLiteral("100")}});
    addOpportunity(kRunner, thisMonth.addDays(5), QStringLiteral("50"));
    addOpportunity(kRunner, thisMonth.addDays(6), QString());
    addOpportunity(kRunner, thisMonth.addMonths(1), QStringLiteral("7"));
    addOpportunity(kRunner, thisMonth.addMonths(-3), QStringLiteral("1000")); // before the month window
    addOpportunity(kRunner, thisMonth.addDays(2), QStringLiteral("900"), false); // not forecast
    addOpportunity(1, thisMonth.addDays(2), QStringLiteral("800"), true, {{kRunner, QStringLiteral("800")}});
    // Yesterday's revision does not count today.
    addSnapshot(QStringLiteral("Y1"), kRunner, 1, now.addDays(-1).toString(QStringLiteral("yyyy-MM-dd")), 3, QString());

    m_fc.TreeNodeClick({QStringLiteral("M5"), true, QStringLiteral("runner")});
    ASSERT_EQ(m_fc.TransactWhenAddSelfForcastRecord(popups::ForecastNode{QStringLiteral("M5"), QStringLiteral("runner")}), 0);
    const QString m0 = QString::number(monthKey(thisMonth));
    const QString m1 = QString::number(monthKey(thisMonth.addMonths(1)));
    EXPECT_EQ(stored(kRunner, 1, 1, 1), QStringLiteral("3/<null>/<null>,1/%1/150,1/%2/7").arg(m0, m1));
    EXPECT_EQ(stored(kRunner, 1, 2, 1), QStringLiteral("1/%1/3,1/%2/1").arg(m0, m1));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*), substr(MIN(F_OFCSDATE), 1, 10) FROM TBLOPPFCSTAT WHERE F_UID = 5 AND F_OFCSDATE >= '%1'")
                       .arg(today())),
              QStringLiteral("6/%1").arg(today()));
    // The settings and the grid are those of before, the last record current when it is theirs.
    EXPECT_EQ(m_fc.DestinationType, 1);
    EXPECT_EQ(m_fc.StatIntervalType, 1);
    EXPECT_EQ(m_fc.ForcastStat.Rows(), 2);

    ASSERT_EQ(m_fc.TransactWhenAddSelfForcastRecord(popups::ForecastNode{QStringLiteral("M5"), QStringLiteral("runner")}), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT F_OFCSDURATYPE, F_OFCSDATATYPE, MAX(F_REVISION) FROM TBLOPPFCSTAT WHERE "
                                  "F_UID = 5 AND F_OFCSDATE >= '%1' GROUP BY 1, 2 ORDER BY 1, 2")
                       .arg(today())),
              QStringLiteral("1/1/2,1/2/2,2/1/2,2/2/2,3/1/2,3/2/2"));
    EXPECT_EQ(m_fc.ForcastStat.Rows(), 3);
}

// "AllForecast" on the company: the company, each team followed by its users, then the users
// without a team; a failure midway keeps what was stored and leaves the grid as it was.
TEST_F(ForecastsTest, AllForecastWalksTheCompanyTeamsAndUsers)
{
    m_fc.TreeNodeClick({QStringLiteral("C-1"), true, QStringLiteral("Company")});
    ASSERT_EQ(m_fc.TransactWhenAddAllForcastRecord(popups::ForecastNode{QStringLiteral("C-1"), QStringLiteral("Company")}), 0);
    QStringList order;
    const QStringList members = rows(QStringLiteral("SELECT F_UTYPE, F_UID FROM TBLOPPFCSTAT ORDER BY rowid")).split(u',');
    for (const QString& m : members) {
        if (order.isEmpty() || order.last() != m)
            order << m;
    }
    const QString teams = rows(QStringLiteral("SELECT F_TEAMID FROM TBLTEAM WHERE F_TEAMID > 0"));
    QStringList expected{QStringLiteral("3/-1")};
    for (const QString& team : teams.split(u',')) {
        expected << QStringLiteral("2/") + team;
        const QString users = rows(QStringLiteral("SELECT F_UID FROM TBLUSER WHERE F_TEAMID = ") + team);
        for (const QString& uid : users.split(u',', Qt::SkipEmptyParts))
            expected << QStringLiteral("1/") + uid;
    }
    for (const QString& uid :
         rows(QStringLiteral("SELECT F_UID FROM TBLUSER WHERE F_UID > 0 AND F_TEAMID = 0")).split(u',', Qt::SkipEmptyParts))
        expected << QStringLiteral("1/") + uid;
    EXPECT_EQ(order, expected);
    EXPECT_EQ(members.size(), expected.size() * 6);
    EXPECT_TRUE(expected.contains(QStringLiteral("1/4"))); // dave, without a team, comes last
    EXPECT_EQ(m_fc.ForcastStatType, 3);
    EXPECT_EQ(m_fc.ForcastStat.Rows(), 1);

    // The server refuses team 2's snapshot: what came before stays, the settings are those of the
    // failing step and the grid keeps its rows.
    ASSERT_TRUE(execute(QStringLiteral("DELETE FROM TBLOPPFCSTAT")));
    ASSERT_TRUE(execute(QStringLiteral("CREATE TRIGGER refuse_team2 BEFORE INSERT ON TBLOPPFCSTAT WHEN NEW.F_UTYPE = 2 "
                                       "AND NEW.F_UID = 2 BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    shown.clear();
    ASSERT_EQ(m_fc.TransactWhenAddAllForcastRecord(popups::ForecastNode{QStringLiteral("C-1"), QStringLiteral("Company")}), -1);
    const qint32 before = qint32(expected.indexOf(QStringLiteral("2/2")));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM TBLOPPFCSTAT")).toInt(), before * 6);
    EXPECT_EQ(m_fc.ForcastStatType, 2);
    EXPECT_EQ(m_fc.ForcastHostID, 2);
    EXPECT_EQ(m_fc.ForcastStat.Rows(), 1);
    EXPECT_EQ(shown.size(), 1);
    ASSERT_TRUE(execute(QStringLiteral("DROP TRIGGER refuse_team2")));
}

// The chart rows: period by period, each version in the window once; the window runs from the
// current version's day for the length of the period kind, both ends included.
TEST_F(ForecastsTest, ChartRowsTakeTheVersionsInTheWindow)
{
    addSnapshot(QStringLiteral("V1"), kRunner, 1, QStringLiteral("2003-01-15"), 1, QStringLiteral("200305=10.6,200306=20"));
    addSnapshot(QStringLiteral("V2"), kRunner, 1, QStringLiteral("2003-03-01"), 1, QStringLiteral("200305=11"));
    addSnapshot(QStringLiteral("V3"), kRunner, 1, QStringLiteral("2003-07-15"), 2, QStringLiteral("200306=22"));
    addSnapshot(QStringLiteral("V4"), kRunner, 1, QStringLiteral("2003-07-16"), 1, QStringLiteral("200306=99"));
    m_fc.TreeNodeClick({QStringLiteral("M5"), true, QStringLiteral("runner(Run Ner)")});
    ASSERT_EQ(m_fc.ForcastStat.Rows(), 4);
    m_chart.setVisible(false);
    m_grid.setVisible(true);
    m_fc.SwitchCommand({QStringLiteral("M5"), true, QStringLiteral("runner(Run Ner)")});
    EXPECT_EQ(m_chat.windowStart(), QDate(2003, 1, 15));
    EXPECT_EQ(m_chat.windowEnd(), QDate(2003, 7, 15));
    EXPECT_EQ(chartRows(), (QStringList{QStringLiteral("2003/05/01 11 01-15 1"), QStringLiteral("2003/05/01 11 03-01 1"),
                                        QStringLiteral("2003/05/01 0 07-15 2"), QStringLiteral("2003/06/01 20 01-15 1"),
                                        QStringLiteral("2003/06/01 0 03-01 1"), QStringLiteral("2003/06/01 22 07-15 2")}));
    EXPECT_EQ(m_chart.MemberCaption(), QStringLiteral("runner"));
    EXPECT_FALSE(m_grid.isVisibleTo(nullptr) && !m_grid.isHidden());
    EXPECT_EQ(m_chat.State, 1);
    EXPECT_NE(RecordController::fieldOf(m_chat.ForcastChatRecordset, QStringLiteral("Exrate")), nullptr);

    // A version without a revision reads 0.
    ASSERT_FALSE(m_fc.ForcastStat.Item(QStringLiteral("F_REVISION"))->SetValue(Variant::null(), 2));
    m_chat.Refresh();
    EXPECT_EQ(chartRows().value(1), QStringLiteral("2003/05/01 11 03-01 0"));

    // The chart's switch brings the grid back.
    m_chat.SwitchCommand();
    EXPECT_TRUE(m_chart.isHidden());
    EXPECT_FALSE(m_grid.isHidden());

    // The quantity chart has its own value field.
    m_fc.ListCommandEvents(QStringLiteral("Opportunity Quantity"));
    m_chat.MyCloseRecordset();
    EXPECT_FALSE(m_chat.MyOpenRecordset());
    EXPECT_EQ(RecordController::fieldOf(m_chat.ForcastChatRecordset, QStringLiteral("ExpectedValue")), nullptr);
    EXPECT_NE(RecordController::fieldOf(m_chat.ForcastChatRecordset, QStringLiteral("ForecastNumber")), nullptr);
}

// The test host's chart draws the rows (screenshots in both languages, looked at by hand).
TEST_F(ForecastsTest, TheHostsChartDrawsTheRows)
{
    addSnapshot(QStringLiteral("V1"), kRunner, 1, QStringLiteral("2003-01-15"), 1, QStringLiteral("200302=1200,200303=800,200304=400"));
    addSnapshot(QStringLiteral("V2"), kRunner, 1, QStringLiteral("2003-02-01"), 1, QStringLiteral("200302=1000,200303=900,200304=700"));
    addSnapshot(QStringLiteral("V3"), kRunner, 1, QStringLiteral("2003-02-01"), 2, QStringLiteral("200302=1100,200303=950,200304=650"));
    QDir().mkpath(QStringLiteral(QUORVEL_SCREENSHOT_DIR));
    for (const text::Language language : {text::Language::English, text::Language::Chinese}) {
        text::setLanguageOverride(language);
        m_fc.TreeNodeClick({QStringLiteral("M5"), true, QStringLiteral("runner(Run Ner)")});
        m_fc.SwitchCommand({QStringLiteral("M5"), true, QStringLiteral("runner(Run Ner)")});
        EXPECT_EQ(m_chat.ForcastChatRecordset.Rows(), 9);
        m_chart.show();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(m_chart.VersionCount(), 3)
            << shown.join(u'|').toStdString() << m_boxes->records().size()
            << (m_boxes->records().isEmpty() ? std::string() : m_boxes->records().last().request.text.toStdString());
        EXPECT_EQ(m_chart.PeriodCount(), 3);
        QCoreApplication::processEvents();
        const QImage shot = m_chart.grab().toImage();
        EXPECT_TRUE(shot.save(QStringLiteral(QUORVEL_SCREENSHOT_DIR "/forecastchart-%1.png")
                                  .arg(language == text::Language::English ? QStringLiteral("en") : QStringLiteral("zh"))));
        m_grid.show();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        EXPECT_TRUE(m_grid.grab().toImage().save(
            QStringLiteral(QUORVEL_SCREENSHOT_DIR "/forecastgrid-%1.png")
                .arg(language == text::Language::English ? QStringLiteral("en") : QStringLiteral("zh"))));
    }
    text::setLanguageOverride(std::nullopt);
}

// The member tree's keys and rights: the company over its teams over their users, the user's own
// node editable even where no right names him.
TEST(ForecastMemberTree, KeysFollowTheMemberList)
{
    using salesmethods::SalesMember;
    salesmethods::SalesMemberList company;
    company.members = {SalesMember{QStringLiteral("Company"), -1, -1, false, salesmethods::CompanyMember},
                       SalesMember{QStringLiteral("East"), 1, 0, true, salesmethods::TeamMember},
                       SalesMember{QStringLiteral("ann(A B)"), 7, 1, true, salesmethods::UserMember}};
    company.selected = 2;
    const QList<ForecastMemberNode> expected{{QStringLiteral("C-1"), {}, QStringLiteral("Company"), false},
                                             {QStringLiteral("T1"), QStringLiteral("C-1"), QStringLiteral("East"), true},
                                             {QStringLiteral("M7"), QStringLiteral("T1"), QStringLiteral("ann(A B)"), true}};
    EXPECT_EQ(forecastMemberNodes(company), expected);

    salesmethods::SalesMemberList alone;
    alone.members = {SalesMember{QStringLiteral("bob(C D)"), 9, -1, false, salesmethods::UserMember}};
    alone.selected = 0;
    EXPECT_EQ(forecastMemberNodes(alone),
              (QList<ForecastMemberNode>{{QStringLiteral("M9"), {}, QStringLiteral("bob(C D)"), true}}));
}

// The forecasts screen over the running server: the tree holds what the user's authorities name,
// it starts on the top member, and the grid's switch and the chart's bring the chart and the grid.
TEST_F(ForecastsTest, TheScreenShowsTheCompanyToItsManager)
{
    addSnapshot(QStringLiteral("C1"), -1, 3, QStringLiteral("2003-01-15"), 1, QStringLiteral("200302=1200"));
    addSnapshot(QStringLiteral("V1"), kRunner, 1, QStringLiteral("2003-01-15"), 1, QStringLiteral("200302=300"));
    FrmForecasts form(m_fc, m_chat);
    ASSERT_TRUE(form.Load().ok()) << shown.join(u'|').toStdString();
    QStringList keys;
    for (const ForecastMemberNode& n : form.members())
        keys << n.key;
    QStringList expected{QStringLiteral("C-1")};
    const QString teams = rows(QStringLiteral("SELECT F_TEAMID FROM TBLTEAM WHERE F_TEAMID > 0 ORDER BY F_TEAMID"));
    for (const QString& team : teams.split(u',', Qt::SkipEmptyParts))
        expected << QStringLiteral("T") + team;
    for (const QString& team : teams.split(u',', Qt::SkipEmptyParts)) {
        for (const QString& uid : rows(QStringLiteral("SELECT F_UID FROM TBLUSER WHERE F_TEAMID = %1 ORDER BY F_ULOGINNAME")
                                           .arg(team))
                                      .split(u',', Qt::SkipEmptyParts))
            expected << QStringLiteral("M") + uid;
    }
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(form.Tree1()->TreeNodes().Count(), expected.size());
    EXPECT_EQ(m_fc.ForcastStatType, 3);
    EXPECT_EQ(m_fc.FSGrid, form.FSGrid());
    ASSERT_EQ(m_fc.ForcastStat.Rows(), 1);
    EXPECT_EQ(cell(QStringLiteral("F_OFCSID"), 1), QStringLiteral("C1"));

    ASSERT_TRUE(form.selectMember(QStringLiteral("M5")));
    EXPECT_EQ(m_fc.ForcastStatType, 1);
    ASSERT_EQ(m_fc.ForcastStat.Rows(), 1);
    EXPECT_EQ(cell(QStringLiteral("F_OFCSID"), 1), QStringLiteral("V1"));
    // Never modified: the time stays empty rather than the first day of the calendar.
    EXPECT_EQ(cell(QStringLiteral("F_MRMTIME"), 1), QString());
    EXPECT_FALSE(form.selectMember(QStringLiteral("M999")));
    // Moving the tree's current node (the arrow keys) shows that member.
    QTreeWidget* view = form.Tree1()->TreeView();
    ASSERT_NE(view, nullptr);
    view->setCurrentItem(view->topLevelItem(0));
    EXPECT_EQ(m_fc.ForcastStatType, 3);
    EXPECT_EQ(cell(QStringLiteral("F_OFCSID"), 1), QStringLiteral("C1"));
    ASSERT_TRUE(form.selectMember(QStringLiteral("M5")));

    form.resize(1200, 700);
    form.show();
    form.FSGrid()->Cmd_Switch_Click();
    EXPECT_TRUE(form.FSChart()->isVisible());
    EXPECT_FALSE(form.FSGrid()->isVisible());
    emit form.FSChart()->SwitchCommand();
    EXPECT_TRUE(form.FSGrid()->isVisible());
    EXPECT_FALSE(form.FSChart()->isVisible());
    QDir().mkpath(QStringLiteral(QUORVEL_SCREENSHOT_DIR));
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.grab().toImage().save(QStringLiteral(QUORVEL_SCREENSHOT_DIR "/forecastscreen-company.png")));

    // The menu key on the tree offers the forecast menu of the current member; its first item
    // stores the member's six records.
    ASSERT_TRUE(form.selectMember(QStringLiteral("M5")));
    const QRect place = view->visualItemRect(view->currentItem());
    emit view->customContextMenuRequested(place.center());
    auto* menu = form.findChild<popups::FrmPopUpMenu*>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->forecastMenu()->isVisible());
    QAction* self = menu->item(QStringLiteral("Mnu_SelfForecast"));
    ASSERT_NE(self, nullptr);
    const QString login = rows(QStringLiteral("SELECT F_ULOGINNAME FROM TBLUSER WHERE F_UID = 5"));
    EXPECT_TRUE(self->text().contains(login)) << self->text().toStdString();
    menu->forecastMenu()->hide();
    popups::FrmPopUpMenu::setForecasts(&m_fc);
    self->trigger();
    popups::FrmPopUpMenu::setForecasts(nullptr);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM TBLOPPFCSTAT WHERE F_UTYPE = 1 AND F_UID = 5")).toInt(), 1 + 6);
}

// A team's forecast right alone (no quota right) gives the team and its users; a member without any
// right sees himself only, and the server's read scope keeps another member's records from him.
class ForecastScreenRightsTest : public ForecastsTest {
protected:
    ForecastScreenRightsTest() { quotaRight.clear(); }
};

TEST_F(ForecastScreenRightsTest, TheTreeFollowsTheForecastAuthorities)
{
    const QString team = rows(QStringLiteral("SELECT F_TEAMID FROM TBLUSER WHERE F_UID = %1").arg(kRunner));
    const QString other = rows(QStringLiteral("SELECT F_UID FROM TBLUSER WHERE F_UID > 0 AND F_UID <> %1 AND F_TEAMID = %2 "
                                              "ORDER BY F_UID LIMIT 1")
                                   .arg(kRunner)
                                   .arg(team));
    ASSERT_FALSE(other.isEmpty());
    addSnapshot(QStringLiteral("MINE"), kRunner, 1, QStringLiteral("2003-01-15"), 1, QStringLiteral("200302=300"));
    addSnapshot(QStringLiteral("THEIRS"), other.toInt(), 1, QStringLiteral("2003-01-15"), 1, QStringLiteral("200302=500"));
    {
        FrmForecasts form(m_fc, m_chat);
        ASSERT_TRUE(form.Load().ok());
        ASSERT_EQ(form.members().size(), 1);
        EXPECT_EQ(form.members().first().key, QStringLiteral("M%1").arg(kRunner));
        EXPECT_TRUE(form.members().first().editable);
        ASSERT_EQ(m_fc.ForcastStat.Rows(), 1);
        EXPECT_EQ(cell(QStringLiteral("F_OFCSID"), 1), QStringLiteral("MINE"));
        EXPECT_FALSE(form.selectMember(QStringLiteral("M") + other));
        // Even asked for directly, the server answers none of the other member's records.
        m_fc.TreeNodeClick({QStringLiteral("M") + other, false, QString()});
        EXPECT_EQ(m_fc.ForcastStat.Rows(), 0);
    }

    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLSLQTAUTH (F_UID, F_TEAMID, F_MNGTEAM, F_MNGALLMEMBER, F_MNGTEAMFC, "
                                       "F_MNGALLMBFC) VALUES (%1, %2, 0, 0, 1, 1)")
                            .arg(kRunner)
                            .arg(team)));
    FrmForecasts form(m_fc, m_chat);
    ASSERT_TRUE(form.Load().ok());
    QStringList keys;
    for (const ForecastMemberNode& n : form.members())
        keys << n.key;
    EXPECT_EQ(keys.first(), QStringLiteral("T") + team);
    EXPECT_FALSE(keys.contains(QStringLiteral("C-1")));
    EXPECT_TRUE(keys.contains(QStringLiteral("M%1").arg(kRunner)));
    ASSERT_TRUE(form.selectMember(QStringLiteral("M") + other));
    ASSERT_EQ(m_fc.ForcastStat.Rows(), 1);
    EXPECT_EQ(cell(QStringLiteral("F_OFCSID"), 1), QStringLiteral("THEIRS"));
}

// The quota against forecast table: a row per stage of every method with the member's quota and
// the value forecast at the stage per period of the statistics; opportunities at no stage count
// nowhere, and the count kind drops the quota column.
TEST_F(ForecastsTest, TheStageTableSetsQuotasAgainstTheForecastAtEachStage)
{
    const QDate today = QDate::currentDate();
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLSALEMETHOD (F_SMETHODIDX, F_SMETHODNAME) VALUES (900, 'Walk method')")));
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLSALESTAGE (F_SSTAGEIDX, F_SMETHODIDX, F_SSTAGEORDER, F_SSTAGENAME) "
                                       "VALUES (901, 900, 1, 'Lead'), (902, 900, 2, 'Close')")));
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLSALEQUOTA (F_UID, F_UTYPE, F_SSTAGEIDX, F_SMETHODIDX, F_QUOTA) "
                                       "VALUES (%1, 1, 901, 900, 1000)")
                            .arg(kRunner)));
    addOpportunity(kRunner, today, QStringLiteral("100"));
    addOpportunity(kRunner, today, QStringLiteral("50"));
    addOpportunity(kRunner, today, QStringLiteral("7")); // at no stage
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLOPPORTUNITY SET F_SSTAGEIDX = 901 WHERE F_OPPID IN ('opp-1', 'opp-2')")));
    const qint32 month = monthKey(today);
    addSnapshot(QStringLiteral("V1"), kRunner, 1, today.toString(QStringLiteral("yyyy-MM-dd")), 1,
                QString::number(month) + QStringLiteral("=157"));
    addSnapshot(QStringLiteral("N1"), kRunner, 1, today.toString(QStringLiteral("yyyy-MM-dd")), 1,
                QString::number(month) + QStringLiteral("=3"), 2);

    FrmForecasts form(m_fc, m_chat);
    ASSERT_TRUE(form.Load().ok());
    ASSERT_TRUE(form.selectMember(QStringLiteral("M%1").arg(kRunner)));
    const QTableWidget* table = form.StageTable();
    const auto rowsOf = [table] {
        QStringList lines;
        for (int row = 0; row < table->rowCount(); ++row) {
            if (!table->item(row, 0) || table->item(row, 0)->text() != QLatin1String("Walk method"))
                continue;
            QStringList cells;
            for (int col = 1; col < table->columnCount(); ++col)
                cells << (table->item(row, col) ? table->item(row, col)->text() : QString());
            lines << cells.join(u'|');
        }
        return lines;
    };
    ASSERT_EQ(table->columnCount(), 4);
    EXPECT_EQ(table->horizontalHeaderItem(2)->text(), QStringLiteral("Quota"));
    EXPECT_EQ(table->horizontalHeaderItem(3)->text(), ClsForcasts::GetDurationCaption(month, 1));
    const QString sign = records::recordServices().dataCenter->SelfCurrencySign;
    const QLocale locale;
    EXPECT_EQ(rowsOf(), (QStringList{QStringLiteral("Lead|%1|%2").arg(sign + locale.toString(1000.0, 'f', 2),
                                                                       sign + locale.toString(150.0, 'f', 2)),
                                     QStringLiteral("Close||")}));

    // The count kind: no quota column, the number of opportunities at the stage.
    m_fc.ListCommandEvents(ForecastsTexts::text(ForecastsTexts::OpportunityQuantity));
    form.refreshStages();
    ASSERT_EQ(table->columnCount(), 3);
    EXPECT_EQ(rowsOf(), (QStringList{QStringLiteral("Lead|2"), QStringLiteral("Close|")}));
}

// An opportunity forecast without a probability adds nothing to the value: the screen says how
// many there are, in the user's language, and says nothing once each has one or for the count.
TEST_F(ForecastsTest, TheScreenTellsOfForecastOpportunitiesWithoutAProbability)
{
    const QDate today = QDate::currentDate();
    addOpportunity(kRunner, today, QStringLiteral("100"));
    addOpportunity(kRunner, today, QStringLiteral("200"));
    addOpportunity(kRunner, today, QStringLiteral("300"));
    addOpportunity(kRunner, today.addYears(-5), QStringLiteral("400")); // outside the window
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLOPPFORECAST SET F_OFCPRBBLT = NULL WHERE F_OPPID <> 'opp-1'")));
    const struct {
        text::Language language;
        const char* hint;
    } cases[] = {
        {text::Language::English, "Forecast opportunities without a probability: 2 (each counts as 0 until its forecast gives one)"},
        {text::Language::Chinese, "有 2 个预测商机没有概率：在商机的预测中填写概率之前按 0 计算"},
    };
    for (const auto& c : cases) {
        text::setLanguageOverride(c.language);
        FrmForecasts form(m_fc, m_chat);
        ASSERT_TRUE(form.Load().ok());
        ASSERT_TRUE(form.selectMember(QStringLiteral("M%1").arg(kRunner)));
        EXPECT_EQ(form.ProbabilityHint()->text(), QString::fromUtf8(c.hint));
        EXPECT_EQ(form.FSChart()->Caption(), c.language == text::Language::English ? QStringLiteral("Forecast")
                                                                                   : QStringLiteral("预测"));
        // The count kind counts them all: nothing to tell.
        m_fc.ListCommandEvents(ForecastsTexts::text(ForecastsTexts::OpportunityQuantity));
        form.refreshStages();
        EXPECT_EQ(form.ProbabilityHint()->text(), QString());
        m_fc.ListCommandEvents(ForecastsTexts::text(ForecastsTexts::Forecast));
    }
    text::setLanguageOverride(text::Language::English);
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLOPPFORECAST SET F_OFCPRBBLT = 50")));
    FrmForecasts form(m_fc, m_chat);
    ASSERT_TRUE(form.Load().ok());
    ASSERT_TRUE(form.selectMember(QStringLiteral("M%1").arg(kRunner)));
    EXPECT_EQ(form.ProbabilityHint()->text(), QString());
}

} // namespace
} // namespace qv::forecasts::test
