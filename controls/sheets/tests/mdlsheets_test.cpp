// The library's error reporter and its edit commands on a field text box.
#include "sheettestsupport.h"

#include "clssheetstitles.h"
#include "mdlsheets.h"
#include "sftext.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

using namespace sheettest;

TEST(ShowErrMessage, ShowsComponentErrorsByTheirOffsetAndNothingForAnEmptyReport)
{
    struct Case {
        const char* name;
        // Unsigned, so the codes can be written in hex; the cast in the call turns those from
        // 0x80000000 up into negative numbers.
        quint32 number;
        QString description;
        QString shown; // empty: no window
    };
    // Inside the component range the base is taken off: 0x80040005 - 0x80040000 = 5. The base
    // itself and 0x8004FFFF fall outside it and appear as whole signed numbers.
    const QList<Case> cases = {
        {"component error", 0x80040005u, QStringLiteral("Bad"), QStringLiteral("Error:5\r\nBad")},
        {"the base itself", 0x80040000u, QStringLiteral("Bad"), QStringLiteral("Error:-2147221504\r\nBad")},
        {"above the range", 0x8004FFFFu, QStringLiteral("Bad"), QStringLiteral("Error:-2147155969\r\nBad")},
        {"ordinary error", 13u, QStringLiteral("Type mismatch"), QStringLiteral("Error:13\r\nType mismatch")},
        {"zero with a text", 0u, QStringLiteral("Note"), QStringLiteral("Error:0\r\nNote")},
        {"zero without text", 0u, QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so the count below belongs to that case alone.
        RecordedBoxes boxes;
        qv::sheets::ShowErrMessage(QStringLiteral("SaveField"), qint32(c.number), c.description);
        if (c.shown.isEmpty()) {
            // Silence takes both a zero number and an empty description; zero with a text is still
            // shown, as Error:0.
            EXPECT_TRUE(boxes.records().isEmpty());
            continue;
        }
        ASSERT_EQ(boxes.records().size(), 1);
        // The window's caption and button are text 600; its title line comes first.
        EXPECT_EQ(boxes.records().first().request.title, QStringLiteral("OK"));
        // The first argument of the call becomes the title line, ended by a plain line feed, while
        // the number and description are parted by a carriage return and line feed.
        EXPECT_EQ(boxes.records().first().request.text, QStringLiteral("SaveField\n") + c.shown);
        EXPECT_EQ(boxes.records().first().request.buttons, qv::ui::MessageButtons::Ok);
        // Closed, it is released; the next report makes it anew.
        EXPECT_FALSE(qv::sheets::errorWindow().loaded);
    }
}

TEST(GetAllRows, AnEmptyRecordsetIsTheCallersError)
{
    QList<QList<qv::Variant>> rows;
    // Having no rows is a failure and not an empty result, so a caller has to check for rows
    // first.
    EXPECT_FALSE(qv::sheets::GetAllRows(titleTable(), {QStringLiteral("Name")}, rows).ok());
    qv::Recordset table = titleTable();
    addTitleRow(table, QStringLiteral("A"), text("F_A"));
    addTitleRow(table, QStringLiteral("A"), text("F_B"));
    const auto read = qv::sheets::GetAllRows(table, {QStringLiteral("Name"), QStringLiteral("ColumnName")}, rows);
    ASSERT_TRUE(read.ok());
    EXPECT_TRUE(read.value());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][1].toString().value(), QStringLiteral("F_B"));
    // A column name that the recordset does not have fails as well, even though there are rows to
    // read.
    EXPECT_FALSE(qv::sheets::GetAllRows(table, {QStringLiteral("Nowhere")}, rows).ok());
}

TEST(TxtEditCommand, DeletesOneCharacterOrTheSelectionAndUndoesInEitherBox)
{
    struct Case {
        const char* name;
        qint32 style;
        int selStart;
        int selLength;
        qint32 mode;
        QString after;
        qint32 answer;
    };
    // Mode 5 deletes: with the caret at 2 in abcdef it takes the c, and with 3 selected from 1 it
    // takes bcd. Mode 1 cuts, and an unlisted mode such as 9 changes nothing. The answer is 0 in
    // each case, so it does not tell whether the text changed.
    const QList<Case> cases = {
        {"single line, caret", 0, 2, 0, 5, QStringLiteral("abdef"), 0},
        {"single line, selection", 0, 1, 3, 5, QStringLiteral("aef"), 0},
        {"multi-line, caret", 1, 2, 0, 5, QStringLiteral("abdef"), 0},
        {"multi-line, selection", 2, 1, 3, 5, QStringLiteral("aef"), 0},
        {"mode outside the table", 0, 2, 0, 9, QStringLiteral("abcdef"), 0},
        {"cut", 1, 0, 2, 1, QStringLiteral("cdef"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qv::sheets::SFText field;
        field.InitProperties();
        // The style chooses between the single-line and the multi-line box, so it is set before
        // the text and the selection.
        field.setStyle(c.style);
        field.setText(QStringLiteral("abcdef"));
        field.setSelStart(c.selStart);
        field.setSelLength(c.selLength);
        EXPECT_EQ(qv::sheets::TxtEditCommand(&field, c.mode), c.answer);
        EXPECT_EQ(field.Text(), c.after);
    }
}

TEST(TxtEditCommand, CopyPasteUndoAndRedoRoundTrip)
{
    for (const qint32 style : {0, 1}) {
        SCOPED_TRACE(style);
        qv::sheets::SFText field;
        field.InitProperties();
        field.setStyle(style);
        field.setText(QStringLiteral("xy"));
        field.setSelStart(0);
        field.setSelLength(2);
        // Mode 0 copies and leaves the field as it is; the paste below depends on what it put on
        // the clipboard.
        EXPECT_EQ(qv::sheets::TxtEditCommand(&field, 0), 0);
        field.setSelStart(2);
        // Mode 2 pastes at the caret, here behind the last character: xy becomes xyxy.
        EXPECT_EQ(qv::sheets::TxtEditCommand(&field, 2), 0);
        EXPECT_EQ(field.Text(), QStringLiteral("xyxy"));
        // Mode 3 takes the whole paste back in one step and mode 4 puts it back. Both answer 1,
        // unlike the other modes tried here.
        EXPECT_EQ(qv::sheets::TxtEditCommand(&field, 3), 1);
        EXPECT_EQ(field.Text(), QStringLiteral("xy"));
        EXPECT_EQ(qv::sheets::TxtEditCommand(&field, 4), 1);
        EXPECT_EQ(field.Text(), QStringLiteral("xyxy"));
        // A locked field takes no change.
        field.setLocked(true);
        // From position 0 an unlocked field would lose its first x.
        field.setSelStart(0);
        EXPECT_EQ(qv::sheets::TxtEditCommand(&field, 5), 0);
        EXPECT_EQ(field.Text(), QStringLiteral("xyxy"));
    }
}
