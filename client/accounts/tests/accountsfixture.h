// What the account controller tests share: a data server running in the test's process on a
// fixture database, the session logged in as the user running the tests (5, team 1), the client's
// own field definitions built from db/local, and the error, information and message boxes recorded;
// sessions of other users over TLS; and for the screen tests, rights that deny what a test names,
// the installation's scheme in each language and the screenshots.
#pragma once

#include "recordcontroller.h"
#include "runningdatahost.h"

#include "clsaddress.h"
#include "clssalesteam.h"

#include "childrowkinds.h"
#include "db/connection.h"
#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "localdatabase.h"
#include "localtemplate.h"
#include "language.h"
#include "mdldatacenter.h"
#include "mdlprocessform.h"
#include "passwordhash.h"
#include "pickconditions.h"
#include "popupregistration.h"
#include "popupservices.h"
#include "proxy/datacenter.h"
#include "recordingmessageboxport.h"
#include "screenports.h"
#include "screenstyle.h"
#include "screenstylescheme.h"
#include "scopedmessageboxport.h"
#include "userright/rightscheckport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <optional>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace qv::accounts::test {

using records::RecordController;
using records::Saved;
using records::Failed;
using records::Refused;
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
    // What the program was given (waiting for it up to a minute, for a busy machine; a short wait
    // where it is not to run); empty when it never ran.
    QString arguments(int waitMs = 60000)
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
        const Status built =
            qv::schema::testing::LocalTemplate::build(path, localdb::sqlFilesOf(QStringLiteral(QUORVEL_LOCALDB_DIR)));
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
        records::RecordServices services;
        services.dataCenter = m_dc.get();
        records::setRecordServices(services);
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
        records::setRecordServices({});
        popups::setViewFields(nullptr);
        popups::setViewTitles(nullptr);
        popups::PickConditions::instance().clear();
        dialogs::ErrorReporter::instance().setBoxRunner({});
    }

    // Gives the runner the recycle-bin right (module bit 65536), his from a new sign-in, which this
    // makes on the test's session.
    [[nodiscard]] testing::AssertionResult grantRecycleBinAndSignInAgain()
    {
        if (!execute(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = COALESCE(F_AMODULEAUTH, 0) | 65536 WHERE F_UID = %1")
                         .arg(client::test::kRunner)))
            return testing::AssertionFailure() << "no update";
        (void)m_dc->DCenterLogout();
        if (m_dc->DCenterLogin() != 0)
            return testing::AssertionFailure() << m_dc->ServerStageError().description.toStdString();
        return testing::AssertionSuccess();
    }
    // Gives the users password, so that they log in over TLS.
    [[nodiscard]] testing::AssertionResult setPassword(const QString& password, const QList<qint32>& users)
    {
        const Result<QString> hashed = datahost::PasswordHash::hash(password);
        if (!hashed.ok())
            return testing::AssertionFailure() << "no hash";
        QStringList ids;
        for (qint32 uid : users)
            ids << QString::number(uid);
        if (!execute(QStringLiteral("UPDATE TBLUSER SET F_VALIDITYPSWD = 1, F_ULOGINPSWD = '%1' WHERE F_UID IN (%2)")
                         .arg(hashed.value(), ids.join(u','))))
            return testing::AssertionFailure() << "no update";
        return testing::AssertionSuccess();
    }
    // A session of another user over TLS, logged in with the password (the server must take TLS),
    // expected to be the user uid when one is named.
    std::unique_ptr<client::MdlDataCenter> remoteLogin(const QString& login, const QString& password,
                                                       std::optional<qint32> uid = std::nullopt)
    {
        auto session = m_host.remoteSession();
        EXPECT_TRUE(session);
        if (!session)
            return nullptr;
        auto dc = std::make_unique<client::MdlDataCenter>(std::move(session));
        dc->setPasswordCheck([login, password](proxy::DataCenter& center) { return center.Login(login, password) == 0; });
        EXPECT_EQ(dc->DCenterLogin(), 0) << dc->ServerStageError().description.toStdString();
        if (uid) {
            EXPECT_EQ(dc->UserID, *uid);
        }
        return dc;
    }
    // The pop-ups over the session, with address and team as the child-row editors of those kinds.
    void installPopups(ClsAddress& address, ClsSalesTeam& team)
    {
        popups::installPopups(m_dc.get(), s_titles, s_fields);
        popups::setChildRowController(popups::ChildController::Address, &address);
        popups::setChildRowController(popups::ChildController::SalesTeam, &team);
    }
    static void uninstallPopups()
    {
        popups::setChildRowController(popups::ChildController::Address, nullptr);
        popups::setChildRowController(popups::ChildController::SalesTeam, nullptr);
        popups::uninstallPopups();
    }
    // Makes the controllers work in the session of dc.
    static void actAs(client::MdlDataCenter* dc)
    {
        records::RecordServices services = records::recordServices();
        services.dataCenter = dc;
        records::setRecordServices(services);
    }

    QString scalar(const QString& sql) { return m_host.fixture().scalar(sql); }
    bool execute(const QString& sql) { return m_host.execute(sql); }
    // From now on a transaction that ran event on table (e.g. "AFTER UPDATE OF F_ACCTEL") fails at its
    // commit: the trigger points the row at an account that does not exist, through a reference
    // checked only then; the written table itself, so that a client's statement may fire it.
    bool refuseCommitsAfter(const char* event, const char* table)
    {
        const QString t = QLatin1String(table);
        const bool postgres = m_host.fixture().backend() == db::Backend::Postgres;
        // The guard has the type of the key it refers to (PostgreSQL keys by the account key's domain).
        if (!execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN commit_guard %2 REFERENCES TBLACCOUNT(F_ACCID) "
                                    "DEFERRABLE INITIALLY DEFERRED")
                         .arg(t, postgres ? QStringLiteral("qv_civarchar_36") : QStringLiteral("TEXT"))))
            return false;
        if (postgres) {
            // The row itself takes the dangling key before it is written ("AFTER" becomes "BEFORE").
            QString when = QLatin1String(event);
            when.replace(QLatin1String("AFTER"), QLatin1String("BEFORE"));
            return execute(QStringLiteral("CREATE FUNCTION refuse_commit() RETURNS trigger LANGUAGE plpgsql AS $guard$ "
                                          "BEGIN NEW.commit_guard := 'no such account'; RETURN NEW; END $guard$"))
                && execute(QStringLiteral("CREATE TRIGGER refuse_commit %1 ON %2 FOR EACH ROW EXECUTE FUNCTION refuse_commit()")
                               .arg(when, t));
        }
        return execute(QStringLiteral("CREATE TRIGGER refuse_commit %1 ON %2 BEGIN UPDATE %2 SET commit_guard = "
                                      "'no such account' WHERE rowid = NEW.rowid; END")
                           .arg(QLatin1String(event), t));
    }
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

// Every right but the denied ones ("module,scope,operation"); what was asked is kept in order.
class FakeRights : public screens::ScreenRights {
public:
    bool LoadFromDB(qint32&, QString&) override { return true; }
    bool HavePermission(qint32 module, qint32 scope, qint32 operation, std::optional<qint32>) override
    {
        asked << QStringLiteral("%1,%2,%3").arg(module).arg(scope).arg(operation);
        return !denied.contains(asked.last());
    }
    QStringList denied;
    QStringList asked;
};

// The rights checks of the runner (5) and his team (1), their messages recorded.
class RecordingRightsPort : public userright::RightsCheckPort {
public:
    qint32 controllerState(qint32) override { return 0; }
    qint32 userId() override { return client::test::kRunner; }
    qint32 userTeamId() override { return 1; }
    void showErrMessage(const QString& title, qint32 number, const QString& description) override
    {
        shown << QStringLiteral("%1|%2|%3").arg(title).arg(number).arg(description);
    }
    void showDCenterError(const QString& where, const ErrorInfo&) override { shown << where; }
    QStringList shown;
};

// Saves what form shows as name.png in the tests' screenshot folder.
inline void grab(QWidget& form, const QString& name)
{
    QDir().mkpath(QStringLiteral(QUORVEL_SCREENSHOT_DIR));
    form.grab().save(QStringLiteral(QUORVEL_SCREENSHOT_DIR) + u'/' + name + QStringLiteral(".png"));
}

// Sizes, loads and shows form.
template <class Form>
void showLoaded(Form& form, QSize size)
{
    form.resize(size);
    const qv::Status loaded = form.Load();
    EXPECT_TRUE(loaded.ok()) << loaded.error().description.toStdString();
    form.show();
    QApplication::processEvents();
}

// The screens of a fixture in each language: the language is chosen before the fixture starts, the
// installation's "High Color" scheme in that language is the current one until it ends; open
// pop-up screens are closed.
template <class Fixture>
class ScreensTest : public Fixture, public testing::WithParamInterface<text::Language> {
protected:
    void SetUp() override
    {
        text::setLanguageOverride(GetParam());
        Fixture::SetUp();
        if (this->HasFatalFailure() || this->IsSkipped())
            return;
        db::Connection::Options options;
        options.path = Fixture::s_dir->filePath(QStringLiteral("Base.idb"));
        options.systemViews = false;
        auto opened = db::Connection::open(options);
        ASSERT_TRUE(opened.ok());
        client::ScreenStyleScheme scheme;
        ErrorInfo error;
        ASSERT_EQ(scheme.LoadDefaultScreenStyle(*opened.value(), QStringLiteral("High Color"),
                                                client::ScreenStyleScheme::AllValues, text::languageWord(GetParam()),
                                                error),
                  0)
            << error.description.toStdString();
        dialogs::MdlProcessScreenStyle::setCurrent(scheme);
    }
    void TearDown() override
    {
        closePopFrms();
        dialogs::MdlProcessScreenStyle::setCurrent(dialogs::ScreenStyle());
        Fixture::TearDown();
        text::setLanguageOverride(std::nullopt);
    }
    static void closePopFrms()
    {
        for (QWidget* form : screens::MdlProcessForm::PopFrms())
            form->close();
        QApplication::processEvents();
        screens::MdlProcessForm::resetForTests();
    }
    // The screenshot names' ending for the language.
    [[nodiscard]] QString suffix() const { return GetParam() == text::Language::Chinese ? "-zh" : "-en"; }
};

} // namespace qv::accounts::test
