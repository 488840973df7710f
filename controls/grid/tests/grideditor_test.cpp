#include "gridfixture.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QtTest/QTest>

#include "datevalue.h"
#include "displaypicture.h"

namespace {

using gridtest::GridFixture;
using gridtest::text;
using qv::Variant;
using namespace qv::grid;
using namespace qv::datasource;

struct EditorOwner : ClsRecordsetListener {
    void UserUpdateRecord(Enum_EditRecord& Update_Succeed) override { Update_Succeed = Enum_EditRecord::E_Succeed; }
    void ModifyBefore(const QString&, const Variant&, bool& Cancel) override { Cancel = refuse; }
    bool refuse = false;
};

// Answers the Text event as told and keeps what it was given.
struct TextHost : GridListener {
    void Text(const QString& FieldName, const QString& TextValue, qv::controls::Rect& Rect, bool& Cancel,
              qv::controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm) override
    {
        texts.append(FieldName + QLatin1Char('=') + TextValue);
        rect = Rect;
        Cancel = cancel;
        User.Handled = takeOver;
        Frm = form;
        Mode = 0;
        Q_UNUSED(ParentForm);
    }
    QStringList texts;
    qv::controls::Rect rect;
    bool cancel = false;
    bool takeOver = false;
    QWidget* form = nullptr;
};

class GridEditorTest : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        for (ClsFields* f : rs.NewEnum())
            f->Edit = true;
        rs.addListener(&owner);
        grid->addListener(&host);
        grid->InitDisplay();
        grid->enterFocus();
    }
    void TearDown() override
    {
        grid->removeListener(&host);
        rs.removeListener(&owner);
        GridFixture::TearDown();
    }
    void openOn(qint32 column)
    {
        grid->layoutState().CurrentColumn = column;
        grid->TxtValueShow(false);
    }
    void type(const QString& value) { grid->Txt_Value0()->setText(value); }

    EditorOwner owner;
    TextHost host;
};

TEST_F(GridEditorTest, TheEditorOpensOnlyOnColumnsEditedAsText)
{
    struct Case {
        Enum_FieldType type;
        bool opens;
    };
    for (const Case& c : {Case{Enum_FieldType::F_Text, true}, Case{Enum_FieldType::F_Numeral, true},
                          Case{Enum_FieldType::F_Date, true}, Case{Enum_FieldType::F_Boolean, false},
                          Case{Enum_FieldType::F_MultiMode, false}, Case{Enum_FieldType::F_AutoCoding, false},
                          Case{Enum_FieldType::F_Locked, false}, Case{Enum_FieldType::F_Other, false}}) {
        grid->TxtValueShow(false); // an open editor is hidden by moving onto a column without one
        rs.Item(QStringLiteral("F_QTY"))->FieldType = c.type;
        openOn(4);
        EXPECT_EQ(grid->editorVisible(), c.opens) << int(c.type);
    }
}

TEST_F(GridEditorTest, PlacementButtonReadOnlyLookAndMultiLine)
{
    const auto title = grid->GridTitles().Item(text("F_NAME"));
    title->DisplayCommand = true;
    const qint32 px = grid->px();
    // Wide enough: the editor leaves the cell's right end to a square button.
    openOn(1);
    const GridElement& cell = *grid->Lbl_Value().find(grid->layoutState().ShownRowCount + 1);
    const qint32 W = cell.Rect.width() / px, H = cell.Rect.height() / px;
    EXPECT_FALSE(grid->Cmd_Value()->isHidden());
    EXPECT_EQ(grid->Txt_Value0()->width(), W - H + 2);
    EXPECT_EQ(grid->Cmd_Value()->size(), QSize(H - 2, H - 2));
    EXPECT_EQ(grid->Cmd_Value()->property("Tag").toString(), QStringLiteral("F_NAME"));
    grid->TxtValueHide();
    EXPECT_TRUE(grid->Cmd_Value()->isHidden());
    // Exactly as wide as high: the button, and an editor two pixels wide.
    title->Width = qint16(H + 1); // the cell is one pixel narrower than its column
    grid->Action(0);
    openOn(1);
    EXPECT_FALSE(grid->Cmd_Value()->isHidden());
    EXPECT_EQ(grid->Txt_Value0()->width(), 2);
    grid->TxtValueHide();
    // Narrower than high: no button.
    title->Width = qint16(H);
    grid->Action(0);
    openOn(1);
    EXPECT_TRUE(grid->Cmd_Value()->isHidden());
    grid->TxtValueHide();

    // A field that may not be changed is shown read-only.
    rs.Item(QStringLiteral("F_QTY"))->Edit = false;
    openOn(4);
    EXPECT_TRUE(grid->editorLocked());
    EXPECT_EQ(grid->editorText(), QStringLiteral("1"));
    EXPECT_EQ(grid->Save_FieldValue(), 0); // nothing to commit from a locked editor
    grid->TxtValueHide();
    // A multi-line column uses the second editor.
    grid->GridTitles().Item(text("F_NAME"))->MultiLine = true;
    openOn(1);
    EXPECT_FALSE(grid->Txt_Value1()->isHidden());
    EXPECT_TRUE(grid->Txt_Value0()->isHidden());
    EXPECT_EQ(grid->editorText(), QStringLiteral("Row 1"));
}

TEST_F(GridEditorTest, CommitOutcomes)
{
    // A text that stores as what was shown raises no Text event.
    grid->GridTitles().Item(text("F_QTY"))->DisplayFormat = QStringLiteral("#,##0");
    rs.Item(QStringLiteral("F_QTY"))->DefinedSize = 4; // a long
    set("F_QTY", Variant::fromLong(1234), 1);
    openOn(4);
    ASSERT_EQ(grid->editorText(), QStringLiteral("1,234"));
    type(QStringLiteral("1234"));
    EXPECT_EQ(grid->Save_FieldValue(), 0);
    EXPECT_TRUE(host.texts.isEmpty());
    grid->TxtValueHide();

    // Only spaces: the host is told of an empty text, with the editor's rectangle in twips.
    openOn(1);
    type(QStringLiteral("   "));
    EXPECT_EQ(grid->Save_FieldValue(), 0);
    EXPECT_EQ(host.texts, QStringList{QStringLiteral("F_NAME=")});
    EXPECT_EQ(grid->editorText(), QString());
    EXPECT_EQ(host.rect.Right - host.rect.Left, grid->Txt_Value0()->width() * grid->px());

    // The host refuses the value: the field's earlier value is back, in the store and the editor.
    host.cancel = true;
    type(QStringLiteral("Refused"));
    EXPECT_EQ(grid->Save_FieldValue(), 1);
    EXPECT_EQ(grid->editorText().trimmed(), QString());
    EXPECT_EQ(rs.Item(QStringLiteral("F_NAME"))->GetValue(1).displayText().trimmed(), QString());
    host.cancel = false;

    // The host takes the edit over with its own form: earlier value kept, form shown, Save refused.
    QWidget form;
    host.form = &form;
    host.takeOver = true;
    type(QStringLiteral("Handed over"));
    EXPECT_TRUE(grid->Save());
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(grid->editorVisible());
    EXPECT_EQ(grid->editorText().trimmed(), QString());
    EXPECT_EQ(rs.Item(QStringLiteral("F_NAME"))->GetValue(1).displayText().trimmed(), QString());
    host.takeOver = false;
    host.form = nullptr;

    // The data source refuses: 1, the stored text is shown again and the editor stays.
    owner.refuse = true;
    type(QStringLiteral("No"));
    EXPECT_EQ(grid->Save_FieldValue(), 1);
    EXPECT_TRUE(grid->editorVisible());
    EXPECT_EQ(grid->editorText().trimmed(), QString());
    type(QStringLiteral("No"));
    EXPECT_TRUE(grid->SysTxtValueHide()); // the editor stays while its text is refused
    EXPECT_TRUE(grid->editorVisible());
    owner.refuse = false;
    grid->TxtValueHide();
}

TEST_F(GridEditorTest, QueryModeCommitsTheCriteriaWithoutATextEvent)
{
    ASSERT_FALSE(rs.NewQuery());
    openOn(1);
    ASSERT_TRUE(grid->editorVisible());
    EXPECT_FALSE(grid->editorLocked());
    type(QStringLiteral("Row*"));
    EXPECT_FALSE(grid->SysTxtValueHide());
    EXPECT_FALSE(grid->editorVisible());
    EXPECT_TRUE(host.texts.isEmpty());
    EXPECT_EQ(rs.Item(QStringLiteral("F_NAME"))->QueryValue, QStringLiteral("Row*"));
}

TEST_F(GridEditorTest, EditCommandsUndoStateAndEscape)
{
    EXPECT_TRUE(grid->TxtEdit(3)); // no editor
    openOn(1);
    EXPECT_EQ(grid->EditorUndoState(), 0);
    grid->Txt_Value0()->insert(QStringLiteral("x")); // typing
    EXPECT_EQ(grid->EditorUndoState(), 1);
    EXPECT_FALSE(grid->TxtEdit(3));
    EXPECT_EQ(grid->EditorUndoState(), 2);
    EXPECT_EQ(grid->editorText(), QStringLiteral("Row 1"));
    EXPECT_FALSE(grid->TxtEdit(4));
    EXPECT_EQ(grid->EditorUndoState(), 1);
    // Escape puts the cell's shown text back and keeps the editor open.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(grid->Txt_Value0(), &escape);
    EXPECT_EQ(grid->editorText(), QStringLiteral("Row 1"));
    EXPECT_TRUE(grid->editorVisible());
    // A read-only editor still copies, but cuts nothing.
    grid->TxtValueHide();
    rs.Item(QStringLiteral("F_NAME"))->Edit = false;
    openOn(1);
    grid->Txt_Value0()->selectAll();
    EXPECT_FALSE(grid->TxtEdit(1));
    EXPECT_EQ(grid->editorText(), QStringLiteral("Row 1"));
}

} // namespace

namespace {

// Typing into a number, amount or date cell replaces its value: the value the program put there
// is selected whole when the cell is entered, after a value change and on the first click into it
// (the click that used to drop the cursor at its end, so that "3" made 1.003 of 1.00); the value is
// stored as the cell then shows it.
TEST_F(GridEditorTest, ATypedValueReplacesTheCellsValue)
{
    struct Case {
        const char* name;
        qint32 column;
        Enum_FieldType type;
        const char* picture;
        Variant start;
        const char* shown;   // what the editor shows on entering
        const char* typed;   // keys typed after the click
        const char* stored;  // the value's text in the data source after the save
        const char* after;   // what the editor shows then
    };
    const Case cases[] = {
        {"quantity", 4, Enum_FieldType::F_Numeral, "0.00", Variant::fromDouble(1), "1.00", "3", "3", "3.00"},
        {"quantity beyond its decimals", 4, Enum_FieldType::F_Numeral, "0.00", Variant::fromDouble(1), "1.00", "1.003", "1", "1.00"},
        {"rounded up", 4, Enum_FieldType::F_Numeral, "#,##0.00", Variant::fromDouble(2), "2.00", "2.345", "2.35", "2.35"},
        {"whole number", 4, Enum_FieldType::F_Numeral, "#,##0", Variant::fromLong(7), "7", "12", "12", "12"},
        {"amount", 2, Enum_FieldType::F_Currency, "0.00", Variant::fromDouble(10.5), "$10.50", "3", "3", "$3.00"},
        {"date", 4, Enum_FieldType::F_Date, "yyyy-mm-dd", Variant::fromDate(qv::dates::fromDateTime(QDate(2027, 1, 5), QTime()).value()),
         "2027-01-05", "2027-02-01", "2027-02-01", "2027-02-01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid->TxtValueHide();
        ClsFields* field = rs.fieldAt(c.column);
        field->FieldType = c.type;
        field->NumType = Enum_NumType::N_Float;
        field->DefinedSize = 8;
        field->DateType = Enum_DateType::D_YMD;
        grid->GridTitles().Item(Variant::fromString(field->Name))->DisplayFormat = QString::fromLatin1(c.picture);
        (void)field->SetValue(c.start, 1);
        grid->Action(0);
        openOn(c.column);
        QLineEdit* editor = grid->Txt_Value0();
        ASSERT_TRUE(grid->editorVisible());
        EXPECT_EQ(editor->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(editor->selectedText(), editor->text()) << "entering the cell selects its value";
        // The first click, at the value's end, keeps it selected; typing replaces it.
        QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(editor->width() - 2, editor->height() / 2));
        EXPECT_EQ(editor->selectedText(), editor->text()) << "the first click keeps the value selected";
        QTest::keyClicks(editor, QString::fromUtf8(c.typed));
        EXPECT_EQ(editor->text(), QString::fromUtf8(c.typed));
        EXPECT_EQ(grid->Save_FieldValue(), 0);
        const Variant stored = field->GetValue(1);
        if (c.type == Enum_FieldType::F_Date)
            EXPECT_EQ(qv::formatDisplayPicture(stored, QStringLiteral("yyyy-mm-dd hh:nn")), QString::fromUtf8(c.stored) + QStringLiteral(" 00:00"));
        else
            EXPECT_DOUBLE_EQ(stored.toDouble().value(), QString::fromUtf8(c.stored).toDouble());
        EXPECT_EQ(editor->text(), QString::fromUtf8(c.after)) << "the cell shows what was stored";
        // A value the program puts into the open cell (a product picked fills its quantity) is
        // selected whole again, and a second click places the cursor as usual.
        ASSERT_FALSE(rs.Modify(field->Name, c.start, 0));
        EXPECT_EQ(editor->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(editor->selectedText(), QString::fromUtf8(c.shown));
        QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(editor->width() - 2, editor->height() / 2));
        QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(editor->width() - 2, editor->height() / 2));
        EXPECT_TRUE(editor->selectedText().isEmpty());
    }
}

} // namespace
