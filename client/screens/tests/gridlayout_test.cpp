// The users' column layouts against a running data server: a change stores every column of the
// grid, an unchanged grid writes nothing, the stored layout comes back over the default titles
// (exact names only), a width that does not fit stops the load, a failed write leaves the old
// layout, each user keeps an own layout, and a row for another user is refused by the server.
#include "gridlayout.h"
#include "mdlprocessform.h"

#include "runningdatahost.h"

#include "clsgridtitles.h"
#include "grid.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace qv::screens::test {
namespace {

using client::test::RunningDataHost;

class GridLayoutTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.problem().isEmpty()) << m_host.problem().toStdString();
        login();
    }
    void TearDown() override { MdlProcessForm::setDataCenter(nullptr); }

    void login()
    {
        if (m_session)
            (void)m_session->Logout();
        m_session = m_host.session();
        ASSERT_TRUE(m_session);
        ASSERT_EQ(m_session->Login(), 0) << m_session->ErrInfo().error().description.toStdString();
        MdlProcessForm::setDataCenter(m_session.get());
    }

    // The currency picker's four columns as the title table gives them.
    static void fill(grid::ClsGridTitles& titles)
    {
        titles.TitleInforName = QStringLiteral("PickCurrency");
        float order = 1;
        for (const char* name : {"F_CURRCODE", "F_CURRSIGN", "F_CURRNAME", "F_CURRCOUNTRY"}) {
            auto title = titles.Add(QString::fromLatin1(name));
            title->Order = order++;
            title->Width = 60;
            title->Visible = true;
        }
    }

    QString stored(qint32 uid)
    {
        return m_host.fixture().scalar(
            QStringLiteral("SELECT group_concat(F_FIELDNAME || ':' || F_HSEQUENCENO || ':' || F_FIELDVWWIDTH || ':' || "
                           "F_ISVISIBLE, ' ') FROM (SELECT * FROM T_PVIEWFIELD WHERE F_UID = %1 ORDER BY F_FIELDNAME)")
                .arg(uid));
    }

    bool store(qint32 uid, const QString& rows)
    {
        return m_host.execute(QStringLiteral("INSERT INTO T_PVIEWFIELD (F_UID, F_GFID, F_FIELDNAME, F_HSEQUENCENO, "
                                             "F_FIELDVWWIDTH, F_ISVISIBLE) VALUES ")
                              + rows.arg(uid));
    }

    RunningDataHost m_host;
    std::unique_ptr<proxy::DataCenter> m_session;
};

TEST_F(GridLayoutTest, OneChangedColumnStoresTheWholeGridAndItComesBack)
{
    grid::ClsGridTitles titles;
    fill(titles);
    EXPECT_EQ(SaveGridInfomationToSvr(titles), 0);
    EXPECT_EQ(stored(5), QStringLiteral("<null>")); // nothing changed: nothing written

    auto sign = titles.Item(Variant::fromString(QStringLiteral("F_CURRSIGN")));
    sign->Width = 47;
    sign->Order = 4;
    sign->Visible = false;
    sign->DefaultChange = true;
    EXPECT_EQ(SaveGridInfomationToSvr(titles), 0);
    EXPECT_EQ(stored(5), QStringLiteral("F_CURRCODE:1.0:60:1 F_CURRCOUNTRY:4.0:60:1 F_CURRNAME:3.0:60:1 "
                                        "F_CURRSIGN:4.0:47:0"));

    grid::ClsGridTitles fresh;
    fill(fresh);
    EXPECT_EQ(GetSvrValGridInformation(fresh), 0);
    auto back = fresh.Item(Variant::fromString(QStringLiteral("F_CURRSIGN")));
    EXPECT_EQ(back->Width, 47);
    EXPECT_EQ(back->Order, 4.0f);
    EXPECT_FALSE(back->Visible);

    // Without a titles key there is nothing to load or save.
    grid::ClsGridTitles unread;
    unread.Add(QStringLiteral("F_CURRCODE"))->DefaultChange = true;
    EXPECT_EQ(GetSvrValGridInformation(unread), 0);
    EXPECT_EQ(SaveGridInfomationToSvr(unread), 0);
}

TEST_F(GridLayoutTest, LoadingTakesExactNamesAndStopsAtAWidthThatDoesNotFit)
{
    grid::ClsGridTitles titles;
    fill(titles);
    EXPECT_EQ(GetSvrValGridInformation(titles), -1); // nothing stored yet

    ASSERT_TRUE(store(5, QStringLiteral("(%1, 1, 'F_CURRCODE', 9, 80, 1), (%1, 1, 'f_currsign', 8, 90, 0), "
                                        "(%1, 1, 'F_CURRNAME', 7, 70000, 1)")));
    EXPECT_EQ(GetSvrValGridInformation(titles), -1);
    const auto code = titles.Item(Variant::fromString(QStringLiteral("F_CURRCODE")));
    EXPECT_EQ(code->Width, 80); // applied before the width that does not fit
    EXPECT_EQ(code->Order, 9.0f);
    const auto sign = titles.Item(Variant::fromString(QStringLiteral("F_CURRSIGN")));
    EXPECT_EQ(sign->Width, 60); // another letter case is another column
    EXPECT_TRUE(sign->Visible);
    EXPECT_EQ(titles.Item(Variant::fromString(QStringLiteral("F_CURRNAME")))->Width, 60);
}

TEST_F(GridLayoutTest, AFailedWriteLeavesTheStoredLayout)
{
    ASSERT_TRUE(store(5, QStringLiteral("(%1, 1, 'F_CURRCODE', 2, 33, 1)")));
    ASSERT_TRUE(m_host.execute(QStringLiteral("CREATE TRIGGER refuse_country BEFORE INSERT ON T_PVIEWFIELD "
                                              "WHEN NEW.F_FIELDNAME = 'F_CURRCOUNTRY' BEGIN SELECT RAISE(ABORT, "
                                              "'refused'); END")));
    grid::ClsGridTitles titles;
    fill(titles);
    titles.Item(Variant::fromLong(1))->DefaultChange = true;
    EXPECT_EQ(SaveGridInfomationToSvr(titles), -1);
    EXPECT_EQ(stored(5), QStringLiteral("F_CURRCODE:2.0:33:1"));
    EXPECT_FALSE(m_session->InTransaction());

    // Inside a transaction that a refused write has spoiled, nothing is deleted or written either.
    ASSERT_TRUE(m_host.execute(QStringLiteral("DROP TRIGGER refuse_country")));
    ASSERT_EQ(m_session->BeginTrans(), 0);
    ASSERT_LT(m_session->Insert(QStringLiteral("T_PVIEWFIELD"), QStringLiteral("F_FIELDNAME,F_GFID,F_UID"),
                                QStringLiteral("'F_CURRNAME',1,2")),
              0);
    EXPECT_EQ(SaveGridInfomationToSvr(titles), -1);
    EXPECT_EQ(stored(5), QStringLiteral("F_CURRCODE:2.0:33:1"));
    EXPECT_FALSE(m_session->InTransaction());

    // A grid the server does not number is neither stored nor read.
    titles.TitleInforName = QStringLiteral("NoSuchGrid");
    EXPECT_EQ(SaveGridInfomationToSvr(titles), -1);
    EXPECT_EQ(GetSvrValGridInformation(titles), -1);
}

TEST_F(GridLayoutTest, EachUserKeepsAnOwnLayoutAndCannotWriteAnothers)
{
    ASSERT_TRUE(store(2, QStringLiteral("(%1, 1, 'F_CURRCODE', 1, 111, 1)")));
    grid::ClsGridTitles titles;
    fill(titles);
    titles.Item(Variant::fromLong(1))->Width = 55;
    titles.Item(Variant::fromLong(1))->DefaultChange = true;
    ASSERT_EQ(SaveGridInfomationToSvr(titles), 0);
    EXPECT_EQ(stored(2), QStringLiteral("F_CURRCODE:1.0:111:1"));

    // Rows of another user: refused on insert, out of reach of a delete.
    const QString fields = QStringLiteral("F_FIELDNAME,F_GFID,F_UID,F_HSEQUENCENO,F_FIELDVWWIDTH,F_ISVISIBLE");
    EXPECT_LT(m_session->Insert(QStringLiteral("T_PVIEWFIELD"), fields, QStringLiteral("'F_CURRNAME',1,2,1,99,1")), 0);
    (void)m_session->Delete(QStringLiteral("T_PVIEWFIELD"), QStringLiteral("F_UID = 2"));
    EXPECT_EQ(stored(2), QStringLiteral("F_CURRCODE:1.0:111:1"));

    // The same person signs in as user 2: that user's own layout comes back.
    ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLUSER SET F_ULOGINNAME = 'was-' || F_ULOGINNAME WHERE F_UID = 5")));
    ASSERT_TRUE(m_host.execute(QStringLiteral(
        "UPDATE TBLUSER SET F_NTDOMAIN = (SELECT F_NTDOMAIN FROM TBLUSER WHERE F_UID = 5), "
        "F_ULOGINNAME = (SELECT substr(F_ULOGINNAME, 5) FROM TBLUSER WHERE F_UID = 5) WHERE F_UID = 2")));
    login();
    grid::ClsGridTitles second;
    fill(second);
    EXPECT_EQ(GetSvrValGridInformation(second), 0);
    EXPECT_EQ(second.Item(Variant::fromLong(1))->Width, 111);
    EXPECT_EQ(stored(5).split(QLatin1Char(' ')).first(), QStringLiteral("F_CURRCODE:1.0:55:1"));
}

TEST_F(GridLayoutTest, AWindowLoadsAndSavesEveryGridItHolds)
{
    QWidget window;
    auto* g1 = new grid::Grid(&window);
    fill(g1->GridTitles());
    auto* g2 = new grid::Grid(&window);
    fill(g2->GridTitles());
    g2->GridTitles().Item(Variant::fromLong(2))->Width = 20;
    g2->GridTitles().Item(Variant::fromLong(2))->DefaultChange = true;
    EXPECT_EQ(SaveFormGridInformation(&window), 0);
    EXPECT_EQ(LoadFormGridInformation(&window), 0);
    EXPECT_EQ(g1->GridTitles().Item(Variant::fromLong(2))->Width, 20); // one key, one stored layout
    EXPECT_EQ(LoadFormGridInformation(nullptr), 0);
}

} // namespace
} // namespace qv::screens::test
