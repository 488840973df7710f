// The caption bar's controls: record buttons against a refused editor text, the command list, the
// find bar and the cell button.
#include "gridfixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using gridtest::GridFixture;
using gridtest::text;
using qv::Variant;
using namespace qv::grid;
using namespace qv::datasource;

// Answers for the data source's owner. Updates are reported as succeeded so that a commit needs no
// connection, while refuse makes ModifyBefore cancel an edit and keeps the editor's text from
// being committed.
struct CaptionBarOwner : ClsRecordsetListener {
    void UserUpdateRecord(Enum_EditRecord& Update_Succeed) override { Update_Succeed = Enum_EditRecord::E_Succeed; }
    void ModifyBefore(const QString&, const Variant&, bool& Cancel) override { Cancel = refuse; }
    // Keeps the query values the query would run with, and runs none (no connection here).
    void ExecuteQueryBefore(bool& Cancel) override
    {
        // One list per query, with the values in field order, so a test can compare a whole query
        // at once.
        QStringList values;
        for (ClsFields* f : rs->NewEnum())
            values.append(f->QueryValue);
        queries.append(values);
        Cancel = true;
    }
    // Not owned; SetUp sets it before a query can run, since ExecuteQueryBefore uses it without a
    // check.
    ClsRecordset* rs = nullptr;
    bool refuse = false;
    QList<QStringList> queries;
};

// Writes the grid's events down as text in the order they arrive, so one comparison covers which
// event came, with what, and how often.
struct CaptionBarHost : GridListener {
    void NewRecord(qv::controls::User&) override { events.append(QStringLiteral("NewRecord")); }
    void SwitchCommand() override { events.append(QStringLiteral("SwitchCommand")); }
    void ListCommand(const QString& Value, qint32 ListIndex) override
    {
        events.append(QStringLiteral("ListCommand %1 %2").arg(Value).arg(ListIndex));
    }
    void Button(const QString& FieldName, qv::controls::Rect& Rect) override
    {
        events.append(QStringLiteral("Button ") + FieldName);
        // Kept for the check of the button's place on the screen.
        rect = Rect;
    }
    void Text(const QString&, const QString&, qv::controls::Rect&, bool&, qv::controls::User& User, QWidget*&,
              qint32&, QWidget*&) override
    {
        // Handled tells the grid that the host has taken over the pop-up for this cell.
        User.Handled = takeOver;
    }
    QStringList events;
    qv::controls::Rect rect;
    bool takeOver = false;
};

class CaptionBarTest : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        // The fields are made editable, as the tests open the editor on a cell.
        for (ClsFields* f : rs.NewEnum())
            f->Edit = true;
        owner.rs = &rs;
        rs.addListener(&owner); // after the grid: its answer to ExecuteQueryBefore comes last
        grid->addListener(&host);
        grid->InitDisplay();
        grid->enterFocus();
    }
    void TearDown() override
    {
        // owner and host are members of this class and are destroyed before the base's grid and
        // rs, so both are taken off while they still exist.
        grid->removeListener(&host);
        rs.removeListener(&owner);
        GridFixture::TearDown();
    }
    // Opens the editor on column 1, F_NAME, and puts a text in it without committing. The commit
    // is left to the button pressed next, which is what the tests are about.
    void edit(const QString& value)
    {
        grid->layoutState().CurrentColumn = 1;
        grid->TxtValueShow(false);
        grid->Txt_Value0()->setText(value);
    }

    CaptionBarOwner owner;
    CaptionBarHost host;
};

TEST_F(CaptionBarTest, NewDoesNothingWhileTheEditorsTextIsRefusedAndWorksOnceCorrected)
{
    grid->setStyle(1);
    grid->show();
    // A simulated mouse click needs a window that is really on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    ASSERT_TRUE(grid->Cmd_NewRecord()->isEnabled());
    owner.refuse = true;
    edit(QStringLiteral("Refused"));
    // The click first tries to commit the editor. ModifyBefore cancels that, so neither the host's
    // event nor the new row may follow.
    QTest::mouseClick(grid->Cmd_NewRecord(), Qt::LeftButton);
    EXPECT_TRUE(host.events.isEmpty());
    EXPECT_EQ(rs.Rows(), 3);
    EXPECT_EQ(grid->Cmd_NewRecord()->property("Tag").toString(), QString()); // cleared after the click
    owner.refuse = false;
    edit(QStringLiteral("Corrected"));
    QTest::mouseClick(grid->Cmd_NewRecord(), Qt::LeftButton);
    EXPECT_EQ(host.events, QStringList{QStringLiteral("NewRecord")});
    // The host did not set Handled, so the grid adds the row itself: 3 + 1 = 4.
    EXPECT_EQ(rs.Rows(), 4);
    EXPECT_EQ(rs.Item(QStringLiteral("F_NAME"))->GetValue(2).displayText(), QStringLiteral("Corrected")); // the new row came before it
}

TEST_F(CaptionBarTest, ListSelectByTextOrIndexAndTheHostHearsAfterTheListClosed)
{
    grid->setEnableList(true);
    for (const char* entry : {"Month", "Quarter", "Year"})
        grid->ListCommandAdd(QString::fromUtf8(entry));
    struct Case {
        Variant item;
        qint32 expected;
        bool box;
    };
    // The cases run on one list, so a rejected entry keeps the index chosen before it. "Week" is
    // unknown and "quarter" differs in case: both leave 1 without a message. The indexes 3 and -2
    // lie outside -1 to 2 and leave 2 with a message; -1 clears the choice.
    const Case cases[] = {
        {text("Quarter"), 1, false}, {text("Week"), 1, false}, {text("quarter"), 1, false},
        {Variant::fromLong(-1), -1, false}, {Variant::fromLong(2), 2, false}, {Variant::fromLong(3), 2, true},
        {Variant::fromLong(-2), 2, true}, {Variant::fromDouble(0), 0, false},
    };
    for (const Case& c : cases) {
        boxes.clear();
        grid->ListSelect(c.item);
        EXPECT_EQ(grid->Cmb_List()->currentIndex(), c.expected) << c.item.displayText().toStdString();
        ASSERT_EQ(boxes.records().size(), c.box ? 1 : 0) << c.item.displayText().toStdString();
        if (c.box) {
            EXPECT_EQ(boxes.records().at(0).request.title, QStringLiteral("ListSelect"));
        }
    }
    // Nothing reaches the host within the call; the report follows once, with the last choice.
    EXPECT_TRUE(host.events.isEmpty());
    // The report is delivered from the event loop, so the check retries while events are handled.
    // All the selections above end in one event, for entry 0.
    QTRY_COMPARE(host.events, QStringList{QStringLiteral("ListCommand Month 0")});
    grid->ListCommandClear();
    EXPECT_EQ(grid->Cmb_List()->count(), 0);
    // Gives a late report the time to arrive; without the wait the count would be checked too
    // early to prove anything.
    QTest::qWait(10);
    EXPECT_EQ(host.events.size(), 1); // emptying the list reports nothing
}

TEST_F(CaptionBarTest, FindGivesTheTypedTextAsAQueryValueOnly)
{
    grid->setStyle(2);
    // Query values in field order: F_NAME, F_AMOUNT, F_DONE, F_QTY, F_SIGN.
    struct Case {
        const char* column;
        const char* typed;
        bool runs;
        QStringList values;
    };
    const QString e;
    // In the Boolean column the word is trimmed and compared without regard to case, so "  true "
    // becomes "1" and "false" becomes "0"; "yes" is refused. In the other columns the text reaches
    // the field exactly as typed, outer spaces and quotes included.
    const Case cases[] = {
        {"DONE", "  true ", true, {e, e, QStringLiteral("1"), e, e}},
        {"DONE", "TrUe", true, {e, e, QStringLiteral("1"), e, e}},
        {"DONE", "false", true, {e, e, QStringLiteral("0"), e, e}},
        {"DONE", "yes", false, {}},
        {"NAME", " O'Brien%' or 1=1 -- ", true, {QStringLiteral(" O'Brien%' or 1=1 -- "), e, e, e, e}},
        {"QTY", ">2", true, {e, e, e, QStringLiteral(">2"), e}},
        {"NAME", "", true, {e, e, e, e, e}},
    };
    for (const Case& c : cases) {
        // Each field starts with a left-over value, so the test also sees that a find empties the
        // criteria of the columns it does not search.
        for (ClsFields* f : rs.NewEnum())
            f->QueryValue = QStringLiteral("old");
        owner.queries.clear();
        boxes.clear();
        grid->Cmb_Find()->setCurrentText(QString::fromUtf8(c.column));
        // A combo box that is not editable ignores a text it does not hold, so this makes sure
        // that the column was really chosen.
        ASSERT_EQ(grid->Cmb_Find()->currentText(), QString::fromUtf8(c.column));
        grid->Txt_Find()->setText(QString::fromUtf8(c.typed));
        grid->Cmd_Find()->click();
        if (c.runs) {
            ASSERT_EQ(owner.queries.size(), 1) << c.typed;
            EXPECT_EQ(owner.queries.at(0), c.values) << c.typed;
            EXPECT_TRUE(boxes.records().isEmpty()) << c.typed;
        } else {
            EXPECT_TRUE(owner.queries.isEmpty()) << c.typed;
            ASSERT_EQ(boxes.records().size(), 1);
            EXPECT_EQ(boxes.records().at(0).request.title, QStringLiteral("Find"));
            EXPECT_TRUE(boxes.records().at(0).request.text.contains(QStringLiteral("12\r\nType Mismatch!")))
                << boxes.records().at(0).request.text.toStdString();
            // Even a refused find has cleared the old criteria, so they cannot slip into a later
            // query.
            for (ClsFields* f : rs.NewEnum())
                EXPECT_TRUE(f->QueryValue.isEmpty()) << f->Name.toStdString();
        }
    }
}

TEST_F(CaptionBarTest, CellButtonRaisesButtonUnlessThePopUpWasHandedOver)
{
    grid->GridTitles().Item(text("F_NAME"))->DisplayCommand = true;
    grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    struct Case {
        const char* name;
        bool refuse;
        bool takeOver;
        const char* typed; // nullptr: the text stays as shown
        bool raised;
    };
    // An unchanged, a committed and even a refused text let the button raise its event; only a
    // pop-up handed over to the host holds it back.
    const Case cases[] = {
        {"unchanged", false, false, nullptr, true},
        {"committed", false, false, "Taken", true},
        {"refused", true, false, "Refused", true},
        {"handed over", false, true, "Popped", false},
    };
    for (const Case& c : cases) {
        host.events.clear();
        // The answers of owner and host are set before the editor opens, so they hold for anything
        // it asks from then on.
        owner.refuse = c.refuse;
        host.takeOver = c.takeOver;
        grid->layoutState().CurrentColumn = 1;
        grid->TxtValueShow(false);
        ASSERT_TRUE(grid->Cmd_Value()->isVisible()) << c.name;
        if (c.typed != nullptr)
            grid->Txt_Value0()->setText(QString::fromUtf8(c.typed));
        QTest::mouseClick(grid->Cmd_Value(), Qt::LeftButton);
        if (!c.raised) {
            EXPECT_TRUE(host.events.isEmpty()) << c.name;
            continue;
        }
        ASSERT_EQ(host.events, QStringList{QStringLiteral("Button F_NAME")}) << c.name;
        const QToolButton* b = grid->Cmd_Value();
        const QPoint at = b->mapToGlobal(QPoint(0, 0));
        // The host gets left, top, right and bottom in screen coordinates, in kPx units. A button
        // 20 pixels wide at x = 100 gives 100 * kPx and 120 * kPx.
        const qv::controls::Rect expected{at.x() * gridtest::kPx, at.y() * gridtest::kPx,
                                          (at.x() + b->width()) * gridtest::kPx, (at.y() + b->height()) * gridtest::kPx};
        EXPECT_EQ(host.rect, expected) << c.name;
    }
}

TEST_F(CaptionBarTest, SwitchRaisesOnlyAfterTheEditorCommitted)
{
    grid->setEnableSwitch(true);
    owner.refuse = true;
    edit(QStringLiteral("Refused"));
    // The switch commits the open editor first, as the new-record button does; the refused text
    // stops the event.
    grid->Cmd_Switch()->click();
    EXPECT_TRUE(host.events.isEmpty());
    owner.refuse = false;
    edit(QStringLiteral("Fine"));
    grid->Cmd_Switch()->click();
    EXPECT_EQ(host.events, QStringList{QStringLiteral("SwitchCommand")});
    EXPECT_FALSE(grid->Cmd_Switch()->icon().isNull()); // a picture, no text
    EXPECT_TRUE(grid->Cmd_Switch()->text().isEmpty());
}

} // namespace
