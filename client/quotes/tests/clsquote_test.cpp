// The quotation controllers against a running data server: a new quotation gets its number from
// the server and shows it after the save; a line typed with a product and a quantity is priced from
// the price list in force (quantity discounts included) and shows the prices and totals the server
// stored, a price typed by hand is kept, a changed or removed line is exactly the one shown; a
// quotation made from an opportunity and a copied one are the server's; terms keep their order; an
// approved quotation is locked and its lines refuse changes.
#include "accountsfixture.h"

#include "clsdocumentlines.h"
#include "clsopportunity.h"
#include "clsquote.h"
#include "clsquoteterms.h"
#include "quotestexts.h"

#include "clsfields.h"
#include "datahostfixture.h"
#include "language.h"
#include "popupservices.h"
#include "screenports.h"
#include "timescale.h"
#include "userright/datacenterrightsource.h"
#include "userright/mdlprocessoperation.h"
#include "userright/personalinformation.h"

#include "docxpackage.h"
#include "mdprocessreport.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QTest>

namespace qv::quotes::test {
namespace {

using accounts::test::kAlice;
using client::test::kRunner;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;

class ClsQuoteTest : public accounts::test::AccountsServerTest {
protected:
    void SetUp() override
    {
        // The runner keeps opportunities, products, price lists and quotations in every range.
        ASSERT_TRUE(m_host.execute(datahost::test::DataHostFixture::everyRight(QString::number(kRunner),
                                                                               QStringLiteral("3, 7, 8, 12"))));
        const char* setup[] = {
            "INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME, F_PRDNO, F_ISEFFECTIVE) VALUES ('P1', 'Harbour Pump', 'HP-1', 1), "
            "('P2', 'Steel Valve', 'SV-2', 1), ('P3', 'Pressure Gauge', 'PG-3', 1)",
            "INSERT INTO TBLPRICELIST (F_PLID, F_PLNAME, F_PLCURRIDX, F_AUDITSTIDX, F_ABANDONED, F_EDATE) "
            "SELECT 'PL', 'List', F_CURRIDX, 2, 0, '2020-01-01 00:00:00' FROM TURCURRENCY WHERE F_CURRCODE = 'EUR'",
            "INSERT INTO TBLPRICEITEM (F_PLID, F_PRDID, F_CATPRICE) VALUES ('PL', 'P1', 1200), ('PL', 'P2', 80), "
            "('PL', 'P3', 50)",
            "INSERT INTO TBLDCTITEM (F_DCTIID, F_PLID, F_PRDID, F_ZBEGINPOINT, F_DIUPRICE) VALUES ('D1', 'PL', 'P3', 10, 45)",
        };
        for (const char* sql : setup)
            ASSERT_TRUE(m_host.execute(QString::fromUtf8(sql))) << sql;
        AccountsServerTest::SetUp();
        m_lines.setHost(&m_quote.QuoteRecordset);
        m_lines.setSavedHandler([this](const QString& key) { (void)m_quote.readBackServerColumns(key); });
        m_terms.setHost(&m_quote.QuoteRecordset);
    }
    void TearDown() override
    {
        m_terms.MyCloseRecordset();
        m_lines.MyCloseRecordset();
        m_quote.MyCloseRecordset();
        m_lines.setHost(nullptr);
        m_terms.setHost(nullptr);
        AccountsServerTest::TearDown();
    }

    ClsRecordset& quotes() { return m_quote.QuoteRecordset; }
    ClsRecordset& lines() { return m_lines.LinesRecordset; }
    static QString value(ClsRecordset& ds, const char* name, qint32 row = 0)
    {
        return records::RecordController::valueOf(ds, QLatin1String(name), row).displayText();
    }
    QString scalar(const QString& sql) { return m_host.fixture().scalar(sql); }
    QString rows(const QString& sql) { return m_host.fixture().rows(sql); }
    QString eur() { return scalar(QStringLiteral("SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'EUR'")); }

    // A stored quotation of the runner (or of owner), in euros.
    QString addQuote(const QString& name, qint32 owner = kRunner)
    {
        const QString id = QStringLiteral("q-%1").arg(++m_made);
        EXPECT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLQTLIST (F_QTLID, F_QTLNO, F_QTLNAME, F_QTLCURRIDX, F_CREATORID) "
                                                  "VALUES ('%1', 'QX%2', '%3', %4, %5)")
                                       .arg(id)
                                       .arg(m_made)
                                       .arg(name, eur())
                                       .arg(owner)));
        EXPECT_TRUE(m_host.execute(
            QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', %2, 1)").arg(id).arg(owner)));
        return id;
    }
    // Types a line: product by name (the field's look-up), quantity and, when given, a price.
    void typeLine(const char* product, const char* count, const char* price = nullptr)
    {
        ASSERT_FALSE(lines().NewRecord());
        ASSERT_FALSE(lines().Modify(QStringLiteral("PRD_NAME"), Variant::fromString(QLatin1String(product))));
        controls::Rect rect{};
        bool cancel = false;
        controls::User user{};
        QWidget* frm = nullptr;
        qint32 mode = 0;
        m_lines.TextEvents(nullptr, QStringLiteral("PRD_NAME"), QLatin1String(product), rect, cancel, user, frm, mode);
        ASSERT_FALSE(cancel);
        ASSERT_EQ(frm, nullptr) << "the product is found";
        ASSERT_FALSE(lines().Modify(QStringLiteral("F_PRDCOUNT"), Variant::fromString(QLatin1String(count))));
        if (price) {
            ASSERT_FALSE(lines().Modify(QStringLiteral("F_NETPRICE"), Variant::fromString(QLatin1String(price))));
        }
        ASSERT_EQ(lines().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    }

    // Makes the quotation keyed id the current row of the list: false when it is not listed.
    bool landOn(const QString& id)
    {
        for (qint32 row = 1; row <= quotes().Rows(); ++row) {
            if (value(quotes(), "F_QTLID", row) == id) {
                quotes().setAbsolutePosition(row);
                return true;
            }
        }
        return false;
    }

    ClsQuote m_quote;
    ClsDocumentLines m_lines{{QStringLiteral("F_QTLID"), QStringLiteral("QuoteDetail"), 505, 32}};
    ClsQuoteTerms m_terms;
    int m_made = 0;
};

TEST_F(ClsQuoteTest, ANewQuoteIsSavedAsTypedAndShowsTheNumberTheServerGaveIt)
{
    ASSERT_EQ(m_quote.MyOpenRecordset(1), 0);
    ASSERT_EQ(quotes().Rows(), 0);
    ASSERT_FALSE(quotes().NewRecord());
    EXPECT_EQ(value(quotes(), "F_QTLNO"), QString()) << "no number before the save";
    const struct {
        const char* name;
        const char* value;
    } typed[] = {{"F_QTLNAME", "Harbour pumps \xe6\x8a\xa5\xe4\xbb\xb7 'A'"}, {"F_DESCRIPT", "Two pumps; delivery by sea"},
                 {"F_TTRDISCOUNT", "10"}};
    for (const auto& t : typed)
        ASSERT_FALSE(quotes().Modify(QString::fromLatin1(t.name), Variant::fromString(QString::fromUtf8(t.value)))) << t.name;
    ASSERT_EQ(quotes().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    const QString key = value(quotes(), "F_QTLID");
    ASSERT_FALSE(key.isEmpty());
    for (const auto& t : typed)
        EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM TBLQTLIST WHERE F_QTLID = '%2'").arg(QLatin1String(t.name), key)),
                  QString::fromUtf8(t.value))
            << t.name;
    const QString number = scalar(QStringLiteral("SELECT F_QTLNO FROM TBLQTLIST WHERE F_QTLID = '%1'").arg(key));
    EXPECT_FALSE(number.isEmpty());
    EXPECT_EQ(value(quotes(), "F_QTLNO"), number) << "the number is shown at once";
    // The user owns it, in his own currency, dated today, version 1.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_UID || '/' || F_ISPRIMARY FROM TBLACL WHERE F_RECID = '%1'").arg(key)),
              QStringLiteral("%1/1").arg(kRunner));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_REVISION FROM TBLQTLIST WHERE F_QTLID = '%1'").arg(key)), QStringLiteral("1"));
    EXPECT_FALSE(scalar(QStringLiteral("SELECT F_QTLTIME FROM TBLQTLIST WHERE F_QTLID = '%1'").arg(key)).isEmpty());

    // A discount outside 0 to 100 is refused as it is typed, before the server is asked.
    ASSERT_TRUE(quotes().Modify(QStringLiteral("F_TTRDISCOUNT"), Variant::fromString(QStringLiteral("120"))));
    EXPECT_EQ(value(quotes(), "F_TTRDISCOUNT"), QStringLiteral("10"));
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records().first().request.text, QuotesTexts::text(QuotesTexts::DiscountRange));
}

// The list shows a quotation's type and state by their names in the language in use.
TEST_F(ClsQuoteTest, TheListShowsTypeAndStateInTheLanguageInUse)
{
    const QString id = addQuote(QStringLiteral("Typed"));
    ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLQTLIST SET F_QTLTYPEIDX = 2, F_QTLSTATUSIDX = 3 WHERE F_QTLID = '%1'").arg(id)));
    const std::optional<text::Language> was = text::languageOverride();
    for (const auto& [language, type, state] : {std::tuple{text::Language::English, "Budgetary", "Accepted"},
                                                std::tuple{text::Language::Chinese, "预算报价", "已接受"}}) {
        text::setLanguageOverride(language);
        ASSERT_EQ(m_quote.MyOpenRecordset(1), 0);
        ASSERT_EQ(quotes().Rows(), 1);
        EXPECT_EQ(value(quotes(), "QTLTYPE_DESCRIPT", 1), QString::fromUtf8(type));
        EXPECT_EQ(value(quotes(), "QTLSTATUS_DESCRIPT", 1), QString::fromUtf8(state));
        m_quote.MyCloseRecordset();
    }
    text::setLanguageOverride(was);
}

TEST_F(ClsQuoteTest, LinesArePricedByTheServerAndTheQuoteShowsTheTotalsItKeeps)
{
    const QString quote = addQuote(QStringLiteral("Port"));
    ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLQTLIST SET F_TTRDISCOUNT = 10 WHERE F_QTLID = '%1'").arg(quote)));
    ASSERT_EQ(m_quote.MyOpenRecordset(1), 0);
    ASSERT_EQ(m_lines.MyOpenRecordset(1), 0);
    ASSERT_EQ(lines().Rows(), 0);

    typeLine("Harbour Pump", "2");
    typeLine("pressure gauge", "12");    // from 10 pieces the gauge costs 45
    typeLine("Steel Valve", "5", "70");  // a price agreed by hand
    EXPECT_EQ(rows(QStringLiteral("SELECT F_SEQUENCENO, F_PRDID, F_PRDCOUNT, F_CATPRICE, F_NETPRICE FROM TBLQTITEM "
                                  "WHERE F_HOSTRECID = '%1' ORDER BY F_SEQUENCENO")
                       .arg(quote)),
              QStringLiteral("1/P1/2/1200/1200,2/P3/12/50/45,3/P2/5/80/70"));
    // The row shows what the server stored, and the quote its totals: 2400 + 540 + 350, less 10 %.
    EXPECT_EQ(value(lines(), "F_SEQUENCENO"), QStringLiteral("3"));
    EXPECT_EQ(value(lines(), "F_CATPRICE"), QStringLiteral("80"));
    EXPECT_EQ(value(lines(), "SMALL_TOTAL"), QStringLiteral("350"));
    EXPECT_EQ(value(quotes(), "F_TTPRICE"), QStringLiteral("3290"));
    EXPECT_EQ(value(quotes(), "F_TTVALUE"), QStringLiteral("2961"));
    EXPECT_EQ(value(quotes(), "TOTAL_DISCOUNT"), QStringLiteral("329"));

    // A changed quantity is the line shown, priced again: the gauge below 10 pieces is 50.
    ASSERT_EQ(m_lines.MyOpenRecordset(1), 0);
    ASSERT_EQ(lines().Rows(), 3);
    qint32 gauge = 0;
    for (qint32 row = 1; row <= lines().Rows(); ++row) {
        if (value(lines(), "F_PRDID", row) == QLatin1String("P3"))
            gauge = row;
    }
    ASSERT_GT(gauge, 0);
    lines().setAbsolutePosition(gauge);
    ASSERT_FALSE(lines().Modify(QStringLiteral("F_PRDCOUNT"), Variant::fromString(QStringLiteral("4"))));
    ASSERT_EQ(lines().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT F_SEQUENCENO, F_PRDCOUNT, F_NETPRICE FROM TBLQTITEM WHERE F_HOSTRECID = '%1' "
                                  "ORDER BY F_SEQUENCENO")
                       .arg(quote)),
              QStringLiteral("1/2/1200,2/4/50,3/5/70"));
    EXPECT_EQ(value(lines(), "F_NETPRICE"), QStringLiteral("50"));
    EXPECT_EQ(value(quotes(), "F_TTPRICE"), QStringLiteral("2950"));

    // A removed line is that one alone.
    m_boxes->enqueueAnswer(ui::MessageAnswer::Yes);
    ASSERT_FALSE(lines().DeleteRecord());
    ASSERT_EQ(lines().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT F_SEQUENCENO FROM TBLQTITEM WHERE F_HOSTRECID = '%1' ORDER BY F_SEQUENCENO").arg(quote)),
              QStringLiteral("1,3"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_TTPRICE FROM TBLQTLIST WHERE F_QTLID = '%1'").arg(quote)), QStringLiteral("2750"));
    EXPECT_EQ(value(quotes(), "F_TTPRICE"), QStringLiteral("2750"));

    // A line without a product is not written.
    const QString before = scalar(QStringLiteral("SELECT COUNT(*) FROM TBLQTITEM"));
    ASSERT_FALSE(lines().NewRecord());
    EXPECT_NE(lines().UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLQTITEM")), before);
}

// A new line is made where the cursor stands, above the older ones; once the server numbered it the
// lines show in their numbers' order, the cursor on the line just saved.
TEST_F(ClsQuoteTest, TheLinesShowInTheirNumbersOrderOnceANewOneIsSaved)
{
    (void)addQuote(QStringLiteral("Order"));
    ASSERT_EQ(m_quote.MyOpenRecordset(1), 0);
    ASSERT_EQ(m_lines.MyOpenRecordset(1), 0);
    const auto shownNumbers = [this] {
        QStringList numbers;
        for (qint32 row = 1; row <= lines().Rows(); ++row)
            numbers << value(lines(), "F_SEQUENCENO", row);
        return numbers.join(u',');
    };
    const struct {
        const char* product;
        const char* order;
    } typed[] = {{"Harbour Pump", "1"}, {"pressure gauge", "1,2"}, {"Steel Valve", "1,2,3"}};
    for (const auto& t : typed) {
        SCOPED_TRACE(t.product);
        if (lines().Rows() > 0)
            lines().setAbsolutePosition(1);
        typeLine(t.product, "1");
        // Waits for the order the list settles in (a gtest verdict, which QTRY_COMPARE would not give).
        QDeadlineTimer settled(qv::testing::scaledMs(15000));
        while (shownNumbers() != QString::fromLatin1(t.order) && !settled.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(shownNumbers().toStdString(), t.order);
        EXPECT_EQ(value(lines(), "F_SEQUENCENO"), QString::number(QString::fromLatin1(t.order).count(u',') + 1));
    }
}

TEST_F(ClsQuoteTest, ADiscountTypedOnALineIsStoredAsItsNetPriceAndReadFromIt)
{
    const QString quote = addQuote(QStringLiteral("Dock"));
    ASSERT_EQ(m_quote.MyOpenRecordset(1), 0);
    ASSERT_EQ(m_lines.MyOpenRecordset(1), 0);
    const auto stored = [&] {
        return rows(QStringLiteral("SELECT F_PRDID, F_PRDCOUNT, F_CATPRICE, F_NETPRICE FROM TBLQTITEM WHERE F_HOSTRECID = '%1' "
                                   "ORDER BY F_SEQUENCENO")
                        .arg(quote));
    };
    const auto discount = [&](const char* typed) {
        return lines().Modify(QStringLiteral("DISCOUNT_RATE"), Variant::fromString(QLatin1String(typed)));
    };

    // At the list price the discount is none; 12.5 % off 1200 is a net price of 1050, kept by the
    // server as agreed by hand when the quantity changes.
    typeLine("Harbour Pump", "2");
    EXPECT_EQ(value(lines(), "DISCOUNT_RATE"), QStringLiteral("0"));
    ASSERT_FALSE(discount("12.5"));
    EXPECT_EQ(value(lines(), "F_NETPRICE"), QStringLiteral("1050"));
    ASSERT_EQ(lines().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(stored(), QStringLiteral("P1/2/1200/1050"));
    EXPECT_EQ(value(lines(), "SMALL_TOTAL"), QStringLiteral("2100"));
    EXPECT_EQ(value(lines(), "DISCOUNT_RATE"), QStringLiteral("12.5"));
    ASSERT_FALSE(lines().Modify(QStringLiteral("F_PRDCOUNT"), Variant::fromString(QStringLiteral("3"))));
    ASSERT_EQ(lines().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(stored(), QStringLiteral("P1/3/1200/1050"));

    // On a new line the discount waits for the list price the server gives it: 10 % off 80.
    ASSERT_FALSE(lines().NewRecord());
    ASSERT_FALSE(lines().Modify(QStringLiteral("PRD_NAME"), Variant::fromString(QStringLiteral("Steel Valve"))));
    controls::Rect rect{};
    bool cancel = false;
    controls::User user{};
    QWidget* frm = nullptr;
    qint32 mode = 0;
    m_lines.TextEvents(nullptr, QStringLiteral("PRD_NAME"), QStringLiteral("Steel Valve"), rect, cancel, user, frm, mode);
    ASSERT_FALSE(cancel);
    ASSERT_FALSE(discount("10"));
    ASSERT_EQ(lines().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(stored(), QStringLiteral("P1/3/1200/1050,P2/1/80/72"));
    EXPECT_EQ(value(lines(), "F_NETPRICE"), QStringLiteral("72"));
    EXPECT_EQ(value(lines(), "DISCOUNT_RATE"), QStringLiteral("10"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_TTPRICE FROM TBLQTLIST WHERE F_QTLID = '%1'").arg(quote)), QStringLiteral("3222"));

    // Outside 0 to 100 it is refused with its reason; a typed net price shows its discount.
    const qsizetype boxes = m_boxes->records().size();
    for (const char* wrong : {"abc", "120", "-1"}) {
        EXPECT_TRUE(discount(wrong)) << wrong;
    }
    ASSERT_GT(m_boxes->records().size(), boxes);
    EXPECT_EQ(m_boxes->records().last().request.text, QuotesTexts::text(QuotesTexts::DiscountRange));
    EXPECT_EQ(value(lines(), "F_NETPRICE"), QStringLiteral("72"));
    ASSERT_FALSE(lines().Modify(QStringLiteral("F_NETPRICE"), Variant::fromString(QStringLiteral("60"))));
    EXPECT_EQ(value(lines(), "DISCOUNT_RATE"), QStringLiteral("25"));
    // No discount: the list price again.
    ASSERT_FALSE(discount(""));
    ASSERT_EQ(lines().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(stored(), QStringLiteral("P1/3/1200/1050,P2/1/80/80"));

    // Read again, every line shows the discount of its stored prices.
    ASSERT_EQ(m_lines.MyOpenRecordset(1), 0);
    ASSERT_EQ(lines().Rows(), 2);
    QStringList shownRates;
    for (qint32 row = 1; row <= lines().Rows(); ++row)
        shownRates << value(lines(), "F_PRDID", row) + u'/' + value(lines(), "DISCOUNT_RATE", row);
    shownRates.sort();
    EXPECT_EQ(shownRates, (QStringList{QStringLiteral("P1/12.5"), QStringLiteral("P2/0")}));
}

TEST_F(ClsQuoteTest, AQuoteFromAnOpportunityCarriesItsAccountContactCurrencyAndProducts)
{
    const char* setup[] = {
        "INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('ACC9', 'Harbour Works')",
        "INSERT INTO TBLCONTACT (F_CNTCTID, F_ACCID, F_SURNAME) VALUES ('C9', 'ACC9', 'Lin')",
        "INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_ACCID, F_OPPCURRIDX) "
        "SELECT 'O9', 'Harbour pumps', 'ACC9', F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'EUR'",
        "INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('O9', 5, 1)",
        "INSERT INTO TBLOPPVSCNTCT (F_OPPID, F_CNTCTID, F_INFIDX) VALUES ('O9', 'C9', 1)",
        "INSERT INTO TBLOPPVSPRD (F_RECID, F_OPPID, F_PRDID, F_PRDCOUNT) VALUES ('V1', 'O9', 'P1', 2), ('V2', 'O9', 'P2', 25)",
    };
    for (const char* sql : setup)
        ASSERT_TRUE(m_host.execute(QString::fromUtf8(sql))) << sql;
    opportunities::ClsOpportunity opportunity;
    ASSERT_EQ(opportunity.MyOpenRecordset(1), 0);
    ASSERT_EQ(opportunity.OpportunityRecordset.Rows(), 1);
    m_quote.setOpportunityHost(&opportunity.OpportunityRecordset);
    ASSERT_EQ(m_quote.MyOpenRecordset(7), 0);
    ASSERT_EQ(quotes().Rows(), 0);
    ASSERT_TRUE(m_quote.runCommand(QStringLiteral("QuoteFromOpportunity")));
    ASSERT_EQ(quotes().Rows(), 1) << shown.join(u'\n').toStdString();
    const QString key = value(quotes(), "F_QTLID");
    EXPECT_EQ(rows(QStringLiteral("SELECT F_QTLNAME, F_ACCID, F_CNTCTID, F_OPPID, F_TTPRICE FROM TBLQTLIST WHERE F_QTLID = '%1'")
                       .arg(key)),
              QStringLiteral("Harbour pumps/ACC9/C9/O9/4400"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_QTLCURRIDX FROM TBLQTLIST WHERE F_QTLID = '%1'").arg(key)), eur());
    // Dated today and priced from the list in force of its currency, as the sheet's New would be;
    // its lines name that list.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLQTLIST WHERE F_QTLID = '%1' AND F_PLID = 'PL' AND F_QTLTIME >= '%2' "
                                    "AND F_QTLTIME < '%3'")
                         .arg(key, today, QDate::currentDate().addDays(1).toString(Qt::ISODate))),
              QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLQTITEM WHERE F_HOSTRECID = '%1' AND F_PLID = 'PL'").arg(key)),
              QStringLiteral("2"));
    EXPECT_EQ(value(quotes(), "ACC_SNAME"), QStringLiteral("Harbour Works"));
    EXPECT_FALSE(value(quotes(), "F_QTLNO").isEmpty());
    // Its lines are numbered, so that each can be changed on its own.
    EXPECT_EQ(rows(QStringLiteral("SELECT F_SEQUENCENO, F_PRDID FROM TBLQTITEM WHERE F_HOSTRECID = '%1' ORDER BY F_SEQUENCENO")
                       .arg(key)),
              QStringLiteral("1/P1,2/P2"));

    // Copy: a new quotation with a new number, the same lines, and it is the current one.
    ASSERT_EQ(m_quote.MyOpenRecordset(1), 0);
    ASSERT_EQ(m_quote.CopyQuote(), 0) << shown.join(u'\n').toStdString();
    const QString copy = value(quotes(), "F_QTLID");
    EXPECT_NE(copy, key);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT F_QTLNO) FROM TBLQTLIST")), QStringLiteral("2"));
    EXPECT_EQ(rows(QStringLiteral("SELECT F_SEQUENCENO, F_PRDID FROM TBLQTITEM WHERE F_HOSTRECID = '%1' ORDER BY F_SEQUENCENO")
                       .arg(copy)),
              QStringLiteral("1/P1,2/P2"));
    // The data source's own copy (the Copy buttons) gives way to the server's.
    const QString count = scalar(QStringLiteral("SELECT COUNT(*) FROM TBLQTLIST"));
    const qint32 listed = quotes().Rows();
    (void)quotes().CopyRecord();
    EXPECT_NE(quotes().EditStatus(), datasource::Enum_EditStatus::E_Copy) << "no local copy waits to be saved";
    QCoreApplication::processEvents();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLQTLIST")), QString::number(count.toInt() + 1));
    EXPECT_EQ(quotes().Rows(), listed + 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLQTITEM WHERE F_HOSTRECID = '%1'").arg(value(quotes(), "F_QTLID"))),
              QStringLiteral("2"));
    m_quote.setOpportunityHost(nullptr);
}

TEST_F(ClsQuoteTest, TermsAreSavedInTheirOrder)
{
    const QString quote = addQuote(QStringLiteral("Terms"));
    ASSERT_EQ(m_quote.MyOpenRecordset(1), 0);
    ASSERT_EQ(m_terms.MyOpenRecordset(1), 0);
    for (const char* text : {"Delivery within 30 days", "Payment 50% on order, 'rest' on delivery"}) {
        ASSERT_FALSE(m_terms.TermsRecordset.NewRecord());
        ASSERT_FALSE(m_terms.TermsRecordset.Modify(QStringLiteral("F_CONTENT"), Variant::fromString(QLatin1String(text))));
        ASSERT_EQ(m_terms.TermsRecordset.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT F_SEQUENCENO, F_CONTENT FROM TBLQTTERM WHERE F_QTLID = '%1' ORDER BY F_SEQUENCENO")
                       .arg(quote)),
              QStringLiteral("1/Delivery within 30 days,2/Payment 50% on order, 'rest' on delivery"));
}

// The runner's quotations go to a one-step rule whose only auditor is alice (read at the log-in).
class ClsQuoteAuditTest : public ClsQuoteTest {
protected:
    void SetUp() override
    {
        for (const QString& sql :
             {QStringLiteral("INSERT INTO TBLAUDITRULE (F_AUDITRULEID, F_ARNAME) VALUES ('R1', 'Desk')"),
              QStringLiteral("INSERT INTO TBLARNODE (F_ARNODEID, F_PNODEID, F_NODETYPE, F_NODENAME, F_SEQUENCENO) "
                             "VALUES ('R1-S1', 'R1', 65537, 'Step', 1)"),
              QStringLiteral("INSERT INTO TBLARNODE (F_ARNODEID, F_PNODEID, F_NODETYPE, F_SEQUENCENO, F_ADTPSNID) "
                             "VALUES ('R1-A1', 'R1-S1', 131072, 1, %1)")
                  .arg(kAlice),
              QStringLiteral("UPDATE TBLRECAUTH_U SET F_AUDITRULEID = 'R1' WHERE F_UID = %1 AND F_RECTYPEIDX = 12")
                  .arg(kRunner)})
            ASSERT_TRUE(m_host.execute(sql)) << sql.toStdString();
        ClsQuoteTest::SetUp();
    }
};

// A quotation goes up for audit through the records' shared audit: its rule's auditors are told,
// and one that is not among the user's own is not submitted.
TEST_F(ClsQuoteAuditTest, ASubmittedQuoteWaitsForItsAuditorsWhoAreTold)
{
    const QString quote = addQuote(QStringLiteral("For audit"));
    ASSERT_EQ(m_quote.MyOpenRecordset(1), 0);
    ASSERT_EQ(quotes().Rows(), 1);
    QStringList told;
    m_quote.setNotifier([&told](const QString& login, const QString& text) { told << login + u'|' + text; });
    EXPECT_EQ(m_quote.Audit(), 0) << shown.join(u'\n').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_AUDITSTIDX FROM TBLQTLIST WHERE F_QTLID = '%1'").arg(quote)), QStringLiteral("1"));
    EXPECT_EQ(told, QStringList{QStringLiteral("alice|A quote awaits your audit.")});

    // Handed over to alice before the request, it is no longer the runner's to submit.
    const QString other = addQuote(QStringLiteral("Handed over"));
    ASSERT_EQ(m_quote.MyOpenRecordset(1), 0);
    ASSERT_EQ(landOn(other), true);
    ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLACL SET F_UID = %1 WHERE F_RECID = '%2'").arg(kAlice).arg(other)));
    told.clear();
    EXPECT_EQ(m_quote.Audit(), -1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_AUDITSTIDX FROM TBLQTLIST WHERE F_QTLID = '%1'").arg(other)), QStringLiteral("0"));
    EXPECT_TRUE(told.isEmpty());
}

TEST_F(ClsQuoteTest, AnApprovedQuoteIsLockedWithItsLinesAndTerms)
{
    // Alice's quotation waits for the runner's opinion, the one level of its rule.
    const QString quote = addQuote(QStringLiteral("Awaiting"), kAlice);
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLQTITEM (F_HOSTRECID, F_PRDID, F_PRDCOUNT) VALUES ('%1', 'P1', 1)").arg(quote)));
    ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLQTLIST SET F_AUDITSTIDX = 1, F_ARNAME = 'One level' WHERE F_QTLID = '%1'").arg(quote)));
    ASSERT_TRUE(m_host.execute(
        QStringLiteral("INSERT INTO TBLAOPNODE (F_RECID, F_RECTYPEIDX, F_ARNODEID, F_PNODEID, F_NODETYPE, F_NODENAME, "
                       "F_SEQUENCENO, F_ADTPSNID, F_AUDITOPIDX) VALUES "
                       "('%1', 12, 'L1', 'One level', 65537, 'Only', 1, NULL, 0), ('%1', 12, 'A1', 'L1', 131072, NULL, 1, 5, 0)")
            .arg(quote)));
    ASSERT_EQ(m_quote.MyOpenRecordset(4), 0);
    ASSERT_EQ(quotes().Rows(), 1) << shown.join(u'\n').toStdString();
    m_quote.setCommentAsker([](const QString&) { return std::optional<QString>(QStringLiteral("Fine")); });
    ASSERT_EQ(m_quote.AuditOpinionApprove(), 0) << shown.join(u'\n').toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT F_AUDITSTIDX, F_LOCKED FROM TBLQTLIST WHERE F_QTLID = '%1'").arg(quote)),
              QStringLiteral("2/True"));

    // In the all list the quote is read-only to the screens; its line refuses a change here, and the
    // server refuses it anyway.
    ASSERT_EQ(m_quote.MyOpenRecordset(3), 0);
    for (qint32 row = 1; row <= quotes().Rows(); ++row) {
        if (value(quotes(), "F_QTLID", row) == quote)
            quotes().setAbsolutePosition(row);
    }
    ASSERT_EQ(value(quotes(), "F_QTLID"), quote);
    ASSERT_EQ(m_lines.MyOpenRecordset(1), 0);
    ASSERT_EQ(lines().Rows(), 1);
    // The lines and the terms open read-only: a cell takes nothing, so that no refused edit waits on
    // the row; a new line or term that starts all the same is refused at once in the quote's words.
    EXPECT_TRUE(lines().Locked());
    EXPECT_TRUE(lines().Modify(QStringLiteral("F_PRDCOUNT"), Variant::fromString(QStringLiteral("3"))));
    EXPECT_EQ(lines().EditStatus(), datasource::Enum_EditStatus::E_Default);
    qsizetype boxes = m_boxes->records().size();
    (void)lines().NewRecord();
    EXPECT_NE(lines().EditStatus(), datasource::Enum_EditStatus::E_AddNew);
    ASSERT_GT(m_boxes->records().size(), boxes);
    EXPECT_EQ(m_boxes->records().last().request.text, QuotesTexts::text(QuotesTexts::Locked));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_PRDCOUNT FROM TBLQTITEM WHERE F_HOSTRECID = '%1'").arg(quote)), QStringLiteral("1"));
    ASSERT_FALSE(m_terms.MyOpenRecordset(1));
    EXPECT_TRUE(m_terms.TermsRecordset.Locked()) << "an approved quote's terms are read-only though it has none";
    boxes = m_boxes->records().size();
    (void)m_terms.TermsRecordset.NewRecord();
    EXPECT_NE(m_terms.TermsRecordset.EditStatus(), datasource::Enum_EditStatus::E_AddNew) << "no new term on an approved quote";
    ASSERT_GT(m_boxes->records().size(), boxes);
    EXPECT_EQ(m_boxes->records().last().request.text, QuotesTexts::text(QuotesTexts::Locked));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLQTTERM WHERE F_QTLID = '%1'").arg(quote)), QStringLiteral("0"));
    // Leaving the read-only rows stores nothing and asks nothing.
    boxes = m_boxes->records().size();
    EXPECT_EQ(lines().LeaveRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(m_terms.TermsRecordset.LeaveRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(m_boxes->records().size(), boxes);
    // Another quote, not approved: its lines and terms open editable again.
    const QString open = addQuote(QStringLiteral("Open"));
    ASSERT_EQ(m_quote.MyOpenRecordset(3), 0);
    ASSERT_TRUE(landOn(open));
    EXPECT_FALSE(lines().Locked());
    EXPECT_FALSE(m_terms.TermsRecordset.Locked());
}

// What python-docx (an independent reader) finds in a printed quote: the paragraphs and the table
// rows, one per line, cells joined by '|'.
QString readDocx(const QString& path)
{
    const QString script = QStringLiteral(R"(
import sys, docx
d = docx.Document(sys.argv[1])
for p in d.paragraphs:
    if p.text:
        print(p.text)
for t in d.tables:
    for r in t.rows:
        print("|".join(c.text for c in r.cells))
)");
    QProcess p;
    p.start(QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3"),
            {QStringLiteral("-c"), script, path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(ClsQuoteTest, ThePrintedQuoteHoldsItsNumberLinesTotalsAndTermsInTheChosenTemplate)
{
    const QString quote = addQuote(QStringLiteral("Harbour pumps"));
    ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLQTLIST SET F_TTRDISCOUNT = 10 WHERE F_QTLID = '%1'").arg(quote)));
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLQTITEM (F_HOSTRECID, F_PRDID, F_PRDCOUNT) VALUES "
                                              "('%1', 'P1', 2), ('%1', 'P3', 12)")
                                   .arg(quote)));
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLQTTERM (F_QTTMID, F_QTLID, F_SEQUENCENO, F_CONTENT) VALUES "
                                              "('T1', '%1', 1, 'Delivery <in> 30 days & free')")
                                   .arg(quote)));
    ASSERT_EQ(m_quote.MyOpenRecordset(1), 0);
    ASSERT_EQ(quotes().Rows(), 1);
    const QString number = value(quotes(), "F_QTLNO");

    // A Word template of the user's: a letterhead, the number and the total as merge fields.
    QTemporaryDir dir;
    docx::DocxPackage package;
    package.setPart(QStringLiteral("[Content_Types].xml"),
                    QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types xmlns=\"http://schemas.openxmlformats.org/"
                                      "package/2006/content-types\"><Default Extension=\"rels\" ContentType=\"application/"
                                      "vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" "
                                      "ContentType=\"application/xml\"/><Override PartName=\"/word/document.xml\" "
                                      "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document."
                                      "main+xml\"/></Types>"));
    package.setPart(QStringLiteral("_rels/.rels"),
                    QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"http://schemas."
                                      "openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" Type=\"http://"
                                      "schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                                      "Target=\"word/document.xml\"/></Relationships>"));
    package.setPart(QStringLiteral("word/document.xml"),
                    QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document xmlns:w=\"http://schemas."
                                      "openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
                                      "<w:p><w:r><w:t>Harbour Supplies Ltd</w:t></w:r></w:p>"
                                      "<w:p><w:r><w:t xml:space=\"preserve\">Offer </w:t></w:r><w:fldSimple w:instr=\" MERGEFIELD "
                                      "QuoteNo \"><w:r><w:t>\xc2\xabQuoteNo\xc2\xbb</w:t></w:r></w:fldSimple></w:p>"
                                      "<w:p><w:r><w:t xml:space=\"preserve\">Amount due </w:t></w:r><w:fldSimple w:instr=\" "
                                      "MERGEFIELD Total \"><w:r><w:t>\xc2\xabTotal\xc2\xbb</w:t></w:r></w:fldSimple></w:p>"
                                      "<w:sectPr/></w:body></w:document>"));
    const QString templatePath = dir.filePath(QStringLiteral("letter.docx"));
    ASSERT_TRUE(package.save(templatePath).ok());

    struct Case {
        const char* name;
        QString templatePath;
        QStringList expected; // lines python-docx reads, in order
    };
    // Each line with its list price and the discount its price gives (the gauge's quantity discount).
    const QStringList table{QStringLiteral("No.|Product|Part Number|Quantity|List Price|Discount %|Price|Line Total"),
                            QStringLiteral("1|Harbour Pump|HP-1|2|1,200.00||1,200.00|2,400.00"),
                            QStringLiteral("2|Pressure Gauge|PG-3|12|50.00|10%|45.00|540.00")};
    const QStringList totals{QStringLiteral("Item Total: EUR 2,940.00"), QStringLiteral("Discount (10%): EUR 294.00"),
                             QStringLiteral("Total: EUR 2,646.00"), QStringLiteral("Terms"),
                             QStringLiteral("1. Delivery <in> 30 days & free")};
    const Case cases[] = {
        {"plain page", QString(),
         QStringList{QStringLiteral("Quote ") + number, QStringLiteral("Quote: Harbour pumps"), QStringLiteral("Currency: EUR")}
             + totals + table},
        {"the user's template", templatePath,
         QStringList{QStringLiteral("Harbour Supplies Ltd"), QStringLiteral("Offer ") + number,
                     QStringLiteral("Amount due 2,646.00")}
             + totals + table},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString out = dir.filePath(QStringLiteral("%1.docx").arg(QLatin1String(c.name).size()));
        QString opened;
        m_quote.setPrintFilesAsker([&](QWidget*) { return ClsQuote::PrintFiles{false, c.templatePath, out}; });
        m_quote.setDocumentOpener([&](const QString& path) { opened = path; });
        ASSERT_EQ(m_quote.PrintQuote(), 0) << shown.join(u'\n').toStdString();
        EXPECT_EQ(opened, out);
        const QStringList read = readDocx(out).split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(read, c.expected) << readDocx(out).toStdString();
    }
    // The Reports menu's Quote prints the current quote into a book template: its head read through
    // the frame of the list it is shown in.
    analysis::MdProcessReport::Sources sources;
    sources.quote = &m_quote;
    Result<std::optional<analysis::ReportRequest>> request = analysis::MdProcessReport::prepare(430, {}, sources);
    ASSERT_TRUE(request.ok());
    ASSERT_TRUE(request.value());
    EXPECT_EQ(request.value()->reportName, QStringLiteral("QuoteList"));
    EXPECT_EQ(request.value()->frameName, QStringLiteral("QuoteMyQuote"));
    EXPECT_EQ(request.value()->condition, quote);

    // A cancelled file choice writes nothing; a foreign template is refused with its reason.
    m_quote.setPrintFilesAsker([](QWidget*) { return ClsQuote::PrintFiles{true, {}, {}}; });
    EXPECT_EQ(m_quote.PrintQuote(), 0);
    QFile foreign(dir.filePath(QStringLiteral("foreign.docx")));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("not a package");
    foreign.close();
    const QString refusedOut = dir.filePath(QStringLiteral("refused.docx"));
    m_quote.setPrintFilesAsker([&](QWidget*) { return ClsQuote::PrintFiles{false, foreign.fileName(), refusedOut}; });
    EXPECT_EQ(m_quote.PrintQuote(), -1);
    EXPECT_FALSE(QFile::exists(refusedOut));
    EXPECT_FALSE(shown.isEmpty());
}

} // namespace
} // namespace qv::quotes::test

namespace qv::quotes::test {
namespace {

// The rights the pop-ups ask: every right but those listed ("module,scope,operation").
class ListedRights : public screens::ScreenRights {
public:
    bool LoadFromDB(qint32&, QString&) override { return true; }
    bool HavePermission(qint32 module, qint32 scope, qint32 operation, std::optional<qint32>) override
    {
        return !denied.contains(QStringLiteral("%1,%2,%3").arg(module).arg(scope).arg(operation));
    }
    QStringList denied;
};

class RecordedJumps : public screens::ScreenJumps {
public:
    qint16 ChildFrmJump(const QString& key, const Variant& value, datasource::ClsRecordset*) override
    {
        jumps << key + u'=' + value.displayText();
        return 0;
    }
    QStringList jumps;
};

// What a quote list offers: a record to act on for every command, and the rights a browse-only user
// lacks for a new quote, a contract and an audit request; the printed quote needs none.
TEST_F(ClsQuoteTest, TheListsCommandsWaitForAQuoteAndTheRightsTheyNeed)
{
    ListedRights rights;
    popups::setPopupRights(&rights);
    (void)addQuote(QStringLiteral("Harbour offer"));
    ASSERT_EQ(m_quote.MyOpenRecordset(1), 0);
    const struct {
        const char* word;
        bool empty, allowed, browseOnly;
    } cases[] = {
        {"PrintQuote", false, true, true},
        {"ContractFromQuote", false, true, false},
        {"Audit", false, true, false},
        {"AuditOpinionApprove", false, true, true},
        {"RestoreRecycleBin", false, true, true},
        // A new quote is made on an opportunity's tab only, whatever the list holds.
        {"QuoteFromOpportunity", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        const QString word = QLatin1String(c.word);
        rights.denied.clear();
        EXPECT_EQ(m_quote.commandAvailable(word, false), c.empty) << "an empty list";
        EXPECT_EQ(m_quote.commandAvailable(word, true), c.allowed);
        rights.denied = {QStringLiteral("31,1,2"), QStringLiteral("32,1,2"), QStringLiteral("32,1,5")};
        EXPECT_EQ(m_quote.commandAvailable(word, true), c.browseOnly) << "a browse-only user";
    }
    // An approved, locked quote goes up for no audit again; it is still printed and made a contract.
    rights.denied.clear();
    ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLQTLIST SET F_AUDITSTIDX = 2, F_LOCKED = 1")));
    ASSERT_EQ(m_quote.MyOpenRecordset(1), 0);
    ASSERT_EQ(quotes().Rows(), 1);
    EXPECT_FALSE(m_quote.commandAvailable(QStringLiteral("Audit"), true));
    EXPECT_TRUE(m_quote.commandAvailable(QStringLiteral("PrintQuote"), true));
    EXPECT_TRUE(m_quote.commandAvailable(QStringLiteral("ContractFromQuote"), true));
    popups::setPopupRights(nullptr);
}

// A contract is made from an approved quotation only, under the contract create right: the server
// carries the quotation's name, account and lines over, and the new contract is opened.
TEST_F(ClsQuoteTest, AnApprovedQuoteMakesAContractWithItsLinesWhichOpens)
{
    ASSERT_TRUE(m_host.execute(datahost::test::DataHostFixture::everyRight(QString::number(kRunner), QStringLiteral("13"))));
    ListedRights rights;
    popups::setPopupRights(&rights);
    RecordedJumps jumps;
    const records::RecordServices before = records::recordServices();
    records::RecordServices services = before;
    services.jumps = &jumps;
    records::setRecordServices(services);

    const QString quote = addQuote(QStringLiteral("Harbour offer"));
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLQTITEM (F_HOSTRECID, F_PRDID, F_PRDCOUNT, F_NETPRICE) VALUES "
                                              "('%1', 'P1', 2, 1100), ('%1', 'P2', 5, 75)")
                                   .arg(quote)));
    const auto standOnQuote = [&] {
        ASSERT_EQ(m_quote.MyOpenRecordset(1), 0);
        for (qint32 row = 1; row <= quotes().Rows(); ++row) {
            if (value(quotes(), "F_QTLID", row) == quote)
                quotes().setAbsolutePosition(row);
        }
        ASSERT_EQ(value(quotes(), "F_QTLID"), quote);
    };
    const QString contracts = QStringLiteral("SELECT COUNT(*) FROM TBLSLCNTRCT");

    // Not yet approved: said, nothing made.
    standOnQuote();
    ASSERT_TRUE(m_quote.runCommand(QStringLiteral("ContractFromQuote")));
    ASSERT_FALSE(m_boxes->records().isEmpty());
    EXPECT_EQ(m_boxes->records().last().request.text, QuotesTexts::text(QuotesTexts::NotApproved));
    EXPECT_EQ(scalar(contracts), QStringLiteral("0"));

    // Approved, but the user may not create contracts.
    ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLQTLIST SET F_LOCKED = 1, F_AUDITSTIDX = 2 WHERE F_QTLID = '%1'").arg(quote)));
    standOnQuote();
    rights.denied << QStringLiteral("31,1,2");
    EXPECT_FALSE(m_quote.ContractFromQuote().has_value());
    EXPECT_EQ(m_boxes->records().last().request.text, QuotesTexts::text(QuotesTexts::NoContractRight));
    EXPECT_EQ(scalar(contracts), QStringLiteral("0"));

    rights.denied.clear();
    const std::optional<QString> made = m_quote.ContractFromQuote();
    popups::setPopupRights(nullptr);
    records::setRecordServices(before);
    ASSERT_TRUE(made.has_value()) << shown.join(u'\n').toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT F_SCNAME, F_SCNO IS NOT NULL FROM TBLSLCNTRCT WHERE F_SCID = '%1'").arg(*made)).section(u'/', 0, 0),
              QStringLiteral("Harbour offer"));
    EXPECT_EQ(rows(QStringLiteral("SELECT F_PRDID, F_PRDCOUNT FROM TBLQTITEM WHERE F_HOSTRECID = '%1' ORDER BY F_PRDID").arg(*made)),
              QStringLiteral("P1/2,P2/5"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACL WHERE F_RECID = '%1' AND F_UID = %2 AND F_ISPRIMARY = 1")
                         .arg(*made)
                         .arg(kRunner)),
              QStringLiteral("1"));
    EXPECT_EQ(jumps.jumps, QStringList{QStringLiteral("F_SCID=") + *made});
}


// A user who may browse and change only his own records changes the description of the quotation
// handed to him, whose account, opportunity and price list are others' he cannot read: the save
// goes through, the description is stored and those links stay as they were. Without the right to
// change, the list refuses the change before the server is asked, and the server refuses it too.
TEST_F(ClsQuoteTest, AnOwnerWhoMayChangeOnlyHisOwnRecordsSavesTheFieldHeChanged)
{
    using accounts::test::kBob;
    for (const QString& sql :
         {QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('A9', 'Bob Harbour')"),
          QStringLiteral("INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_ACCID) VALUES ('O9', 'Bob deal', 'A9')"),
          QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('A9', %1, 1), ('O9', %1, 1)").arg(kBob)})
        ASSERT_TRUE(m_host.execute(sql)) << sql.toStdString();
    const QString quote = addQuote(QStringLiteral("Handed over"));
    ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLQTLIST SET F_ACCID = 'A9', F_OPPID = 'O9', F_PLID = 'PL', "
                                              "F_CREATORID = %1, F_DESCRIPT = 'old' WHERE F_QTLID = '%2'")
                                   .arg(kBob)
                                   .arg(quote)));
    ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLACL SET F_UPDATE = 1 WHERE F_RECID = '%1'").arg(quote)));
    const auto links = [&] {
        return rows(QStringLiteral("SELECT F_DESCRIPT, F_ACCID, F_OPPID, F_PLID FROM TBLQTLIST WHERE F_QTLID = '%1'").arg(quote));
    };
    for (const bool mayChange : {true, false}) {
        SCOPED_TRACE(mayChange ? "browse and change own records" : "browse own records");
        // Browse (1) and, when given, change (4) in the own range of every record type, nothing more.
        ASSERT_TRUE(m_host.execute(
            QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = %1 WHERE F_UID = %2").arg(mayChange ? 5 : 1).arg(kRunner)));
        (void)m_dc->DCenterLogout();
        ASSERT_EQ(m_dc->DCenterLogin(), 0) << m_dc->ServerStageError().description.toStdString();
        userright::DataCenterRightSource source(m_dc->DataCenter());
        userright::PersonalInformation user;
        ASSERT_TRUE(user.LoadFromDB(source).ok());
        accounts::test::RecordingRightsPort port;
        userright::MdlProcessOperation operations(user, source, port);
        records::RecordServices services = records::recordServices();
        services.operations = &operations;
        records::setRecordServices(services);

        ASSERT_EQ(m_quote.MyOpenRecordset(1), 0);
        ASSERT_TRUE(landOn(quote));
        EXPECT_EQ(value(quotes(), "ACC_SNAME"), QString()) << "the account is not his to read";
        const QString typed = mayChange ? QStringLiteral("new terms") : QStringLiteral("refused");
        ASSERT_FALSE(quotes().Modify(QStringLiteral("F_DESCRIPT"), Variant::fromString(typed)));
        shown.clear();
        const Enum_EditRecord saved = quotes().UpdateRecord();
        services.operations = nullptr;
        records::setRecordServices(services);
        if (mayChange) {
            EXPECT_EQ(saved, Enum_EditRecord::E_Succeed) << (port.shown + shown).join(u'\n').toStdString();
            EXPECT_TRUE(port.shown.isEmpty()) << port.shown.join(u'\n').toStdString();
            EXPECT_EQ(links(), QStringLiteral("new terms/A9/O9/PL"));
        } else {
            EXPECT_EQ(saved, Enum_EditRecord::E_Defeat);
            ASSERT_FALSE(port.shown.isEmpty());
            EXPECT_TRUE(port.shown.last().contains(QLatin1String("not allowed to update"))) << port.shown.last().toStdString();
            (void)quotes().UndoRecord();
            // A client that does not ask first is refused by the server.
            EXPECT_LT(m_dc->DataCenter().Update(QStringLiteral("TBLQTLIST"), QStringLiteral("F_DESCRIPT='refused'"), QString(),
                                                QStringLiteral("F_QTLID='%1'").arg(quote)),
                      0);
            EXPECT_EQ(links(), QStringLiteral("new terms/A9/O9/PL"));
        }
        m_quote.MyCloseRecordset();
    }
}

// The recycle bin's quotes: the discarded ones of the user are listed there (not on his list); with
// the recycle-bin right (refused without it) one is restored to his list, another destroyed for
// good after Yes (No keeps it), and a word with nothing chosen says so.
TEST_F(ClsQuoteTest, DiscardedQuotesAreRestoredOrDestroyedFromTheRecycleBin)
{
    const QString kept = addQuote(QStringLiteral("Kept"));
    const QString back = addQuote(QStringLiteral("Back"));
    const QString gone = addQuote(QStringLiteral("Gone"));
    ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLQTLIST SET F_AUDITSTIDX = 2 WHERE F_QTLID IN ('%1', '%2')").arg(back, gone)));
    ASSERT_EQ(m_quote.MyOpenRecordset(1), 0);
    ASSERT_TRUE(landOn(back));
    EXPECT_TRUE(m_quote.runCommand(QStringLiteral("Discard")));
    ASSERT_TRUE(landOn(gone));
    EXPECT_TRUE(m_quote.runCommand(QStringLiteral("Discard")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLQTLIST WHERE F_ABANDONED = 1")), QStringLiteral("2"));

    ASSERT_EQ(m_quote.MyOpenRecordset(8), 0);
    ASSERT_EQ(quotes().Rows(), 2) << "the discarded quotes alone";
    EXPECT_FALSE(landOn(kept));
    ASSERT_TRUE(landOn(back));
    // Without the recycle-bin right the server refuses, and says so.
    shown.clear();
    EXPECT_TRUE(m_quote.runCommand(QStringLiteral("RestoreRecycleBin")));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().contains(QLatin1String("recycle bin"))) << shown.first().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLQTLIST WHERE F_QTLID = '%1' AND F_ABANDONED = 1").arg(back)),
              QStringLiteral("1"));
    ASSERT_TRUE(grantRecycleBinAndSignInAgain());
    ASSERT_EQ(m_quote.MyOpenRecordset(1), 0);
    ASSERT_EQ(m_quote.MyOpenRecordset(8), 0);
    ASSERT_TRUE(landOn(back));
    shown.clear();
    EXPECT_TRUE(m_quote.runCommand(QStringLiteral("RestoreRecycleBin")));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLQTLIST WHERE F_QTLID = '%1' AND F_ABANDONED = 0").arg(back)),
              QStringLiteral("1"));
    ASSERT_EQ(quotes().Rows(), 1) << "the bin read again";
    ASSERT_TRUE(landOn(gone));
    m_boxes->enqueueAnswer(ui::MessageAnswer::No);
    EXPECT_TRUE(m_quote.runCommand(QStringLiteral("DestroyRecycleBin")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLQTLIST WHERE F_QTLID = '%1'").arg(gone)), QStringLiteral("1"));
    ASSERT_TRUE(landOn(gone));
    m_boxes->enqueueAnswer(ui::MessageAnswer::Yes);
    EXPECT_TRUE(m_quote.runCommand(QStringLiteral("DestroyRecycleBin")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLQTLIST WHERE F_QTLID = '%1'").arg(gone)), QStringLiteral("0"));
    EXPECT_EQ(quotes().Rows(), 0);
    shown.clear();
    EXPECT_TRUE(m_quote.runCommand(QStringLiteral("RestoreRecycleBin")));
    ASSERT_EQ(shown.size(), 1) << "nothing chosen";
    EXPECT_TRUE(shown.first().contains(QLatin1String("No record(s) can be restored"))) << shown.first().toStdString();

    ASSERT_EQ(m_quote.MyOpenRecordset(1), 0);
    EXPECT_TRUE(landOn(back)) << "back on the user's list";
    EXPECT_TRUE(landOn(kept));
}

// An opportunity's tab lists the quotations of the opportunity current there, reads them again as
// that record moves, gives a new one the opportunity with its account, and a quotation deleted
// there goes with its lines alone.
TEST_F(ClsQuoteTest, TheOpportunitysTabFollowsItsRecordAndADeletedQuoteTakesItsLines)
{
    const char* setup[] = {
        "INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('A1', 'Harbour Works'), ('A2', 'Bolt')",
        "INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_ACCID) VALUES ('O1', 'Pumps', 'A1'), ('O2', 'Valves', 'A2')",
        "INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('O1', 5, 1), ('O2', 5, 1)",
    };
    for (const char* sql : setup)
        ASSERT_TRUE(m_host.execute(QString::fromUtf8(sql))) << sql;
    const QString ofO1 = addQuote(QStringLiteral("For pumps"));
    const QString ofO2 = addQuote(QStringLiteral("For valves"));
    for (const auto& [quote, opportunity] : {std::pair{ofO1, "O1"}, std::pair{ofO2, "O2"}})
        ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLQTLIST SET F_OPPID = '%1', F_ACCID = 'A%2' WHERE F_QTLID = '%3'")
                                       .arg(QLatin1String(opportunity), QString(QLatin1Char(opportunity[1])), quote)));
    opportunities::ClsOpportunity opportunity;
    ASSERT_EQ(opportunity.MyOpenRecordset(1), 0);
    ClsRecordset& host = opportunity.OpportunityRecordset;
    const auto standOn = [&](const char* id) {
        for (qint32 row = 1; row <= host.Rows(); ++row) {
            if (value(host, "F_OPPID", row) == QLatin1String(id)) {
                host.setAbsolutePosition(row);
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(standOn("O1"));
    m_quote.setOpportunityHost(&host);
    ASSERT_EQ(m_quote.MyOpenRecordset(7), 0);
    ASSERT_EQ(quotes().Rows(), 1);
    EXPECT_EQ(value(quotes(), "F_QTLID"), ofO1);
    ASSERT_EQ(m_lines.MyOpenRecordset(1), 0);
    typeLine("Harbour Pump", "2");

    ASSERT_TRUE(standOn("O2"));
    ASSERT_EQ(quotes().Rows(), 1) << "the tab reads the quotations of the opportunity now current";
    EXPECT_EQ(value(quotes(), "F_QTLID"), ofO2);
    ASSERT_FALSE(quotes().NewRecord());
    EXPECT_EQ(value(quotes(), "F_OPPID"), QStringLiteral("O2"));
    EXPECT_EQ(value(quotes(), "OPP_NAME"), QStringLiteral("Valves"));
    EXPECT_EQ(value(quotes(), "F_ACCID"), QStringLiteral("A2"));
    EXPECT_EQ(value(quotes(), "ACC_SNAME"), QStringLiteral("Bolt"));
    ASSERT_FALSE(quotes().UndoRecord());
    ASSERT_TRUE(landOn(ofO2));
    ASSERT_EQ(m_lines.MyOpenRecordset(1), 0);
    typeLine("Steel Valve", "5");

    m_boxes->enqueueAnswer(ui::MessageAnswer::Yes);
    ASSERT_FALSE(quotes().DeleteRecord());
    ASSERT_EQ(quotes().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT F_QTLID FROM TBLQTLIST")), ofO1);
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT F_HOSTRECID FROM TBLQTITEM")), ofO1);
    m_quote.MyCloseRecordset();
    m_quote.setOpportunityHost(nullptr);
}

} // namespace
} // namespace qv::quotes::test
