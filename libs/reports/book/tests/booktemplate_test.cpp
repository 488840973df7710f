// Reading book files: the fixture style books with everything they set, and a table of faulty files,
// each refused with the line and the fault while the book keeps what it held.
#include "bookerrors.h"
#include "bookfixture.h"
#include "booktemplate.h"
#include "reportbook.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace qv::reports {
namespace {

// The expected values here are written out by hand from the fixture, so a change to that file has
// to be matched below. The checks reach past texts into heights, merges, borders and the page
// setup, because a reader that dropped one of those line kinds could still get the cell texts
// right.
TEST(BookFile, ReadsTheStyleBookFixture)
{
    ReportBook book;
    ASSERT_TRUE(book.ReadBookFile(testing::dataPath(QStringLiteral("stylebook.zh.vts"))).ok());
    const BookSheet& sh = book.currentSheet();
    EXPECT_EQ(book.SheetCount(), 1);
    EXPECT_EQ(sh.name(), QStringLiteral("Style"));
    EXPECT_EQ(book.CellText(1, 1), QStringLiteral("商机列表"));
    EXPECT_EQ(book.CellText(6, 4), QStringLiteral("结束日期"));
    EXPECT_EQ(book.ColumnWidth(2), 5120);
    EXPECT_EQ(book.RowHeight(1), 450);
    EXPECT_EQ(book.RowHeight(4), 285);
    // Row 13 answers the library's default height, in contrast to rows 1 and 4, whose heights
    // differ from each other and come from the file.
    EXPECT_EQ(book.RowHeight(13), kDefaultRowHeight);
    // Asking at column 6 must answer the whole merged range, not just the cell asked about. The
    // extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(sh.mergeAt(1, 6), (std::optional<CellRange>{CellRange{1, 1, 1, 6}}));
    const BookStyle& title = sh.style(1, 1);
    EXPECT_EQ(title.fontName, QStringLiteral("宋体"));
    EXPECT_EQ(title.fontSize, 14.0);
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(title.hAlign, HAlign::Center);
    EXPECT_EQ(sh.style(1, 6), title);
    const BookStyle& head = sh.style(6, 3);
    EXPECT_TRUE(head.wrap);
    EXPECT_EQ(head.border(Side::Left), (BookBorder{LineStyle::Thin, 0x808080}));
    EXPECT_EQ(sh.style(11, 5).border(Side::Top).style, LineStyle::Double);
    EXPECT_EQ(sh.style(7, 5).hAlign, HAlign::Right);
    EXPECT_EQ(book.PageSetup().PaperSize, 9);
    EXPECT_EQ(book.PageSetup().marginTop, 1080);
    EXPECT_EQ(book.PageSetup().Footer, QStringLiteral("&L&D &T&RPage &P / &N"));
}

TEST(BookFile, ReadsEscapesSheetsAndPageLines)
{
    // Two levels of escaping meet here. After the C++ compiler is done, the book file holds say
    // \"hi\"\n\\ok between its quotes, and the reader must turn that into a quoted hi, a line
    // break and a single backslash. Zoom belongs to the first sheet and the page line to the
    // second, since a line applies to the sheet opened last before it.
    auto book = testing::bookFromText(QStringLiteral(
        "sheet \"one\"\ncell 1 1 \"say \\\"hi\\\"\\n\\\\ok\"\nzoom 75\n"
        "sheet \"two\"\nstandard-height 300\nstandard-width 1000\nrows 20\ncolumns 8\nbreak 12\n"
        "page orientation landscape paper 8 header \"&C&P\"\n"));
    EXPECT_EQ(book->CellText(1, 1), QStringLiteral("say \"hi\"\n\\ok"));
    EXPECT_EQ(book->Zoom(), 75);
    // After reading, the first sheet is current, which is why the checks above needed no
    // selection. From here on the getters answer for the second sheet.
    ASSERT_TRUE(book->setSheet(2).ok());
    // No height or width line names row 1 or column 1, so these two answers come from the sheet's
    // standard sizes and not from the library defaults.
    EXPECT_EQ(book->RowHeight(1), 300);
    EXPECT_EQ(book->ColumnWidth(1), 1000);
    EXPECT_EQ(book->RowCount(), 20);
    EXPECT_EQ(book->ColumnCount(), 8);
    EXPECT_EQ(book->currentSheet().pageBreaks(), (std::set<qint32>{12}));
    EXPECT_EQ(book->PageSetup().orientation, Orientation::Landscape);
    EXPECT_EQ(book->PageSetup().PaperSize, 8);
    EXPECT_EQ(book->PageSetup().Header, QStringLiteral("&C&P"));
}

TEST(BookFile, RefusesFaultyContentWithItsLine)
{
    // One faulty file with the error it must give. Content is a byte array and not a string
    // because some cases are not valid text at all.
    struct Case {
        const char* name;
        QByteArray content;
        BookError error;
        int line; // 0: no line in the message
    };
    const QByteArray h = "QVBOOK 1\n";
    const std::vector<Case> cases = {
        {"empty file", "", BookError::NotABookFile, 0},
        {"binary spreadsheet", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0", 10), BookError::NotABookFile, 0},
        {"other version", "QVBOOK 2\nsheet \"s\"\n", BookError::NotABookFile, 0},
        {"no sheet", h + "# nothing\n", BookError::FileLine, 0},
        {"unknown keyword", h + "sheet \"s\"\npicture 1 1\n", BookError::FileLine, 3},
        {"cell before sheet", h + "cell 1 1 \"x\"\n", BookError::FileLine, 2},
        {"row 0", h + "sheet \"s\"\ncell 0 1 \"x\"\n", BookError::FileLine, 3},
        {"row past the sheet", h + "sheet \"s\"\ncell 1048577 1 \"x\"\n", BookError::FileLine, 3},
        {"number with letters", h + "sheet \"s\"\nheight 1 12x\n", BookError::FileLine, 3},
        {"height over 32767", h + "sheet \"s\"\nheight 1-3 40000\n", BookError::FileLine, 3},
        {"span turned round", h + "sheet \"s\"\nwidth 5-2 100\n", BookError::FileLine, 3},
        {"unclosed text", h + "sheet \"s\"\ncell 1 1 \"open\n", BookError::FileLine, 3},
        {"text without quotes", h + "sheet \"s\"\ncell 1 1 bare\n", BookError::FileLine, 3},
        {"undefined style", h + "sheet \"s\"\ncell 1 1 \"x\" nosuch\n", BookError::FileLine, 3},
        {"bad colour", h + "style a color red\nsheet \"s\"\n", BookError::FileLine, 2},
        {"colour too large", h + "style a color 0x1000000\nsheet \"s\"\n", BookError::FileLine, 2},
        {"unknown style word", h + "style a blinking\nsheet \"s\"\n", BookError::FileLine, 2},
        {"fill pattern 19", h + "style a fill 19 0x0 0x0\nsheet \"s\"\n", BookError::FileLine, 2},
        {"overlapping merges", h + "sheet \"s\"\nmerge 1 1 2 3\nmerge 2 3 4 4\n", BookError::FileLine, 4},
        {"merge turned round", h + "sheet \"s\"\nmerge 3 1 2 3\n", BookError::FileLine, 3},
        {"extra word", h + "sheet \"s\"\nbreak 4 5\n", BookError::FileLine, 3},
        {"unknown paper", h + "sheet \"s\"\npage paper 77\n", BookError::FileLine, 3},
        {"zoom 500", h + "sheet \"s\"\nzoom 500\n", BookError::FileLine, 3},
        {"format past the limit", h + "style a bold\nsheet \"s\"\nformat 1 1 1048576 16384 a\n", BookError::FileLine, 4},
        {"not UTF-8", h + "sheet \"\xFF\xFE\"\n", BookError::FileUnreadable, 0},
        {"line too long", h + "sheet \"s\"\ncell 1 1 \"" + QByteArray(70000, 'x') + "\"\n", BookError::FileLine, 3},
    };
    for (const Case& c : cases) {
        // A new book with known content for each case, so that a refused read that had already
        // replaced part of the book shows up in the last two checks of the loop.
        auto book = testing::bookFromText(QStringLiteral("sheet \"kept\"\ncell 1 1 \"kept\"\n"));
        const Status s = book->readBookText(c.content, QStringLiteral("bad.vts"));
        ASSERT_FALSE(s.ok()) << c.name;
        EXPECT_EQ(s.error().number, kBookErrorBase + quint32(c.error)) << c.name;
        EXPECT_TRUE(s.error().description.contains(QStringLiteral("bad.vts"))) << c.name;
        if (c.line > 0) {
            EXPECT_TRUE(s.error().description.contains(QStringLiteral("line %1:").arg(c.line)))
                << c.name << ": " << s.error().description.toStdString();
        }
        EXPECT_EQ(book->CellText(1, 1), QStringLiteral("kept")) << c.name;
        EXPECT_EQ(book->currentSheet().name(), QStringLiteral("kept")) << c.name;
    }
}

TEST(BookFile, AMissingFileNamesItsPath)
{
    QTemporaryDir dir;
    ReportBook book;
    // The temporary folder is new and empty, so the path lies in an existing folder but names no
    // file.
    const QString path = dir.filePath(QStringLiteral("Quote.vts"));
    const Status s = book.ReadBookFile(path);
    EXPECT_EQ(s.error().number, kBookErrorBase + quint32(BookError::FileUnreadable));
    EXPECT_TRUE(s.error().description.contains(path));
}

} // namespace
} // namespace qv::reports
