// What the account controller tests share: a data server running in the test's process on a
// fixture database, the session logged in as the user running the tests (5, team 1), the client's
// own field definitions built from db/local, and the error, information and message boxes recorded.
#pragma once

#include "recordcontroller.h"
#include "runningdatahost.h"

#include "db/connection.h"
#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "localdatabase.h"
#include "mdldatacenter.h"
#include "pickconditions.h"
#include "popupservices.h"
#include "proxy/datacenter.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace qv::accounts::test {

using client::test::kRunner;

// A stand-in mail program "xdg-email" in bin, first on PATH until it goes, that writes its
// arguments, one a line, to a file beside itself.
class MailStub {
public:
    MailStub() : m_oldPath(qgetenv("PATH"))
    {
        m_out = m_bin.filePath(QStringLiteral("args.txt"));
        const QString script = m_bin.filePath(QStringLiteral("xdg-email"));
        QFile f(script);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"%1.tmp\"\nmv \"%1.tmp\" \"%1\"\n")
                    .arg(m_out)
                    .toUtf8());
        f.close();
        QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::WriteOwner);
        qputenv("PATH", QFile::encodeName(m_bin.path()) + ":" + m_oldPath);
    }
    ~MailStub() { qputenv("PATH", m_oldPath); }
    // What the program was given (waiting for it up to ten seconds); empty when it never ran.
    QString arguments(int waitMs = 10000)
    {
        QElapsedTimer t;
        t.start();
        while (!QFile::exists(m_out) && t.elapsed() < waitMs) {
            QCoreApplication::processEvents();
            QThread::msleep(20);
        }
        QFile f(m_out);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    QTemporaryDir m_bin;
    QString m_out;
    QByteArray m_oldPath;
};
inline constexpr qint32 kAlice = 1; // team 1, the runner's team
inline constexpr qint32 kBob = 2;   // team 2

class AccountsServerTest : public ::testing::Test {
protected:
    // overTls: the server also takes sessions of other users over TLS.
    explicit AccountsServerTest(bool overTls = false) : m_host(overTls) {}

    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        const QString path = s_dir->filePath(QStringLiteral("Base.idb"));
        const Status built = localdb::buildLocalDatabase(path, localdb::sqlFilesOf(QStringLiteral(QUORVEL_LOCALDB_DIR)));
        ASSERT_TRUE(built.ok()) << built.error().description.toStdString();
        Result<Recordset> fields = localdb::readViewFields(path);
        ASSERT_TRUE(fields.ok());
        s_fields = new Recordset(std::move(fields).value());
        db::Connection::Options options;
        options.path = path;
        options.systemViews = false;
        auto opened = db::Connection::open(options);
        ASSERT_TRUE(opened.ok());
        auto titles = opened.value()->query(QStringLiteral("SELECT * FROM ViewTitles ORDER BY ColumnName, Ordinal"));
        ASSERT_TRUE(titles.ok());
        s_titles = new Recordset(std::move(titles).value());
    }
    static void TearDownTestSuite()
    {
        delete s_fields;
        delete s_titles;
        delete s_dir;
        s_fields = nullptr;
        s_titles = nullptr;
        s_dir = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_host.problem().isEmpty()) << m_host.problem().toStdString();
        ASSERT_TRUE(m_host.execute(QStringLiteral(
            "UPDATE TBLACCOUNT SET F_ACCCURRIDX = (SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'EUR')")));
        // The runner keeps accounts and contacts like a salesman: every right of the two types.
        ASSERT_TRUE(m_host.grantAccountsAndContacts(kRunner));
        auto session = m_host.session();
        ASSERT_TRUE(session);
        m_dc = std::make_unique<client::MdlDataCenter>(std::move(session));
        ASSERT_EQ(m_dc->DCenterLogin(), 0) << m_dc->ServerStageError().description.toStdString();
        AccountServices services;
        services.dataCenter = m_dc.get();
        setAccountServices(services);
        popups::setViewFields(s_fields);
        popups::setViewTitles(s_titles);
        popups::PickConditions::instance().clear();
        dialogs::ErrorReporter::instance().setBoxRunner([this](QDialog& box) {
            if (auto* info = qobject_cast<dialogs::FrmShowInfor*>(&box))
                shown << QStringLiteral("info|") + box.windowTitle() + u'|' + info->description();
            else if (auto* err = qobject_cast<dialogs::FrmShowErr*>(&box))
                shown << QStringLiteral("error|") + err->description();
        });
    }
    void TearDown() override
    {
        setAccountServices({});
        popups::setViewFields(nullptr);
        popups::setViewTitles(nullptr);
        popups::PickConditions::instance().clear();
        dialogs::ErrorReporter::instance().setBoxRunner({});
    }

    QString scalar(const QString& sql) { return m_host.fixture().scalar(sql); }
    bool execute(const QString& sql) { return m_host.execute(sql); }
    // An account of owner (and its access row), inserted beside the server.
    QString addAccount(const QString& shortName, qint32 owner)
    {
        const QString id = QStringLiteral("acc-%1").arg(++m_made);
        EXPECT_TRUE(execute(QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('%1', '%2')")
                                .arg(id, QString(shortName).replace(u'\'', QStringLiteral("''")))));
        EXPECT_TRUE(execute(
            QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', %2, 1)").arg(id).arg(owner)));
        return id;
    }

    static inline QTemporaryDir* s_dir = nullptr;
    static inline Recordset* s_fields = nullptr;
    static inline Recordset* s_titles = nullptr;

    client::test::RunningDataHost m_host;
    std::unique_ptr<client::MdlDataCenter> m_dc;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort m_boxScope{m_boxes};
    QStringList shown;
    int m_made = 0;
};

} // namespace qv::accounts::test
