// The session fixture of the synchronisation tests that run through a data server in the test's
// process: a logged-in session in the shared state, the boxes recorded instead of shown, folder
// stores in the fixture's home, and the runner that plays the user's part in nested dialogs.
#pragma once

#include "clssynoutlook.h"
#include "frmoutlookoption.h"
#include "frmsyncontent.h"
#include "mdlconfigprocess.h"
#include "syncdialogs.h"
#include "syncstores.h"

#include "datahostfixture.h"
#include "datahostserver.h"
#include "proxy/datacenter.h"
#include "recordingmessageboxport.h"
#include "rpcclient.h"
#include "scopedmessageboxport.h"

#include <QDialog>
#include <QDir>
#include <QFile>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace qv::sync::testing {

using namespace qv;

// Plays the user's part in the dialogs the code under test opens: each step works one dialog and
// closes it (a dialog without a step is closed unanswered, as Cancel would).
struct Runner {
    QStringList shown;
    // Used up from the front, one step for each dialog opened, so the steps must be added in the
    // order in which the dialogs appear.
    QList<std::function<void(QDialog&)>> steps;
    Runner()
    {
        // The installed runner points to this object, so a Runner must stay in place while dialogs
        // may open, and two at once do not work: the later one takes over, and the first to be
        // destroyed removes the runner for both.
        setSyncDialogRunner([this](QDialog& d) {
            shown << d.objectName();
            // The step is taken off the list before it is called. If it opens a nested dialog,
            // that one gets the next step: with steps A and B, the outer dialog runs A and a
            // dialog opened inside A runs B.
            if (!steps.isEmpty()) steps.takeFirst()(d);
        });
    }
    ~Runner() { setSyncDialogRunner({}); }
};

// Replaces an existing file and needs the directory to be there. A failed open and a short write
// both give false.
inline bool writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}


// The cards differ in their UID alone; the name is the same in all of them, so a test must tell
// them apart by UID or by file name.
inline QByteArray vcard(const char* uid)
{
    return QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:") + uid + "\r\nFN:Li Ming\r\nN:Li;Ming;;;\r\nEND:VCARD\r\n";
}

// The event has fixed times in UTC, one hour on 5 January 2026, so a test that uses a range around
// the current day cannot count on finding it.
inline QByteArray vevent(const char* uid)
{
    return QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//hand//EN\r\nBEGIN:VEVENT\r\nUID:") + uid
           + "\r\nDTSTAMP:20260101T000000Z\r\nDTSTART:20260105T090000Z\r\nDTEND:20260105T100000Z\r\nSUMMARY:Meeting\r\n"
             "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

// SetUp builds from the bottom up: account, server, client, session, then the shared state. An
// ASSERT that fails there leaves the rest unset, but TearDown still runs, which is why it tests
// m_server before closing it.
class SyncDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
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
        synState().SynDataCenter = m_session.get();
        m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
        m_scopedBoxes = std::make_unique<ui::ScopedMessageBoxPort>(m_boxes);
        // The edited settings belong to the process, so values from an earlier test are cleared
        // here.
        SynEditParam() = SynParameter();
    }
    void TearDown() override
    {
        synState().SynDataCenter = nullptr;
        synState().SynStore.reset();
        setStoreFolderDialog({});
        m_scopedBoxes.reset();
        if (m_server) m_server->close();
    }
    // A new server and session, so rights changed in the tables are read afresh.
    void restartSession()
    {
        auto observator = m_fixture.makeObservator();
        m_server->close();
        m_server = std::make_unique<datahost::DataHostServer>([observator] { return observator; });
        ASSERT_TRUE(m_fixture.startServer(*m_server).ok());
        auto client = std::make_shared<rpc::RpcClient>();
        ASSERT_TRUE(client->connectLocal(m_server->socketPath()).ok());
        // The assignment destroys the former session while the shared state still points to it.
        // Nothing may go through that pointer until it is set again below.
        m_session = std::move(proxy::DataCenter::create(client)).value();
        ASSERT_EQ(m_session->Login(), 0);
        synState().SynDataCenter = m_session.get();
    }
    void exec(const QString& sql) { ASSERT_TRUE(m_fixture.execute(sql)) << m_fixture.error().description.toStdString(); }
    // One text for all rows of user 5, with the columns joined by a slash and the rows by a comma.
    // The fixed order makes it comparable with a literal.
    QString params()
    {
        return m_fixture.rows(QStringLiteral("SELECT TransObject, IsTrans, TransSource, TransTypePic, TransType, TransConflictOption, "
                                             "CalendarTransItem, CalendarPrior, CalendarAfter, TaskTransItem "
                                             "FROM T_POutlookSyncParam WHERE F_UID = 5 ORDER BY TransObjectID"));
    }
    QString folders()
    {
        return m_fixture.rows(QStringLiteral("SELECT TransObjectID, OutlookFolder, IsDefault FROM T_POutlookSyncFolder "
                                             "WHERE F_UID = 5 ORDER BY TransObjectID, OutlookFolder"));
    }
    QString root(const QString& store) const { return QDir(m_fixture.home()).filePath(store); }
    // Two folder stores as other programs leave them. Local: Contacts (a card), Calendar (an event),
    // Empty; Work: Clients named "O'Brien's", Team, and two collections both named "Shared".
    void twoStores()
    {
        // An empty shown name means that no displayname file is written. The directories s1 and s2
        // differ while their shown names are equal, so a lookup by shown name alone cannot tell
        // them apart.
        const struct {
            const char* store;
            const char* collection;
            const char* shown;
            QByteArray file;
            const char* fileName;
        } layout[] = {
            {"Local", "Contacts", "", vcard("c1"), "c1.vcf"},
            {"Local", "Calendar", "", vevent("e1"), "e1.ics"},
            {"Local", "Empty", "", {}, ""},
            {"Work", "Clients", "O'Brien's", vcard("c2"), "c2.vcf"},
            {"Work", "Team", "", vcard("c3"), "c3.vcf"},
            {"Work", "s1", "Shared", vcard("c4"), "c4.vcf"},
            {"Work", "s2", "Shared", vcard("c5"), "c5.vcf"},
        };
        for (const auto& l : layout) {
            const QString dir = root(QString::fromLatin1(l.store)) + u'/' + QString::fromLatin1(l.collection);
            ASSERT_TRUE(QDir().mkpath(dir));
            if (*l.shown) {
                ASSERT_TRUE(writeFile(dir + QStringLiteral("/displayname"), QByteArray(l.shown)));
            }
            // The collection without file data still gets its directory, so it exists and has no
            // items.
            if (!l.file.isEmpty()) {
                ASSERT_TRUE(writeFile(dir + u'/' + QString::fromLatin1(l.fileName), l.file));
            }
        }
        QString error;
        for (const char* store : {"Local", "Work"}) {
            ASSERT_TRUE(SyncStores().save({QString::fromLatin1(store), QStringLiteral("folder"), root(QString::fromLatin1(store)), {}}, &error))
                << error.toStdString();
        }
        ASSERT_TRUE(SyncStores().setDefault(QStringLiteral("Local"), &error));
    }
    // Makes the database refuse one write, on either back-end.
    void refuse(const QString& table, const QString& name, const QString& condition)
    {
        // SQLite gets two triggers, one for inserts and one for updates, and the condition names
        // the new row with the prefix NEW. The other branch adds a check constraint, which has no
        // such prefix, so it is removed: NEW.IsDefault = 1 becomes CHECK (NOT (IsDefault = 1)).
        // Deletes are not refused in either form, and a condition that comes out null refuses
        // nothing.
        if (m_fixture.backend() == db::Backend::Sqlite) {
            exec(QStringLiteral("CREATE TRIGGER %1_i BEFORE INSERT ON %2 WHEN %3 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                     .arg(name, table, condition));
            exec(QStringLiteral("CREATE TRIGGER %1_u BEFORE UPDATE ON %2 WHEN %3 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                     .arg(name, table, condition));
        } else {
            QString check = condition;
            check.replace(QStringLiteral("NEW."), QString());
            exec(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 CHECK (NOT (%3))").arg(table, name, check));
        }
    }
    QStringList boxTexts() const
    {
        QStringList out;
        for (const auto& r : m_boxes->records()) out << r.request.text;
        return out;
    }

    // Declared first and so destroyed last, after the session and the server that work on its
    // database.
    datahost::test::DataHostFixture m_fixture;
    std::unique_ptr<datahost::DataHostServer> m_server;
    std::unique_ptr<proxy::DataCenter> m_session;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes;
    std::unique_ptr<ui::ScopedMessageBoxPort> m_scopedBoxes;
};

} // namespace qv::sync::testing
