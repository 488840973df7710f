// What the screen navigator's tests share: controllers that record what they are asked and own a
// small in-memory data source, rights and saved queries answered from tables, content controls and
// screens that record the protocol, and a loaded main window over the client's own local database
// (menus and column bar as the build makes them) with a navigator on it.
#pragma once

#include "childform.h"
#include "mdlprocessform.h"
#include "screennavigator.h"
#include "screenports.h"
#include "screenprotocol.h"
#include "screenregistry.h"
#include "screenstexts.h"
#include "shellservices.h"

#include "clsfields.h"
#include "clsgridtitles.h"
#include "clsrecordset.h"
#include "connection.h"
#include "contentcontrol.h"
#include "entitycontroller.h"
#include "barthreads.h"
#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "frmmain.h"
#include "localdatabase.h"
#include "localtemplate.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHash>
#include <QStringList>
#include <QTemporaryDir>

#include <map>
#include <memory>

// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace qv::screens::test {

using Log = QStringList;

// Fills a record set from literal rows. A row shorter than the column list leaves its remaining
// cells unset, and values past the last column are ignored: with two columns and rows {{7, "A"},
// {8}}, row 1 gets both values and row 2 only the first.
inline void fillSource(datasource::ClsRecordset& rs, const QStringList& columns, const QList<QList<Variant>>& rows)
{
    rs.Clear();
    for (const QString& c : columns)
        rs.Add(c);
    // The rows must be there before the loop addresses them. Their numbers start at 1, so rows[0]
    // is written to row 1 through r + 1.
    rs.setRows(qint32(rows.size()));
    // Lives until the function returns, so it spans the assignments in the loop and the MoveFirst
    // after them.
    const datasource::QuietAssignment quiet;
    for (qsizetype r = 0; r < rows.size(); ++r)
        for (qsizetype c = 0; c < columns.size() && c < rows[r].size(); ++c)
            rs.Item(columns[c])->SetValue(rows[r][c], qint32(r + 1));
    if (!rows.isEmpty())
        rs.MoveFirst();
}

// Keeps the log by reference, so the list must outlive the controller. Tests set openAnswer, key
// or the source beforehand and read the log afterwards.
class FakeController : public client::EntityController {
public:
    FakeController(QString name, Log& log) : m_name(std::move(name)), m_log(log) {}

    qint16 MyOpenRecordset(std::optional<qint32> scope) override
    {
        // Logged before the answer is chosen, so a refused open leaves a line too. ClsAccount with
        // scope 2 gives a line starting "ClsAccount open 2 id=", and without a scope "ClsAccount
        // open - id=".
        m_log << QStringLiteral("%1 open %2 id=%3")
                     .arg(m_name, scope ? QString::number(*scope) : QStringLiteral("-"), IDValue.displayText());
        // Any nonzero openAnswer is returned as it stands and State keeps its earlier value. A
        // successful open stores the scope, or 0 when none was passed.
        if (openAnswer != 0)
            return openAnswer;
        State = scope.value_or(0);
        return 0;
    }
    void MyExitRecordset() override { m_log << m_name + QStringLiteral(" exit"); }
    Variant GetValue() const override { return key; }
    // Index 0 is the one source here and any other index gets null. The controller still owns the
    // record set it hands out.
    datasource::ClsRecordset* dataSource(int index) const override { return index == 0 ? source.get() : nullptr; }
    void closeRecordsets() override { m_log << m_name + QStringLiteral(" close"); }

    std::unique_ptr<datasource::ClsRecordset> source = std::make_unique<datasource::ClsRecordset>();
    Variant key;
    qint16 openAnswer = 0;

protected:
    QString m_name;
    Log& m_log;
};

// The calendar setters write no log line, so a test checks date, userId and shownUser directly.
// Opening and closing are still logged by the base class.
class FakeCalendar : public FakeController, public client::CalendarPlace {
public:
    using FakeController::FakeController;
    Variant CalendarDate() const override { return date; }
    void setCalendarDate(const Variant& value) override { date = value; }
    qint32 GetUserID() const override { return userId; }
    void SetUserID(qint32 value) override { userId = value; }
    void setShownUserId(const QString& value) override { shownUser = value; }

    Variant date;
    qint32 userId = 0;
    QString shownUser;
};

// Rights from a table of (module, scope) pairs that are granted; every question is recorded.
class FakeRights : public ScreenRights {
public:
    bool LoadFromDB(qint32& number, QString& description) override
    {
        ++loads;
        if (loadFails) {
            // The literal does not fit a positive qint32 and arrives as -2147220877. Number and
            // description are written only on this failing path; a successful load leaves the
            // caller's values alone.
            number = 0x80040273;
            description = QStringLiteral("The user has no row.");
            return false;
        }
        return true;
    }
    bool HavePermission(qint32 module, qint32 scope, qint32 operation, std::optional<qint32> state) override
    {
        asked << QStringLiteral("%1,%2,%3%4").arg(module).arg(scope).arg(operation).arg(state ? QStringLiteral(" at %1").arg(*state) : QString());
        // The list holds refusals: a pair missing from it is granted, so an empty list grants
        // everything. Operation and state are recorded in asked but do not change the answer.
        return !denied.contains({module, scope});
    }
    int loads = 0;
    bool loadFails = false;
    QList<std::pair<qint32, qint32>> denied;
    QStringList asked;
};

class FakeQueries : public ScreenQueries {
public:
    void FillBarQuery(const QString& title) override { filled << title; }
    qint16 GetDefaultQuery(const QString& title, const QString& list, QString& name) override
    {
        // The key joins both names, as in "Accounts/MyAccounts". A place without an entry yields
        // an empty name and still returns 0, so the caller has to look at the name and not at the
        // result.
        name = defaults.value(title + QLatin1Char('/') + list);
        return 0;
    }
    QStringList filled;
    QHash<QString, QString> defaults;
};

class FakeFiles : public FileModule {
public:
    bool hasTempFile() const override { return tempFile; }
    void DeleteTempFile() override
    {
        // Counts only deletions that had a file to delete; a second call in a row leaves deleted
        // unchanged.
        if (tempFile)
            ++deleted;
        tempFile = false;
    }
    void forgetChosenPath() override { chosenPath.clear(); }
    bool tempFile = false;
    int deleted = 0;
    QString chosenPath;
};

// A content control that records its protocol calls.
class FakeControl : public QWidget, public controls::ContentControl {
public:
    FakeControl(QString type, Log& log, QWidget* parent) : QWidget(parent), m_type(std::move(type)), m_log(log)
    {
        // A plain QWidget has Qt::NoFocus, so without this the control could not take the focus by
        // click or Tab.
        setFocusPolicy(Qt::StrongFocus);
    }
    bool Save() override
    {
        m_log << objectName() + QStringLiteral(" save");
        // The failure flag is itself the result: true stands for a save that failed, and the
        // default false for one that went through.
        return saveFails;
    }
    controls::ControlStatus GetControlStatus(const QString&) override { return controls::ControlStatus::U_Yes; }
    bool ControlCommand(const QString& command) override
    {
        m_log << objectName() + QStringLiteral(" ") + command;
        return false;
    }
    QString controlTypeName() const override { return m_type; }
    grid::ClsGridTitles* titlesOfControl() override
    {
        m_log << objectName() + QStringLiteral(" titles");
        return &titles;
    }
    bool saveFails = false;
    grid::ClsGridTitles titles;

private:
    QString m_type;
    Log& m_log;
};

// A screen with the content controls it is given, by type name, named Grid1, Grid2, ...
class FakeScreen : public ChildForm {
public:
    FakeScreen(const QString& name, const QStringList& types, Log& log) : ChildForm(name), m_log(log)
    {
        int n = 0;
        for (const QString& type : types) {
            auto* control = new FakeControl(type, log, this);
            // One counter runs over all the types, so {"Grid", "Chart"} gives Grid1 and Chart2,
            // not Chart1. The object name also begins the control's log lines.
            const QString controlName = type + QString::number(++n);
            control->setObjectName(controlName);
            // The same object is passed twice, once as the widget and once as the content control,
            // because FakeControl derives from both. The screen is its Qt parent and deletes it;
            // the controls list only points to it.
            addContentControl(controlName, control, control);
            controls.append(control);
        }
    }
    QList<FakeControl*> controls;
    // Runs while the screen opens its data (after its layouts are laid).
    static inline std::function<void()> onData;

protected:
    qv::Status loadStyleAndTitles() override
    {
        m_log << objectName() + QStringLiteral(" load");
        return {};
    }
    qv::Status loadData() override
    {
        m_log << objectName() + QStringLiteral(" data");
        if (onData)
            onData();
        return {};
    }
    void unbindData() override { m_log << objectName() + QStringLiteral(" unbind"); }
    void exitRecordsets() override { m_log << objectName() + QStringLiteral(" exitRecordsets"); }

private:
    Log& m_log;
};

// The main window's navigation members, handed to the navigator under test while forward is set.
class ForwardingServices : public shell::ShellServices {
public:
    bool ShowChildFrm(const QString& title, const QString& list) override
    {
        // The navigator answers 0 for success, which becomes true here. With forward off, or
        // before a navigator has been made, the answer is false and nothing is called.
        return forward && *navigator && (*navigator)->ShowChildFrm(title, list) == 0;
    }
    bool OpenColumnBarItem(const QString& title, const QString& list) override
    {
        return forward && *navigator && (*navigator)->OpenColumnBarItem(title, list) == 0;
    }
    bool GoToHistoryPlace(const toolbar::HistoryPlace& place) override
    {
        return forward && *navigator && (*navigator)->GoToHistoryPlace(place) == 0;
    }
    bool GoToThreadPlace(const toolbar::HistoryPlace& place) override
    {
        return forward && *navigator && (*navigator)->GoToThreadPlace(place) == 0;
    }
    // Points to the fixture's smart pointer and not to the navigator itself, so it follows when
    // makeNavigator replaces the object. It must be set before a call arrives with forward on.
    std::unique_ptr<ScreenNavigator>* navigator = nullptr;
    bool forward = true;
};

class NavigatorTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The database is built once for the suite and each test opens its own connection to the
        // same file, so rows written by one test would still be there for the next.
        s_dir = new QTemporaryDir;
        s_path = s_dir->filePath(QStringLiteral("Base.idb"));
        const qv::Status built = qv::schema::testing::LocalTemplate::build(
            s_path, qv::localdb::sqlFilesOf(QStringLiteral(QUORVEL_LOCALDB_DIR)));
        ASSERT_TRUE(built.ok()) << built.error().description.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }

    void SetUp() override
    {
        MdlProcessForm::resetForTests();
        // Replaces the running of error boxes, which would otherwise wait for a user: the title is
        // kept in errors and the box is closed at once.
        dialogs::ErrorReporter::instance().setBoxRunner([this](QDialog& box) {
            errors << box.windowTitle();
            box.close();
        });
        db::Connection::Options options;
        options.path = s_path;
        options.systemViews = false;
        auto opened = db::Connection::open(options);
        ASSERT_TRUE(opened.ok());
        m_base = std::move(opened).value();
        shell::FrmMainContext context;
        context.baseConn = m_base.get();
        context.mainTitle = QStringLiteral("QUORVEL Sales System");
        // Must precede the window, whose Load may already call the services. The navigator is
        // still null then, so such calls get false.
        services.navigator = &navigator;
        context.services = &services;
        window = std::make_unique<shell::FrmMain>(context);
        ASSERT_EQ(window->Load(), 0);
        window->resize(900, 600);
        for (const char* name : {"ClsOpportunity", "ClsAccount", "ClsContact", "ClsActivity", "ClsExpense",
                                 "ClsAttachment.Public", "ClsAttachment.Personal", "ClsNote.Public", "ClsNote.Personal",
                                 "ClsHostCategory", "ClsHostContact", "ClsHostOpportunity", "ClsCategoriesOpportunity",
                                 "ClsCategoriesAccount", "ClsCategoriesContact", "ClsCategoriesCategory.Personal",
                                 "ClsCategoryValues", "ClsCalendarActivityList", "ClsSalesMethods", "ClsSalesStages"})
            controllers[QString::fromLatin1(name)] = std::make_unique<FakeController>(QString::fromLatin1(name), log);
        controllers[QStringLiteral("ClsCalendar")] = std::make_unique<FakeCalendar>(QStringLiteral("ClsCalendar"), log);
        ScreenProtocol::setFileModule(&files);
        makeNavigator();
    }

    void TearDown() override
    {
        // The navigator goes before the window it points to, and both go while the log is still
        // alive. This also runs after a failed SetUp, where either may still be null.
        navigator.reset();
        window.reset();
        // The protocol holds static pointers to a member of this fixture and to the window, so
        // they are cleared before the next test makes its own.
        ScreenProtocol::setFileModule(nullptr);
        ScreenProtocol::setMainWindow(nullptr);
        for (const QString& name : registered)
            ScreenRegistry::instance().remove(name);
        // The runner captured this fixture, so it may not stay behind in the shared reporter.
        dialogs::ErrorReporter::instance().setBoxRunner({});
        MdlProcessForm::resetForTests();
        // Static and so shared by all fake screens; a hook left set would run in the next test
        // with captures that are gone.
        FakeScreen::onData = nullptr;
    }

    void makeNavigator()
    {
        ScreenNavigatorContext context;
        context.mainWindow = window.get();
        // Looked up at each call, so a controller a test adds or replaces later is found. An
        // unknown name gives null.
        context.controller = [this](const QString& name) -> client::EntityController* {
            auto it = controllers.find(name);
            return it == controllers.end() ? nullptr : it->second.get();
        };
        context.rights = rightsPort ? rightsPort : &rights;
        context.queries = &queries;
        context.closeOtherRecordsets = [this](const QString& title) { log << QStringLiteral("CloseOtherRecordsets '%1'").arg(title); };
        navigator = std::make_unique<ScreenNavigator>(std::move(context));
    }

    // Registers a fake screen kind; screens[name] is the instance made last.
    void registerScreen(const QString& name, const QStringList& types = {QStringLiteral("Grid")})
    {
        registered << name;
        ScreenRegistry::instance().add(name, [this, name, types] {
            auto screen = std::make_unique<FakeScreen>(name, types, log);
            // The screen is owned by whoever asked the registry for it, so this pointer is good
            // only while that screen lives.
            screens[name] = screen.get();
            return screen;
        });
    }

    // Uses at(), so a name SetUp did not fill in throws instead of adding an empty entry.
    FakeController& ctl(const char* name) { return *controllers.at(QString::fromLatin1(name)); }
    // The cast holds because SetUp stores a FakeCalendar under this name; a test that replaces the
    // entry must store one as well.
    FakeCalendar& calendar() { return static_cast<FakeCalendar&>(ctl("ClsCalendar")); }
    shell::NavigationState& nav() { return window->navigation(); }
    QString threadPanels() const
    {
        // Panels are numbered from 1. Two panels reading A and B give "A|B", and no panels give an
        // empty text.
        QStringList texts;
        for (int i = 1; i <= window->barThreads()->panelCount(); ++i)
            texts << window->barThreads()->panelText(i);
        return texts.join(QLatin1Char('|'));
    }

    static inline QTemporaryDir* s_dir = nullptr;
    static inline QString s_path;
    std::shared_ptr<ui::RecordingMessageBoxPort> boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    // Initialised from boxes, so it has to stay declared after it.
    ui::ScopedMessageBoxPort scopedBoxes{boxes};
    // The window's context holds a plain pointer to this connection, so the connection must
    // outlive the window.
    std::unique_ptr<db::Connection> m_base;
    std::unique_ptr<shell::FrmMain> window;
    std::map<QString, std::unique_ptr<FakeController>> controllers;
    FakeRights rights;
    // The rights the navigator asks; the fake above unless a test sets another before makeNavigator.
    ScreenRights* rightsPort = nullptr;
    FakeQueries queries;
    FakeFiles files;
    ForwardingServices services;
    std::unique_ptr<ScreenNavigator> navigator;
    QHash<QString, FakeScreen*> screens;
    QStringList registered;
    QStringList errors;
    // Declared last and so destroyed first, before the controllers that refer to it; their
    // destructors must not log.
    Log log;
};

} // namespace qv::screens::test
