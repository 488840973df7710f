// The data helpers against a running data server: the primary sales method, the hotel type of an
// expense item type and an item's hotel nights, with what each shows when a read fails. The sales
// method and expense type views come with later work; until then the tests make small ones.
#include "datahelpers.h"
#include "mdldatacenter.h"

#include "runningdatahost.h"

#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"

#include <gtest/gtest.h>

#include <QDialog>

namespace qv::client {
namespace {

using test::RunningDataHost;

class DataHelpersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.problem().isEmpty()) << m_host.problem().toStdString();
        ASSERT_TRUE(m_host.execute(
            QStringLiteral("UPDATE TBLACCOUNT SET F_ACCCURRIDX = (SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'EUR')")));
        dialogs::ErrorReporter::instance().setBoxRunner([this](QDialog& box) {
            m_windows << QString::fromLatin1(box.metaObject()->className()) + QLatin1Char(':') + box.windowTitle();
        });
    }
    void TearDown() override { dialogs::ErrorReporter::instance().setBoxRunner({}); }

    // Rows and schema changes made before the session, so that the server sees them.
    void seed(std::initializer_list<const char*> statements)
    {
        for (const char* sql : statements)
            ASSERT_TRUE(m_host.execute(QString::fromUtf8(sql))) << sql;
    }
    void login()
    {
        auto session = m_host.session();
        ASSERT_TRUE(session);
        m_dc = std::make_unique<MdlDataCenter>(std::move(session));
        ASSERT_EQ(m_dc->DCenterLogin(), 0) << m_dc->ServerStageError().description.toStdString();
    }

    RunningDataHost m_host;
    std::unique_ptr<MdlDataCenter> m_dc;
    QStringList m_windows;
};

TEST_F(DataHelpersTest, PrimarySalesMethodGivesTheFirstPrimaryRow)
{
    seed({"DELETE FROM TBLSALEMETHOD",
          "INSERT INTO TBLSALEMETHOD (F_SMETHODIDX, F_SMETHODNAME, F_ISPRIMARY) VALUES (4, 'Direct', 0), (7, 'Partner', 1)"});
    login();
    Variant index, name;
    EXPECT_EQ(GetPrimarySalesMethod(*m_dc, index, name), 0);
    EXPECT_EQ(index.toLong().value(), 7);
    EXPECT_EQ(name.displayText(), QStringLiteral("Partner"));
    EXPECT_TRUE(m_windows.isEmpty());
}

TEST_F(DataHelpersTest, NoPrimarySalesMethodGivesNullsSilently)
{
    seed({"DELETE FROM TBLSALEMETHOD",
          "INSERT INTO TBLSALEMETHOD (F_SMETHODIDX, F_SMETHODNAME, F_ISPRIMARY) VALUES (4, 'Direct', 0)"});
    login();
    Variant index = Variant::fromLong(1), name = Variant::fromString(QStringLiteral("x"));
    EXPECT_EQ(GetPrimarySalesMethod(*m_dc, index, name), -1);
    EXPECT_TRUE(index.isNull());
    EXPECT_TRUE(name.isNull());
    EXPECT_TRUE(m_windows.isEmpty());
}

TEST_F(DataHelpersTest, RefusedSalesMethodReadGivesNullsSilently)
{
    seed({"DROP VIEW VW_SALEMETHOD"});
    login();  // no sales method view at all
    Variant index, name;
    EXPECT_EQ(GetPrimarySalesMethod(*m_dc, index, name), -1);
    EXPECT_TRUE(index.isNull());
    EXPECT_TRUE(name.isNull());
    EXPECT_TRUE(m_windows.isEmpty());
}

TEST_F(DataHelpersTest, HotelTypeIsReportTypeNine)
{
    seed({"DELETE FROM TUREXPNSTYPE",
          "INSERT INTO TUREXPNSTYPE (F_EPITYPEIDX, F_EPITYPE, F_EPIRPTTYPEIDX) VALUES (1, 'Hotel', 9), (2, 'Taxi', 3)"});
    login();
    struct Case {
        const char* index;
        bool hotel;
        int windows;
    };
    const Case cases[] = {
        {"1", true, 0},
        {"2", false, 0},
        {"", false, 0},          // no read at all
        {"5", false, 1},         // no such type: reported
        {"1 OR 1=1", false, 1},  // not a number: reported, never sent
    };
    for (const Case& c : cases) {
        m_windows.clear();
        EXPECT_EQ(GetIsExpenstHotel(*m_dc, QString::fromLatin1(c.index)), c.hotel) << c.index;
        ASSERT_EQ(m_windows.size(), c.windows) << c.index;
        if (c.windows == 1) {
            EXPECT_TRUE(m_windows.front().contains(QStringLiteral("FrmShowErr"))) << m_windows.front().toStdString();
        }
    }
}

TEST_F(DataHelpersTest, RefusedExpenseTypeReadIsReportedWithTheServersError)
{
    seed({"DROP VIEW VW_EXPNSTYPE"});
    login();  // no expense type view: the server refuses the read
    EXPECT_FALSE(GetIsExpenstHotel(*m_dc, QStringLiteral("1")));
    ASSERT_EQ(m_windows.size(), 1);
    EXPECT_TRUE(m_windows.front().contains(QStringLiteral("FrmShowErr"))) << m_windows.front().toStdString();
}

TEST_F(DataHelpersTest, ExpenseItemHasHotelsOnlyWithNights)
{
    for (const char* sql : {
             "INSERT INTO TBLEXPNSRPT (F_EPID, F_EPTITLE) VALUES ('EP-1', 'trip')",
             "INSERT INTO TBLEXPNSITEM (F_EPIID, F_EPID) VALUES ('EPI-1', 'EP-1'), ('EPI-2', 'EP-1'), ('it''s', 'EP-1')",
             "INSERT INTO TBLHOTELEPI (F_HEPITEMID, F_EPIID) VALUES ('H-1', 'EPI-1'), ('H-2', 'EPI-1'), ('H-3', 'it''s')",
         })
        ASSERT_TRUE(m_host.execute(QString::fromUtf8(sql))) << sql;
    login();
    EXPECT_TRUE(HaveExpenstHotels(*m_dc, QStringLiteral("EPI-1")));
    EXPECT_FALSE(HaveExpenstHotels(*m_dc, QStringLiteral("EPI-2")));
    EXPECT_TRUE(HaveExpenstHotels(*m_dc, QStringLiteral("it's")));
    EXPECT_FALSE(HaveExpenstHotels(*m_dc, QStringLiteral("x' OR '1'='1")));
    EXPECT_TRUE(m_windows.isEmpty()) << m_windows.join(u',').toStdString();
}

} // namespace
} // namespace qv::client
