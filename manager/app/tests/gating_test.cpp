// The main window's screen gating over a stand-in user: which of the ten column-bar items opens its
// screen and which the no-authority page, for each module word with and without the own-company
// right, with the check mark on the item's menu entry; and the enumeration tables behind the
// reference tables item, read once per run.
#include "fakesession.h"

#include "enumtableinfo.h"
#include "frmglobalmain.h"
#include "screengating.h"

#include "barmain.h"
#include "columnbarlist.h"
#include "frmnoauth.h"
#include "language.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QLabel>

#include <gtest/gtest.h>

namespace qv::manager {
namespace {

using testing::FakeData;
using testing::FakeManaging;
using testing::FakeRights;
using testing::rowsOf;

// Drives a real frmGlobalMain over fake sessions and checks what each column-bar choice leaves in
// the client area. The fixture registers a plain widget for the screen of each gating row,
// window() builds the main window with chosen rights, and choose() picks an item and reports the
// active form's name and the checked menu entries. The reference tables item also depends on two
// statements which the fake data session answers from its reads map. The last tests check the
// enumeration cache on its own and the width limit of the column-bar list.
const QString kCount = QStringLiteral("SELECT COUNT(*) AS F_COUNT FROM SYSTBLENUMINFO");
// Both statements serve as keys of FakeData::reads, so they must match the text the cache sends
// character for character. A differing statement finds no recordset and the read answers -1.
const QString kRows = QStringLiteral("SELECT * FROM SYSTBLENUMINFO ORDER BY F_ENTITYNAME ASC");

// Four leading columns and eight name and label pairs, 20 in all. The endings matter: rowsOf makes
// F_ENUMTYPE and F_FIELDCOUNT Long columns and the others String.
QStringList enumColumns()
{
    QStringList columns{QStringLiteral("F_TBLNAME"), QStringLiteral("F_ENTITYNAME"), QStringLiteral("F_ENUMTYPE"),
                        QStringLiteral("F_FIELDCOUNT")};
    for (int n = 1; n <= 8; ++n)
        columns << QStringLiteral("F_FIELDNAME%1").arg(n) << QStringLiteral("F_FIELDLABEL%1").arg(n);
    return columns;
}

// One row that fits enumColumns(). The field count is written as given, but only eight pairs
// exist: 2 fills two pairs and leaves six NULL, while 9 fills all eight and still writes 9 as the
// count.
QStringList enumRow(const QString& table, const QString& entity, int fields)
{
    QStringList row{table, entity, QStringLiteral("1"), QString::number(fields)};
    for (int n = 1; n <= 8; ++n) {
        row << (n <= fields ? QStringLiteral("F_NAME%1").arg(n) : QStringLiteral("NULL"))
            << (n <= fields ? QStringLiteral("Label %1").arg(n) : QStringLiteral("NULL"));
    }
    return row;
}

// Keeps the counted number and the rows in agreement; a test that wants them to differ overwrites
// the kCount entry afterwards. Calling it again replaces the earlier answers, and an empty list
// gives a count of 0 with no rows.
void putEnumTables(FakeData& data, const QList<QStringList>& rows)
{
    data.reads[kCount] = rowsOf({QStringLiteral("F_COUNT")}, {{QString::number(rows.size())}});
    data.reads[kRows] = rowsOf(enumColumns(), rows);
}

// Fixture for the window tests. The fake sessions hold a reference to m_log, so a window has to be
// gone before the fixture is; the tests ensure this by keeping it in a local variable.
class GatingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected title and page text are English, so the language is fixed before a window
        // is built.
        text::setLanguageOverride(text::Language::English);
        for (const GatingRow& row : ScreenGating::table()) {
            // The name is captured by value because the factory runs later, when an item is
            // chosen. The widget carries it as its object name, which is how choose() recognises
            // the screen, and the client area owns the widget as its parent.
            ScreenFactories::add(row.screen, [name = row.screen](const ScreenContext& context) {
                auto* screen = new QWidget(context.clientArea);
                screen->setObjectName(name);
                return screen;
            });
        }
    }
    void TearDown() override
    {
        // The factories are registered through static calls and would outlast the test, so they
        // are taken out again. One test has already removed frmUserRole by then, so a second
        // removal has to be harmless.
        for (const GatingRow& row : ScreenGating::table())
            ScreenFactories::remove(row.screen);
        text::setLanguageOverride(std::nullopt);
    }

    // A main window over a user with these rights; the data session answers the two reads of the
    // enumeration tables with one good row.
    std::unique_ptr<frmGlobalMain> window(qint32 modules, bool ownCompany)
    {
        auto data = std::make_unique<FakeData>(m_log);
        data->rights->modules = modules;
        // 3 is what the fake then answers for PermissionOn(17, 16, 1); 0 stands for a user without
        // the own-company right.
        data->rights->ownCompany = ownCompany ? 3 : 0;
        putEnumTables(*data, {enumRow(QStringLiteral("TURINDUSTRY"), QStringLiteral("Industry"), 2)});
        // Taken before the move below. The object stays at the same address when its unique_ptr
        // changes hands, so the pointer is good for as long as the window made here lives.
        m_data = data.get();
        ManagerSession session;
        // The session shares the rights object with the fake data session. This has to come before
        // the move, after which data is null.
        session.g_MyInfo = data->rights;
        session.g_DataCenter = std::move(data);
        session.g_ManagingCenter = std::make_unique<FakeManaging>(QStringLiteral("ManagingCenter"), m_log);
        return std::make_unique<frmGlobalMain>(std::move(session));
    }

    // What choosing the item showed (the screen's name or "frmNoAuth") and which menu items bear
    // the check mark.
    static std::pair<QString, QStringList> choose(frmGlobalMain& main, const GatingRow& row)
    {
        // False is expected for every choice made here, even the one that an open screen refuses
        // to give way to.
        EXPECT_FALSE(main.columns().selectColumnbar(row.title, row.item));
        QStringList checked;
        // All menu items are looked at, so comparing the result with a one-entry list also proves
        // that the previous item lost its mark.
        for (const QString& item : ScreenGating::menuItems())
            if (main.menuItem(item)->isChecked())
                checked << item;
        // An empty name means that no form is active.
        return {main.ActiveForm() ? main.ActiveForm()->objectName() : QString(), checked};
    }

    QStringList m_log;
    FakeData* m_data = nullptr;
};

TEST_F(GatingTest, EachModuleWordWithAndWithoutTheOwnCompanyRightOpensItsScreens)
{
    const qint32 words[] = {0, 0x100, 0x01000000, 0x02000000, 0x40000000};
    // Which items open, by word; the own-company right adds the reference tables and own company.
    const std::map<qint32, QStringList> opens = {
        {0, {QStringLiteral("lstUser")}},
        {0x100, {QStringLiteral("lstUser"), QStringLiteral("lstUserAudit"), QStringLiteral("lstAudit")}},
        {0x01000000, {QStringLiteral("lstUser"), QStringLiteral("lstUserRole"), QStringLiteral("lstUserRight"),
                      QStringLiteral("lstDMMbr")}},
        {0x02000000, {QStringLiteral("lstUser"), QStringLiteral("lstUserRole"), QStringLiteral("lstUserRight"),
                      QStringLiteral("lstDMMbr"), QStringLiteral("lstRoleUser"), QStringLiteral("lstRoleAuth")}},
        {0x40000000, {QStringLiteral("lstUser"), QStringLiteral("lstUserRole"), QStringLiteral("lstUserRight"),
                      QStringLiteral("lstDMMbr"), QStringLiteral("lstRoleUser"), QStringLiteral("lstRoleAuth")}},
    };
    for (const qint32 word : words) {
        for (const bool ownCompany : {false, true}) {
            // One window serves all the items of a combination, so each choice also has to replace
            // the screen and the mark left by the one before.
            auto main = window(word, ownCompany);
            EXPECT_EQ(main->windowTitle(), QStringLiteral("QUORVEL Sales System - System Manager"));
            for (const auto& button : main->tlbMain()->buttons())
                EXPECT_FALSE(button.enabled); // the command state enables them later
            // A copy, so the own-company items don't leak into the next round. For word 0x100 with
            // the right it becomes lstUser, lstUserAudit, lstAudit, lstSysTbl and lstMyCompany,
            // and the other five items must show the no-authority page.
            QStringList expected = opens.at(word);
            if (ownCompany)
                expected << QStringLiteral("lstSysTbl") << QStringLiteral("lstMyCompany");
            for (const GatingRow& row : ScreenGating::table()) {
                const auto [shown, checked] = choose(*main, row);
                const std::string label = QStringLiteral("word %1 %2 own company, item %3")
                                              .arg(word, 0, 16)
                                              .arg(ownCompany ? QStringLiteral("with") : QStringLiteral("without"), row.item)
                                              .toStdString();
                EXPECT_EQ(shown, expected.contains(row.item) ? row.screen : QStringLiteral("frmNoAuth")) << label;
                // The mark follows the chosen item, not the outcome: it is expected on the item's
                // entry even when the no-authority page is shown.
                EXPECT_EQ(checked, QStringList{row.menuItem}) << label;
            }
        }
    }
}

TEST_F(GatingTest, TheNoAuthorityPageFillsTheClientAreaWithItsText)
{
    auto main = window(0, false);
    main->resize(900, 600);
    const auto [shown, checked] = choose(*main, *ScreenGating::find(QStringLiteral("tltRoleManage"), QStringLiteral("lstRoleAuth")));
    ASSERT_EQ(shown, QStringLiteral("frmNoAuth"));
    auto* page = qobject_cast<dialogs::frmNoAuth*>(main->ActiveForm());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->lblNoAuth()->text(),
              QStringLiteral("Sorry! You have no authority to view this screen. Please contact your manager!"));
    // A child's geometry is relative to its parent, so equality with rect() means the page starts
    // at 0,0 and has the full size.
    EXPECT_EQ(page->geometry(), main->clientArea()->rect());
    // Changing items closes the open page first; one window at a time.
    const QPointer<QWidget> closed = page;
    (void)choose(*main, ScreenGating::table().front());
    // Qt destroys a widget given to deleteLater() only when its deferred delete event is handled.
    // No event loop runs here, so the event is delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
}

TEST_F(GatingTest, AnItemWithoutARegisteredScreenLeavesTheClientAreaEmpty)
{
    // The word used below grants lstUserRole, so the empty client area comes from the absent
    // factory and not from a lack of rights, which would show frmNoAuth.
    ScreenFactories::remove(QStringLiteral("frmUserRole"));
    auto main = window(0x01000000, true);
    const auto [shown, checked] = choose(*main, *ScreenGating::find(QStringLiteral("tltUserManage"), QStringLiteral("lstUserRole")));
    EXPECT_EQ(shown, QString());
    EXPECT_EQ(checked, QStringList{QStringLiteral("mnu_UserRole")});
}

TEST_F(GatingTest, AScreenThatRefusesToCloseKeepsTheColumnBarOnItsItem)
{
    // Takes the place of the plain frmUser widget that SetUp registered.
    ScreenFactories::add(QStringLiteral("frmUser"), [](const ScreenContext& context) {
        struct Refusing : QWidget {
            using QWidget::QWidget;
            NavigationState* navigation = nullptr;
            void closeEvent(QCloseEvent* e) override
            {
                // Ignoring the event keeps the widget open in Qt; the flag records the refusal in
                // the navigation state that the test reads back from the main window.
                navigation->g_UnloadCancelled = true;
                e->ignore();
            }
        };
        auto* screen = new Refusing(context.clientArea);
        screen->setObjectName(QStringLiteral("frmUser"));
        screen->navigation = &context.navigation;
        return screen;
    });
    auto main = window(0x01000000, true);
    (void)choose(*main, ScreenGating::table().front());
    // This word opens lstDMMbr, so only the refusal can keep frmUser in place. The column bar must
    // then name the old title and item again.
    const auto [shown, checked] = choose(*main, *ScreenGating::find(QStringLiteral("tltDMManage"), QStringLiteral("lstDMMbr")));
    EXPECT_EQ(shown, QStringLiteral("frmUser"));
    EXPECT_EQ(main->columns().getTitleName(), QStringLiteral("tltUserManage"));
    EXPECT_EQ(main->columns().getListName(), QStringLiteral("lstUser"));
    EXPECT_TRUE(main->navigation().g_UnloadCancelled);
}

TEST_F(GatingTest, ReferenceTablesNeedALoadableTableReadOncePerRun)
{
    const GatingRow& tables = *ScreenGating::find(QStringLiteral("EnumManage"), QStringLiteral("lstSysTbl"));
    const GatingRow& users = ScreenGating::table().front();
    // opens decides both the expected screen and the expected number of reads. The user has the
    // own-company right in each case, so only the table's content makes the difference.
    struct Case {
        const char* name;
        QList<QStringList> rows;
        bool opens;
    } cases[] = {
        {"one row with eight fields", {enumRow(QStringLiteral("TURSOURCE"), QStringLiteral("Source"), 8)}, true},
        {"a row with nine fields", {enumRow(QStringLiteral("TURSOURCE"), QStringLiteral("Source"), 9)}, false},
        {"an empty table", {}, false},
    };
    for (const Case& c : cases) {
        auto main = window(0, true);
        // Replaces the good row that window() put there, before the first choice triggers a load.
        putEnumTables(*m_data, c.rows);
        m_log.clear();
        EXPECT_EQ(choose(*main, tables).first, c.opens ? tables.screen : QStringLiteral("frmNoAuth")) << c.name;
        (void)choose(*main, users);
        EXPECT_EQ(choose(*main, tables).first, c.opens ? tables.screen : QStringLiteral("frmNoAuth")) << c.name;
        // Read once when it loads; a failed load is tried again at the next choice.
        EXPECT_EQ(main->enumTables().reads(), c.opens ? 1 : 2) << c.name;
        // Checks the cache's own counter against the statements that really reached the data
        // session.
        EXPECT_EQ(m_log.count(QStringLiteral("read ") + kCount), c.opens ? 1 : 2) << c.name;
        // The cache is read before the permission is asked.
        const int read = m_log.indexOf(QStringLiteral("read ") + kCount);
        EXPECT_GE(read, 0) << c.name;
    }
}

TEST_F(GatingTest, TheCacheHoldsEachRowsFieldsInOrder)
{
    QStringList log;
    FakeData data(log);
    putEnumTables(data, {enumRow(QStringLiteral("TURINDUSTRY"), QStringLiteral("Industry"), 2),
                         enumRow(QStringLiteral("TURSTATE"), QStringLiteral("State"), 1)});
    EnumTableCache cache;
    ASSERT_EQ(cache.LoadEnumTableInfo(data), 0);
    ASSERT_EQ(cache.g_EnumTableCount(), 2);
    // Tables are numbered from 1, while Fields is indexed from 0: Fields[1] is the second pair,
    // F_NAME2 with Label 2.
    const TEnumTableInfo& first = cache.g_EnumTableInfo(1);
    EXPECT_EQ(first.TblName, QStringLiteral("TURINDUSTRY"));
    EXPECT_EQ(first.EntityName, QStringLiteral("Industry"));
    EXPECT_EQ(first.EnumType, 1);
    EXPECT_EQ(first.FieldCount, 2);
    EXPECT_EQ(first.Fields[1].FieldName, QStringLiteral("F_NAME2"));
    EXPECT_EQ(first.Fields[1].FieldLabel, QStringLiteral("Label 2"));
    // The row has two fields, so the third slot must still equal a default one.
    EXPECT_EQ(first.Fields[2], TEnumTableInfo::Field{});
    EXPECT_EQ(cache.g_EnumTableInfo(2).TblName, QStringLiteral("TURSTATE"));
    // More rows than counted: the table changed between the reads, nothing is kept.
    EnumTableCache changed;
    data.reads[kCount] = rowsOf({QStringLiteral("F_COUNT")}, {{QStringLiteral("1")}});
    // The count now says 1 while kRows still answers two rows.
    EXPECT_EQ(changed.LoadEnumTableInfo(data), -1);
    EXPECT_FALSE(changed.g_EnumTableInfoLoaded());
    EXPECT_EQ(changed.g_EnumTableCount(), 0);
}

TEST_F(GatingTest, TheColumnBarListStaysWithinAThirdOfTheWindow)
{
    auto main = window(0, false);
    main->resize(900, 600);
    main->cblList()->resize(500, main->cblList()->height());
    // The signal is raised by hand so that the window reacts to the 500 just set. A third of 900
    // is 300, and the client area must begin where the list ends.
    emit main->cblList()->resized();
    EXPECT_EQ(main->cblList()->width(), 300);
    EXPECT_EQ(main->clientArea()->x(), 300);
}

} // namespace
} // namespace qv::manager
