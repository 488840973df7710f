// The import run end to end: ImportData against a data server in the test's process, the options,
// mapping and result windows driven through the ports, fixture files of accounts (CSV) and contacts
// (TSV) imported under each conflict rule; what the server holds afterwards, the counters and the
// log are compared as tables.
#include "clsimport.h"
#include "fieldtitles.h"
#include "frmimport.h"
#include "frmmapfile.h"
#include "frmstatus.h"
#include "importlog.h"
#include "importports.h"
#include "importrun.h"

#include "datahostfixture.h"
#include "datahostserver.h"

#include "db/connection.h"
#include "proxy/datacenter.h"
#include "recordingmessageboxport.h"
#include "rpcclient.h"
#include "scopedmessageboxport.h"
#include "tobservator.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QTemporaryDir>

// Tables read as text in failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << text.toStdString();
}

namespace {

using namespace qv;
using namespace qv::import;
using namespace qv::datahost::test;

// The importing user's own account. The reset deletes and the account listings leave it out by
// this id, and the product fixtures hang their rows on it.
const QString kOwnAccount = QStringLiteral("00000000-0000-0000-0000-000000000017");

// Resolves a fixture name against the directory compiled in through QUORVEL_IMPORT_TEST_DATA, so
// the tests do not depend on the working directory.
QString dataFile(const char* name)
{
    return QDir(QStringLiteral(QUORVEL_IMPORT_TEST_DATA)).filePath(QString::fromUtf8(name));
}

// The numeric value shows up in the failure traces and in the screenshot names (0, 1, 2), so
// reordering the values renames both.
enum class Rule { Reject, Overwrite, Create };

// One run as the user would set it up in the windows. The tests fill it by position, so a new
// member belongs at the end, or each braced list has to change with it.
struct RunSpec {
    QString type;
    QString file;
    Rule rule = Rule::Reject;
    bool header = true;
    bool tab = false;
    QStringList columns;  // the field of each column by its title name; empty: ignored
};

// Keeps a server, a logged-in session and the scripted windows for one test. The windows never
// wait for a user: the ports hand each dialog to drive(), which works it by calling its handlers
// directly. Expectations are read back over the fixture's own connection, beside the session that
// did the import.
class ImportRunTest : public ::testing::Test {
protected:
    // The database is prepared before Login(), because the rights are read there; a later update
    // of TBLRECAUTH_U would not reach this session. A failed ASSERT leaves just this function,
    // which is why the derived SetUps test HasFatalFailure() before they use the session.
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        auto c = m_fixture.connect();
        // Gives the user's account a currency that exists in TURCURRENCY, the lowest index.
        // Imported accounts are expected to carry the same one, and without a value here that
        // comparison would yield NULL instead of 1.
        ASSERT_TRUE(c->execute(QStringLiteral("UPDATE TBLACCOUNT SET F_ACCCURRIDX = (SELECT MIN(F_CURRIDX) FROM TURCURRENCY) "
                                              "WHERE F_ACCID = ?1"),
                               {Variant::fromString(kOwnAccount)})
                        .ok());
        // Kept as text because the queries splice it in unquoted, as a number.
        m_currency = m_fixture.scalar(QStringLiteral("SELECT F_ACCCURRIDX FROM TBLACCOUNT WHERE F_ACCID = '%1'").arg(kOwnAccount));
        // The importing user keeps accounts, contacts and the catalogue like a salesman: every right
        // of the three record types (read at log-in), so overwriting his own records is his to do.
        ASSERT_TRUE(c->execute(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = (SELECT R.F_RECBITSMASK & 0xFFFFFF FROM "
                                              "SYSTBLRECTYPE AS R WHERE R.F_RECTYPEIDX = TBLRECAUTH_U.F_RECTYPEIDX) "
                                              "WHERE F_RECTYPEIDX IN (1, 2, 7)"))
                        .ok());
        auto observator = m_fixture.makeObservator();
        // The factory hands out the same observator at each call; the lambda's copy of the pointer
        // keeps it alive with the server.
        m_server = std::make_unique<datahost::DataHostServer>([observator] { return observator; });
        const Status started = m_fixture.startServer(*m_server);
        ASSERT_TRUE(started.ok()) << started.error().description.toStdString();
        auto client = std::make_shared<rpc::RpcClient>();
        ASSERT_TRUE(client->connectLocal(m_server->socketPath()).ok());
        auto made = proxy::DataCenter::create(client);
        ASSERT_TRUE(made.ok());
        m_session = std::move(made).value();
        ASSERT_EQ(m_session->Login(), 0) << m_session->ErrInfo().Description().toStdString();

        // The local database is opened read-only: the runs share the file named at build time, and
        // none of them may change it for the next.
        db::Connection::Options local;
        local.path = QStringLiteral(QUORVEL_LOCALDB_FILE);
        local.readOnly = true;
        auto conn = db::Connection::open(local);
        ASSERT_TRUE(conn.ok());
        m_local = std::move(conn).value();

        ImportPorts ports;
        // Reads m_spec when it is called, not when it is installed, so one set of ports serves a
        // test that runs several specs.
        ports.chooseFile = [this](QWidget*, const QString&, const QString&) { return std::optional<QString>(m_spec.file); };
        ports.showModal = [this](QDialog& d) { return drive(d); };
        m_ports = std::make_unique<ScopedImportPorts>(ports);
    }
    // Runs after a failed SetUp too, so the server may not exist yet. The ports go first, since
    // their lambdas hold this fixture's pointer.
    void TearDown() override
    {
        m_ports.reset();
        if (m_server)
            m_server->close();
    }

    // Plays the user for one window, chosen by its class, and returns the result its handlers left
    // in the dialog. A dialog of another class is recorded in m_shown and otherwise left alone, so
    // it answers with its initial result.
    int drive(QDialog& d)
    {
        // The order of these names tells how far a run came: a run that stops early lacks
        // "frmStatus".
        m_shown << d.objectName();
        if (auto* options = qobject_cast<FrmImport*>(&d)) {
            // The file is picked the way a user does it, through the browse handler, which is
            // where the chooseFile port supplies m_spec.file.
            options->cmmBrowse_Click();
            (m_spec.tab ? options->optTXT : options->optCSV)->setChecked(true);
            options->chkMap->setChecked(m_spec.header);
            (m_spec.rule == Rule::Reject ? options->optReject : m_spec.rule == Rule::Overwrite ? options->optOverwrite
                                                                                              : options->optCreate)
                ->setChecked(true);
            // Comes last, as the choices above have to be in place when the window is confirmed.
            options->cmmOK_Click();
        } else if (auto* mapping = qobject_cast<FrmMapfile*>(&d)) {
            const auto [first, last] = titleRangeOf(m_spec.type);
            const QList<TitleField> fields = titleFieldsOf(m_spec.type);
            // The position in columns is the position in the file. A name that matches no title,
            // the empty one included, maps nothing and raises no error, so a misspelt field shows
            // up later as a column missing from the result.
            for (int c = 0; c < m_spec.columns.size(); ++c) {
                for (const TitleField& f : fields) {
                    if (QString::fromLatin1(f.name) == m_spec.columns.at(c)) {
                        // The click selects the file column and the double click then gives it a
                        // field, so the order matters. Both lists count from 1: column 0 of the
                        // spec is item 1, and a field whose index is first + 4 is row 5.
                        mapping->ListView1_ItemClick(c + 1);
                        mapping->List1_DblClick(f.index - first + 1);
                    }
                }
            }
            mapping->cmmOK_Click();
            // Read after OK, when the handler has already gone through the file. The dialog is
            // never really shown, so isVisible() would be false for its children; isVisibleTo()
            // asks whether the label would show if the dialog did.
            m_progress = mapping->lblProcess->isVisibleTo(mapping) ? mapping->lblProcess->text() : QString();
        } else if (auto* status = qobject_cast<FrmStatus*>(&d)) {
            // $QUORVEL_IMPORT_SCREENSHOTS gets the result window of each run, to look at.
            if (qEnvironmentVariableIsSet("QUORVEL_IMPORT_SCREENSHOTS"))
                (void)status->grab().save(QDir(qEnvironmentVariable("QUORVEL_IMPORT_SCREENSHOTS"))
                                              .filePath(QStringLiteral("run-%1-%2.png").arg(m_spec.type).arg(int(m_spec.rule))));
            // The texts are taken before OK is pressed. In the expected tables the first four add
            // up to the fifth: an incomplete record is counted apart from the imported ones, as in
            // 5 + 0 + 3 + 1 = 9 for the contacts under Reject.
            m_counters = QStringList{status->labCreateSum->text(), status->labOverweiteSum->text(), status->labReject->text(),
                                     status->labincomplete->text(), status->labSum->text()};
            status->cmmOK_Click();
        }
        return d.result();
    }

    // Runs one import; answers ImportData's result.
    qint32 run(const RunSpec& spec)
    {
        // Has to be set before ImportData, because the ports read it while the windows are driven.
        // The lists below are emptied so that a test looping over the rules sees the windows,
        // counters and messages of the latest run alone.
        m_spec = spec;
        m_counters.clear();
        m_shown.clear();
        m_boxes->clear();
        ClsImport import(m_state);
        import.setConn(m_local.get());
        import.setImportType(spec.type);
        return import.ImportData(m_session.get());
    }

    // The rows of a query on the test's own connection, each as its values joined by '|'.
    QStringList rows(const QString& sql)
    {
        // A query that fails is reported and answers an empty list, so the test goes on and its
        // comparison usually fails as well, with the SQL already in the output.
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
                // NULL becomes "-" while an empty text stays empty, so a cleared column and one
                // holding "" give different rows: "PC|-|about" against "PC||about".
                values << (v.isNull() ? QStringLiteral("-") : v.displayText());
            }
            out << values.join(u'|');
        }
        return out;
    }
    // Returns nothing because ASSERT_TRUE needs a void function. A failure ends this helper, not
    // the test that called it.
    void exec(const QString& sql)
    {
        db::Database* c = m_fixture.connection();
        auto done = c->execute(sql);
        ASSERT_TRUE(done.ok()) << done.error().description.toStdString();
    }
    // Stores a row through the session, as the screens would (the session's user owns it).
    void store(const QString& table, const QString& fields, const QString& values, const QString& id)
    {
        // The fields and values are SQL text, so strings carry their own quotes. The key is given
        // twice, among the values and as id, and the two have to agree.
        ASSERT_EQ(m_session->Insert(table, fields, values, id), 0) << m_session->ErrInfo().Description().toStdString();
    }
    // A missing log gives an empty list, not a failure. The account test expects exactly two or
    // three lines after each of its three runs, so it also relies on a run starting its log anew.
    QStringList logLines() const
    {
        QFile log(importLogPath());
        if (!log.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
        // Takes off a carriage return at the line's end, but also blanks, so an expected line must
        // not end in a space or a tab.
        for (QString& l : lines)
            l = l.trimmed();
        return lines;
    }
    // The texts in the order the boxes came up; the tests compare the order too.
    QStringList messages() const
    {
        QStringList texts;
        for (const auto& r : m_boxes->records())
            texts << r.request.text;
        return texts;
    }

    // Members are destroyed from the last to the first, so the session goes before the server it
    // talks to, and the server before the database fixture it was started from.
    DataHostFixture m_fixture;
    std::unique_ptr<datahost::DataHostServer> m_server;
    std::unique_ptr<proxy::DataCenter> m_session;
    std::unique_ptr<db::Connection> m_local;
    std::unique_ptr<ScopedImportPorts> m_ports;
    // Declared before m_scope, whose initialiser uses it.
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort m_scope{m_boxes};
    ImportSession m_state;
    QString m_currency;
    // Read by the port lambdas and by drive(), so it describes the run in progress.
    RunSpec m_spec;
    QStringList m_shown;
    QString m_progress;      // the mapping dialog's progress text after OK
    QStringList m_counters;  // imported, overwritten, failed, incomplete, total
};

// ---- accounts

class AccountRunTest : public ImportRunTest {
protected:
    // Without the guard below, a base SetUp that failed early would leave m_session null and
    // store() would go through a null pointer.
    void SetUp() override
    {
        ImportRunTest::SetUp();
        if (HasFatalFailure())
            return;
        // The stored duplicate: same short name, type, no status, and the same address as its second,
        // non-primary one.
        store(QStringLiteral("TBLACCOUNT"),
              QStringLiteral("F_ACCID, F_ACCSNAME, F_ACCNAME, F_ACCTYPE, F_ACCTEL, F_ACCURL, F_ACCDESCRIPT"),
              QStringLiteral("'S1', 'Stored Ltd', 'SL', 'Customer', '111', 'http://stored', 'kept'"), QStringLiteral("S1"));
        store(QStringLiteral("TBLADDRESS"), QStringLiteral("F_ADDRID, F_ACCID, F_ISPRIMARY, F_ADDRDETAIL"),
              QStringLiteral("'S1A', 'S1', 1, 'Head office'"), QStringLiteral("S1A"));
        store(QStringLiteral("TBLADDRESS"), QStringLiteral("F_ADDRID, F_ACCID, F_ISPRIMARY, F_ADDRDETAIL, F_ADDRCITY"),
              QStringLiteral("'S1B', 'S1', 0, '9 Old Rd', 'Oldtown'"), QStringLiteral("S1B"));
        // An address write the database refuses, after the account row was written.
        exec(QStringLiteral("CREATE TRIGGER T_REFUSE_NOWHERE BEFORE INSERT ON TBLADDRESS WHEN NEW.F_ADDRCITY = 'Nowhere' "
                            "BEGIN SELECT RAISE(ABORT, 'Nowhere is no place.'); END"));
    }
    // The fields stand in the order of the file's eight columns. The M_ADDR_ ones end up in
    // TBLADDRESS, the others in TBLACCOUNT.
    RunSpec accounts(Rule rule) const
    {
        return {QStringLiteral("Account"), dataFile("run_accounts.csv"), rule, true, false,
                {QStringLiteral("F_ACCSNAME"), QStringLiteral("F_ACCNAME"), QStringLiteral("F_ACCTYPE"), QStringLiteral("F_ACCTEL"),
                 QStringLiteral("M_ADDR_DETAIL"), QStringLiteral("M_ADDR_CITY"), QStringLiteral("F_FACCUNUSED1"),
                 QStringLiteral("F_DACCUNUSED1")}};
    }
    // The last column is 1 when an account has the importing user's currency. S1 is let through by
    // its key, as it was stored without one; the OR still gives 1 for it when the currency
    // comparison is NULL.
    QStringList accountRows()
    {
        return rows(QStringLiteral("SELECT F_ACCSNAME, F_ACCNAME, F_ACCTYPE, F_ACCSTATUS, F_ACCTEL, F_ACCURL, F_ACCDESCRIPT, "
                                   "F_FACCUNUSED1, F_DACCUNUSED1, F_ACCCURRIDX = %1 OR F_ACCID = 'S1' FROM TBLACCOUNT "
                                   "WHERE F_ACCID <> '%2' ORDER BY F_ACCSNAME, F_ACCNAME")
                        .arg(m_currency, kOwnAccount));
    }
    // Adding 0 turns the flag into a plain number, so it reads "0" or "1" however the column is
    // declared.
    QStringList addressRows()
    {
        return rows(QStringLiteral("SELECT A.F_ACCSNAME, D.F_ISPRIMARY + 0, D.F_ADDRDETAIL, D.F_ADDRCITY FROM TBLADDRESS AS D "
                                   "JOIN TBLACCOUNT AS A ON A.F_ACCID = D.F_ACCID ORDER BY A.F_ACCSNAME, D.F_ADDRDETAIL"));
    }
    // Leaves out S1 and the user's account, so the list holds the information rows that came with
    // imported accounts.
    QStringList infoRows()
    {
        return rows(QStringLiteral("SELECT A.F_ACCSNAME, I.F_AITID FROM TBLACCINFO AS I JOIN TBLACCOUNT AS A "
                                   "ON A.F_ACCID = I.F_ACCID WHERE A.F_ACCID NOT IN ('%1', 'S1') ORDER BY A.F_ACCSNAME")
                        .arg(kOwnAccount));
    }
};

TEST_F(AccountRunTest, EachRuleOverTheSameFile)
{
    // The F_AITID that the account information of each new account is expected to carry.
    const QString titleSet = QStringLiteral("00000000-0000-0000-0000-000000000010");
    // These three are new under each rule. The comma in "Acme, Inc." has to survive the CSV
    // reading and the apostrophe in "O'Brien" the SQL text.
    const QStringList newAccounts{
        QStringLiteral("Acme, Inc.|Acme|Customer|-|010-1|-|-|12.5|2024-03-01|1"),
        QStringLiteral("O'Brien Trading|OBT|Customer|-|555|-|-|-|-|1"),
        QStringLiteral("北京天成科技有限公司|天成|Partner|-|-|-|-|-|-|1"),
    };
    // O'Brien Trading has no row here: a record without address values adds no address, not an
    // empty one.
    const QStringList newAddresses{
        QStringLiteral("Acme, Inc.|1|1 Main St|Springfield"),
        QStringLiteral("北京天成科技有限公司|1|海淀区中关村大街1号|北京"),
    };
    // Expected after each of the three rules, Overwrite included: the address found on the
    // duplicate is neither changed nor made primary.
    const QStringList storedAddresses{QStringLiteral("Stored Ltd|0|9 Old Rd|Oldtown"), QStringLiteral("Stored Ltd|1|Head office|-")};
    const QStringList newInfo{QStringLiteral("Acme, Inc.|") + titleSet, QStringLiteral("O'Brien Trading|") + titleSet,
                              QStringLiteral("北京天成科技有限公司|") + titleSet};
    const QString stored = QStringLiteral("Stored Ltd|SL|Customer|-|111|http://stored|kept|-|-|1");
    // The log repeats a record as its values joined by commas, empty ones included; Broken Co
    // below ends in two commas for its missing number and date.
    const QString storedLine = QStringLiteral("Stored Ltd,SL2,Customer,777,9 Old Rd,Oldtown,3,2024-12-31");
    const QString brokenLine = QStringLiteral("Broken Co,BC,Customer,1,5 Lost St,Nowhere,,");

    // What differs between the rules; whatever is the same for the three stands in the lists
    // above.
    struct Case {
        Rule rule;
        QStringList counters;
        QString storedAfter;
        bool secondStored;
        QString storedLog;  // the duplicate's log key, empty for none
    };
    // Of the five records three are new, the third is refused by the trigger and the fifth is the
    // duplicate. Reject counts it as failed (3 + 2), Overwrite as overwritten (3 + 1 + 1), Create
    // as one more import (4 + 1). Overwrite takes phone 777, number 3 and the date, while
    // F_ACCNAME is expected to stay SL although the file gives SL2.
    const Case cases[] = {
        {Rule::Reject, {"3", "0", "2", "0", "5"}, stored, false, QStringLiteral("Record5Reject conflict record")},
        // The overwrite changes the mapped columns only: the full name, web site and description stay.
        {Rule::Overwrite, {"3", "1", "1", "0", "5"}, QStringLiteral("Stored Ltd|SL|Customer|-|777|http://stored|kept|3|2024-12-31|1"),
         false, {}},
        {Rule::Create, {"4", "0", "1", "0", "5"}, stored, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.rule));
        // Without this the accounts imported by the previous rule would be duplicates in the next
        // pass, and the counters would shift.
        exec(QStringLiteral("DELETE FROM TBLACCOUNT WHERE F_ACCID NOT IN ('%1', 'S1')").arg(kOwnAccount));
        // Puts back the three columns that Overwrite changes, so Create starts from the same
        // stored row as Reject did.
        exec(QStringLiteral("UPDATE TBLACCOUNT SET F_ACCTEL = '111', F_FACCUNUSED1 = NULL, F_DACCUNUSED1 = NULL WHERE F_ACCID = 'S1'"));
        ASSERT_EQ(run(accounts(c.rule)), 0);
        EXPECT_EQ(m_shown, (QStringList{QStringLiteral("frmImport"), QStringLiteral("frmMapfile"), QStringLiteral("frmStatus")}));
        EXPECT_EQ(m_counters, c.counters);

        QStringList expectedAccounts = newAccounts;
        expectedAccounts << c.storedAfter;
        QStringList expectedAddresses = newAddresses;
        QStringList expectedInfo = newInfo;
        // Under Create the duplicate becomes an account of its own: it takes SL2 from the file,
        // has no web site or description, and its one address is primary, unlike the equal address
        // of S1.
        if (c.secondStored) {
            expectedAccounts << QStringLiteral("Stored Ltd|SL2|Customer|-|777|-|-|3|2024-12-31|1");
            expectedAddresses << QStringLiteral("Stored Ltd|1|9 Old Rd|Oldtown");
            expectedInfo << QStringLiteral("Stored Ltd|") + titleSet;
        }
        expectedAddresses << storedAddresses;
        // Both sides are sorted by Qt's text order, because the ORDER BY of the database may place
        // the Chinese names or equal short names differently.
        expectedAccounts.sort();
        expectedAddresses.sort();
        expectedInfo.sort();
        QStringList accountsNow = accountRows();
        QStringList addressesNow = addressRows();
        QStringList infoNow = infoRows();
        accountsNow.sort();
        addressesNow.sort();
        infoNow.sort();
        // Broken Co left nothing: its account row went with its refused address.
        EXPECT_EQ(accountsNow, expectedAccounts);
        EXPECT_EQ(addressesNow, expectedAddresses);
        EXPECT_EQ(infoNow, expectedInfo);

        const QStringList log = logLines();
        // An ASSERT, as at(1) below needs a second line.
        ASSERT_GE(log.size(), 2);
        EXPECT_EQ(log.first(), QStringLiteral("[Failed Records]"));
        // The line is checked by its start, the trigger's text and its end, so that wording put
        // around the database's message does not matter.
        EXPECT_TRUE(log.at(1).startsWith(QStringLiteral("Record3"))) << log.at(1).toStdString();
        EXPECT_TRUE(log.at(1).contains(QStringLiteral("Nowhere is no place."))) << log.at(1).toStdString();
        EXPECT_TRUE(log.at(1).endsWith(QStringLiteral("=") + brokenLine));
        if (c.storedLog.isEmpty())
            EXPECT_EQ(log.size(), 2);
        else
            EXPECT_EQ(log.mid(2), QStringList{c.storedLog + QStringLiteral("=") + storedLine});
        // One box under each rule, also under Reject with its two failures: the refused write is
        // shown to the user, while the conflict is only logged.
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages().first().contains(QStringLiteral("Nowhere is no place.")));
    }
}

// The file has no header, so its single line is record 1. It ends in a comma, which makes the
// third column, the phone, present but empty.
TEST_F(AccountRunTest, OverwriteWithOnlyTheNamesKeepsWhatTheFileDoesNotMap)
{
    // Removes its directory when it is destroyed, so it has to outlive run().
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("names.csv"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The duplicate has no address of the record's (none), so it is an account without addresses.
    out.write("Plain Co,Customer,\n");
    // Closing writes out what is still buffered; the import opens the file by its name.
    out.close();
    store(QStringLiteral("TBLACCOUNT"), QStringLiteral("F_ACCID, F_ACCSNAME, F_ACCTYPE, F_ACCNAME, F_ACCTEL, F_ACCDESCRIPT, F_TAXNO"),
          QStringLiteral("'P1', 'Plain Co', 'Customer', 'PC', '123', 'about', 'T-9'"), QStringLiteral("P1"));
    RunSpec spec{QStringLiteral("Account"), file, Rule::Overwrite, false, false,
                 {QStringLiteral("F_ACCSNAME"), QStringLiteral("F_ACCTYPE"), QStringLiteral("F_ACCTEL")}};
    ASSERT_EQ(run(spec), 0);
    EXPECT_EQ(m_counters, (QStringList{"0", "1", "0", "0", "1"}));
    // The mapped but empty phone is cleared; everything unmapped stays.
    EXPECT_EQ(rows(QStringLiteral("SELECT F_ACCSNAME, F_ACCNAME, F_ACCTEL, F_ACCDESCRIPT, F_TAXNO FROM TBLACCOUNT WHERE F_ACCID = 'P1'")),
              QStringList{QStringLiteral("Plain Co|PC|-|about|T-9")});
    // Shows that the record went into P1 and did not add a second account beside it.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM TBLACCOUNT WHERE F_ACCSNAME = 'Plain Co'")), QStringList{"1"});
}

TEST_F(AccountRunTest, SiteOnlyAddressFirstOfSeveralMatchesAndAFailedCommit)
{
    // Two equal accounts without addresses: the one of the lower key is the duplicate, every time.
    store(QStringLiteral("TBLACCOUNT"), QStringLiteral("F_ACCID, F_ACCSNAME, F_ACCDESCRIPT"), QStringLiteral("'T2', 'Twin', 'second'"),
          QStringLiteral("T2"));
    // Stored after T2 on purpose: if the order of insertion decided instead of the key, T2 would
    // be the one overwritten.
    store(QStringLiteral("TBLACCOUNT"), QStringLiteral("F_ACCID, F_ACCSNAME, F_ACCDESCRIPT"), QStringLiteral("'T1', 'Twin', 'first'"),
          QStringLiteral("T1"));
    // An address row that breaks a deferred rule: the database refuses it only at the commit.
    exec(QStringLiteral("ALTER TABLE TBLADDRESS ADD COLUMN T_LATE VARCHAR(36) AS (CASE WHEN F_ADDRSITE = 'Late' THEN 'nobody' END) "
                        "VIRTUAL REFERENCES TBLACCOUNT (F_ACCID) DEFERRABLE INITIALLY DEFERRED"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("twins.csv"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Records 1 and 4 both hit T1, which makes two overwrites and leaves "again" as its
    // description. Record 2 is imported with nothing but a site in its address. Record 3 gives
    // T_LATE the value 'nobody', which is no account key, and so fails at the commit; for other
    // sites T_LATE is NULL, which a foreign key lets pass.
    out.write("Twin,,overwritten\nSite Co,Chaoyang,\nLate Co,Late,\nTwin,,again\n");
    out.close();
    RunSpec spec{QStringLiteral("Account"), file, Rule::Overwrite, false, false,
                 {QStringLiteral("F_ACCSNAME"), QStringLiteral("M_ADDR_SITE"), QStringLiteral("F_ACCDESCRIPT")}};
    ASSERT_EQ(run(spec), 0);
    EXPECT_EQ(m_counters, (QStringList{"1", "2", "1", "0", "4"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT F_ACCID, F_ACCDESCRIPT FROM TBLACCOUNT WHERE F_ACCSNAME = 'Twin' ORDER BY F_ACCID")),
              (QStringList{QStringLiteral("T1|again"), QStringLiteral("T2|second")}));
    // Asks for both accounts but expects one row: the site alone is enough for a primary address,
    // and Late Co has none.
    EXPECT_EQ(rows(QStringLiteral("SELECT D.F_ISPRIMARY + 0, D.F_ADDRDETAIL, D.F_ADDRCITY, D.F_ADDRPROVINCE, D.F_ADDRSITE, "
                                  "D.F_POSTALCODE, D.F_ADDRCOUNTRY FROM TBLADDRESS AS D JOIN TBLACCOUNT AS A ON A.F_ACCID = D.F_ACCID "
                                  "WHERE A.F_ACCSNAME IN ('Site Co', 'Late Co')")),
              QStringList{QStringLiteral("1|-|-|-|Chaoyang|-|-")});
    // The record whose commit failed is a failed record and left nothing.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM TBLACCOUNT WHERE F_ACCSNAME = 'Late Co'")), QStringList{"0"});
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().contains(QStringLiteral("FOREIGN KEY"), Qt::CaseInsensitive)) << messages().first().toStdString();
    // The log key is built from the record number and the very text of the box, so the message is
    // taken from there instead of being spelled out.
    EXPECT_TRUE(logLines().contains(QStringLiteral("Record3") + messages().first() + QStringLiteral("=Late Co,Late,")))
        << logLines().join(u'\n').toStdString();
}

// Records are committed one by one: Before Co stays although the run stops at the next line, and
// After Co is not reached. ImportData still answers 0, so the stop shows in the windows and the
// message, not in the result.
TEST_F(AccountRunTest, ALineOfTooManyColumnsStopsTheRunThere)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("wide.csv"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("Before Co\n");
    // 200 commas make 201 columns, one more than the limit named in the message.
    out.write("Wide Co" + QByteArray(200, ',') + "\n");
    out.write("After Co\n");
    out.close();
    RunSpec spec{QStringLiteral("Account"), file, Rule::Create, false, false, {QStringLiteral("F_ACCSNAME")}};
    ASSERT_EQ(run(spec), 0);
    // No result window; the mapping dialog stayed open with the progress of the line that stopped it.
    EXPECT_EQ(m_shown, (QStringList{QStringLiteral("frmImport"), QStringLiteral("frmMapfile")}));
    // The progress counts the line being worked on, so it already says 2 when the second line
    // stops the run.
    EXPECT_EQ(m_progress, QStringLiteral("Processing 2 records."));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Field numbercan not be more than 200.")});
    EXPECT_EQ(rows(QStringLiteral("SELECT F_ACCSNAME FROM TBLACCOUNT WHERE F_ACCSNAME LIKE '%Co' ORDER BY 1")),
              QStringList{QStringLiteral("Before Co")});
}

// ---- contacts

class ContactRunTest : public ImportRunTest {
protected:
    void SetUp() override
    {
        ImportRunTest::SetUp();
        if (HasFatalFailure())
            return;
        // TC has a primary address and Acme below has none. That decides whether an address
        // brought by the file becomes primary: it does at Acme, and does not at TC.
        store(QStringLiteral("TBLACCOUNT"), QStringLiteral("F_ACCID, F_ACCSNAME"), QStringLiteral("'TC', '北京天成'"),
              QStringLiteral("TC"));
        store(QStringLiteral("TBLADDRESS"), QStringLiteral("F_ADDRID, F_ACCID, F_ISPRIMARY, F_ADDRDETAIL, F_ADDRCITY"),
              QStringLiteral("'TCA', 'TC', 1, '海淀区1号', '北京'"), QStringLiteral("TCA"));
        store(QStringLiteral("TBLACCOUNT"), QStringLiteral("F_ACCID, F_ACCSNAME"), QStringLiteral("'AC', 'Acme'"), QStringLiteral("AC"));
        store(QStringLiteral("TBLCONTACT"), QStringLiteral("F_CNTCTID, F_SURNAME, F_GIVENNAME, F_ACCID, F_CNTADDRID"),
              QStringLiteral("'M1', '李', '强', 'TC', 'TCA'"), QStringLiteral("M1"));
        // C1 is the duplicate of record 7. Its nickname is not mapped by the file and its manager
        // is, so it shows both what Overwrite keeps and what it clears.
        store(QStringLiteral("TBLCONTACT"),
              QStringLiteral("F_CNTCTID, F_SURNAME, F_GIVENNAME, F_ACCID, F_CNTADDRID, F_MANAGERID, F_NICKNAME"),
              QStringLiteral("'C1', '陈', '伟', 'TC', 'TCA', 'M1', 'Wei'"), QStringLiteral("C1"));
        // The manager link of one contact is refused, after its account, address, account
        // information, the contact and its new manager were written.
        exec(QStringLiteral("CREATE TRIGGER T_REFUSE_FAIL BEFORE UPDATE OF F_MANAGERID ON TBLCONTACT WHEN OLD.F_SURNAME = 'Fail' "
                            "BEGIN SELECT RAISE(ABORT, 'No manager for Fail.'); END"));
    }
    // The last two flags are header and tab. ACC_SNAME, the O_ADDR_ and the MANAGER_ fields do not
    // belong to the contact's own row; they name the account, address and manager it is linked to.
    RunSpec contacts(Rule rule) const
    {
        return {QStringLiteral("Contact"), dataFile("run_contacts.txt"), rule, true, true,
                {QStringLiteral("F_SURNAME"), QStringLiteral("F_GIVENNAME"), QStringLiteral("ACC_SNAME"), QStringLiteral("O_ADDR_DETAIL"),
                 QStringLiteral("O_ADDR_CITY"), QStringLiteral("MANAGER_SURNAME"), QStringLiteral("MANAGER_GIVENNAME"),
                 QStringLiteral("F_BIRTHDAY"), QStringLiteral("F_EMAIL")}};
    }
    // The left joins keep contacts that lack an account, address or manager. An address counts
    // only if it belongs to the contact's own account; otherwise it reads "-". The joined manager
    // name is NULL, and so "-", when either of its parts is.
    QStringList contactRows()
    {
        QStringList r = rows(QStringLiteral(
            "SELECT C.F_SURNAME, C.F_GIVENNAME, A.F_ACCSNAME, D.F_ADDRDETAIL, D.F_ISPRIMARY + 0, "
            "M.F_SURNAME || M.F_GIVENNAME, C.F_BIRTHDAY, C.F_EMAIL, C.F_NICKNAME "
            "FROM TBLCONTACT AS C LEFT JOIN TBLACCOUNT AS A ON A.F_ACCID = C.F_ACCID "
            "LEFT JOIN TBLADDRESS AS D ON D.F_ADDRID = C.F_CNTADDRID AND D.F_ACCID = C.F_ACCID "
            "LEFT JOIN TBLCONTACT AS M ON M.F_CNTCTID = C.F_MANAGERID"));
        r.sort();
        return r;
    }
};

TEST_F(ContactRunTest, EachRuleOverTheSameFile)
{
    // Park Joon came in as Kim Lee's manager and is not counted: the other new contacts here are
    // five imported ones and the incomplete O'Neil. The last row has the name and account of C1
    // but another address, so it is no duplicate and is added under each rule, with a non-primary
    // address as TC already has a primary one.
    const QStringList common{
        QStringLiteral("Kim|Lee|Acme|2 Side St|1|ParkJoon|-|-|-"),
        QStringLiteral("Lee|Ann|NewAcc|7 Far Rd|1|-|-|-|-"),
        QStringLiteral("O'Neil|Pat|-|-|-|-|-|-|-"),
        QStringLiteral("Park|Joon|Acme|2 Side St|1|-|-|-|-"),
        QStringLiteral("Smith|John|Acme|2 Side St|1|-|1990-03-15|js@acme.test|-"),
        QStringLiteral("李|强|北京天成|海淀区1号|1|-|-|-|-"),
        QStringLiteral("王|芳|北京天成|海淀区1号|1|李强|1985-04-12|-|-"),
        QStringLiteral("陈|伟|北京天成|朝阳区2号|0|-|-|-|-"),
    };
    struct Case {
        Rule rule;
        QStringList counters;
        QStringList stored;  // the stored 陈伟 and, under Create, the second one
        bool rejectLogged;
    };
    // Nine records: five complete imports, one incomplete, two failures (records 3 and 5) and the
    // duplicate, which moves between failed, overwritten and imported with the rule.
    const Case cases[] = {
        {Rule::Reject, {"5", "0", "3", "1", "9"}, {QStringLiteral("陈|伟|北京天成|海淀区1号|1|李强|-|-|Wei")}, true},
        // Mapped manager names without values clear the link; the unmapped nickname stays.
        {Rule::Overwrite, {"5", "1", "2", "1", "9"}, {QStringLiteral("陈|伟|北京天成|海淀区1号|1|-|1980-02-02|-|Wei")}, false},
        {Rule::Create,
         {"6", "0", "2", "1", "9"},
         {QStringLiteral("陈|伟|北京天成|海淀区1号|1|-|1980-02-02|-|-"), QStringLiteral("陈|伟|北京天成|海淀区1号|1|李强|-|-|Wei")},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.rule));
        exec(QStringLiteral("DELETE FROM TBLCONTACT WHERE F_CNTCTID NOT IN ('M1', 'C1')"));
        // Restores the two columns Overwrite changes in C1. The manager was cleared there, and
        // Create expects to find it again.
        exec(QStringLiteral("UPDATE TBLCONTACT SET F_MANAGERID = 'M1', F_BIRTHDAY = NULL WHERE F_CNTCTID = 'C1'"));
        exec(QStringLiteral("DELETE FROM TBLACCOUNT WHERE F_ACCID NOT IN ('%1', 'TC', 'AC')").arg(kOwnAccount));
        // Some imported addresses belong to TC and Acme, which are kept, so deleting accounts does
        // not remove them. Left in place, they would be found by the next rule instead of added.
        exec(QStringLiteral("DELETE FROM TBLADDRESS WHERE F_ADDRID <> 'TCA'"));
        ASSERT_EQ(run(contacts(c.rule)), 0);
        EXPECT_EQ(m_counters, c.counters);

        QStringList expected = common + c.stored;
        expected.sort();
        EXPECT_EQ(contactRows(), expected);
        // NewCo of the failed record is gone with its address and account information; NewAcc came
        // with both.
        EXPECT_EQ(rows(QStringLiteral("SELECT A.F_ACCSNAME, A.F_ACCCURRIDX = %1, D.F_ADDRDETAIL, D.F_ISPRIMARY + 0, "
                                      "(SELECT COUNT(*) FROM TBLACCINFO AS I WHERE I.F_ACCID = A.F_ACCID) FROM TBLACCOUNT AS A "
                                      "LEFT JOIN TBLADDRESS AS D ON D.F_ACCID = A.F_ACCID "
                                      "WHERE A.F_ACCID NOT IN ('%2', 'TC', 'AC') ORDER BY A.F_ACCSNAME")
                           .arg(m_currency, kOwnAccount)),
                  QStringList{QStringLiteral("NewAcc|1|7 Far Rd|1|1")});
        // The manager of a failed record must be gone along with the contact, although it was
        // already written when the link was refused.
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM TBLCONTACT WHERE F_SURNAME IN ('Boss', 'Fail', 'Word', 'Solo')")),
                  QStringList{"0"});

        const QStringList log = logLines();
        // The file is separated by tabs, but the log joins the nine values with commas. Record 3
        // fails because "someday" is no date; its reason starts with the title of the field.
        QStringList expectedLog{QStringLiteral("[Failed Records]"),
                                QStringLiteral("Record3Birthday类型不匹配=Word,Bad,Acme,,,,,someday,")};
        // The part before the first '=' holds the record number and the reason; the rejected and
        // refused records are compared by that alone.
        QStringList failedKeys;
        for (const QString& line : log)
            failedKeys << line.section(u'=', 0, 0);
        EXPECT_TRUE(log.contains(expectedLog.at(0)));
        EXPECT_TRUE(log.contains(expectedLog.at(1))) << log.join(u'\n').toStdString();
        EXPECT_TRUE(failedKeys.contains(QStringLiteral("Record5No manager for Fail.")));
        EXPECT_EQ(failedKeys.contains(QStringLiteral("Record7Reject conflict record")), c.rejectLogged);
        EXPECT_TRUE(log.contains(QStringLiteral("[Incomplete Import]")));
        // O'Neil has an address but no account to put it under. The contact is imported without
        // it, and the record is listed as incomplete with its values and no reason.
        EXPECT_TRUE(log.contains(QStringLiteral("Record4=O'Neil,Pat,,10 Loose Rd,Dublin,,,,")));
        // Neither the rejected duplicate nor the incomplete record brings up a box, so the list is
        // the same under each rule.
        EXPECT_EQ(messages(), (QStringList{QStringLiteral("Birthday类型不匹配"), QStringLiteral("No manager for Fail.")}));
    }
}

// Neither side has an account or address, so the two names are enough to find H1. The second tab
// ends the line and gives an empty phone column.
TEST_F(ContactRunTest, OverwriteWithOnlyTheNamesKeepsWhatTheFileDoesNotMap)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("names.txt"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("Solo\tHan\t\n");
    out.close();
    store(QStringLiteral("TBLCONTACT"),
          QStringLiteral("F_CNTCTID, F_SURNAME, F_GIVENNAME, F_NICKNAME, F_OFFICETEL, F_CNTCTDESCRIPT, F_MANAGERID"),
          QStringLiteral("'H1', 'Solo', 'Han', 'Captain', '555', 'smuggler', 'M1'"), QStringLiteral("H1"));
    RunSpec spec{QStringLiteral("Contact"), file, Rule::Overwrite, false, true,
                 {QStringLiteral("F_SURNAME"), QStringLiteral("F_GIVENNAME"), QStringLiteral("F_OFFICETEL")}};
    ASSERT_EQ(run(spec), 0);
    EXPECT_EQ(m_counters, (QStringList{"0", "1", "0", "0", "1"}));
    // The mapped but empty phone is cleared; the manager stays as no manager name is mapped.
    EXPECT_EQ(rows(QStringLiteral("SELECT F_NICKNAME, F_OFFICETEL, F_CNTCTDESCRIPT, F_MANAGERID FROM TBLCONTACT WHERE F_CNTCTID = 'H1'")),
              QStringList{QStringLiteral("Captain|-|smuggler|M1")});
}

// With the surname missing or the given name missing a record fails. A manager with only a surname
// does not fail its record: Duo is imported as complete, without a manager.
TEST_F(ContactRunTest, RequiredNamesAndAnInsertOfASurnameOnlyManager)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("names.txt"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("Solo\t\t\n\tHan\t\nDuo\tLin\tChief\n");
    out.close();
    RunSpec spec{QStringLiteral("Contact"), file, Rule::Create, false, true,
                 {QStringLiteral("F_SURNAME"), QStringLiteral("F_GIVENNAME"), QStringLiteral("MANAGER_SURNAME")}};
    ASSERT_EQ(run(spec), 0);
    EXPECT_EQ(m_counters, (QStringList{"1", "0", "2", "0", "3"}));
    const QStringList log = logLines();
    // The number counts records from 1, as the file has no header, and the quoted text is the
    // title of the missing field, not its column name.
    EXPECT_TRUE(log.contains(QStringLiteral("Record1'First Name' can not be null.=Solo,,")));
    EXPECT_TRUE(log.contains(QStringLiteral("Record2'Last Name' can not be null.=,Han,")));
    // A missing required name is only logged; the user gets no box for it.
    EXPECT_TRUE(messages().isEmpty());
    // Asking for Chief as well shows that no contact was created from the lone surname.
    EXPECT_EQ(rows(QStringLiteral("SELECT F_SURNAME, F_GIVENNAME, F_MANAGERID FROM TBLCONTACT WHERE F_SURNAME IN ('Duo', 'Chief')")),
              QStringList{QStringLiteral("Duo|Lin|-")});
}

// ---- products

class ProductRunTest : public ImportRunTest {
protected:
    // P1 is the duplicate of record 9. P3 has the name, number and template of an imported Gadget
    // but also a specification, which is enough to make them two different products.
    void SetUp() override
    {
        ImportRunTest::SetUp();
        if (HasFatalFailure())
            return;
        store(QStringLiteral("TBLPRDTMPLT"), QStringLiteral("F_PRDTID, F_PRDTNAME, F_UNIT"), QStringLiteral("'T1', 'Box', 'pcs'"),
              QStringLiteral("T1"));
        store(QStringLiteral("TBLPRDTMPLT"), QStringLiteral("F_PRDTID, F_PRDTNAME"), QStringLiteral("'T2', 'Crate'"), QStringLiteral("T2"));
        store(QStringLiteral("TBLPRODUCT"),
              QStringLiteral("F_PRDID, F_PRDNAME, F_PRDSPEC, F_PRDNO, F_PRDTID, F_ACCID, F_COSTCURRIDX, F_DESCRIPT, F_UNUSED1"),
              QStringLiteral("'P1', 'Widget', 'W-1', 'N1', 'T1', '%1', %2, 'stored', 'kept'").arg(kOwnAccount, m_currency),
              QStringLiteral("P1"));
        store(QStringLiteral("TBLPRODUCT"), QStringLiteral("F_PRDID, F_PRDNAME, F_PRDSPEC, F_PRDNO, F_PRDTID, F_ACCID, F_COSTCURRIDX"),
              QStringLiteral("'P3', 'Gadget', 'G-spec', 'G1', 'T2', '%1', %2").arg(kOwnAccount, m_currency), QStringLiteral("P3"));
        exec(QStringLiteral("CREATE TRIGGER T_REFUSE_PRODUCT BEFORE INSERT ON TBLPRODUCT WHEN NEW.F_PRDNAME = 'Refused' "
                            "BEGIN SELECT RAISE(ABORT, 'Refused is refused.'); END"));
    }
    // The last column is 1 when both the owning account and the cost currency are those of the
    // importing user. The left join keeps products without a template.
    QStringList productRows()
    {
        QStringList r = rows(QStringLiteral(
            "SELECT P.F_PRDNAME, P.F_PRDSPEC, P.F_PRDNO, T.F_PRDTNAME, T.F_UNIT, P.F_DESCRIPT, P.F_UNUSED1, P.F_FPRDUNUSED1, "
            "P.F_ISEFFECTIVE + 0, P.F_ACCID = '%1' AND P.F_COSTCURRIDX = %2 "
            "FROM TBLPRODUCT AS P LEFT JOIN TBLPRDTMPLT AS T ON T.F_PRDTID = P.F_PRDTID")
                                 .arg(kOwnAccount, m_currency));
        r.sort();
        return r;
    }
};

TEST_F(ProductRunTest, EachRuleOverTheSameFile)
{
    // Beside the stored P3 these are six complete imports and the incomplete Loose, whose unit has
    // no template name to go with. The second Widget differs from P1 in the unit of its template
    // alone, kg against pcs, and so is new under each rule.
    const QStringList common{
        QStringLiteral("Gadget|-|G1|Crate|-|crated|-|-|1|1"),
        QStringLiteral("Gadget|G-spec|G1|Crate|-|-|-|-|1|1"),
        QStringLiteral("Gizmo|-|-|-|-|-|-|-|1|1"),
        QStringLiteral("Loose|-|-|-|-|-|-|-|1|1"),
        QStringLiteral("O'Reilly Tool|-|-|-|-|-|-|2.5|1|1"),
        QStringLiteral("Twin A|-|-|NewT|box|-|-|-|1|1"),
        QStringLiteral("Twin B|-|-|NewT|box|-|-|-|1|1"),
        QStringLiteral("Widget|W-1|N1|Box|kg|second widget|-|1|1|1"),
    };
    struct Case {
        Rule rule;
        QStringList counters;
        QStringList stored;
        bool rejectLogged;
    };
    // Ten records: six imports, one incomplete, two failures (records 5 and 10) and the duplicate,
    // which adds to failed, overwritten or imported as the rule says.
    const Case cases[] = {
        {Rule::Reject, {"6", "0", "3", "1", "10"}, {QStringLiteral("Widget|W-1|N1|Box|pcs|stored|kept|-|1|1")}, true},
        // Only the mapped description and number change; the unmapped text field stays.
        {Rule::Overwrite, {"6", "1", "2", "1", "10"}, {QStringLiteral("Widget|W-1|N1|Box|pcs|overwritten|kept|5|1|1")}, false},
        {Rule::Create,
         {"7", "0", "2", "1", "10"},
         {QStringLiteral("Widget|W-1|N1|Box|pcs|stored|kept|-|1|1"), QStringLiteral("Widget|W-1|N1|Box|pcs|overwritten|-|5|1|1")},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.rule));
        exec(QStringLiteral("DELETE FROM TBLPRODUCT WHERE F_PRDID NOT IN ('P1', 'P3')"));
        // Only these two columns of P1 are changed by Overwrite; Create expects them back at their
        // stored values.
        exec(QStringLiteral("UPDATE TBLPRODUCT SET F_DESCRIPT = 'stored', F_FPRDUNUSED1 = NULL WHERE F_PRDID = 'P1'"));
        // Removes NewT and the kg Box, so each pass has to create them again and a template added
        // twice would show.
        exec(QStringLiteral("DELETE FROM TBLPRDTMPLT WHERE F_PRDTID NOT IN ('T1', 'T2')"));
        ASSERT_EQ(run({QStringLiteral("Product"), dataFile("run_products.csv"), c.rule, true, false,
                       {QStringLiteral("F_PRDNAME"), QStringLiteral("F_PRDSPEC"), QStringLiteral("F_PRDNO"),
                        QStringLiteral("PRDTMPLT_NAME"), QStringLiteral("PRDTMPLT_UNIT"), QStringLiteral("F_DESCRIPT"),
                        QStringLiteral("F_FPRDUNUSED1")}}),
                  0);
        EXPECT_EQ(m_counters, c.counters);
        QStringList expected = common + c.stored;
        expected.sort();
        EXPECT_EQ(productRows(), expected);
        // The two twins share the one template their first added; the unit-only record added none.
        EXPECT_EQ(rows(QStringLiteral("SELECT F_PRDTNAME, F_UNIT FROM TBLPRDTMPLT ORDER BY F_PRDTNAME, F_UNIT")),
                  (QStringList{QStringLiteral("Box|kg"), QStringLiteral("Box|pcs"), QStringLiteral("Crate|-"), QStringLiteral("NewT|box")}));
        const QStringList log = logLines();
        // "many" is no number; the reason again begins with the field's title, here "Number 1".
        EXPECT_TRUE(log.contains(QStringLiteral("Record5Number 1类型不匹配=Bad,,,,,,many"))) << log.join(u'\n').toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("[Incomplete Import]")));
        EXPECT_TRUE(log.contains(QStringLiteral("Record4=Loose,,,,ea,,")));
        // Compared with the flag in both directions: the line has to be there under Reject and
        // must be missing under the other two rules.
        EXPECT_EQ(log.contains(QStringLiteral("Record9Reject conflict record=Widget,W-1,N1,Box,pcs,overwritten,5")), c.rejectLogged);
        // A unit-only record whose insert failed counts as failed only.
        EXPECT_TRUE(log.contains(QStringLiteral("Record10Refused is refused.=Refused,,,,ea,,")));
        // Record 10 has a unit without a template name like Loose, but its failure keeps it out of
        // the incomplete list, so it is not counted twice in the total of ten.
        EXPECT_FALSE(log.contains(QStringLiteral("Record10=Refused,,,,ea,,")));
        EXPECT_EQ(messages(), (QStringList{QStringLiteral("Number 1类型不匹配"), QStringLiteral("Refused is refused.")}));
    }
}

} // namespace
