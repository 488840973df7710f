// The list pop-ups over list sources from memory: what is listed and preselected, what Space, Enter,
// Tab and a mouse release write for each kind, a line moved to written before a command runs, what a refusal or an unreadable line leaves, how a source that
// cannot be read closes the list, the edge drag, and the system manager's build.
#include "popuptestsupport.h"

#include "frmpoplistid.h"
#include "frmpoplistothertext.h"
#include "frmpoplisttext.h"
#include "poplaunchers.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QScreen>
#include <QtTest/QTest>

namespace qv::popups::test {
namespace {

// Both openers below go through the public launchers, which give back just a status number, so
// they fetch the form itself from the registry by its name.
class ListTest : public PopupTest {
protected:
    // Opens the text list for one field and gives it the focus, so that key presses reach it. The
    // result is null when the registered form has another type, and nothing is selected unless
    // some line begins with the given value.
    FrmPopListText* openText(const char* fieldName, const Variant& value, const char* source = "PROB",
                             const char* column = "PROB")
    {
        EXPECT_EQ(screens::ShowPopListText(&host, anchor(), &ds, QLatin1String(fieldName), value, QLatin1String(source),
                                           QLatin1String(column)),
                  0);
        auto* form = qobject_cast<FrmPopListText*>(screens::PopFormRegistry::sharedInstance("FrmPopListText"));
        activate(form);
        return form;
    }
    // The value is matched against the names shown, not against the IDs: openID(text("fa")) lands
    // on "Fair". The default empty value preselects nothing.
    FrmPopListID* openID(const Variant& value = {})
    {
        EXPECT_EQ(screens::ShowPopListID(&host, anchor(), &ds, "F_ID", "F_NAME", value, "TURCLUESRC", "F_CLUESRCIDX",
                                         "F_CLUESRCDESCRIPT"),
                  0);
        auto* form = qobject_cast<FrmPopListID*>(screens::PopFormRegistry::sharedInstance("FrmPopListID"));
        activate(form);
        return form;
    }
    static QStringList lines(const PopupList* form)
    {
        QStringList texts;
        for (int i = 0; i < form->list()->count(); ++i)
            texts << form->list()->item(i)->text();
        return texts;
    }
    // Making the line current also selects it, so Space here writes the given line whatever the
    // list was opened with.
    static void choose(PopupList* form, int line)
    {
        form->list()->setCurrentRow(line);
        QTest::keyClick(form->list(), Qt::Key_Space);
    }
    void addSources()
    {
        port.sources.insert("TURCLUESRC",
                            source({"F_CLUESRCIDX", "F_CLUESRCDESCRIPT"},
                                   {{Variant::fromLong(1), text("Web")},
                                    {Variant::fromLong(2), Variant::null()},
                                    {Variant::fromLong(3), text("Fair")}}));
        port.sources.insert("PCT", source({"P"}, {{text("12.5")}}));
        port.sources.insert("WORDS", source({"W"}, {{text("abc")}}));
        port.sources.insert("NONE", source({"W"}, {}));
    }
};

TEST_F(ListTest, TheValuePreselectsTheFirstLineThatBeginsWithIt)
{
    struct Case {
        const char* field;
        Variant value;
        int line;
    };
    const Case cases[] = {
        {"F_NUM", Variant::fromLong(10), 1},    {"F_NUM", Variant::fromLong(1), 1},
        {"F_PCT", Variant::fromDouble(0.5), 5}, {"F_NUM", Variant::null(), -1},
        {"F_NUM", Variant::fromLong(55), -1},
    };
    for (const Case& c : cases) {
        FrmPopListText* form = openText(c.field, c.value);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(lines(form).size(), 11);
        EXPECT_EQ(selectedLine(form->list()), c.line) << c.field << " " << c.value.displayText().toStdString();
        // Each case has to end with the list closed, because the next pass opens the same shared
        // form again.
        QTest::keyClick(form->list(), Qt::Key_Escape);
        EXPECT_FALSE(form->isVisible());
    }
}

TEST_F(ListTest, SpaceWritesTheLineInTheFieldsKindAndCloses)
{
    addSources();
    FrmPopListText* form = openText("F_PCT", Variant::fromDouble(0.5));
    // No line is moved to first: the preselected line is enough for Space, and its percent text
    // comes back as the ratio 0.5 it was opened with.
    QTest::keyClick(form->list(), Qt::Key_Space);
    EXPECT_EQ(value("F_PCT"), Variant::fromDouble(0.5));
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(screens::MdlProcessForm::PopFrms().isEmpty());
    EXPECT_TRUE(openerHasFocus()) << "the focus goes back to the opener";

    form = openText("F_PCT", {}, "PCT", "P");
    choose(form, 0);
    // The source text "12.5" is taken as percent, so 12.5 / 100 = 0.125 is stored.
    EXPECT_EQ(value("F_PCT"), Variant::fromDouble(0.125));
}

TEST_F(ListTest, InQueryStateThePercentTextIsWritten)
{
    addSources();
    // The status is set before the list opens. In query state the result goes to the field's
    // QueryValue as text, so "12.5" turns into "12.50%" with two decimals instead of the ratio
    // 0.125.
    ds.setEditStatus(Enum_EditStatus::E_Query);
    FrmPopListText* form = openText("F_PCT", {}, "PCT", "P");
    choose(form, 0);
    EXPECT_EQ(ds.Item("F_PCT")->QueryValue, QStringLiteral("12.50%"));
}

// The value 10 is handed to the launcher but never stored in the data source. A field that is
// still missing at the end therefore proves that neither opening, moving nor Escape wrote to it.
TEST_F(ListTest, KeysMoveTheSelectionWithoutWritingAndEscWritesNothing)
{
    FrmPopListText* form = openText("F_NUM", Variant::fromLong(10));
    QTest::keyClick(form->list(), Qt::Key_Down);
    EXPECT_EQ(form->list()->currentRow(), 2);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(value("F_NUM").isMissing());
    QTest::keyClick(form->list(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(value("F_NUM").isMissing());
}

// Counts the Tab presses reaching a widget.
class TabCounter : public QObject {
public:
    // Returning false lets the press go on to the watched widget, so counting does not change what
    // Tab does there.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
                keys << key;
        }
        return false;
    }
    // Kept in order of arrival and emptied by the test before each key, so one exact comparison
    // shows both a missing and a doubled Tab.
    QList<int> keys;
};

// Runs the same steps for four keys. They write alike, but the two Tab keys must also be passed on
// to the field that opened the list, while Return and Enter must not reach it as a Tab.
TEST_F(ListTest, EnterAndTabWriteTheLineMovedToAndClose)
{
    addSources();
    TabCounter tabs;
    field->installEventFilter(&tabs);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab, Qt::Key_Backtab}) {
        tabs.keys.clear();
        // Both fields are emptied so that a value left by the previous key cannot pass for a new
        // write.
        store("F_ID", Variant());
        store("F_NAME", Variant());
        FrmPopListID* form = openID();
        ASSERT_EQ(selectedLine(form->list()), -1) << key;
        QTest::keyClick(form->list(), Qt::Key_Down);
        QTest::keyClick(form->list(), Qt::Key_Down);
        QTest::keyClick(form->list(), key);
        EXPECT_EQ(value("F_ID"), Variant::fromLong(3)) << key;
        EXPECT_EQ(value("F_NAME"), text("Fair")) << key;
        EXPECT_FALSE(form->isVisible()) << key;
        EXPECT_TRUE(screens::MdlProcessForm::PopFrms().isEmpty()) << key;
        // Tab goes on from the field the list was opened for once it has the focus back.
        activate(&host);
        const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
        // The Tab is handed on once the focus is back, which a busy machine may take a while to do.
        if (tab)
            (void)QTest::qWaitFor([&tabs] { return !tabs.keys.isEmpty(); }, 5000);
        else
            QTest::qWait(30);
        // A wait that ran out is reported here, since its own result is thrown away above.
        EXPECT_EQ(tabs.keys, tab ? QList<int>{key} : QList<int>{}) << key;
    }
    field->removeEventFilter(&tabs);
    // Nothing selected: Tab leaves the list as it was.
    store("F_ID", Variant());
    FrmPopListID* form = openID();
    QTest::keyClick(form->list(), Qt::Key_Tab);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(value("F_ID").isMissing());
    // Enter and Space take the line the list shows as current, the first one once the list has
    // the focus, though nothing was selected: the user sees it highlighted.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        store("F_ID", Variant());
        store("F_NAME", Variant());
        form = openID();
        ASSERT_EQ(selectedLine(form->list()), -1) << key;
        ASSERT_EQ(form->list()->currentRow(), 0) << key;
        QTest::keyClick(form->list(), key);
        EXPECT_EQ(value("F_ID"), Variant::fromLong(1)) << key;
        EXPECT_FALSE(form->isVisible()) << key;
    }
}

// Three cases of the same call: a line moved to, a line left as it was, and a line the field
// refuses. The pending choice counts as a change only when it differs from the line the list
// opened with.
TEST_F(ListTest, ALineMovedToIsWrittenBeforeACommandRunsAndTheOneOpenedWithIsLeft)
{
    addSources();
    // Moved away from the preselected line: written, and the list closes.
    FrmPopListID* form = openID(text("we"));
    ASSERT_EQ(selectedLine(form->list()), 0);
    QTest::keyClick(form->list(), Qt::Key_Down);
    // The result 0 means the command may run. Here the move from "Web" to "Fair" is written on the
    // way, giving ID 3.
    EXPECT_EQ(screens::MdlProcessForm::CommitPendingPopFrms(), 0);
    EXPECT_EQ(value("F_ID"), Variant::fromLong(3));
    EXPECT_FALSE(form->isVisible());
    // Still on the line it opened with: nothing is written and the list stays.
    store("F_ID", Variant());
    form = openID(text("we"));
    // The result is 0 again although nothing was written, so it must not be read as a sign that a
    // value was stored.
    EXPECT_EQ(screens::MdlProcessForm::CommitPendingPopFrms(), 0);
    EXPECT_TRUE(value("F_ID").isMissing());
    EXPECT_TRUE(form->isVisible());
    QTest::keyClick(form->list(), Qt::Key_Escape);
    // A refused line: the command is told not to run, the list keeps its choice and the focus.
    refuser.field = "F_ID";
    form = openID();
    QTest::keyClick(form->list(), Qt::Key_Down);
    // A result of -1 stops the command. The list must stay usable afterwards, so that the user can
    // pick another line or press Escape.
    EXPECT_EQ(screens::MdlProcessForm::CommitPendingPopFrms(), -1);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(selectedLine(form->list()), 1);
    EXPECT_TRUE(form->list()->hasFocus());
    QTest::keyClick(form->list(), Qt::Key_Escape);
}

TEST_F(ListTest, ARightButtonReleaseOverALineWritesIt)
{
    FrmPopListText* form = openText("F_NUM", Variant::fromLong(10));
    // The item rectangle is in viewport coordinates, so the click must be sent to the viewport and
    // not to the list widget, whose origin may differ by its frame.
    const QRect line3 = form->list()->visualItemRect(form->list()->item(3));
    QTest::mouseClick(form->list()->viewport(), Qt::RightButton, {}, line3.center());
    EXPECT_EQ(value("F_NUM"), Variant::fromDouble(30));
    EXPECT_FALSE(form->isVisible());
}

TEST_F(ListTest, ARefusedOrUnreadableLineKeepsTheListOpenWithItsSelection)
{
    addSources();
    refuser.field = "F_NUM";
    FrmPopListText* form = openText("F_NUM", Variant::fromLong(20));
    QTest::keyClick(form->list(), Qt::Key_Space);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(selectedLine(form->list()), 2);
    EXPECT_TRUE(form->list()->hasFocus());
    EXPECT_EQ(screens::MdlProcessForm::PopFrms(), QList<QWidget*>{form});
    QTest::keyClick(form->list(), Qt::Key_Escape);

    // With the refusal lifted, the text "abc" is the one thing left that can stop the write.
    refuser.field.clear();
    // A known old value is stored so that a field emptied by the failed conversion would be
    // noticed as well as one overwritten.
    store("F_NUM", Variant::fromDouble(4));
    form = openText("F_NUM", {}, "WORDS", "W");
    choose(form, 0);
    EXPECT_TRUE(form->isVisible()) << "a line that is no number is not written";
    EXPECT_EQ(value("F_NUM"), Variant::fromDouble(4));
}

TEST_F(ListTest, AnEmptySourceGivesAnEmptyListThatWritesNothing)
{
    addSources();
    FrmPopListText* form = openText("F_TEXT", {}, "NONE", "W");
    EXPECT_EQ(form->list()->count(), 0);
    // There is no line to take, so Space neither writes nor closes. An empty source is not treated
    // like one that cannot be read, which closes the list.
    QTest::keyClick(form->list(), Qt::Key_Space);
    EXPECT_TRUE(form->isVisible());
}

// The sources are deliberately not added, so both names are unknown to the port. The openers still
// expect 0 from the launchers: the failure shows in the closed form, not in the returned status.
TEST_F(ListTest, ASourceThatCannotBeReadClosesTheListAndOnlyTheIDListSaysSo)
{
    FrmPopListText* list = openText("F_TEXT", {}, "MISSING", "X");
    // Pending events are run before the check, so a close that is queued while the list opens has
    // taken place.
    QApplication::processEvents();
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(port.errors.isEmpty());

    FrmPopListID* ids = openID();
    QApplication::processEvents();
    EXPECT_FALSE(ids->isVisible());
    // The whole error list is compared, so it also proves that the text list above added no entry
    // of its own.
    EXPECT_EQ(port.errors, QStringList{"PopFrmListID"});
    EXPECT_TRUE(screens::MdlProcessForm::PopFrms().isEmpty());
}

TEST_F(ListTest, TheIDListWritesTheIDOfTheLinesOwnRowThenTheName)
{
    addSources();
    FrmPopListID* form = openID(text("fa"));
    EXPECT_EQ(lines(form), (QStringList{"Web", "Fair"}));
    EXPECT_EQ(form->lineRows(), (QList<int>{1, 3})) << "a Null row adds no line";
    EXPECT_EQ(selectedLine(form->list()), 1);
    QTest::keyClick(form->list(), Qt::Key_Space);
    EXPECT_EQ(value("F_ID"), Variant::fromLong(3));
    EXPECT_EQ(value("F_NAME"), text("Fair"));
    // The write counts as an edit by the user, so the record must now be in the modified state.
    EXPECT_EQ(ds.EditStatus(), Enum_EditStatus::E_Modify);
    EXPECT_FALSE(form->isVisible());
}

// The ID is written first, and a refusal there ends the write before the name is touched.
// Otherwise the record would show a new name beside its old ID.
TEST_F(ListTest, ARefusedIDLeavesTheNameAndQueryStateWritesTheNameOnly)
{
    addSources();
    store("F_NAME", text("Old"));
    refuser.field = "F_ID";
    FrmPopListID* form = openID();
    choose(form, 0);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(value("F_NAME"), text("Old"));
    QTest::keyClick(form->list(), Qt::Key_Escape);

    refuser.field.clear();
    ds.setEditStatus(Enum_EditStatus::E_Query);
    form = openID();
    choose(form, 0);
    EXPECT_EQ(ds.Item("F_NAME")->QueryValue, QStringLiteral("Web"));
    // In query state the name alone becomes the criterion, and the ID field must stay without one.
    EXPECT_TRUE(ds.Item("F_ID")->QueryValue.isEmpty());
}

TEST_F(ListTest, TheOtherTextListWritesTheStoredValueOfTheLinesRow)
{
    port.sources.insert(
        "RATES",
        source({"NAME", "RATE"}, {{text("A"), text("5")}, {Variant::null(), text("7")}, {text("C"), text("9")}}));
    struct Case {
        const char* field;
        Variant expected;
    };
    for (const Case& c : {Case{"F_NUM", Variant::fromDouble(9)}, Case{"F_PCT", Variant::fromDouble(0.09)},
                          Case{"F_TEXT", Variant::fromString("9")}}) {
        // No launcher is used here: the registry makes a separate form, and the test fills in by
        // hand what it needs before loading and showing it.
        auto* form = qobject_cast<FrmPopListOtherText*>(screens::PopFormRegistry::create("FrmPopListOtherText", &host));
        ASSERT_NE(form, nullptr);
        form->m_DataSource = &ds;
        form->m_FieldName = QLatin1String(c.field);
        form->m_ViewByString = "RATES";
        form->m_ViewByFieldName = "RATE";
        form->m_ViewByDisplayFieldName = "NAME";
        form->m_ParentForm = &host;
        form->ensureLoaded();
        form->show();
        activate(form);
        EXPECT_EQ(form->lineRows(), (QList<int>{1, 3}));
        choose(form, 1);
        EXPECT_EQ(value(c.field), c.expected) << c.field;
        EXPECT_FALSE(form->isVisible());
        // Closing merely hides this form. It is deleted here so that the next case starts with one
        // that carries no earlier field or lines.
        delete form;
    }
}

TEST_F(ListTest, AListBesideAFieldAtTheScreensEdgeStaysOnTheScreen)
{
    // The field's right end at the screen's right edge and near its bottom: the grown list moves in.
    const QRect room = host.screen()->availableGeometry();
    // The move leaves the field too little room below and to the right, so a list placed plainly
    // under it would run off the screen.
    host.move(room.right() - 300, room.bottom() - 80);
    QApplication::processEvents();
    FrmPopListText* form = openText("F_NUM", {});
    const QRect placed = form->frameGeometry();
    EXPECT_LE(placed.right(), room.right());
    EXPECT_LE(placed.bottom(), room.bottom());
    EXPECT_GE(placed.left(), room.left());
    EXPECT_GE(placed.top(), room.top());
    // The list is moved and not shrunk: it keeps its full 177 by 235.
    EXPECT_EQ(form->size(), QSize(171 + 6, 225 + 10));
}

TEST_F(ListTest, TheListTakesItsDesignedSizeBesideTheFieldAndItsEdgeResizesIt)
{
    FrmPopListText* form = openText("F_NUM", {});
    EXPECT_EQ(form->size(), QSize(171 + 6, 225 + 10));
    // The margins are 3 on each side: 3 + 171 + 3 = 177 across and 3 + 229 + 3 = 235 down.
    EXPECT_EQ(form->list()->geometry(), QRect(3, 3, 171, 229));
    const QRect field = QRect(this->field->mapToGlobal(QPoint(0, 0)), this->field->size());
    // QRect::bottom() is the last row inside the rectangle, so adding 1 gives the first row below
    // the field, with neither gap nor overlap.
    EXPECT_EQ(form->frameGeometry().top(), field.bottom() + 1);

    // A drag on the right edge widens it by the drag.
    const QPoint edge(form->width() - 2, 50);
    // The press lies 2 pixels inside the right border, at x = 175 of 177, and is sent straight to
    // the form so that the list inside cannot take it.
    QMouseEvent press(QEvent::MouseButtonPress, edge, form->mapToGlobal(edge), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(form, &press);
    const QPoint to = edge + QPoint(40, 0);
    // A move has no button of its own, so the held left button is given in the second argument,
    // the button state. That is how a drag is told from plain hovering.
    QMouseEvent move(QEvent::MouseMove, to, form->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(form, &move);
    EXPECT_EQ(form->width(), 177 + 40);
    // The list grows by the same 40 as the form, so the margins stay at 3.
    EXPECT_EQ(form->list()->width(), 171 + 40);
}

TEST_F(ListTest, TheSystemManagersTextListIsUnregisteredAndReadsTheSourceOnlyWhenAsked)
{
    addSources();
    auto* form = new FrmPopListText(&host, PopupBuild::SystemManager);
    // The form deletes itself later, so a guarded pointer is needed to check that without touching
    // freed memory.
    QPointer<FrmPopListText> alive(form);
    form->m_DataSource = &ds;
    form->m_FieldName = "F_PCT";
    form->m_ViewByString = "PCT";
    form->m_ViewByFieldName = "P";
    form->ensureLoaded();
    EXPECT_TRUE(form->ItemFromDB);
    // The flag is on after loading and is cleared before the form is shown. The list then stays
    // empty although PCT has a row to offer.
    form->ItemFromDB = false;
    form->show();
    activate(form);
    EXPECT_TRUE(screens::MdlProcessForm::PopFrms().isEmpty());
    EXPECT_EQ(form->list()->count(), 0);
    EXPECT_EQ(form->list()->font().pointSize(), 9);

    form->list()->addItem("12.5");
    form->list()->item(0)->setData(Qt::UserRole + 1, 1);
    ds.setEditStatus(Enum_EditStatus::E_Query);
    choose(form, 0);
    // The same text in the same query state gives "12.50%" in the registered list, while this
    // build writes 12.5 / 100 as plain text.
    EXPECT_EQ(ds.Item("F_PCT")->QueryValue, QStringLiteral("0.125")) << "the ratio in every state";
    QApplication::processEvents();
    // Plain event processing may leave deferred deletions waiting, because Qt ties them to the
    // loop level they were posted from. Sending them explicitly makes the deletion happen before
    // the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull()) << "its unload drops the single instance";
}

} // namespace
} // namespace qv::popups::test
