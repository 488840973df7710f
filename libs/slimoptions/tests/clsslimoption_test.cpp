// The column-set build: the named user in every per-user query, its dialog's events, caption,
// pages and loaders, and its save of another user's column set through a running data server, by
// an administrator (only that user's rows change) and by someone who is none (refused).
#include "clsslimoption.h"

#include "dialogfixture.h"

#include "optionrecords.h"
#include "optiontexts.h"

#include "clscolumns.h"
#include "language.h"
#include "stringtable.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

#include <algorithm>
#include <functional>

namespace qv::options {
namespace {

// A session of user 9 that notes the user ids of the queries it is asked and answers no rows.
class NotingSession : public OptionDataCenter {
public:
    // Ids in the order the queries were asked. The list only grows, so a test clears it before
    // each read it wants to look at.
    QList<qint32> users;
    Result<qint32> MyInfoUID() override { return 9; }
    qint32 OpenRecordsetByString(Recordset& rs, const QString& sql) override
    {
        // Takes the first F_UID comparison in the text: a query ending in "F_UID = 7" notes 7, and
        // a minus sign is accepted too. A query that names no user adds nothing, which is how a
        // reader that forgets the user shows up as an empty list.
        const auto match = QRegularExpression(QStringLiteral("F_UID\\s*=\\s*(-?\\d+)")).match(sql);
        if (match.hasMatch())
            users << match.captured(1).toInt();
        // One field and no rows, returned with 0: the reader sees a query that succeeded but found
        // nothing.
        rs = Recordset(QList<FieldInfo>{FieldInfo{QStringLiteral("F_MAXHISTORY"), VarType::Long, 4, true}});
        return 0;
    }
    qint32 Insert(const QString&, const QString&, const QString&) override { return 0; }
    qint32 Update(const QString&, const QString&, const QString&, const QString&) override { return 0; }
    qint32 Delete(const QString&, const QString&) override { return 0; }
    ErrorInfo ErrInfo() override { return {}; }
    bool InTransaction() override { return false; }
    qint32 BeginTrans() override { return 0; }
    qint32 CommitTrans() override { return 0; }
    qint32 RollbackTrans() override { return 0; }
};

// Returns the user of the first query the read asks, or -99 when it names none; -99 is none of the
// ids the tests expect (0, 9, 5, 4).
qint32 userOfNextRead(ClsSlimOption& option, NotingSession& session, db::Connection* local)
{
    qint32 history = 0;
    // Without this, value(0) would give the user of an earlier read.
    session.users.clear();
    (void)option.GetValMaxHistoryRecords(session, *local, history);
    return session.users.value(0, -99);
}

class NamedUserTest : public test::StoreFixture {};

// First in the file: the user is held per thread, and this test needs it never set.
TEST_F(NamedUserTest, EveryReadTakesTheUserLastNamedOnAnyObject)
{
    ClsSlimOption first;
    NotingSession session;
    // As long as no user was ever named, the query asks for user 0.
    EXPECT_EQ(userOfNextRead(first, session, m_local.get()), 0);
    // User 0 stands for the signed-in user, whose id has to come from the session's MyInfoUID;
    // that is why the call fails here and gives 9 once the session is set.
    EXPECT_FALSE(first.setUserID(0).ok()); // no session yet: the user stays
    first.setDataCenter(&session);
    EXPECT_EQ(first.DataCenter(), &session);
    ASSERT_TRUE(first.setUserID(0).ok());
    EXPECT_EQ(userOfNextRead(first, session, m_local.get()), 9);
    ASSERT_TRUE(first.setUserID(5).ok());
    EXPECT_EQ(userOfNextRead(first, session, m_local.get()), 5);
    ClsSlimOption second;
    // No session was given to this object: an id other than 0 is taken as it is. The next read
    // through the first object then asks for 4 instead of its own 5, so the user belongs to the
    // thread and not to the object.
    ASSERT_TRUE(second.setUserID(4).ok());
    EXPECT_EQ(userOfNextRead(first, session, m_local.get()), 4);
    // Through the running server: a session of user 5 reads user 4's row.
    server(QStringLiteral("INSERT INTO T_PMISC (F_UID, F_MAXHISTORY) VALUES (4, 20), (5, 30)"));
    qint32 history = 0;
    (void)first.GetValMaxHistoryRecords(*m_dc, *m_local, history);
    EXPECT_NE(history, 20); // the runner is no administrator: user 4's row is out of his sight
    // The first object was declared before the session and is destroyed after it, so the pointer
    // is taken back while the session still exists.
    first.setDataCenter(nullptr);
}

TEST_F(NamedUserTest, TheReadersReadTheNamedUserAlsoThroughTheOptionLibrarysType)
{
    ClsSlimOption slim;
    NotingSession session;
    slim.setDataCenter(&session);
    ASSERT_TRUE(slim.setUserID(7).ok());
    // The calls below are made on the library's type, as by a caller that knows nothing of the
    // column set, and must still ask for the user named through the derived one.
    ClsOption& option = slim;
    db::Connection& local = *m_local;
    const QString localFile = QStringLiteral(QUORVEL_LOCALDB_FILE);
    struct Case {
        const char* reader;
        std::function<void()> call;
    };
    // The values read are thrown away, since the session answers no rows; only the ids noted on
    // the way matter. A new per-user reader needs a line here to be covered.
    const Case cases[] = {
        {"GetValMaxHistoryRecords", [&] { qint32 v = 0; (void)option.GetValMaxHistoryRecords(session, local, v); }},
        {"GetValsCalendar",
         [&] {
             double a = 0, b = 0, c = 0, d = 0;
             Enum_TimeSlotInterval e{};
             (void)option.GetValsCalendar(session, local, a, b, c, d, e);
         }},
        {"GetValForecast", [&] { qint32 a = 0, b = 0, c = 0; (void)option.GetValForecast(session, a, b, c); }},
        {"GetValExpenseReport",
         [&] {
             QString number;
             Currency advance;
             (void)option.GetValExpenseReport(session, local, number, advance);
         }},
        {"GetValProductComparisonRecords", [&] { qint32 v = 0; (void)option.GetValProductComparisonRecords(session, v); }},
        {"ReadColumnsBar", [&] { columnbar::ClsColumns bar; (void)option.ReadColumnsBar(localFile, session, bar); }},
        {"GetDefaultColumn", [&] { QString name, caption; (void)option.GetDefaultColumn(local, session, name, caption); }},
    };
    for (const Case& c : cases) {
        session.users.clear();
        c.call();
        // Checked apart, because the comparison below also holds for a reader that asked nothing:
        // an empty list equals a list of no sevens.
        EXPECT_FALSE(session.users.isEmpty()) << c.reader;
        // The expected list is as long as the noted one and filled with 7, so after three queries
        // it is 7, 7, 7 and a single 9 among them fails.
        EXPECT_EQ(session.users, QList<qint32>(session.users.size(), 7)) << c.reader << ": never the signed-in user 9";
    }
    slim.setDataCenter(nullptr);
}

TEST(ColumnSetTexts, TheBuildsTablesAreTheOptionLibrarysWithItsOwnCaption)
{
    for (const auto language : {text::Language::English, text::Language::Chinese}) {
        const text::StringTable library = text::StringTable::load(QStringLiteral("ZKPOptn"), language);
        const text::StringTable columnSet = text::StringTable::load(QStringLiteral("SlimOptn"), language);
        ASSERT_TRUE(library.isLoaded() && columnSet.isLoaded());
        // Together with the loop this finds both kinds of drift: a text that differs, and a text
        // that one table has and the other lacks.
        EXPECT_EQ(columnSet.count(), library.count());
        for (int number = 0; number < 10000; ++number) {
            // 2001 is the dialog's caption, the one text meant to differ. Numbers the library does
            // not use are passed over.
            if (number == 2001 || !library.contains(number))
                continue;
            EXPECT_EQ(columnSet.text(number), library.text(number)) << number;
        }
    }
    const text::StringTable traditional =
        text::StringTable::load(QStringLiteral("SlimOptn"), text::Language::TraditionalChinese);
    ASSERT_TRUE(traditional.isLoaded());
    // Text 0 names the language of the table, so this tells that the Traditional Chinese one was
    // loaded and not another in its place.
    EXPECT_EQ(traditional.text(0), QStringLiteral("Tradition"));
    EXPECT_EQ(traditional.text(2001), QStringLiteral("欄目設置"));
}

// ---- the dialog

class ColumnSetTest : public test::StoreFixture {
protected:
    void beforeLogin() override
    {
        if (m_administrator)
            server(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = 16777216 WHERE F_UID = 5"));
    }
    void SetUp() override
    {
        // Must come first: the local connection and the data server session used below belong to
        // the base fixture.
        StoreFixture::SetUp();
        // The option values are shared by the whole program; they are reset here and again in
        // TearDown so that no test sees those of another.
        currentOptionValues() = CurrentOptionValues();
        m_option = std::make_unique<ClsSlimOption>();
        m_option->setBaseConn(m_local.get());
        m_option->setDataCenter(m_dc.get());
        m_option->setExpenseCashAdvance(Currency::fromScaled(0));
        // The session is user 5's, the named user is 2: what the dialog loads and saves belongs to
        // somebody other than the one signed in.
        ASSERT_TRUE(m_option->setUserID(2).ok());
        m_option->addListener(&m_log);
        setOptionDialogPort(m_driver);
    }
    void TearDown() override
    {
        // The log is declared after the option object and so is destroyed before it; the listener
        // is removed while both exist.
        m_option->removeListener(&m_log);
        m_option->setDataCenter(nullptr);
        setOptionDialogPort(nullptr);
        currentOptionValues() = CurrentOptionValues();
        // The language override outlives a test as well, and several tests change it.
        text::setLanguageOverride(text::Language::English);
    }
    // True means that ShowOption reported no error, not that anything was saved: a cancelled
    // dialog and a refused save give true too. The events in m_log tell these apart.
    bool show(const std::function<void(frmOption&)>& step)
    {
        m_driver->onShow = step;
        return !m_option->ShowOption();
    }
    QString rows(qint32 uid)
    {
        // Packs a user's stored set into "titles/lists/start-up title": "1/0/2" is one row in
        // T_PHBUTTON, none in T_PVBUTTON, and title 2 marked primary. The coalesce keeps the whole
        // text from becoming NULL when no title is marked, so a user without rows reads "0/0/".
        return scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM T_PHBUTTON WHERE F_UID = %1) || '/' || (SELECT COUNT(*) FROM "
                                     "T_PVBUTTON WHERE F_UID = %1) || '/' || (SELECT coalesce(group_concat(F_HBUTTONID), '') FROM "
                                     "T_PHBUTTON WHERE F_UID = %1 AND F_ISPRIMARY = 1)")
                          .arg(uid));
    }
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const auto& r : m_boxes->records())
            texts << r.request.text;
        return texts;
    }

    bool m_administrator = true;
    std::unique_ptr<ClsSlimOption> m_option;
    // Shared, because the dialog port is handed the same driver that the tests steer through
    // onShow.
    std::shared_ptr<test::DialogDriver> m_driver = std::make_shared<test::DialogDriver>();
    test::EventLog m_log;
};

TEST_F(ColumnSetTest, TheDialogOpensOnStartUpWithOnlyTheColumnSetPagesUsable)
{
    for (const auto language : {text::Language::English, text::Language::Chinese}) {
        text::setLanguageOverride(language);
        ASSERT_TRUE(show([&](frmOption& d) {
            EXPECT_EQ(d.windowTitle(), language == text::Language::English ? QStringLiteral("Column Options") : QStringLiteral("栏目设置"));
            EXPECT_EQ(d.SSTab1()->currentIndex(), int(frmOption::Startup));
            // The seven pages are in tab order, so those before Startup must be disabled and
            // Startup and the ones after it enabled.
            for (int tab = 0; tab < 7; ++tab)
                EXPECT_EQ(d.SSTab1()->isTabEnabled(tab), tab >= frmOption::Startup) << tab;
            EXPECT_EQ(d.cboHisRecords()->count(), 0); // the General page is never filled
            EXPECT_GT(d.lstGrandFather()->count(), 0);
            test::shoot(d, language == text::Language::English ? QStringLiteral("column-set-en.png") : QStringLiteral("column-set-zh.png"));
            d.cmdCancel()->click();
        }));
    }
    EXPECT_EQ(m_log.events, (QList<Enum_OpitonSuccess>{Enum_OpitonSuccess::E_OptionCancel, Enum_OpitonSuccess::E_OptionCancel}));
}

TEST_F(ColumnSetTest, UnderTraditionalChineseTheDialogSpeaksFromItsOwnTable)
{
    text::setLanguageOverride(text::Language::TraditionalChinese);
    ClsOption& option = *m_option; // the column-set dialog whichever type it is shown through
    // The step is set on the driver directly, since show() would go through the derived type.
    m_driver->onShow = [&](frmOption& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("欄目設置"));
        EXPECT_EQ(d.SSTab1()->tabText(frmOption::Startup), QStringLiteral("啟動"));
        EXPECT_EQ(d.SSTab1()->tabText(frmOption::Column), QStringLiteral("欄目"));
        EXPECT_EQ(d.cmdCancel()->text(), QStringLiteral("取消"));
        // The captions of the local tables come from their one Chinese column.
        EXPECT_GT(d.lstGrandFather()->count(), 0);
        const QString first = d.lstGrandFather()->item(0)->text();
        // U+4E00 begins the block of common Chinese characters: one such character proves a
        // Chinese caption without tying the test to the wording in the local table.
        EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](QChar c) { return c.unicode() >= 0x4E00; }))
            << first.toStdString();
        test::shoot(d, QStringLiteral("column-set-hant.png"));
        d.cmdCancel()->click();
    };
    EXPECT_FALSE(option.ShowOption());
    EXPECT_EQ(m_log.events, QList<Enum_OpitonSuccess>{Enum_OpitonSuccess::E_OptionCancel});
    // The option library keeps its two tables: Chinese under a Traditional Chinese locale.
    EXPECT_EQ(optionText(2001), QStringLiteral("选项"));
}

TEST_F(ColumnSetTest, AnAdministratorSavesAnotherUsersColumnSetAlone)
{
    // A row of the signed-in user, there to be left alone: it must still read "1/0/2" after each
    // save made for user 2.
    server(QStringLiteral("INSERT INTO T_PHBUTTON (F_UID, F_HBUTTONID, F_ISPRIMARY) VALUES (5, 2, 1)"));
    // Two different values, so that the 20 read below can only be user 2's and not the 30 of the
    // signed-in user.
    server(QStringLiteral("INSERT INTO T_PMISC (F_UID, F_MAXHISTORY) VALUES (2, 20), (5, 30)"));
    qint32 history = 0;
    EXPECT_FALSE(m_option->GetValMaxHistoryRecords(*m_dc, *m_local, history));
    EXPECT_EQ(history, 20);
    m_option->setDefaultTitle(QString());
    // From the defaults: the whole tree of user 2, Contacts as start-up title.
    ASSERT_TRUE(show([&](frmOption& d) {
        // User 2 has no rows yet, so the tree shown is built from the defaults, and OK has to
        // store all of it.
        EXPECT_TRUE(ColumnsFromDefaults());
        d.cboStartup()->setCurrentText(QStringLiteral("Contacts"));
        d.cmdOK()->click();
    }));
    // Counted rather than written down, as a whole tree stores one T_PVBUTTON row for each BarList
    // row.
    const QString total = m_local->queryValue(QStringLiteral("SELECT COUNT(*) FROM BarList")).value().displayText();
    EXPECT_EQ(rows(2), QStringLiteral("17/%1/3").arg(total));
    EXPECT_EQ(rows(5), QStringLiteral("1/0/2"));
    EXPECT_EQ(m_boxes->records().last().request.title, QStringLiteral("ColumnSet"));
    // Nothing changed and the tree is the user's own: nothing rewritten, the flags written again.
    m_option->setDefaultTitle(QStringLiteral("Contacts"));
    // Emptied so that the checks below see the writes of the second save alone.
    m_dc->writes.clear();
    ASSERT_TRUE(show([&](frmOption& d) {
        EXPECT_FALSE(ColumnsFromDefaults());
        EXPECT_EQ(d.cboStartup()->currentText(), QStringLiteral("Contacts"));
        d.cmdOK()->click();
    }));
    EXPECT_FALSE(m_dc->writes.join(QLatin1Char('\n')).contains(QStringLiteral("Insert")));
    // The flags are cleared first and the start-up title is marked again after that; the 3 still
    // standing in the next check shows the second half.
    EXPECT_TRUE(m_dc->writes.join(QLatin1Char('\n')).contains(QStringLiteral("Update T_PVBUTTON SET F_ISPRIMARY=0 WHERE F_UID=2")));
    EXPECT_EQ(rows(2), QStringLiteral("17/%1/3").arg(total));
    // "<None>" clears the start-up title.
    ASSERT_TRUE(show([&](frmOption& d) {
        d.cboStartup()->setCurrentIndex(0);
        d.cmdOK()->click();
    }));
    // Only the last part empties: the rows stay, and no title is primary any more.
    EXPECT_EQ(rows(2), QStringLiteral("17/%1/").arg(total));
    EXPECT_EQ(m_log.events, (QList<Enum_OpitonSuccess>(3, Enum_OpitonSuccess::E_OptionSuccess)));
    // A save and then a cancelled dialog: the second reports the cancel.
    ASSERT_TRUE(show([&](frmOption& d) { d.cmdCancel()->click(); }));
    EXPECT_EQ(m_log.events.last(), Enum_OpitonSuccess::E_OptionCancel);
    EXPECT_EQ(rows(5), QStringLiteral("1/0/2"));
}

// One way to make a save fail: localSql changes the local tables before the dialog opens, edit
// changes the open dialog just before OK, and message is looked for in the texts of the boxes
// shown.
struct FailCase {
    const char* name;
    const char* localSql;
    std::function<void(frmOption&)> edit;
    const char* message;
};

class ColumnSetFailures : public ColumnSetTest, public testing::WithParamInterface<FailCase> {};

TEST_P(ColumnSetFailures, AFailedStepStoresNothing)
{
    // Looks at the first character, so a case without SQL needs an empty string here and not a
    // null pointer.
    if (*GetParam().localSql)
        local(QString::fromUtf8(GetParam().localSql));
    ASSERT_TRUE(show([&](frmOption& d) {
        GetParam().edit(d);
        d.cmdOK()->click();
    }));
    EXPECT_EQ(m_log.events, QList<Enum_OpitonSuccess>{Enum_OpitonSuccess::E_OptionFail});
    EXPECT_EQ(rows(2), QStringLiteral("0/0/"));
    EXPECT_TRUE(boxTexts().join(QLatin1Char('\n')).contains(QString::fromUtf8(GetParam().message))) << boxTexts().join(QLatin1Char('\n')).toStdString();
    // A save that fails half-way must also end its transaction, or the session's next save would
    // start inside it.
    EXPECT_FALSE(m_dc->InTransaction());
}

// UnknownTitle adds a title to the local tables only; the other two cases alter the dialog's
// records directly, giving values its controls need not offer. The function at the end makes each
// name part of the test's name, so names must be unique and hold letters, digits or underscores
// only.
INSTANTIATE_TEST_SUITE_P(
    Steps, ColumnSetFailures,
    testing::Values(
        FailCase{"UnknownTitle",
                 "INSERT INTO BarTitle (TitleID, TitleName, TitleNameChinese, TitleNameEnglish, DefaultList, DefaultOrder) VALUES "
                 "(99, 'Nowhere', '无处', 'Nowhere', '', 99)",
                 [](frmOption&) {}, "Don't Find HBUTTONID"},
        FailCase{"UnknownList", "", [](frmOption& d) { d.startupRecords()->records().first()->DefaultListName = QStringLiteral("Nothing"); },
                 "Don't Find VBUTTONID"},
        FailCase{"DefaultQueryWrite", "",
                 [](frmOption& d) { d.queryRecords()->records().first()->DefaultQueryID = QStringLiteral("no-such-query"); }, ""}),
    [](const testing::TestParamInfo<FailCase>& info) { return std::string(info.param.name); });

class ColumnSetByNoAdministrator : public ColumnSetTest {
protected:
    // Replaces the hook of ColumnSetTest without calling it, so user 5 is not given the module
    // right.
    void beforeLogin() override { m_administrator = false; }
};

TEST_F(ColumnSetByNoAdministrator, IsRefusedAndStoresNothing)
{
    ASSERT_TRUE(show([&](frmOption& d) { d.cmdOK()->click(); }));
    EXPECT_EQ(m_log.events, QList<Enum_OpitonSuccess>{Enum_OpitonSuccess::E_OptionFail});
    EXPECT_EQ(rows(2), QStringLiteral("0/0/"));
    // The refused set must not end up under the signed-in user instead.
    EXPECT_EQ(rows(5), QStringLiteral("0/0/"));
    EXPECT_FALSE(m_boxes->records().isEmpty());
}

TEST_F(ColumnSetTest, AFailingLoaderShowsNoDialogAndRaisesNothing)
{
    // With both tables empty the loader has nothing to build the tree from, and ShowOption ends
    // before the dialog.
    local(QStringLiteral("DELETE FROM BarList; DELETE FROM BarTitle"));
    QWidget owner;
    m_driver->onShow = [](frmOption&) { ADD_FAILURE() << "shown"; };
    EXPECT_TRUE(m_option->ShowOption(&owner));
    EXPECT_EQ(owner.cursor().shape(), Qt::ArrowCursor); // the pointer is back
    // Listeners hear nothing of this failure; the caller learns of it from the return value alone.
    EXPECT_TRUE(m_log.events.isEmpty());
    EXPECT_EQ(m_driver->shown, 0);
}

} // namespace
} // namespace qv::options

int main(int argc, char** argv)
{
    // Widgets need an application object, so it is made before the tests run and lives until they
    // are over.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
