// The Column page through ClsOption.ShowOption over a running data server with the shipped local
// column bar: the tree it loads (the user's own, else the defaults) and reads back after OK, its
// lists, checks and moves, and what OK writes.
#include "dialogfixture.h"

#include "optionrecords.h"

#include <QApplication>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QTabWidget>

namespace qv::options {
namespace {

using test::OptionsDialogTest;

// Captions in the order shown, whether checked or not, so a comparison covers the content and the
// order of a list at once.
QStringList texts(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// One line per record: names, positions and flags. A list without sub-lists brings from the
// defaults a chart record equal to its own record; it is told once.
QStringList describe(const clsMainOptionColumns& records)
{
    QStringList out;
    for (const auto& r : records.records()) {
        // Title T at place 2, visible, with list L at place 1, visible and offered, and no
        // sub-list, gives "T/L/ 2v 1vd 0-". A difference in any of these fields makes a different
        // line.
        const QString line = QStringLiteral("%1/%2/%3 %4%5 %6%7%8 %9%10")
                                 .arg(r->TitleName, r->ListName, r->ListSonName)
                                 .arg(r->TitlePos)
                                 .arg(QLatin1Char(r->TitleVisible ? 'v' : '-'))
                                 .arg(r->ListPos)
                                 .arg(QLatin1Char(r->ListVisible ? 'v' : '-'))
                                 .arg(QLatin1Char(r->DefaultVisible ? 'd' : '-'))
                                 .arg(r->ListSonPos)
                                 .arg(QLatin1Char(r->ListSonVisible ? 'v' : '-'));
        // Compares with the line before and no further. The same record turning up again later in
        // the tree stays in the result and makes a comparison fail.
        if (out.isEmpty() || out.last() != line)
            out << line;
    }
    return out;
}

class ColumnPageTest : public OptionsDialogTest {
protected:
    // Looks the id up by the server's internal title name, not by the caption shown on the page.
    QString titleId(const char* name)
    {
        return scalar(QStringLiteral("SELECT F_HBUTTONID FROM SYSTBLHBUTTON WHERE F_HBUTTONNAME = '%1'").arg(QLatin1String(name)));
    }
    // Answers -1 for a caption that is not in the list. Given to setCurrentRow, that clears the
    // selection, so a missing title shows up in the checks that follow.
    int rowOf(const QListWidget* list, const QString& text)
    {
        const auto found = list->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? -1 : list->row(found.first());
    }
    // Runs one dialog with a step, answering whether it opened.
    bool show(const std::function<void(frmOption&)>& step)
    {
        // ShowOption answers true on failure, hence the negation. The step runs while the dialog
        // is open and has to close it itself, which is why the steps here end with a click on OK
        // or Cancel.
        m_driver->onShow = step;
        return !m_option->ShowOption();
    }
    // Clicks the real button that belongs to the list, so the test also covers the connection
    // between button and move.
    static void press(frmOption& d, const QListWidget* list, frmOption::ColumnMove move) { d.columnButton(list, move)->click(); }
};

// ---- loading and reading back

struct TreeCase {
    // The name becomes the last part of the test's name, so it has to consist of letters and
    // digits. An empty SQL text means that nothing is added to the shipped rows of that database.
    const char* name;
    const char* localSql;
    const char* serverSql;
};

class ColumnRoundTrip : public ColumnPageTest, public testing::WithParamInterface<TreeCase> {};

// Two dialogs in a row: the first loads the defaults and saves them with OK, the second has to
// load the same tree from the user's rows. Anything lost or altered in writing or reading makes
// the two descriptions differ.
TEST_P(ColumnRoundTrip, TheDefaultsSavedByOkAreReadBackAsTheUsersOwnTree)
{
    // Tests the first character, so the empty text of the first case runs no statement at all.
    if (*GetParam().localSql)
        local(QString::fromUtf8(GetParam().localSql));
    if (*GetParam().serverSql)
        server(QString::fromUtf8(GetParam().serverSql));
    QStringList first;
    ASSERT_TRUE(show([&](frmOption& d) {
        // The user has no rows yet, so the tree has to come from the defaults. The second dialog
        // expects the opposite, which proves that the two trees have different sources.
        EXPECT_TRUE(ColumnsFromDefaults());
        first = describe(d.loadedColumnRecords());
        d.cmdOK()->click();
    }));
    EXPECT_EQ(m_log.events, QList<Enum_OpitonSuccess>{Enum_OpitonSuccess::E_OptionSuccess});
    // Stops here if OK wrote no title, as the second dialog would then load the defaults again and
    // say nothing about saving.
    ASSERT_NE(count("T_PHBUTTON"), QStringLiteral("0"));
    QStringList second;
    ASSERT_TRUE(show([&](frmOption& d) {
        EXPECT_FALSE(ColumnsFromDefaults());
        second = describe(d.loadedColumnRecords());
        d.cmdCancel()->click();
    }));
    // Two empty trees would be equal as well, so the first one must hold something for the
    // comparison to mean anything.
    EXPECT_FALSE(first.isEmpty());
    // Names sort with case on the local file and without it on the server; the records agree.
    first.sort();
    second.sort();
    EXPECT_EQ(second, first);
}

// The second case gives list 201 two children, with the same ids and names in the local file and
// on the server. Child2 is hidden, so a cleared visible flag makes the round trip too.
INSTANTIATE_TEST_SUITE_P(
    Trees, ColumnRoundTrip,
    testing::Values(TreeCase{"WithoutSubLists", "", ""},
                    TreeCase{"WithSubLists",
                             "INSERT INTO BarList (ListID, TitleID, ParentID, ListName, ListNameChinese, ListNameEnglish, "
                             "DefaultOrder, Visible) VALUES (9102, 2, 201, 'Child1', '子一', 'Child One', 1, 1), "
                             "(9103, 2, 201, 'Child2', '子二', 'Child Two', 2, 0)",
                             "INSERT INTO SYSTBLVBUTTON (F_VBUTTONID, F_HBUTTONID, F_VBUTTONNAME, F_PVBUTTONID) VALUES "
                             "(9102, 2, 'Child1', 201), (9103, 2, 'Child2', 201)"}),
    [](const testing::TestParamInfo<TreeCase>& info) { return std::string(info.param.name); });

// Checks what the page selects on its own: the first title, then its lists, then the sub-lists of
// the first list. The added child hangs under list 101 so that it appears without a click.
TEST_F(ColumnPageTest, TheFirstTitleItsListsAndTheirSubListsAreShown)
{
    local(QStringLiteral("INSERT INTO BarList (ListID, TitleID, ParentID, ListName, ListNameChinese, ListNameEnglish, DefaultOrder, "
                         "Visible) VALUES (9102, 1, 101, 'Child1', '子一', 'Child One', 1, 0)"));
    server(QStringLiteral("INSERT INTO SYSTBLVBUTTON (F_VBUTTONID, F_HBUTTONID, F_VBUTTONNAME, F_PVBUTTONID) VALUES (9102, 1, 'Child1', 101)"));
    ASSERT_TRUE(show([&](frmOption& d) {
        EXPECT_EQ(texts(d.lstGrandFather()).first(), QStringLiteral("Opportunities"));
        EXPECT_EQ(d.lstGrandFather()->currentRow(), 0);
        EXPECT_EQ(texts(d.lstFather()).mid(0, 2), (QStringList{QStringLiteral("My Opportunities"), QStringLiteral("My Team's Opportunities")}));
        EXPECT_EQ(texts(d.lstSon()), QStringList{QStringLiteral("Child One")});
        // The local row was added with Visible 0, and the sub-list is still offered, merely
        // unchecked.
        EXPECT_EQ(d.lstSon()->item(0)->checkState(), Qt::Unchecked);
        d.SSTab1()->setCurrentIndex(frmOption::Column);
        test::shoot(d, QStringLiteral("column-page-en.png"));
        d.cmdCancel()->click();
    }));
    // The second dialog runs on the same data, so the captions change through the language alone.
    text::setLanguageOverride(text::Language::Chinese);
    ASSERT_TRUE(show([&](frmOption& d) {
        EXPECT_EQ(texts(d.lstGrandFather()).first(), QStringLiteral("商机"));
        EXPECT_EQ(texts(d.lstSon()), QStringList{QStringLiteral("子一")});
        d.SSTab1()->setCurrentIndex(frmOption::Column);
        test::shoot(d, QStringLiteral("column-page-zh.png"));
        d.cmdCancel()->click();
    }));
}

// Every caption of the three lists is whole in the user's font, in both languages, for every title.
TEST_F(ColumnPageTest, EveryListCaptionFitsItsList)
{
    // Shared by both languages. The dialog is shown with the Column tab in front before anything
    // is measured, so that the lists have their laid-out width.
    const auto check = [&](frmOption& d) {
        d.SSTab1()->setCurrentIndex(frmOption::Column);
        d.show();
        for (int title = 0; title < d.lstGrandFather()->count(); ++title) {
            // Selecting a title refills the other two lists, so each title brings new captions to
            // measure.
            d.lstGrandFather()->setCurrentRow(title);
            // Lets pending layout and scroll bar changes take effect first. A scroll bar that
            // appears narrows the viewport the captions have to fit into.
            QApplication::processEvents();
            for (const QListWidget* list : {d.lstGrandFather(), d.lstFather(), d.lstSon()})
                EXPECT_LE(list->sizeHintForColumn(0), list->viewport()->width()) << list->objectName().toStdString() << " " << title;
        }
        d.cmdCancel()->click();
    };
    ASSERT_TRUE(show(check));
    text::setLanguageOverride(text::Language::Chinese);
    ASSERT_TRUE(show(check));
}

// A list can be kept off the page and still belong to the tree. Saving must write it with its
// place and flag, or pressing OK would drop it from the user's rows.
TEST_F(ColumnPageTest, HotelExpensesAreNeverOfferedButKeepTheirValues)
{
    ASSERT_TRUE(show([&](frmOption& d) {
        d.lstGrandFather()->setCurrentRow(rowOf(d.lstGrandFather(), QStringLiteral("Expenses")));
        // The second check, for a list that is offered, makes sure the title was found and its
        // lists were filled. On an empty list the first check would pass for nothing.
        EXPECT_FALSE(texts(d.lstFather()).contains(QStringLiteral("Hotel Expenses")));
        EXPECT_TRUE(texts(d.lstFather()).contains(QStringLiteral("Expense Details")));
        d.cmdOK()->click();
    }));
    // Place and visible flag are joined into one text, so 6:1 means place 6 and visible.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_SEQUENCENO || ':' || F_ISVISIBLE FROM T_PVBUTTON p JOIN SYSTBLVBUTTON v USING (F_VBUTTONID) "
                                    "WHERE p.F_UID = 5 AND v.F_VBUTTONNAME = 'HotelExpenses'")),
              QStringLiteral("6:1"));
}

// ---- moves

struct MoveCase {
    // The field from is the row to select first: -1 leaves the selection as it is and 99 stands
    // for the last row, whatever the length of the list. The field changes tells whether the
    // records may differ afterwards; the order shown stays the same in either case.
    const char* name;
    int list; // 0 titles, 1 lists of the first title, 2 sub-lists (none: an empty list)
    int from;
    frmOption::ColumnMove move;
    bool changes;
};

class ColumnMoves : public ColumnPageTest, public testing::WithParamInterface<MoveCase> {};

// Compares both the captions and the records behind them, because a move could leave the page
// looking right and still alter the places that OK would save.
TEST_P(ColumnMoves, ButtonsAtTheirLimitOrOnAnEmptyListChangeNothing)
{
    const MoveCase& c = GetParam();
    ASSERT_TRUE(show([&](frmOption& d) {
        QListWidget* lists[] = {d.lstGrandFather(), d.lstFather(), d.lstSon()};
        QListWidget* list = lists[c.list];
        const QStringList before = texts(list);
        const QStringList recordsBefore = describe(d.columnRecords());
        if (c.from >= 0)
            list->setCurrentRow(c.from == 99 ? list->count() - 1 : c.from);
        press(d, list, c.move);
        EXPECT_EQ(texts(list), before);
        if (!c.changes) {
            EXPECT_EQ(describe(d.columnRecords()), recordsBefore);
        } else {
            // Top on the first item renumbers its list 1 to N.
            const QString title = d.lstGrandFather()->currentItem()->text();
            // Keyed by list name because a list with sub-lists has one record for each of them,
            // all with the list's own place. The map keeps one entry per list. Lists that are not
            // offered are skipped, so the number of entries matches the rows shown.
            QMap<QString, qint32> byList;
            for (const auto& r : d.columnRecords().records()) {
                if (r->TitleCaption == title && r->DefaultVisible)
                    byList.insert(r->ListName, r->ListPos);
            }
            QList<qint32> places = byList.values();
            // The map hands out its values in the order of the names, so they are sorted before
            // being compared with 1 to N. A gap or a place used twice would show up here.
            std::sort(places.begin(), places.end());
            QList<qint32> expected;
            for (int i = 1; i <= list->count(); ++i)
                expected << i;
            EXPECT_EQ(places, expected);
        }
        d.cmdCancel()->click();
    }));
}

// The sub-list cases rely on the first list having no sub-lists in the shipped tree. Moving the
// first item to the top is the one case here that changes records.
INSTANTIATE_TEST_SUITE_P(Limits, ColumnMoves,
                         testing::Values(MoveCase{"UpOnTheFirst", 0, 0, frmOption::MoveUp, false},
                                         MoveCase{"DownOnTheLast", 1, 99, frmOption::MoveDown, false},
                                         MoveCase{"TopOnAnEmptyList", 2, -1, frmOption::MoveTop, false},
                                         MoveCase{"BottomOnAnEmptyList", 2, -1, frmOption::MoveBottom, false},
                                         MoveCase{"TopOnTheFirstRenumbers", 1, 0, frmOption::MoveTop, true}),
                         [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// Makes moves on two levels and clears checks on two levels, saves, then looks at the stored rows
// and at a newly opened dialog. A fault in writing can so be told from one in reading.
TEST_F(ColumnPageTest, MovesAndUncheckedItemsAreSavedAndShownAgain)
{
    ASSERT_TRUE(show([&](frmOption& d) {
        // Accounts to the top, its last list to the top, every title unchecked.
        d.lstGrandFather()->setCurrentRow(rowOf(d.lstGrandFather(), QStringLiteral("Accounts")));
        press(d, d.lstGrandFather(), frmOption::MoveTop);
        EXPECT_EQ(d.lstGrandFather()->currentItem()->text(), QStringLiteral("Accounts"));
        // The lists shown belong to Accounts, which stays the current title after its own move.
        d.lstFather()->setCurrentRow(d.lstFather()->count() - 1);
        const QString last = d.lstFather()->currentItem()->text();
        press(d, d.lstFather(), frmOption::MoveTop);
        EXPECT_EQ(texts(d.lstFather()).first(), last);
        for (int i = 0; i < d.lstGrandFather()->count(); ++i)
            d.lstGrandFather()->item(i)->setCheckState(Qt::Unchecked);
        // Row 1 is unchecked while row 0, the list just moved, stays checked. The second dialog
        // can then tell whether each flag came back with its own list.
        d.lstFather()->item(1)->setCheckState(Qt::Unchecked);
        d.cmdOK()->click();
    }));
    // None of the user's titles is left visible. They are still stored, as the next query and the
    // second dialog show.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T_PHBUTTON WHERE F_UID = 5 AND F_ISVISIBLE = 1")), QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_SEQUENCENO FROM T_PHBUTTON WHERE F_UID = 5 AND F_HBUTTONID = %1").arg(titleId("Accounts"))),
              QStringLiteral("1"));
    ASSERT_TRUE(show([&](frmOption& d) {
        EXPECT_EQ(texts(d.lstGrandFather()).first(), QStringLiteral("Accounts"));
        EXPECT_EQ(texts(d.lstFather()).first(), QStringLiteral("All Accounts"));
        EXPECT_EQ(d.lstGrandFather()->item(0)->checkState(), Qt::Unchecked);
        EXPECT_EQ(d.lstFather()->item(1)->checkState(), Qt::Unchecked);
        EXPECT_EQ(d.lstFather()->item(0)->checkState(), Qt::Checked);
        d.cmdCancel()->click();
    }));
}

// Moving a list to the top can give places smaller than any that were loaded. A page that went by
// the range of places seen at loading would then leave such lists out.
TEST_F(ColumnPageTest, AListRenumberedBelowTheLeastLoadedPlaceStaysOnThePage)
{
    // The user's lists of Accounts sit at places 5 to 7.
    server(QStringLiteral("INSERT INTO T_PHBUTTON (F_UID, F_HBUTTONID, F_SEQUENCENO) VALUES (5, 2, 1), (5, 3, 2); "
                          "INSERT INTO T_PVBUTTON (F_UID, F_VBUTTONID, F_HBUTTONID, F_PVBUTTONID, F_SEQUENCENO) VALUES "
                          "(5, 201, 2, 0, 5), (5, 202, 2, 0, 6), (5, 216, 2, 0, 7), (5, 301, 3, 0, 5)"));
    ASSERT_TRUE(show([&](frmOption& d) {
        EXPECT_FALSE(ColumnsFromDefaults());
        EXPECT_EQ(texts(d.lstGrandFather()), (QStringList{QStringLiteral("Accounts"), QStringLiteral("Contacts")}));
        // Row 2 is All Accounts, loaded at place 7.
        d.lstFather()->setCurrentRow(2);
        press(d, d.lstFather(), frmOption::MoveTop);
        // Going to Contacts and back makes the page fill the list again from the records. Without
        // the switch, the check would see what the move had left in the widget.
        d.lstGrandFather()->setCurrentRow(1);
        d.lstGrandFather()->setCurrentRow(0);
        EXPECT_EQ(texts(d.lstFather()), (QStringList{QStringLiteral("All Accounts"), QStringLiteral("My Accounts"),
                                                     QStringLiteral("My Team's Accounts")}));
        d.cmdCancel()->click();
    }));
}

} // namespace
} // namespace qv::options
