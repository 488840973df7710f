// The reference tables screen offscreen over a recording data port: the tree in the cache's order
// with its two roots and the prefix node, the contents page on both roots, the rights on the grid,
// the frame that follows the tree's focus, the layout, the expense types' list buttons, and a
// pending row that cannot be saved keeping the node and refusing the close.
#include "referencefakes.h"

#include "clsenumsystbl.h"
#include "enumstatements.h"
#include "frmenumsystbl.h"
#include "navigationstate.h"

#include "clsfields.h"
#include "clsgridtitles.h"
#include "fontmap.h"
#include "clsrecordset.h"
#include "grid.h"
#include "language.h"
#include "olecolor.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"
#include "treenodes.h"

#include <QApplication>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace qv::manager {
namespace {

using testing::Boxes;
using testing::FakePort;
using testing::OwnCompanyRights;
using testing::tableOf;

// Each test calls open() and drives the screen through NodeClick, Button, the grid or the
// controller's recordset, then looks at the screen, the navigation state and the port. No database
// is involved: FakePort answers a query from its reads map and lists the saves in writes().
class FrmEnumSysTblTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Captions and messages are compared as English text, so the language is pinned here and
        // released in TearDown.
        text::setLanguageOverride(text::Language::English);
        // The order of this list is the order of the cache, counted from 1: Countries is entry 1,
        // Currencies 2, Expense types 3. The tree's order, the node tags and the
        // g_EnumTableInfo(3) call below all depend on it.
        testing::fillCache(m_cache, {
            {QStringLiteral("TUCCOUNTRY"), QStringLiteral("Countries"), 2, {QStringLiteral("F_ADDRCOUNTRY")}},
            {QStringLiteral("TURCURRENCY"), QStringLiteral("Currencies"), 1, {QStringLiteral("F_CURRIDX"), QStringLiteral("F_CURRCODE")}},
            {QStringLiteral("TUREXPNSTYPE"), QStringLiteral("Expense types"), 1,
             {QStringLiteral("F_EPITYPEIDX"), QStringLiteral("F_EPITYPE"), QStringLiteral("F_PERSONALEXP"),
              QStringLiteral("F_EPIRPTTYPEIDX"), QStringLiteral("F_EPISTTYPEIDX")}},
        });
        m_port = std::make_shared<FakePort>();
        // The key is the whole query text, including the blank after the asterisk and the CR LF
        // line ends. A change to how the query is built has to be repeated here and in the column
        // width test, which replaces this same reply.
        m_port->reads[QStringLiteral("SELECT * \r\nFROM TUCCOUNTRY\r\nORDER BY F_ADDRCOUNTRY ASC")] =
            tableOf({QStringLiteral("F_ADDRCOUNTRY")}, {{QStringLiteral("China")}});
        m_port->reads[QStringLiteral("SELECT * \r\nFROM TURCURRENCY\r\nORDER BY F_CURRIDX ASC")] =
            tableOf({QStringLiteral("F_CURRIDX"), QStringLiteral("F_CURRCODE")}, {{QStringLiteral("1"), QStringLiteral("CNY")}});
        // This query is built with the production function instead of being spelled out. Its reply
        // carries the texts F_HELPCOL1 and F_HELPCOL2 in place of the two index fields the cache
        // names, F_EPIRPTTYPEIDX and F_EPISTTYPEIDX.
        TEnumTableInfo expenses = m_cache.g_EnumTableInfo(3);
        m_port->reads[enumsql::queryText(expenses)] = tableOf(
            {QStringLiteral("F_EPITYPEIDX"), QStringLiteral("F_EPITYPE"), QStringLiteral("F_PERSONALEXP"), QStringLiteral("F_HELPCOL1"),
             QStringLiteral("F_HELPCOL2")},
            {{QStringLiteral("7"), QStringLiteral("Hotel"), QStringLiteral("0"), QStringLiteral("Travel"), QStringLiteral("Lodging")}});
        m_port->reads[enumsql::prefixQuery()] =
            tableOf({QStringLiteral("F_FIELDID"), QStringLiteral("F_FIELDDISPLABEL"), QStringLiteral("F_SNPREFIX")},
                    {{QStringLiteral("1"), QStringLiteral("Expense Report No."), QStringLiteral("EP")}});
        m_rights = std::make_shared<OwnCompanyRights>();
        // Any values other than zero would do: the first test expects opening the screen to set
        // both back to 0, which would prove nothing if they started there.
        m_navigation.g_CurrentUserID = 12;
        m_navigation.g_CurrentRoleMask = 4;
        m_host.resize(900, 600);
    }
    void TearDown() override
    {
        // The list pop-up is a static hook shared by all screens, and one test installs a lambda
        // that refers to its own local variables. Left in place, it would be called by a later
        // test after those variables are gone.
        frmEnumSysTbl::setListPopup({});
        text::setLanguageOverride(std::nullopt);
    }

    // Builds the screen on the fixture's cache and navigation state, so the caller must let go of
    // it before the fixture ends; a local variable in the test body does. Deletions are confirmed
    // without a question here, and a test about the question itself has to clear that answer
    // first.
    std::unique_ptr<frmEnumSysTbl> open()
    {
        auto screen = std::make_unique<frmEnumSysTbl>(m_port, m_rights, m_cache, m_navigation, &m_host,
                                                      [this](grid::Grid*) { ++m_statusChanges; }, &m_host);
        screen->controller().setConfirmDelete([] { return true; });
        return screen;
    }
    // Flattens the tree from top to bottom, each parent before its children. A child gets two
    // leading blanks whatever its depth, which is enough for a tree of roots and tables.
    static QStringList texts(QTreeWidget* tree)
    {
        QStringList found;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            found << QString((*it)->parent() ? QStringLiteral("  ") : QString()) + (*it)->text(0);
        return found;
    }

    QWidget m_host;
    EnumTableCache m_cache;
    // Shared with the screens, so a test can change a reply before open() and read the log and the
    // writes afterwards.
    std::shared_ptr<FakePort> m_port;
    std::shared_ptr<OwnCompanyRights> m_rights;
    // The screen writes to this object as well: it clears the user and role on opening and reports
    // a refused close in g_UnloadCancelled.
    NavigationState m_navigation;
    int m_statusChanges = 0;
};

TEST_F(FrmEnumSysTblTest, TheTreeListsTheTablesInTheCachesOrderUnderTheirRootAndOpensOnTheContentsPage)
{
    auto screen = open();
    EXPECT_EQ(texts(screen->TreeViewEnum()),
              (QStringList{QStringLiteral("Enum Tables"), QStringLiteral("  Countries"), QStringLiteral("  Currencies"),
                           QStringLiteral("  Expense types"), QStringLiteral("Other Tables"), QStringLiteral("  Serial Number Prefix")}));
    // A table's node is found by its table name, and its tag holds the entry's position in the
    // cache, from 1 to 3.
    for (qint32 entry = 1; entry <= 3; ++entry) {
        const auto node = screen->treeNodes().Item(m_cache.g_EnumTableInfo(entry).TblName);
        ASSERT_TRUE(node.ok());
        EXPECT_EQ(node.value().Tag().toInt(), entry);
    }
    EXPECT_EQ(screen->controller().currentKey(), QStringLiteral("EnumRoot"));
    EXPECT_EQ(screen->gridSysTbl()->Caption(), QStringLiteral("Enum Tables"));
    // The row count is not the number of tables under the root: three tables hang there, while the
    // contents page has two rows.
    EXPECT_EQ(screen->controller().rsSaleSysTbl().Rows(), 2);
    // SetUp put 12 and 4 here, so the zeros come from opening the screen.
    EXPECT_EQ(m_navigation.g_CurrentUserID, 0);
    EXPECT_EQ(m_navigation.g_CurrentRoleMask, 0);
    // The contents page is filled without the port; nothing has been logged before a table is
    // chosen.
    EXPECT_TRUE(m_port->log.isEmpty());
}

TEST_F(FrmEnumSysTblTest, EachNodeShowsItsRowsWithTheRightsOfItsKind)
{
    auto screen = open();
    grid::Grid* grid = screen->gridSysTbl();
    struct Case {
        const char* key;
        const char* caption;
        qint32 rows;
        // The rights expected on the recordset, in the order add, change, delete. Tables allow all
        // three, the prefix node only changes, and the two roots none.
        bool addNew, modify, remove;
    } cases[] = {
        {"TURCURRENCY", "Currencies", 1, true, true, true},
        {"OtherTblRoot", "Other Tables", 2, false, false, false},
        {"SNPrefix", "Serial Number Prefix", 1, false, true, false},
        {"TUCCOUNTRY", "Countries", 1, true, true, true},
        {"EnumRoot", "Enum Tables", 2, false, false, false},
    };
    // The cases run on one screen, so each click also has to replace the rights left by the node
    // before. The order matters: the screen opens on EnumRoot, so the list starts elsewhere and
    // returns there last, where the picture checks after the loop expect it.
    for (const Case& c : cases) {
        ASSERT_TRUE(screen->NodeClick(QString::fromLatin1(c.key))) << c.key;
        EXPECT_EQ(screen->controller().currentKey(), QString::fromLatin1(c.key));
        EXPECT_EQ(grid->Caption(), QString::fromLatin1(c.caption)) << c.key;
        datasource::ClsRecordset& rows = screen->controller().rsSaleSysTbl();
        EXPECT_EQ(rows.Rows(), c.rows) << c.key;
        EXPECT_EQ(rows.EditAddNew, c.addNew) << c.key;
        EXPECT_EQ(rows.EditModify, c.modify) << c.key;
        EXPECT_EQ(rows.EditDelete, c.remove) << c.key;
        EXPECT_FALSE(rows.EditCopy) << c.key;
        // The grid's add command has to agree with the recordset's right, otherwise the user would
        // see a command that the data refuses, or miss one it allows.
        EXPECT_EQ(grid->GetControlStatus(QStringLiteral("Add New Record")) == controls::ControlStatus::U_Yes, c.addNew) << c.key;
    }
    // The selected node shows the opened picture, the others the closed one.
    EXPECT_EQ(screen->treeNodes().Item(QStringLiteral("EnumRoot")).value().Image(), QStringLiteral("picOpened"));
    // Countries was selected just before EnumRoot, so this shows that leaving a node puts its
    // closed picture back.
    EXPECT_EQ(screen->treeNodes().Item(QStringLiteral("TUCCOUNTRY")).value().Image(), QStringLiteral("picClosed"));
}

// A name longer than the column (an industry, a country) widens its column to be read whole, up to
// a limit; a column whose values fit keeps its width.
TEST_F(FrmEnumSysTblTest, AColumnWidensToItsLongestNameUpToALimit)
{
    const QString longName = QStringLiteral("Professional, scientific and technical activities");
    const QString key = QStringLiteral("SELECT * \r\nFROM TUCCOUNTRY\r\nORDER BY F_ADDRCOUNTRY ASC");
    struct Case {
        QString value;
        bool capped;
    } cases[] = {{longName, false}, {longName.repeated(4), true}, {QStringLiteral("China"), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        // The short name comes first, so a width taken from the first row alone would be too small
        // for the long one. The reply is set before open(), and every case gets a fresh screen so
        // that no width carries over.
        m_port->reads[key] = tableOf({QStringLiteral("F_ADDRCOUNTRY")}, {{QStringLiteral("Chad")}, {c.value}});
        auto screen = open();
        ASSERT_TRUE(screen->NodeClick(QStringLiteral("TUCCOUNTRY")));
        grid::Grid* grid = screen->gridSysTbl();
        const auto title = grid->GridTitles().Item(Variant::fromString(QStringLiteral("F_ADDRCOUNTRY")));
        ASSERT_TRUE(title);
        // The width is measured in the grid's own font because pixel widths differ between
        // machines. The value is measured with a blank on either side, plus one pixel.
        const QFontMetrics metrics(ui::mapFont(grid->FontName(), grid->FontSize()));
        const int needed = metrics.horizontalAdvance(QLatin1Char(' ') + c.value + QLatin1Char(' ')) + 1;
        // Four copies of the 49-character name make 196 characters, far past the limit, so the
        // width must be exactly 360. The single name is expected to fit below the limit and only
        // has to be readable whole.
        if (c.capped) {
            EXPECT_EQ(title->Width, 360);
        } else {
            EXPECT_GE(title->Width, needed);
        }
        // True for the case with Chad and China, whose names need less than the column's normal
        // width of 100. The check depends on the measured width and not on the case, so it holds
        // with any font.
        if (needed < 100) {
            EXPECT_EQ(title->Width, 100) << "a column whose names fit keeps its width";
        }
    }
}

TEST_F(FrmEnumSysTblTest, TheFramesBorderFollowsTheTreesFocus)
{
    auto screen = open();
    m_host.show();
    screen->show();
    QApplication::setActiveWindow(&m_host);
    // Qt gives a widget the keyboard focus only in the active window, so both widgets are shown
    // and the window is awaited before setFocus; otherwise the border would have no focus change
    // to follow.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_host));
    screen->TreeViewEnum()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(screen->frameBorderColor(), 0xCC6633u);
    screen->gridSysTbl()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(screen->frameBorderColor(), ui::syscolor::ActiveBorder);
}

TEST_F(FrmEnumSysTblTest, TheFrameTakesAThirdTheTreeSitsTwoPixelsInsideAndTheGridTakesTwoThirds)
{
    // The sizes are in units of 15 to the pixel, so this is 900 by 600 pixels with margins of 75
    // units, or 5 pixels. Three margins leave 13500 - 225 = 13275, of which the frame takes a
    // third, 4425, and the grid 8850. The tree lies 30 units inside the frame on each side: 4425 -
    // 60 = 4365.
    const frmEnumSysTbl::Layout layout = frmEnumSysTbl::layoutOf(13500, 9000, 15, 15);
    EXPECT_EQ(layout.frame, QRect(75, 75, 4425, 8850));
    EXPECT_EQ(layout.tree, QRect(105, 105, 4365, 8790));
    EXPECT_EQ(layout.grid, QRect(75 + 75 + 4425, 75, 8850, 8850));
    // At 750 units, 50 pixels, in either direction the function returns an empty layout instead of
    // sizes that could turn negative.
    EXPECT_EQ(frmEnumSysTbl::layoutOf(750, 9000, 15, 15), frmEnumSysTbl::Layout{});
    EXPECT_EQ(frmEnumSysTbl::layoutOf(13500, 750, 15, 15), frmEnumSysTbl::Layout{});
    auto screen = open();
    m_host.show();
    screen->show();
    // The same size as above, now in pixels, so the widgets must land on the computed figures
    // divided by 15: the grid's left edge is 4575 / 15 = 305 and its width 8850 / 15 = 590.
    screen->resize(900, 600);
    QApplication::processEvents();
    EXPECT_EQ(screen->shape1(), QRect(5, 5, 295, 590));
    EXPECT_EQ(screen->TreeViewEnum()->geometry(), QRect(7, 7, 291, 586));
    EXPECT_EQ(screen->gridSysTbl()->geometry(), QRect(305, 5, 590, 590));
}

TEST_F(FrmEnumSysTblTest, TheExpenseTypesHelpColumnsOpenTheirListsTheOtherFieldsNothing)
{
    QStringList opened;
    // Stands in for the list window: it notes what it was asked to show, then writes a choice into
    // the field as a user's pick would. The value is noted before the write, so the expected texts
    // are those of the reply, Travel and Lodging.
    frmEnumSysTbl::setListPopup([&](QWidget* owner, const QRect&, datasource::ClsRecordset* source, const QString& field,
                                    const Variant& value, const QString& list, const QString& column) {
        opened << QStringLiteral("%1 %2 %3 %4 %5").arg(field, value.displayText(), list, column,
                                                       owner == &m_host ? QStringLiteral("owned") : QStringLiteral("?"));
        (void)source->Item(field)->SetValue(Variant::fromString(QStringLiteral("Office")));
        return 0;
    });
    auto screen = open();
    ASSERT_TRUE(screen->NodeClick(QStringLiteral("TUREXPNSTYPE")));
    controls::Rect rect{100, 100, 400, 300};
    // F_EPITYPE is a plain field of the same table; its button must add no third entry.
    for (const char* field : {"F_HELPCOL1", "F_HELPCOL2", "F_EPITYPE"})
        screen->Button(QString::fromLatin1(field), rect);
    EXPECT_EQ(opened, (QStringList{QStringLiteral("F_HELPCOL1 Travel select distinct F_EPIRPTTYPE from turexpns_rpt_type F_EPIRPTTYPE owned"),
                                   QStringLiteral("F_HELPCOL2 Lodging select distinct F_EPISTTYPE from turexpns_st_type F_EPISTTYPE owned")}));
}

TEST_F(FrmEnumSysTblTest, APendingRowThatCannotBeSavedKeepsItsNodeAndRefusesTheClose)
{
    Boxes boxes;
    auto screen = open();
    ASSERT_TRUE(screen->NodeClick(QStringLiteral("TUCCOUNTRY")));
    datasource::ClsRecordset& rows = screen->controller().rsSaleSysTbl();
    // A false result means the change was accepted. The empty text is refused only when the row is
    // saved, so the row stays pending.
    ASSERT_FALSE(rows.Modify(QStringLiteral("F_ADDRCOUNTRY"), Variant::fromString(QString())));
    // Leaving the node saves the pending row first, and the failed save stops the move. Both the
    // controller's key and the tree's selection must stay on Countries, or the tree would name a
    // table other than the one in the grid.
    EXPECT_FALSE(screen->NodeClick(QStringLiteral("TURCURRENCY")));
    EXPECT_EQ(screen->controller().currentKey(), QStringLiteral("TUCCOUNTRY"));
    EXPECT_EQ(screen->TreeViewEnum()->currentItem()->text(0), QStringLiteral("Countries"));
    EXPECT_FALSE(screen->close());
    EXPECT_TRUE(m_navigation.g_UnloadCancelled);
    // One message comes from the refused node change and one from the refused close.
    EXPECT_EQ(boxes.descriptions(), (QStringList{QStringLiteral("Err: Some field value is null! "),
                                                 QStringLiteral("Err: Some field value is null! ")}));
    EXPECT_TRUE(m_port->writes().isEmpty());
    // Typed again, it saves and the screen closes.
    ASSERT_FALSE(rows.Modify(QStringLiteral("F_ADDRCOUNTRY"), Variant::fromString(QStringLiteral("PRC"))));
    // Closing saves the pending row by itself; no UpdateRecord is called here. The flag from the
    // refused close has to be cleared again.
    EXPECT_TRUE(screen->close());
    EXPECT_FALSE(m_navigation.g_UnloadCancelled);
    // The country's name is its own key, so the row is looked up by the old text, China, while PRC
    // is the new value.
    EXPECT_EQ(m_port->writes(), QStringList{QStringLiteral("Update TUCCOUNTRY | F_ADDRCOUNTRY = 'PRC' |  | F_ADDRCOUNTRY = 'China'")});
}

TEST_F(FrmEnumSysTblTest, ADeletionIsAskedFirstAndCancelKeepsTheRow)
{
    auto screen = open();
    ASSERT_TRUE(screen->NodeClick(QStringLiteral("TUCCOUNTRY")));
    // Takes away the ready answer set in open(), so that the question goes to the message box
    // port.
    screen->controller().setConfirmDelete({});
    auto answers = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort scoped(answers);
    answers->enqueueAnswer(ui::MessageAnswer::Cancel);
    datasource::ClsRecordset& rows = screen->controller().rsSaleSysTbl();
    (void)rows.DeleteRecord();
    EXPECT_EQ(rows.Rows(), 1);
    // Exactly one question was asked, and after Cancel the row is still counted.
    ASSERT_EQ(answers->records().size(), 1);
    EXPECT_EQ(answers->records()[0].request.text, QStringLiteral("Are you sure you want to delete this record ?"));
    answers->enqueueAnswer(ui::MessageAnswer::Ok);
    // The second attempt is answered with Ok. The deletion is then saved with UpdateRecord, and
    // the single write shows that the cancelled attempt sent nothing.
    EXPECT_FALSE(rows.DeleteRecord());
    EXPECT_EQ(rows.UpdateRecord(), datasource::Enum_EditRecord::E_Succeed);
    EXPECT_EQ(m_port->writes(), QStringList{QStringLiteral("Delete TUCCOUNTRY | F_ADDRCOUNTRY = 'China'")});
}

} // namespace
} // namespace qv::manager
