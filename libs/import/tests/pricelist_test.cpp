// The price-list import end to end: ImportData for "Price" against a data server in the test's
// process, with hand-written record set files in the import's Export folder (or another folder),
// the lists' file chosen through the import's file port. What the server holds
// afterwards is compared as tables; every failing case must leave the database as it was.
#include "clsimport.h"
#include "importlog.h"
#include "importports.h"
#include "importpricelists.h"

#include "datahostfixture.h"
#include "datahostserver.h"

#include "proxy/datacenter.h"
#include "rpcclient.h"
#include "tobservator.h"

#include "language.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << text.toStdString();
}

namespace {

using namespace qv;
using namespace qv::import;
using namespace qv::datahost::test;

const QString kOwnAccount = QStringLiteral("00000000-0000-0000-0000-000000000017");

class PriceListImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        // The importing user works on the company's price lists and products (the stored list is not his).
        ASSERT_TRUE(m_fixture.execute(DataHostFixture::everyRight(QStringLiteral("5"), QStringLiteral("7, 8"))));
        exec(QStringLiteral("UPDATE TBLACCOUNT SET F_ACCCURRIDX = (SELECT MIN(F_CURRIDX) FROM TURCURRENCY) WHERE F_ACCID = '%1'")
                 .arg(kOwnAccount));
        m_currency = m_fixture.scalar(QStringLiteral("SELECT F_ACCCURRIDX FROM TBLACCOUNT WHERE F_ACCID = '%1'").arg(kOwnAccount));
        auto observator = m_fixture.makeObservator();
        m_server = std::make_unique<datahost::DataHostServer>([observator] { return observator; });
        const Status started = m_fixture.startServer(*m_server);
        ASSERT_TRUE(started.ok()) << started.error().description.toStdString();
        auto client = std::make_shared<rpc::RpcClient>();
        ASSERT_TRUE(client->connectLocal(m_server->socketPath()).ok());
        auto made = proxy::DataCenter::create(client);
        ASSERT_TRUE(made.ok());
        m_session = std::move(made).value();
        ASSERT_EQ(m_session->Login(), 0) << m_session->ErrInfo().Description().toStdString();

        // A stored list of another company, effective, made by user 7, with values the import replaces;
        // a stored product with an old item and an old discount on that list.
        store(QStringLiteral("TBLPRICELIST"),
              QStringLiteral("F_PLID, F_PLNAME, F_ACCID, F_PLCURRIDX, F_PLCURREXRT, F_TARGETMARKET, F_EDATE, F_TDATE, F_DESCRIPT"),
              QStringLiteral("'PL-1', 'Old', 'ACC-OTHER', 3, 2.5, 'old market', '2020-01-01', '2020-12-31', 'old'"),
              QStringLiteral("PL-1"));
        exec(QStringLiteral("UPDATE TBLPRICELIST SET F_ISEFFECTIVE = 1, F_CREATORID = 7 WHERE F_PLID = 'PL-1'"));
        store(QStringLiteral("TBLPRODUCT"), QStringLiteral("F_PRDID, F_PRDNAME, F_ACCID"),
              QStringLiteral("'P-1', 'Widget', '%1'").arg(kOwnAccount), QStringLiteral("P-1"));
        store(QStringLiteral("TBLPRICEITEM"), QStringLiteral("F_PLID, F_PRDID, F_CATPRICE"), QStringLiteral("'PL-1', 'P-1', 1"),
              QString());
        store(QStringLiteral("TBLDCTITEM"), QStringLiteral("F_DCTIID, F_PLID, F_PRDID, F_DIUPRICE"),
              QStringLiteral("'D-OLD', 'PL-1', 'P-1', 1"), QStringLiteral("D-OLD"));
        m_before = snapshot();

        // The user chooses the lists' file of the Export folder unless a test says otherwise.
        m_chosen = QDir(priceExportFolder()).filePath(QStringLiteral("Price.xml"));
        ImportPorts ports;
        ports.chooseFile = [this](QWidget*, const QString& title, const QString& filter) {
            m_asked << title + u'|' + filter;
            return m_chosen;
        };
        m_ports = std::make_unique<ScopedImportPorts>(ports);
    }
    void TearDown() override
    {
        m_ports.reset();
        text::setLanguageOverride(text::Language::English);
        if (m_server)
            m_server->close();
    }

    // Puts the files of one fixture folder into the Export folder (and nothing else).
    void useFiles(const char* folder)
    {
        QDir exportDir(priceExportFolder());
        exportDir.removeRecursively();
        ASSERT_TRUE(QDir().mkpath(exportDir.path()));
        const QDir from(QStringLiteral(QUORVEL_IMPORT_TEST_DATA "/price/") + QString::fromLatin1(folder));
        for (const QString& name : from.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(from.filePath(name), exportDir.filePath(name)));
    }
    qint32 importPrices()
    {
        ImportSession state;
        ClsImport import(state);
        import.setImportType(QStringLiteral("Price"));
        const qint32 result = import.ImportData(m_session.get());
        m_lastError = import.LastError();
        m_counts = import.PriceCounts();
        m_summary = import.PriceSummary();
        return result;
    }

    QStringList rows(const QString& sql)
    {
        db::Database* c = m_fixture.connection();
        auto read = c->query(sql);
        EXPECT_TRUE(read.ok()) << read.error().description.toStdString() << " in " << sql.toStdString();
        QStringList out;
        if (!read.ok())
            return out;
        const Recordset& rs = read.value();
        for (int r = 0; r < rs.recordCount(); ++r) {
            QStringList values;
            for (int col = 0; col < rs.fieldCount(); ++col) {
                const Variant v = rs.value(r, col);
                values << (v.isNull() ? QStringLiteral("-") : v.displayText());
            }
            out << values.join(u'|');
        }
        return out;
    }
    QStringList lists()
    {
        return rows(QStringLiteral("SELECT F_PLID, F_PLNAME, F_ACCID, F_ISEFFECTIVE + 0, F_CREATORID, F_PLCURRIDX, F_PLCURREXRT, "
                                   "F_TARGETMARKET, F_EDATE, F_TDATE, F_DESCRIPT FROM TBLPRICELIST ORDER BY F_PLID"));
    }
    QStringList items()
    {
        return rows(QStringLiteral("SELECT F_PLID, F_PRDID, F_CATPRICE, F_LOWPRICE, F_DCTTYPEIDX, F_PIUNUSED1 FROM TBLPRICEITEM "
                                   "ORDER BY F_PLID, F_PRDID"));
    }
    QStringList discounts()
    {
        return rows(QStringLiteral("SELECT F_PLID, F_PRDID, F_ZBEGINPOINT, F_ZUPPERLIMIT, F_DIUPRICE FROM TBLDCTITEM "
                                   "ORDER BY F_PLID, F_PRDID, F_ZBEGINPOINT"));
    }
    QStringList products()
    {
        return rows(QStringLiteral("SELECT F_PRDID, F_PRDNAME, F_PRDNO, F_PRDSPEC, F_ISEFFECTIVE + 0, F_ACCID, F_COSTCURRIDX "
                                   "FROM TBLPRODUCT ORDER BY F_PRDID"));
    }
    QStringList snapshot() { return lists() + items() + discounts() + products(); }

    void exec(const QString& sql)
    {
        db::Database* c = m_fixture.connection();
        auto done = c->execute(sql);
        ASSERT_TRUE(done.ok()) << done.error().description.toStdString();
    }
    void store(const QString& table, const QString& fields, const QString& values, const QString& id)
    {
        ASSERT_EQ(m_session->Insert(table, fields, values, id), 0) << m_session->ErrInfo().Description().toStdString();
    }

    DataHostFixture m_fixture;
    std::unique_ptr<datahost::DataHostServer> m_server;
    std::unique_ptr<proxy::DataCenter> m_session;
    QString m_currency;
    QStringList m_before;
    ErrorInfo m_lastError;
    PriceImportCounts m_counts;
    QString m_summary;
    std::optional<QString> m_chosen;
    QStringList m_asked;
    std::unique_ptr<ScopedImportPorts> m_ports;
};

TEST_F(PriceListImportTest, ImportsListsItemsAndDiscountsAndASecondRunChangesNothing)
{
    useFiles("full");
    const QStringList expectedLists{
        // Owner, effective flag and creator stay; empty values become NULL, currency and rate 1.
        QStringLiteral("PL-1|Spring list|ACC-OTHER|1|7|1|1|-|2026-03-01|-|-"),
        // A new list: the own company's, not effective, made by the session's user; the apostrophe kept.
        QStringLiteral("PL-2|O'Brien's list|%1|0|5|2|7.25|North|2026-01-01|2026-12-31 18:30:00|new list").arg(kOwnAccount),
    };
    const QStringList expectedItems{QStringLiteral("PL-1|P-1|12.5|10|1|a"), QStringLiteral("PL-2|P-1|11|-|-|-"),
                                    QStringLiteral("PL-2|P-NEW|99.9999|-|-|-")};
    const QStringList expectedDiscounts{QStringLiteral("PL-1|P-1|1|10|12"), QStringLiteral("PL-1|P-1|10|-|11.5"),
                                        QStringLiteral("PL-2|P-NEW|5|50|90")};
    // The unknown product came in first: effective, the own company's, in its currency.
    const QStringList expectedProducts{QStringLiteral("P-1|Widget|-|-|1|%1|-").arg(kOwnAccount),
                                       QStringLiteral("P-NEW|New gadget|NG-1|spec|1|%1|%2").arg(kOwnAccount, m_currency)};
    // What each run did, row by row: the first adds the new list, the items of the new list and the
    // discounts (the old one of the replaced item is gone); the second changes every row.
    const PriceImportCounts firstRun{{1, 1, 0}, {2, 1, 0}, {3, 0, 0}};
    const PriceImportCounts secondRun{{0, 2, 0}, {0, 3, 0}, {0, 3, 0}};
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_EQ(importPrices(), 0);
        EXPECT_EQ(m_counts, run == 1 ? firstRun : secondRun);
        if (run == 1) {
            EXPECT_EQ(m_summary, QStringLiteral("Price lists: 1 added, 1 changed, 0 refused.\n"
                                                "Price items: 2 added, 1 changed, 0 refused.\n"
                                                "Quantity discounts: 3 added, 0 changed, 0 refused."));
        }
        EXPECT_EQ(lists(), expectedLists);
        EXPECT_EQ(items(), expectedItems);
        EXPECT_EQ(discounts(), expectedDiscounts);
        EXPECT_EQ(products(), expectedProducts);
    }
    // The files stay where they were.
    EXPECT_TRUE(QFile::exists(QDir(priceExportFolder()).filePath(QStringLiteral("PriceDis.xml"))));
}

TEST_F(PriceListImportTest, ImportingTheSameFilesAgainGivesTheRowsOfTheFirstImport)
{
    // Discounts of lists and products the items file does not name: one with the file's id, two
    // without, told apart by their quantity range.
    useFiles("rediscount");
    ASSERT_EQ(importPrices(), 0) << m_lastError.description.toStdString();
    const QStringList first = snapshot();
    const QStringList all = rows(QStringLiteral("SELECT F_DCTIID, F_PLID, F_PRDID, F_ZBEGINPOINT, F_ZUPPERLIMIT, F_DIUPRICE "
                                                "FROM TBLDCTITEM ORDER BY F_PLID, F_PRDID, F_ZBEGINPOINT"));
    EXPECT_EQ(discounts(), (QStringList{QStringLiteral("PL-1|P-1|1|10|12"), QStringLiteral("PL-1|P-1|10|-|11.5"),
                                        QStringLiteral("PL-1|P-9|2|-|7"), QStringLiteral("PL-2|P-9|-|-|6"),
                                        QStringLiteral("PL-2|P-9|3|30|6.5"), QStringLiteral("PL-2|P-NEW|5|50|90")}));
    EXPECT_TRUE(all.contains(QStringLiteral("D-X|PL-1|P-9|2|-|7"))) << "the file's id is the row's";
    ASSERT_EQ(importPrices(), 0) << m_lastError.description.toStdString();
    EXPECT_EQ(snapshot(), first);
    EXPECT_EQ(rows(QStringLiteral("SELECT F_DCTIID, F_PLID, F_PRDID, F_ZBEGINPOINT, F_ZUPPERLIMIT, F_DIUPRICE FROM TBLDCTITEM "
                                  "ORDER BY F_PLID, F_PRDID, F_ZBEGINPOINT")),
              all)
        << "updated in place, not added again";
}

TEST_F(PriceListImportTest, FailuresAndEmptyFilesLeaveTheDatabaseAsItWas)
{
    struct Case {
        const char* folder;
        qint32 result;
        const char* why;
    };
    const Case cases[] = {
        {"empty", 0, ""},                        // a list file without rows: the other files are not needed
        {"noname", -1, "F_PRDNAME cannot be empty."}, // an item of an unknown product without its name
        {"truncated", -1, "PriceItm.xml: The"},  // a damaged items file: refused before anything is written
        {"missing", -1, "Price.xml could not"},  // no files at all
    };
    const std::map<std::string, PriceImportCounts> refused{
        {"noname", {{0, 0, 2}, {0, 0, 3}, {0, 0, 3}}}, // every row of the three files
        {"truncated", {{0, 0, 2}, {}, {}}},           // the lists read before the damaged file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        useFiles(c.folder);
        EXPECT_EQ(importPrices(), c.result);
        EXPECT_TRUE(m_lastError.description.contains(QString::fromUtf8(c.why))) << m_lastError.description.toStdString();
        EXPECT_EQ(snapshot(), m_before);
        // A failed import adds and changes nothing and says so; the rows it read are refused.
        EXPECT_EQ(m_counts.lists.added + m_counts.lists.changed + m_counts.items.added + m_counts.items.changed
                      + m_counts.discounts.added + m_counts.discounts.changed,
                  0);
        if (const auto r = refused.find(c.folder); r != refused.end()) {
            EXPECT_EQ(m_counts, r->second);
        }
        EXPECT_EQ(m_summary.startsWith(QStringLiteral("Nothing was imported.\n")), c.result != 0) << m_summary.toStdString();
    }
}

// The lists' file is the one the user chose, wherever it lies and whatever its name, the items and
// discounts read beside it; a cancelled choice imports nothing and tells nothing.
TEST_F(PriceListImportTest, TheListsFileIsTheChosenOneAndACancelImportsNothing)
{
    m_chosen.reset();
    EXPECT_EQ(importPrices(), 0);
    EXPECT_EQ(m_asked, QStringList{QStringLiteral("Import to Price List|Saved price lists (*.xml)")});
    EXPECT_EQ(m_summary, QString());
    EXPECT_EQ(snapshot(), m_before);

    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    QDir(priceExportFolder()).removeRecursively();
    const QDir from(QStringLiteral(QUORVEL_IMPORT_TEST_DATA "/price/full"));
    for (const QString& name : from.entryList(QDir::Files)) {
        const QString to = name == QLatin1String("Price.xml") ? QStringLiteral("Spring.xml") : name;
        ASSERT_TRUE(QFile::copy(from.filePath(name), elsewhere.filePath(to)));
    }
    m_chosen = elsewhere.filePath(QStringLiteral("Spring.xml"));
    ASSERT_EQ(importPrices(), 0) << m_lastError.description.toStdString();
    EXPECT_EQ(m_counts, (PriceImportCounts{{1, 1, 0}, {2, 1, 0}, {3, 0, 0}}));
    EXPECT_EQ(rows(QStringLiteral("SELECT F_PLNAME FROM TBLPRICELIST ORDER BY F_PLID")),
              (QStringList{QStringLiteral("Spring list"), QStringLiteral("O'Brien's list")}));
}

// A refused row is told in the session's language.
TEST_F(PriceListImportTest, ARefusedRowIsToldInTheSessionsLanguage)
{
    const struct {
        text::Language language;
        const char* why;
    } cases[] = {{text::Language::English, "F_PRDNAME cannot be empty."}, {text::Language::Chinese, "F_PRDNAME不能为空。"}};
    useFiles("noname");
    for (const auto& c : cases) {
        text::setLanguageOverride(c.language);
        EXPECT_EQ(importPrices(), -1);
        EXPECT_EQ(m_lastError.description, QString::fromUtf8(c.why));
        EXPECT_EQ(snapshot(), m_before);
    }
}

} // namespace
