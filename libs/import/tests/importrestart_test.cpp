// An import cut by a restart of its data server: the data server program is killed while a file of
// accounts is being imported and started again; the session is taken up again and the run goes on,
// so every line of the file is one account, none missing and none twice, and no sign-in is asked.
// Importing the same file again under the rule that rejects a duplicate adds nothing.
#include "clsimport.h"
#include "fieldtitles.h"
#include "frmimport.h"
#include "frmmapfile.h"
#include "frmstatus.h"
#include "importports.h"

#include "datahostfixture.h"
#include "datahostprocess.h"

#include "db/connection.h"
#include "objectactivator.h"
#include "proxy/datacenter.h"
#include "proxy/sessionlink.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>

#include <atomic>
#include <iostream>
#include <thread>

namespace {

using namespace qv;
using namespace qv::import;
using namespace qv::datahost::test;

// `SetUp` sets the currency of the account with this id, after `addCurrentAccount` has run.
const QString kOwnAccount = QStringLiteral("00000000-0000-0000-0000-000000000017");
constexpr int kLines = 600;
// The kill comes once at least 60 rows are in the table. It has to stay well below `kLines`: with
// 600 lines about 540 are still to come, so the server goes down in the middle of the run.
constexpr int kKillAfter = 60;

class ImportRestartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        ASSERT_TRUE(m_fixture.execute(QStringLiteral("UPDATE TBLACCOUNT SET F_ACCCURRIDX = (SELECT MIN(F_CURRIDX) FROM TURCURRENCY) "
                                                     "WHERE F_ACCID = '%1'")
                                          .arg(kOwnAccount)));
        // The rights for these three record types are set to the type's own mask, limited by
        // 16777215 to its low 24 bits.
        ASSERT_TRUE(m_fixture.execute(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = (SELECT R.F_RECBITSMASK & 16777215 FROM "
                                                     "SYSTBLRECTYPE AS R WHERE R.F_RECTYPEIDX = TBLRECAUTH_U.F_RECTYPEIDX) "
                                                     "WHERE F_RECTYPEIDX IN (1, 2, 7)")));
        m_socket = m_fixture.home() + QStringLiteral("/run/import.socket");
        QFile file(m_dir.filePath(QStringLiteral("accounts.csv")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray text = "Short name,Name,Type,Phone\r\n";
        for (int line = 0; line < kLines; ++line)
            text += QStringLiteral("Imported %1 Ltd,Imp%1,Customer,010-%1\r\n").arg(line, 4, 10, QChar(u'0')).toUtf8();
        ASSERT_EQ(file.write(text), text.size());
        m_file = file.fileName();

        db::Connection::Options local;
        local.path = QStringLiteral(QUORVEL_LOCALDB_FILE);
        local.readOnly = true;
        auto conn = db::Connection::open(local);
        ASSERT_TRUE(conn.ok());
        // The connection is kept in the fixture because `ClsImport` is handed only a plain pointer
        // to it.
        m_local = std::move(conn).value();
        ImportPorts ports;
        ports.chooseFile = [this](QWidget*, const QString&, const QString&) { return std::optional<QString>(m_file); };
        ports.showModal = [this](QDialog& d) { return drive(d); };
        // Held as a member so that the ports stay in force during the test body and not just until
        // `SetUp` returns.
        m_ports = std::make_unique<ScopedImportPorts>(ports);
    }

    // Plays the user for each dialog the import opens: it recognises the dialog by its type, makes
    // the choices, presses OK and hands back the result. It runs inside `ImportData`, through the
    // `showModal` port.
    int drive(QDialog& d)
    {
        if (auto* options = qobject_cast<FrmImport*>(&d)) {
            options->cmmBrowse_Click();
            options->optCSV->setChecked(true);
            options->chkMap->setChecked(true);
            // The second import depends on this choice: the same lines must be turned away as
            // duplicates.
            options->optReject->setChecked(true);
            options->cmmOK_Click();
        } else if (auto* mapping = qobject_cast<FrmMapfile*>(&d)) {
            // The names stand in the order of the file's columns, so position `c` belongs to row
            // `c + 1` of the mapping list.
            const QStringList columns{QStringLiteral("F_ACCSNAME"), QStringLiteral("F_ACCNAME"), QStringLiteral("F_ACCTYPE"),
                                      QStringLiteral("F_ACCTEL")};
            const auto [first, last] = titleRangeOf(QStringLiteral("Account"));
            for (int c = 0; c < columns.size(); ++c) {
                for (const TitleField& f : titleFieldsOf(QStringLiteral("Account"))) {
                    if (QString::fromLatin1(f.name) == columns.at(c)) {
                        mapping->ListView1_ItemClick(c + 1);
                        // Entry 0 of the list is not a field, so the field whose index equals
                        // `first` is entry 1, the next one entry 2, and so on.
                        mapping->List1_DblClick(f.index - first + 1);
                    }
                }
            }
            mapping->cmmOK_Click();
        } else if (auto* status = qobject_cast<FrmStatus*>(&d)) {
            // The labels are read before OK is pressed, while the window still stands open with
            // the results of this run.
            m_counters = QStringList{status->labCreateSum->text(), status->labReject->text()};
            status->cmmOK_Click();
        }
        return d.result();
    }

    // The user's session as a program keeps it: taken up again after a loss, never signing in.
    std::unique_ptr<proxy::DataCenter> session()
    {
        rpc::ActivationSettings settings;
        settings.socketPath = m_socket;
        auto made = proxy::DataCenter::create(rpc::ObjectActivator(settings));
        // A fatal assertion cannot be used in a function that returns a value, so failure is
        // reported here and the null pointer stops the test at its caller.
        EXPECT_TRUE(made.ok()) << made.error().description.toStdString();
        if (!made.ok())
            return nullptr;
        auto s = std::move(made).value();
        proxy::LinkEvents events;
        // Attempts go on for up to 60 seconds, far longer than the second or so for which the
        // server is away.
        events.keepTrying = [](qint64 elapsedMs, const ErrorInfo&) { return elapsedMs < 60000; };
        // A request to sign in is counted and declined, so the run cannot get through by a new
        // login and the test can require that none was asked for.
        events.signIn = [this](const ErrorInfo&) {
            ++m_signIns;
            return false;
        };
        s->link()->setEvents(std::move(events));
        EXPECT_EQ(s->Login(), 0) << s->ErrInfo().Description().toStdString();
        return s;
    }
    qint32 import(proxy::DataCenter& s)
    {
        // Cleared first, so a run that never reaches the status window leaves an empty list and
        // fails the size check instead of showing the figures of the run before. `m_state` is
        // shared by both runs.
        m_counters.clear();
        ClsImport run(m_state);
        run.setConn(m_local.get());
        run.setImportType(QStringLiteral("Account"));
        return run.ImportData(&s);
    }
    QString imported(const char* what)
    {
        // The prefix in the condition leaves out accounts that were not imported by this test,
        // such as the fixture's own.
        return m_fixture.scalar(QStringLiteral("SELECT %1 FROM TBLACCOUNT WHERE F_ACCSNAME LIKE 'Imported %'").arg(QString::fromLatin1(what)));
    }

    DataHostFixture m_fixture;
    QTemporaryDir m_dir;
    QString m_socket;
    QString m_file;
    std::unique_ptr<db::Connection> m_local;
    std::unique_ptr<ScopedImportPorts> m_ports;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort m_scope{m_boxes};
    ImportSession m_state;
    QStringList m_counters; // imported, rejected
    int m_signIns = 0;
};

TEST_F(ImportRestartTest, AnImportCutByARestartGoesOnAndTheSameFileAgainAddsNothing)
{
    // The server lives on a thread of its own, which kills it once the import is under way and
    // starts it again a second later.
    std::atomic<bool> up{false};
    std::atomic<bool> done{false};
    // -1 means not killed yet. Any other value is the row count seen at the kill, and it also ends
    // the polling loop, so the server is killed only once.
    std::atomic<int> killedAt{-1};
    std::atomic<bool> failed{false};
    // The rows are counted over a database connection of its own, so the polling does not go
    // through the server that is about to be killed.
    std::unique_ptr<db::Database> watch = m_fixture.connect();
    ASSERT_TRUE(watch);
    // `ImportData` keeps the main thread busy until the import is over, so the kill and the
    // restart have to come from another thread.
    std::thread server([&] {
        DataHostProcess program(QStringLiteral(QUORVEL_DATAHOST_PROGRAM), {QStringLiteral("--socket"), m_socket});
        if (!program.start(m_socket)) {
            failed = true;
            return;
        }
        up = true;
        while (!done.load() && killedAt.load() < 0) {
            auto count = watch->queryValue(QStringLiteral("SELECT COUNT(*) FROM TBLACCOUNT WHERE F_ACCSNAME LIKE 'Imported %'"));
            if (count.ok() && count.value().toLong().valueOr(0) >= kKillAfter) {
                killedAt = count.value().toLong().valueOr(0);
                (void)program.stop(SIGKILL);
                QThread::msleep(1000); // the server stays away a moment, as in a restart: the fault, not a wait
                // The same socket path is used again, because that is where the waiting session
                // looks for the server.
                if (!program.start(m_socket))
                    failed = true;
            }
            QThread::msleep(5);
        }
        // `program` belongs to this function, so the thread stays here to keep the server running
        // for the rest of the first import, the whole second one and the logout.
        while (!done.load())
            QThread::msleep(10);
    });
    // Both flags are watched: if the start fails, `up` is never set and waiting for it alone would
    // not end.
    while (!up.load() && !failed.load())
        QThread::msleep(10);
    ASSERT_FALSE(failed.load()) << "the data server did not start";
    auto s = session();
    ASSERT_TRUE(s);

    EXPECT_EQ(import(*s), 0) << s->ErrInfo().Description().toStdString();
    // Copied now, since the second import clears the member.
    const QStringList first = m_counters;
    const QString rows = imported("COUNT(*)");
    // The two counts belong together: one account missing and another one doubled would still give
    // 600 rows, but only 599 different names.
    const QString names = imported("COUNT(DISTINCT F_ACCSNAME)");
    const int restores = s->link()->restores();

    // The same file again: every line is a duplicate the rule rejects.
    EXPECT_EQ(import(*s), 0) << s->ErrInfo().Description().toStdString();
    const QStringList again = m_counters;
    const QString rowsAgain = imported("COUNT(*)");
    (void)s->Logout();
    // The session is gone before `done` lets the thread leave, so the client does not see the
    // server end as another loss.
    s.reset();
    done = true;
    server.join();

    // Checked a second time because the restart can fail as well, and the thread has finished by
    // now.
    ASSERT_FALSE(failed.load()) << "the data server did not come back";
    std::cout << "killed with " << killedAt.load() << " of " << kLines << " accounts imported; " << restores
              << " restore(s); counters " << first.join(u'/').toStdString() << ", again " << again.join(u'/').toStdString()
              << "\n";
    EXPECT_GT(killedAt.load(), 0);
    // A smaller count proves that rows were still missing at the kill. Without this the remaining
    // checks could pass on an import that was never interrupted.
    EXPECT_LT(killedAt.load(), kLines) << "the import ended before the restart";
    EXPECT_GE(restores, 1);
    EXPECT_EQ(m_signIns, 0);
    EXPECT_EQ(rows, QString::number(kLines));
    EXPECT_EQ(names, QString::number(kLines)) << "an account imported twice";
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(first[0], QString::number(kLines));
    EXPECT_EQ(rowsAgain, QString::number(kLines)) << "the second import added rows";
    ASSERT_EQ(again.size(), 2);
    // All 600 lines must be counted as rejected, which together with the unchanged row count shows
    // that the second run read the file and did not just stop early.
    EXPECT_EQ(again[1], QString::number(kLines));
}

} // namespace
