// What the shell's tests share: the client's local database built once per program, a screen that
// records the commands and saves it is given and answers the status words from a table, client
// services that record what they are asked, and a loaded main window over all of it.
#pragma once

#include "childscreen.h"
#include "frmmain.h"
#include "shellservices.h"

#include "connection.h"
#include "localdatabase.h"
#include "localtemplate.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

namespace qv::shell::test {

class RecordingScreen : public ChildScreen {
public:
    void FrmChildCommand(const QString& command) override { calls << command; }
    int Save() override
    {
        // The angle brackets keep this entry apart from a command named Save, while one list still
        // shows the order of both.
        calls << QStringLiteral("<Save>");
        return saveAnswer;
    }
    // Questions go into their own list, so status polling does not disturb the order in calls. A
    // word missing from the table answers 0.
    int GetControlStatus(const QString& command) override
    {
        asked << command;
        return status.value(command, 0);
    }
    QString ActiveControlName() const override { return controlName; }
    std::optional<qint64> ActiveControlRows() const override { return rows; }
    bool ActiveControlInQuery() const override { return inQuery; }
    bool ActiveControlLocked() const override { return locked; }
    int HelpContextID() const override { return helpContextId; }
    // The page is a member, so the receiver must not delete it. If it is given a parent, this
    // screen has to be destroyed before that parent, which would otherwise delete the page itself.
    QWidget* widget() override { return &page; }
    void RightsChanged() override { calls << QStringLiteral("<RightsChanged>"); }

    QStringList calls;
    QStringList asked;
    int saveAnswer = 0;
    QHash<QString, int> status;
    QString controlName = QStringLiteral("Grid1");
    // Empty until a test sets it, which is a different answer from 0 rows.
    std::optional<qint64> rows;
    bool inQuery = false;
    bool locked = false;
    int helpContextId = 0;
    QWidget page;
};

class RecordingServices : public ShellServices {
public:
    bool SendEmail() override { return note(QStringLiteral("SendEmail")); }
    bool Find() override { return note(QStringLiteral("Find")); }
    bool ShowHelp(bool contents, int topic) override
    {
        return note(QStringLiteral("ShowHelp %1 %2").arg(contents ? "contents" : "topic").arg(topic));
    }
    bool RunBarQuery() override { return note(QStringLiteral("RunBarQuery")); }
    bool ShowReport(int code, const QString& group) override
    {
        // note() stands first so that the request is recorded even when reportsAvailable is false;
        // as note() returns true, the answer is that flag.
        return note(QStringLiteral("ShowReport %1 %2").arg(code).arg(group)) && reportsAvailable;
    }
    bool ShowChildFrm(const QString& title, const QString& list) override
    {
        // The two-argument arg() fills both places in one pass, so a title that contains "%2" is
        // not expanded again.
        return note(QStringLiteral("ShowChildFrm %1 %2").arg(title, list));
    }
    bool GoToHistoryPlace(const qv::toolbar::HistoryPlace& place) override
    {
        return note(QStringLiteral("GoToHistoryPlace %1").arg(place.listColumnName));
    }
    bool CloseOtherRecordsets() override { return note(QStringLiteral("CloseOtherRecordsets")); }

    bool note(const QString& call)
    {
        calls << call;
        return true;
    }
    QStringList calls;
    bool reportsAvailable = true;
};

class ShellTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        s_path = s_dir->filePath(QStringLiteral("Base.idb"));
        // QUORVEL_LOCALDB_DIR must be defined by the build as a string literal, since
        // QStringLiteral takes nothing else.
        const qv::Status built = qv::schema::testing::LocalTemplate::build(
            s_path, qv::localdb::sqlFilesOf(QStringLiteral(QUORVEL_LOCALDB_DIR)));
        ASSERT_TRUE(built.ok()) << built.error().description.toStdString();
    }
    static void TearDownTestSuite()
    {
        // Deleting the QTemporaryDir also removes the directory with the database in it.
        delete s_dir;
        s_dir = nullptr;
    }

    // The connection is new for each test but the file is the suite's, so what one test commits is
    // there for the next.
    void SetUp() override
    {
        qv::db::Connection::Options options;
        options.path = s_path;
        options.systemViews = false;
        auto opened = qv::db::Connection::open(options);
        ASSERT_TRUE(opened.ok());
        m_base = std::move(opened).value();
        m_context.baseConn = m_base.get();
        m_context.mainTitle = QStringLiteral("QUORVEL Sales System");
        m_context.serverHost = QStringLiteral("sales-server");
        m_context.services = &m_services;
        // Both callbacks capture the fixture and write into its members, so they must not be
        // called after it is gone.
        m_context.saveWindowInformation = [this](const WindowInformation& info) { m_saved.push_back(info); };
        m_context.shutDown = [this] { ++m_shutDowns; };
    }

    // A window made and loaded from the context as the test left it.
    FrmMain& window()
    {
        if (!m_window) {
            m_window = std::make_unique<FrmMain>(m_context);
            // EXPECT and not ASSERT, because a fatal assertion needs a function returning void.
            // Load() runs only for a new window; later calls hand back the same one.
            EXPECT_EQ(m_window->Load(), 0);
        }
        return *m_window;
    }

    static inline QTemporaryDir* s_dir = nullptr;
    static inline QString s_path;
    std::shared_ptr<qv::ui::RecordingMessageBoxPort> m_boxes = std::make_shared<qv::ui::RecordingMessageBoxPort>();
    // Declared after m_boxes because it is initialised from it.
    qv::ui::ScopedMessageBoxPort m_scopedBoxes{m_boxes};
    std::unique_ptr<qv::db::Connection> m_base;
    RecordingServices m_services;
    FrmMainContext m_context;
    std::vector<WindowInformation> m_saved;
    int m_shutDowns = 0;
    // Declared last and so destroyed first, while the connection, services and lists that its
    // context points to still exist.
    std::unique_ptr<FrmMain> m_window;
};

} // namespace qv::shell::test
