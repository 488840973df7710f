// The text pop-up (its read-only rule, what every close writes) and the modal input box through its
// launcher, answered by a timer so that no test waits on it.
#include "popuptestsupport.h"

#include "frmpopinputtext.h"
#include "frmpoptext.h"
#include "poplaunchers.h"

#include "olecolor.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

namespace qv::popups::test {
namespace {

// Opens the text pop-up on F_TEXT of the fixture's data source. The shown text is passed
// separately from the stored value, so a test can make the two differ.
class TextTest : public PopupTest {
protected:
    FrmPopText* open(const Variant& shown = {})
    {
        auto* form = qobject_cast<FrmPopText*>(screens::ShowPopText(&host, anchor(), &ds, "F_TEXT", shown));
        // The window is activated first, since Qt gives a widget the keyboard focus only inside
        // the active window.
        activate(form);
        form->textBox()->setFocus();
        return form;
    }
};

TEST_F(TextTest, TheTextIsReadOnlyWhenTheDataSourceWouldNotTakeIt)
{
    using enum Enum_EditStatus;
    struct Case {
        Enum_EditStatus status;
        bool editModify;
        bool editAddNew;
        bool locked;
        bool rowEditable;
        bool readOnly;
    };
    // Default and Modify follow EditModify, AddNew and Copy follow EditAddNew. In the Default
    // state a lock or a row that may not be edited makes the text read-only although both rights
    // are given. Query stays writable even when locked and without rights, and Nothing stays
    // writable on a row that is not editable.
    const Case cases[] = {
        {E_Default, true, true, false, true, false},  {E_Default, false, true, false, true, true},
        {E_Modify, false, true, false, true, true},   {E_Modify, true, false, false, true, false},
        {E_AddNew, true, false, false, true, true},   {E_Copy, true, false, false, true, true},
        {E_AddNew, false, true, false, true, false},  {E_Query, false, false, true, false, false},
        {E_Default, true, true, true, true, true},    {E_Default, true, true, false, false, true},
        {E_Nothing, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        // A new recordset for each case, so that no status, right or lock carries over from the
        // case before.
        ClsRecordset rs;
        ClsFields* f = rs.Add("F_TEXT");
        f->Edit = true;
        rs.setRows(1);
        // Rows count from 1. The row has to be the current one before its editability is set on
        // the next line.
        rs.setAbsolutePosition(1);
        (void)rs.SetEdit(c.rowEditable);
        rs.EditModify = c.editModify;
        rs.EditAddNew = c.editAddNew;
        rs.setEditStatus(c.status);
        rs.setLocked(c.locked);
        EXPECT_EQ(popTextReadOnly(rs, "F_TEXT"), c.readOnly)
            << int(c.status) << " modify " << c.editModify << " addnew " << c.editAddNew << " locked " << c.locked
            << " row " << c.rowEditable;
    }
}

TEST_F(TextTest, EscWritesTheTextWithoutTabsAndOuterSpaces)
{
    FrmPopText* form = open(Variant::null());
    QPointer<FrmPopText> gone(form);
    EXPECT_EQ(form->textBox()->toPlainText(), QString());
    // Tabs are removed without a space in their place and the outer spaces are cut: "  two\twords
    // here \t " becomes "twowords here", so the two words run together while the inner space
    // stays.
    form->textBox()->setPlainText(QStringLiteral("  two\twords here \t "));
    // Escape is not a cancel in this pop-up: closing it this way stores the text.
    QTest::keyClick(form->textBox(), Qt::Key_Escape);
    EXPECT_EQ(value("F_TEXT"), text("twowords here"));
    EXPECT_TRUE(screens::MdlProcessForm::PopFrms().isEmpty());
    EXPECT_TRUE(openerHasFocus());
    // A widget released with deleteLater goes only when its deferred delete event is handled. No
    // event loop runs here, so the events are sent by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull()) << "each opening works on a new pop-up";
}

TEST_F(TextTest, ClosingWithoutTypingWritesTheEmptyTextAndAReadOnlyTextNothing)
{
    store("F_TEXT", text("kept"));
    // The field holds "kept" but the box opens empty, so closing it untouched overwrites the
    // stored text. The pop-up writes what the box shows and does not ask whether anything was
    // typed.
    FrmPopText* form = open(Variant::null());
    QTest::keyClick(form->textBox(), Qt::Key_Escape);
    EXPECT_EQ(value("F_TEXT"), Variant::null()) << "the data source keeps an empty text as Null";
    ASSERT_EQ(ds.UndoRecord(), false);

    // Without the right to modify, the next opening is read-only; the record was undone first, so
    // the second half does not start from the edit of the first.
    ds.EditModify = false;
    store("F_TEXT", text("kept"));
    form = open(text("kept"));
    EXPECT_TRUE(form->isReadOnly());
    EXPECT_EQ(form->textBox()->palette().color(QPalette::Base), ui::oleToColor(ui::syscolor::ActiveBorder));
    // Read-only stops the user's typing but not setPlainText, so the box really holds a different
    // text. That the field still reads "kept" therefore shows that the close wrote nothing.
    form->textBox()->setPlainText("changed");
    QTest::keyClick(form->textBox(), Qt::Key_Escape);
    EXPECT_EQ(value("F_TEXT"), text("kept"));
}

TEST_F(TextTest, ARefusedTextIsDroppedAndTheCloseGoesOn)
{
    // Names the field whose new value the fixture's refuser turns down; the field must still read
    // "kept" after the close.
    refuser.field = "F_TEXT";
    store("F_TEXT", text("kept"));
    FrmPopText* form = open(text("kept"));
    form->textBox()->setPlainText("new");
    QTest::keyClick(form->textBox(), Qt::Key_Escape);
    // The refusal does not hold the pop-up open. The user gets no second try with the same box,
    // and "new" is lost.
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(value("F_TEXT"), text("kept"));
}

// The launcher returns only after the box is answered, so each test has to queue its answer before
// it calls the launcher.
class InputBoxTest : public PopupTest {
protected:
    // Answers the box once it is up: types typed (unless null) and presses the button.
    void answer(const char* typed, bool ok)
    {
        // A timer of zero fires as soon as the box's own event loop runs. The lambda keeps only
        // the pointer typed, not the characters, so the caller's bytes must live until the
        // launcher has returned.
        QTimer::singleShot(0, [typed, ok] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<FrmPopInputText*>(w);
                if (!box || !box->isVisible())
                    continue;
                // A null pointer leaves the box as it opened, which is different from an empty
                // string: that would clear the text.
                if (typed)
                    box->textBox()->setPlainText(QString::fromUtf8(typed));
                (ok ? box->okButton() : box->cancelButton())->click();
            }
        });
        // A box nobody answered must not hold the test.
        QTimer::singleShot(5000, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<FrmPopInputText*>(w))
                    w->hide();
        });
    }
};

TEST_F(InputBoxTest, OKCutsTheTextToItsByteLimitAndCancelKeepsTheInitialText)
{
    const QString long300(300, QLatin1Char('a'));
    struct Case {
        const char* name;
        QString typed;
        qint32 limit;
        bool ok;
        qint16 answer;
        QString result;
    };
    // The limit counts bytes, and 0 means no limit. With limit 5 the first two Chinese characters
    // take 4 bytes; a third would make 6, so it is dropped whole and not split. Cancel answers -1
    // and ignores both the limit and the edited text.
    const Case cases[] = {
        {"limit 256", long300, 256, true, 0, QString(256, QLatin1Char('a'))},
        {"no limit", long300, 0, true, 0, long300},
        {"double-byte characters count two", QString::fromUtf8("审核意见"), 5, true, 0, QString::fromUtf8("审核")},
        {"cancel", QStringLiteral("edited"), 256, false, -1, QStringLiteral("initial")},
    };
    for (const Case& c : cases) {
        // The text goes in as the initial value and comes out as the result through the same
        // variable, so it is set afresh for each case.
        QString userText = QStringLiteral("initial");
        // Held in a named variable so that the pointer given to answer() stays valid during the
        // call below.
        const QByteArray typed = c.typed.toUtf8();
        answer(typed.constData(), c.ok);
        EXPECT_EQ(screens::ShowPopInputText(&host, QStringLiteral("Comment"), userText, c.limit), c.answer) << c.name;
        EXPECT_EQ(userText, c.result) << c.name;
    }
}

TEST_F(InputBoxTest, AnUnchangedTextAnswersZeroAndClosingTheWindowCountsAsCancel)
{
    QString userText = QStringLiteral("as it was");
    answer(nullptr, true);
    EXPECT_EQ(screens::ShowPopInputText(&host, QStringLiteral("Comment"), userText, 256), 0);
    EXPECT_EQ(userText, QStringLiteral("as it was"));

    // answer() can only press a button, so closing the window needs a timer of its own.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<FrmPopInputText*>(w); box && box->isVisible()) {
                // Typing first gives the box something to lose: the unchanged userText afterwards
                // shows that closing discards the edit.
                box->textBox()->setPlainText("typed");
                box->close();
            }
    });
    EXPECT_EQ(screens::ShowPopInputText(&host, QStringLiteral("Comment"), userText, 256), -1);
    EXPECT_EQ(userText, QStringLiteral("as it was"));
}

TEST_F(InputBoxTest, TheBoxShowsWhatItAsksAboveTheText)
{
    // An audit's comment in either language, the record's title after the prompt; a prompt too long
    // for the line is cut there and whole in the tip.
    const QString longTitle = QStringLiteral("Comment: ") + QString(200, QLatin1Char('x'));
    for (const QString& prompt : {QStringLiteral("Comment: Trip to the Hamburg fair"),
                                  QString::fromUtf8("æ¹æ³¨ï¼ 2027 å¹´ä»·æ ¼è¡¨"),
                                  longTitle}) {
        // The label goes with the box, so its text and tip are copied out while the box is up and
        // compared after the launcher has returned.
        QString seen;
        QString tip;
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<FrmPopInputText*>(w);
                if (!box || !box->isVisible())
                    continue;
                // A fatal check inside the lambda leaves only the lambda. OK is then never
                // pressed, and the five-second timer below has to end the box.
                ASSERT_NE(box->promptLabel(), nullptr);
                EXPECT_TRUE(box->promptLabel()->isVisible());
                seen = box->promptLabel()->text();
                tip = box->promptLabel()->toolTip();
                box->okButton()->click();
            }
        });
        QTimer::singleShot(5000, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<FrmPopInputText*>(w))
                    w->hide();
        });
        QString userText;
        EXPECT_EQ(screens::ShowPopInputText(&host, prompt, userText, 256), 0);
        // The tip carries the whole prompt in each case, also when the line had room for it.
        EXPECT_EQ(tip, prompt);
        if (prompt == longTitle) {
            // The long title has 209 characters. The label must keep its beginning and be shorter;
            // the exact length is left open because it depends on the font and the width.
            EXPECT_TRUE(seen.startsWith(QStringLiteral("Comment: xxx"))) << seen.toStdString();
            EXPECT_LT(seen.size(), prompt.size());
        } else {
            EXPECT_EQ(seen, prompt);
        }
    }
}

} // namespace
} // namespace qv::popups::test
