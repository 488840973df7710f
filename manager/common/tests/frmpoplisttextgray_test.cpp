// The grey list over a data session in memory: which values get lines, what is preselected, what a
// pick writes for each kind of field and what it does to the record's edit state, what a refusal,
// a text that is no number, Escape, a click elsewhere and an unreadable query leave, and its frame.
#include "managerpopuptest.h"

#include "frmpoplisttextgray.h"
#include "popframe.h"

#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QtTest/QTest>

namespace qv::manager::test {
namespace {

// Runs the grey list against queries answered from memory and checks what reaches the record. Each
// test opens the list through the same global call the program's screens can use, fetches the
// shared form from the registry, and then picks a line, presses Escape or moves the focus.
// Afterwards it looks at the field's value, the record's edit state and whether the form is still
// visible. Message boxes go to a recorder, so a test can also show that none appeared.
class GreyListTest : public ManagerPopupTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, before its data session is given the answers below.
        ManagerPopupTest::SetUp();
        data.sources.insert("SEL PCT", column("F_HELPCOL1", {"5", "15", "150", "25"}));
        // The key is the whole query text. A nullptr stands for a Null row and "" for an empty
        // text, two cases the list has to skip separately.
        data.sources.insert("SEL WORDS", column("F_HELPCOL1", {"Hotel", nullptr, "", "Taxi", "abc"}));
        data.sources.insert("SEL BLANK", column("F_HELPCOL1", {nullptr, "", nullptr}));
    }

    FrmPopListTextGray* open(const char* fieldName, const Variant& current, const char* sql)
    {
        // EXPECT and not ASSERT, because the fatal form returns without a value and cannot be used
        // in a function that returns one.
        EXPECT_EQ(GlobalProperty::ShowPopListTextGray(&main, anchor(), &ds, QLatin1String(fieldName), current,
                                                      QLatin1String(sql), QStringLiteral("F_HELPCOL1")),
                  0);
        // The opening call answers only a status, so the form is looked up by its name; the cast
        // gives null if none is registered, and callers check for that.
        auto* form =
            qobject_cast<FrmPopListTextGray*>(screens::PopFormRegistry::sharedInstance("FrmPopListTextGray"));
        activate(form);
        return form;
    }
    static QStringList lines(const FrmPopListTextGray* form)
    {
        QStringList texts;
        for (int i = 0; i < form->list()->count(); ++i)
            texts << form->list()->item(i)->text();
        return texts;
    }
    static int selectedLine(const FrmPopListTextGray* form)
    {
        const QList<QListWidgetItem*> items = form->list()->selectedItems();
        return items.isEmpty() ? -1 : form->list()->row(items.first());
    }
    static void choose(FrmPopListTextGray* form, int line)
    {
        // Setting the row only moves the selection; the Space key is what makes the pick.
        form->list()->setCurrentRow(line);
        QTest::keyClick(form->list(), Qt::Key_Space);
    }
    // Runs the posted closes; true when the grey list is gone.
    static bool closed(const QPointer<FrmPopListTextGray>& form)
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        // A hidden form counts as closed as well, because the test asks whether the user still
        // sees the list and not whether the object is deleted.
        return !form || !form->isVisible();
    }

    // Declared before scopedBoxes, which is built from it; members are destroyed in reverse order,
    // so the scope ends while the recorder still exists.
    std::shared_ptr<ui::RecordingMessageBoxPort> boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort scopedBoxes{boxes};
};

TEST_F(GreyListTest, ListsPresentTextsInOrderAndSkipsNullAndEmpty)
{
    FrmPopListTextGray* form = open("F_TEXT", Variant::null(), "SEL WORDS");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(lines(form), (QStringList{"Hotel", "Taxi", "abc"}));
    EXPECT_EQ(selectedLine(form), -1) << "a Null value preselects nothing";
    EXPECT_EQ(data.queries, QStringList{"SEL WORDS"});
}

TEST_F(GreyListTest, AllBlankRowsGiveAnEmptyListThatWritesNothing)
{
    store("F_TEXT", Variant::fromString("kept"));
    QPointer<FrmPopListTextGray> form = open("F_TEXT", value("F_TEXT"), "SEL BLANK");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->list()->count(), 0);
    QTest::keyClick(form->list(), Qt::Key_Space);
    // With no lines, a click at this point hits no item, and neither it nor the Space key may
    // close the list or write.
    QTest::mouseClick(form->list()->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(closed(form)) << "nothing chosen: the list stays until Escape or the focus goes";
    EXPECT_EQ(value("F_TEXT"), Variant::fromString("kept"));
    EXPECT_EQ(ds.EditStatus(), Enum_EditStatus::E_Default);
    QTest::keyClick(form->list(), Qt::Key_Escape);
    EXPECT_TRUE(closed(form));
}

TEST_F(GreyListTest, PreselectsTheFirstLineBeginningWithTheValue)
{
    struct Case {
        const char* name;
        const char* field;
        Variant current;
        const char* sql;
        int line;
    };
    const Case cases[] = {
        {"percent shown times 100", "F_PCT", Variant::fromDouble(0.15), "SEL PCT", 1},
        {"number as its text", "F_NUM", Variant::fromDouble(2), "SEL PCT", 3},
        {"text prefix, case not counted", "F_TEXT", Variant::fromString("ta"), "SEL WORDS", 1},
        {"no line begins with it", "F_TEXT", Variant::fromString("Bus"), "SEL WORDS", -1},
        {"Null", "F_PCT", Variant::null(), "SEL PCT", -1},
    };
    for (const Case& c : cases) {
        QPointer<FrmPopListTextGray> form = open(c.field, c.current, c.sql);
        ASSERT_TRUE(form) << c.name;
        EXPECT_EQ(selectedLine(form), c.line) << c.name;
        // The form is shared, so each round closes it before the next one opens it with other
        // values.
        QTest::keyClick(form->list(), Qt::Key_Escape);
        ASSERT_TRUE(closed(form)) << c.name;
    }
}

TEST_F(GreyListTest, APickWritesTheLineInTheFieldsKindAndCloses)
{
    struct Case {
        const char* name;
        const char* field;
        const char* sql;
        int line;
        Variant written;
    };
    // The field decides how the line is stored: "15" picked for the percent field is written as 15
    // / 100 = 0.15, while "150" for the number field stays 150.
    const Case cases[] = {
        {"percent divided by 100", "F_PCT", "SEL PCT", 1, Variant::fromDouble(0.15)},
        {"number", "F_NUM", "SEL PCT", 2, Variant::fromDouble(150)},
        {"currency", "F_CURR", "SEL PCT", 3, Variant::fromDouble(25)},
        {"text", "F_TEXT", "SEL WORDS", 1, Variant::fromString("Taxi")},
    };
    for (const Case& c : cases) {
        QPointer<FrmPopListTextGray> form = open(c.field, Variant::null(), c.sql);
        ASSERT_TRUE(form) << c.name;
        choose(form, c.line);
        EXPECT_TRUE(closed(form)) << c.name;
        EXPECT_EQ(value(c.field), c.written) << c.name;
    }
    EXPECT_TRUE(boxes->records().isEmpty());
}

TEST_F(GreyListTest, AMouseReleaseOnALineWritesIt)
{
    QPointer<FrmPopListTextGray> form = open("F_TEXT", Variant::null(), "SEL WORDS");
    ASSERT_TRUE(form);
    // visualItemRect() is in viewport coordinates, matching the widget that gets the click.
    const QRect line = form->list()->visualItemRect(form->list()->item(0));
    QTest::mouseClick(form->list()->viewport(), Qt::LeftButton, {}, line.center());
    EXPECT_TRUE(closed(form));
    EXPECT_EQ(value("F_TEXT"), Variant::fromString("Hotel"));
}

TEST_F(GreyListTest, APickMarksAnUneditedRecordModifiedAndLeavesNewAndCopiedOnes)
{
    // Each pair holds the state before the pick and the one expected after it. A new or copied
    // record must keep its state, or it would no longer be known as one that has yet to be added.
    const Enum_EditStatus cases[][2] = {
        {Enum_EditStatus::E_Default, Enum_EditStatus::E_Modify},
        {Enum_EditStatus::E_Nothing, Enum_EditStatus::E_Modify},
        {Enum_EditStatus::E_AddNew, Enum_EditStatus::E_AddNew},
        {Enum_EditStatus::E_Copy, Enum_EditStatus::E_Copy},
        {Enum_EditStatus::E_Modify, Enum_EditStatus::E_Modify},
    };
    for (const auto& c : cases) {
        ds.setEditStatus(c[0]);
        store("F_TEXT", Variant::null());
        QPointer<FrmPopListTextGray> form = open("F_TEXT", Variant::null(), "SEL WORDS");
        ASSERT_TRUE(form);
        choose(form, 0);
        EXPECT_TRUE(closed(form));
        EXPECT_EQ(value("F_TEXT"), Variant::fromString("Hotel"));
        EXPECT_EQ(ds.EditStatus(), c[1]) << int(c[0]);
    }
}

TEST_F(GreyListTest, ATextThatIsNoNumberIsNotWrittenAndTheListStaysOpen)
{
    // The 7 makes a wrong write visible: both an emptied field and a 0 from a failed conversion
    // would differ from it.
    store("F_NUM", Variant::fromDouble(7));
    QPointer<FrmPopListTextGray> form = open("F_NUM", value("F_NUM"), "SEL WORDS");
    ASSERT_TRUE(form);
    choose(form, 2); // "abc"
    EXPECT_FALSE(closed(form));
    EXPECT_EQ(value("F_NUM"), Variant::fromDouble(7)) << "the field is not emptied";
    EXPECT_EQ(ds.EditStatus(), Enum_EditStatus::E_Default);
    EXPECT_TRUE(form->list()->hasFocus() || QApplication::focusWidget() == form->list());
}

TEST_F(GreyListTest, APickTheDataSourceCannotTakeKeepsTheListOpenAndFocused)
{
    QPointer<FrmPopListTextGray> form = open("F_TEXT", Variant::null(), "SEL WORDS");
    ASSERT_TRUE(form);
    // The field is gone by the time of the pick: nothing is written.
    ASSERT_FALSE(ds.Remove("F_TEXT"));
    // The value cannot be stored now, so the list has to stay open with the focus and the record
    // must not be marked as modified.
    choose(form, 0);
    EXPECT_FALSE(closed(form));
    EXPECT_EQ(QApplication::focusWidget(), form->list());
    EXPECT_EQ(ds.EditStatus(), Enum_EditStatus::E_Default);
}

TEST_F(GreyListTest, EscapeWritesNothingEvenWithALineSelected)
{
    QPointer<FrmPopListTextGray> form = open("F_TEXT", Variant::fromString("Taxi"), "SEL WORDS");
    ASSERT_TRUE(form);
    // The field is changed after the list has preselected "Taxi". If Escape wrote the selected
    // line, "Bus" would be replaced, so the two values must differ.
    store("F_TEXT", Variant::fromString("Bus"));
    ASSERT_EQ(selectedLine(form), 1);
    QTest::keyClick(form->list(), Qt::Key_Escape);
    EXPECT_TRUE(closed(form));
    EXPECT_EQ(value("F_TEXT"), Variant::fromString("Bus"));
}

TEST_F(GreyListTest, AClickElsewhereClosesWithoutWriting)
{
    const Variant before = value("F_TEXT");
    QPointer<FrmPopListTextGray> form = open("F_TEXT", Variant::fromString("Taxi"), "SEL WORDS");
    ASSERT_TRUE(form);
    // Both the active window and the focus move away, as they do when the user clicks another
    // field.
    activate(&main);
    field->setFocus();
    EXPECT_TRUE(closed(form));
    EXPECT_EQ(value("F_TEXT"), before);
    EXPECT_EQ(ds.EditStatus(), Enum_EditStatus::E_Default);
}

TEST_F(GreyListTest, AFailedQueryClosesItSilently)
{
    // This text has no entry in the data session's sources, so the read fails. There is no check
    // for a null form here, since closed() accepts one.
    QPointer<FrmPopListTextGray> form = open("F_TEXT", Variant::null(), "SEL MISSING");
    EXPECT_TRUE(closed(form));
    EXPECT_TRUE(boxes->records().isEmpty());
    EXPECT_EQ(data.queries, QStringList{"SEL MISSING"});
}

TEST_F(GreyListTest, AnUnknownListedColumnGivesAnEmptyList)
{
    // Called directly because open() has the column name built in. The query itself succeeds, and
    // just the column is unknown, so the form stays up without lines.
    EXPECT_EQ(GlobalProperty::ShowPopListTextGray(&main, anchor(), &ds, "F_TEXT", Variant::null(), "SEL WORDS",
                                                  "NO_SUCH_COLUMN"),
              0);
    auto* form = qobject_cast<FrmPopListTextGray*>(screens::PopFormRegistry::sharedInstance("FrmPopListTextGray"));
    ASSERT_NE(form, nullptr);
    activate(form);
    EXPECT_EQ(form->list()->count(), 0);
}

TEST_F(GreyListTest, HasThreeBorderLinesAndItsListFittedInside)
{
    FrmPopListTextGray* form = open("F_TEXT", Variant::null(), "SEL WORDS");
    ASSERT_NE(form, nullptr);
    // The form has no line along its top, so only the other three are looked up below.
    EXPECT_EQ(form->findChild<QWidget*>("Lin_Top"), nullptr);
    // Designed list 2565 x 3300 twips at 15 per pixel, plus 6 x 10 pixels.
    EXPECT_EQ(form->size(), QSize(171 + 6, 220 + 10));
    screens::SetPopFrmBorder(form);
    const auto* down = form->findChild<screens::PopLine*>("Lin_Down");
    const auto* left = form->findChild<screens::PopLine*>("Lin_Left");
    const auto* right = form->findChild<screens::PopLine*>("Lin_Right");
    ASSERT_TRUE(down && left && right);
    // Back to twips: 177 pixels are 2655 and 230 are 3450. The right line then stands at 2640 and
    // the lower one at 3435, one pixel inside the edge, where they are still drawn.
    const qint32 w = form->width() * 15;
    const qint32 h = form->height() * 15;
    EXPECT_EQ((QList<qint32>{down->X1(), down->Y1(), down->X2(), down->Y2()}), (QList<qint32>{0, h - 15, w - 15, h - 15}));
    EXPECT_EQ((QList<qint32>{left->X1(), left->Y1(), left->X2(), left->Y2()}), (QList<qint32>{0, 0, 0, h - 15}));
    EXPECT_EQ((QList<qint32>{right->X1(), right->Y1(), right->X2(), right->Y2()}),
              (QList<qint32>{w - 15, 0, w - 15, h - 15}));
    // The list keeps 3 pixels free on each side: 177 - 6 = 171 is its designed width, while 230 -
    // 6 = 224 is 4 more than its designed height.
    EXPECT_EQ(form->list()->geometry(), QRect(3, 3, form->width() - 6, form->height() - 6));
}

} // namespace
} // namespace qv::manager::test
