// The mapping dialog over fixture files: record numbering with a field-name line, browsing at the
// ends, assignments kept while browsing, a field assigned twice, a header-only file, and the column
// bound.
#include "frmmapfile.h"
#include "importsession.h"

#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

using namespace qv;
using namespace qv::import;

// Builds FrmMapfile over small files and calls its handlers directly, without showing it. The
// dialog takes its input from the ImportSession and reads the file while being constructed, so
// open() fills the session first and messages can be checked as soon as it returns. Browsing
// changes the record shown, while the assignments belong to column numbers and outlast it. The
// tests read the result back from the list rows, the labels, FieldMap and the session.
QString mapDataFile(const char* name)
{
    return QDir(QStringLiteral(QUORVEL_IMPORT_TEST_DATA)).filePath(QString::fromUtf8(name));
}

class FrmMapfileTest : public ::testing::Test {
protected:
    // browsed: the path was chosen by Browse (else typed into File).
    void open(const QString& path, bool header, bool tab = false, const QString& type = QStringLiteral("Contact"),
              bool browsed = true)
    {
        m_session.CurrentImportType = type;
        // Gives 47 titles, numbered 102 to 148. List1 puts "Ignore this field" before them, so row
        // n holds Field 101+n: row 1 is Field 102 and row 47 is Field 148.
        for (int i = 102; i <= 148; ++i)
            m_session.FieldTitles[i] = QStringLiteral("Field %1").arg(i);
        // Left empty for a typed path, so a dialog that read the browsed name instead of
        // ImportFilePath would find no file.
        m_session.BrowsedFileName = browsed ? path : QString();
        m_session.ImportFilePath = path;
        m_session.FirstLineIsFieldName = header ? 1 : 0;
        m_session.IsCSVFormat = tab ? 0 : -1;
        m_session.IsTabFormat = tab ? -1 : 0;
        m_session.ImportDelimiter = tab ? QChar(u'\t') : QChar(u',');
        m_dialog = std::make_unique<FrmMapfile>(m_session);
    }
    QStringList listRows() const
    {
        // Joins the value shown for a column and the field it is mapped to, as in "Wang|<Ignore
        // this field>".
        QStringList rows;
        for (int i = 0; i < m_dialog->ListView1->topLevelItemCount(); ++i)
            rows << m_dialog->ListView1->topLevelItem(i)->text(0) + u'|' + m_dialog->ListView1->topLevelItem(i)->text(1);
        return rows;
    }
    QStringList messages() const
    {
        QStringList texts;
        for (const auto& r : m_boxes->records())
            texts << r.request.text;
        return texts;
    }

    ImportSession m_session;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort m_scope{m_boxes};
    std::unique_ptr<FrmMapfile> m_dialog;
};

// A path typed into File, never browsed to, is the file read; the line over the sales fields names
// the kind of record imported.
TEST_F(FrmMapfileTest, TheTypedFileIsReadAndTheTargetNamesTheKindImported)
{
    const struct {
        const char* type;
        const char* target;
    } cases[] = {{"Contact", "Import to Contact"},
                 {"Account", "Import to Account"},
                 {"Product", "Import to Product"},
                 {"Price", "Import to Price List"}};
    for (const auto& c : cases) {
        // The old dialog goes before open() rewrites the session it was built on.
        m_dialog.reset();
        open(mapDataFile("contacts_header.csv"), true, false, QString::fromLatin1(c.type), false);
        EXPECT_EQ(m_dialog->labLinKman->text(), QString::fromLatin1(c.target)) << c.type;
        // The window says what it is for.
        EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("Map Import Fields")) << c.type;
        // Counts the lines with the field-name line: 4 here, while three records can be browsed.
        EXPECT_EQ(m_session.TotalRecordCount, 4) << c.type;
        EXPECT_TRUE(messages().isEmpty()) << messages().join(u'|').toStdString();
    }
}

TEST_F(FrmMapfileTest, HeaderLineIsSkippedAndRecordsCountFromOne)
{
    open(mapDataFile("contacts_header.csv"), true);
    EXPECT_EQ(m_dialog->DisplayedLine(), 2);
    EXPECT_EQ(m_dialog->labRecordNumber->text(), QStringLiteral("1"));
    EXPECT_EQ(m_dialog->labRecordSet->text(), QStringLiteral("3"));
    EXPECT_EQ(m_session.TotalRecordCount, 4);
    EXPECT_EQ(listRows(), (QStringList{QStringLiteral("Wang|<Ignore this field>"), QStringLiteral("Fang|<Ignore this field>"),
                                       QStringLiteral("+86 (010) 654321*801|<Ignore this field>")}));
    EXPECT_EQ(m_dialog->List1->count(), 48);
    EXPECT_EQ(m_dialog->List1->item(0)->text(), QStringLiteral("Ignore this field"));
    EXPECT_EQ(m_dialog->List1->item(47)->text(), QStringLiteral("Field 148"));

    m_dialog->cmmPrevious_Click();  // on the first record: nothing
    EXPECT_EQ(m_dialog->DisplayedLine(), 2);
    m_dialog->cmmNext_Click();
    m_dialog->cmmNext_Click();
    EXPECT_EQ(m_dialog->labRecordNumber->text(), QStringLiteral("3"));
    EXPECT_EQ(m_session.CurrentLine, QStringLiteral("Zhao,Min,13800000000"));
    m_dialog->cmmNext_Click();  // on the last record: nothing
    EXPECT_EQ(m_dialog->DisplayedLine(), 4);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(FrmMapfileTest, WithoutHeaderTheFirstLineIsRecordOne)
{
    open(mapDataFile("contacts_header.csv"), false);
    EXPECT_EQ(m_dialog->DisplayedLine(), 1);
    EXPECT_EQ(m_dialog->labRecordNumber->text(), QStringLiteral("1"));
    EXPECT_EQ(m_dialog->labRecordSet->text(), QStringLiteral("4"));
}

TEST_F(FrmMapfileTest, AssignmentsAreKeptWhileBrowsingAndDuplicatesRefused)
{
    open(mapDataFile("contacts_header.csv"), true);
    // ListView1_ItemClick counts rows from 1, List1_DblClick from 0, where 0 is the entry for
    // ignoring.
    m_dialog->ListView1_ItemClick(1);
    m_dialog->List1_DblClick(1);  // Field 102 to column 1
    m_dialog->ListView1_ItemClick(2);
    m_dialog->List1_DblClick(1);  // the same field to column 2: refused, column ignored
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Field 102already exist.")});
    // The first index of FieldMap picks what is returned, 1 for the column's value and 2 for its
    // field; the second is the column, counted from 1.
    EXPECT_EQ(m_dialog->FieldMap(2, 1), QStringLiteral("Field 102"));
    EXPECT_EQ(m_dialog->FieldMap(2, 2), QStringLiteral("Ignore this field"));
    m_dialog->List1_DblClick(2);  // Field 103 to column 2
    m_dialog->List1_DblClick(0);  // ignoring is always allowed, and again
    m_dialog->ListView1_ItemClick(3);
    m_dialog->List1_DblClick(0);
    EXPECT_EQ(messages().size(), 1);
    m_dialog->ListView1_ItemClick(2);
    // Column 2 gave Field 103 up when it was set to ignore, so taking it again is no duplicate and
    // adds no message.
    m_dialog->List1_DblClick(2);
    EXPECT_EQ(m_dialog->ListView1->currentItem(), m_dialog->ListView1->topLevelItem(1));

    m_dialog->cmmNext_Click();  // "Li,Lei": two columns
    // The record has two columns and so two rows; column 3 comes back with the next record, its
    // assignment unchanged.
    EXPECT_EQ(listRows(), (QStringList{QStringLiteral("Li|<Field 102>"), QStringLiteral("Lei|<Field 103>")}));
    m_dialog->cmmNext_Click();
    EXPECT_EQ(listRows().first(), QStringLiteral("Zhao|<Field 102>"));
    EXPECT_EQ(listRows().last(), QStringLiteral("13800000000|<Ignore this field>"));
}

// The duplicate check must cover the whole map and not just the rows on view; otherwise columns 1
// and 3 would both feed Field 106 as soon as a record with three columns came up.
TEST_F(FrmMapfileTest, FieldOfAColumnPastTheRecordShownIsNotGivenTwice)
{
    open(mapDataFile("contacts_header.csv"), true);
    m_dialog->ListView1_ItemClick(3);
    m_dialog->List1_DblClick(5);  // Field 106 to column 3
    m_dialog->cmmNext_Click();    // "Li,Lei": column 3 is not shown
    m_dialog->ListView1_ItemClick(1);
    m_dialog->List1_DblClick(5);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Field 106already exist.")});
    EXPECT_EQ(m_dialog->FieldMap(2, 1), QStringLiteral("Ignore this field"));
    EXPECT_EQ(m_dialog->FieldMap(2, 3), QStringLiteral("Field 106"));
}

TEST_F(FrmMapfileTest, KeyboardChoiceOfARowSelectsIt)
{
    open(mapDataFile("contacts_header.csv"), true);
    // Changes the current item without a click, as the arrow keys do, so the selection must follow
    // the current item too. Item 2 counts from 0 and is row 3.
    m_dialog->ListView1->setCurrentItem(m_dialog->ListView1->topLevelItem(2));
    EXPECT_EQ(m_dialog->SelectedRow(), 3);
    m_dialog->List1_DblClick(3);
    EXPECT_EQ(m_dialog->FieldMap(2, 3), QStringLiteral("Field 104"));
    // Assigning a field must not move the selection, or the next double-click would land on
    // another column.
    EXPECT_EQ(m_dialog->SelectedRow(), 3);
}

TEST_F(FrmMapfileTest, HeaderOnlyFileClosesTheDialog)
{
    open(mapDataFile("header_only.csv"), true);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Field can not be Null.")});
    // The trouble shows while the dialog is still being built, so the wish to close is left in the
    // session for whoever would show it.
    EXPECT_TRUE(m_session.CloseMappingDialog);
    EXPECT_EQ(m_dialog->ColumnCount(), 0);
}

TEST_F(FrmMapfileTest, TooManyColumnsReportedAtLoadAndWhileBrowsing)
{
    QTemporaryDir dir;
    QStringList cells;
    for (int i = 1; i <= 201; ++i)
        cells << QString::number(i);
    const QString path = dir.filePath(QStringLiteral("wide.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first line has exactly 200 columns, the most allowed, and the second has 201, so loading
    // passes and the limit is met on browsing.
    file.write((cells.mid(0, 200).join(u',') + u'\n' + cells.join(u',') + u'\n').toUtf8());
    file.close();
    open(path, false);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(m_dialog->ListView1->topLevelItemCount(), 200);
    m_dialog->cmmNext_Click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Field numbercan not be more than 200.")});
    // The refused record is not shown: the number stays at 1 and the 200 rows of the first record
    // remain.
    EXPECT_EQ(m_dialog->labRecordNumber->text(), QStringLiteral("1"));
    EXPECT_EQ(m_dialog->ListView1->topLevelItemCount(), 200);
}

TEST_F(FrmMapfileTest, UnreadableFileOpensEmptyAndBrowsingDoesNothing)
{
    QTemporaryDir dir;
    open(dir.filePath(QStringLiteral("gone.csv")), false);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().contains(QStringLiteral("gone.csv")));
    EXPECT_EQ(m_session.TotalRecordCount, 0);
    // With no records loaded, neither browsing nor assigning may touch a row or raise a second
    // message.
    m_dialog->cmmNext_Click();
    m_dialog->List1_DblClick(1);
    EXPECT_EQ(m_dialog->ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(messages().size(), 1);
}

TEST_F(FrmMapfileTest, TabFileSplitsOnTabsForDialogAndRun)
{
    open(mapDataFile("quoted_tab.txt"), false, true);
    // The quoted tab stays inside the first value, and the comma in the second is plain text in
    // this format.
    EXPECT_EQ(listRows(), (QStringList{QStringLiteral("a\tb|<Ignore this field>"), QStringLiteral("c,d|<Ignore this field>"),
                                       QStringLiteral("e|<Ignore this field>")}));
    // chkMap1 takes the line by reference and uses it up while splitting, so it gets a copy of its
    // own, which is empty afterwards; the parts are then found in FieldMap.
    QString line = m_dialog->FileLine(1);
    m_dialog->chkMap1(line);
    EXPECT_TRUE(line.isEmpty());
    EXPECT_EQ(m_dialog->ColumnCount(), 3);
    EXPECT_EQ(m_dialog->FieldMap(1, 2), QStringLiteral("c,d"));
}

} // namespace
