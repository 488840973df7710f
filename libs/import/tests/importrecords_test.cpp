// Filling value records from the mapping: the byte cut of each slot, Null for an empty cell, Empty
// for a field whose column a shorter line lacks or no column names, and whole texts where a field
// has no width.
#include "frmmapfile.h"
#include "importrecords.h"
#include "importrun.h"
#include "importsession.h"

#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

namespace {

using namespace qv;
using namespace qv::import;

TEST(ImportRecords, SlotTablesMatchTheirTypes)
{
    EXPECT_EQ(recordSlotsOf(QStringLiteral("Contact")).size(), 47);
    EXPECT_EQ(recordSlotsOf(QStringLiteral("Account")).size(), 31);
    EXPECT_EQ(recordSlotsOf(QStringLiteral("Product")).size(), 28);
    EXPECT_TRUE(recordSlotsOf(QStringLiteral("Price")).isEmpty());
    EXPECT_EQ(slotOf(QStringLiteral("Contact"), "O_ADDR_SITE"), 21);
    EXPECT_EQ(slotOf(QStringLiteral("Account"), "M_ADDR_SITE"), 13);
    EXPECT_EQ(slotOf(QStringLiteral("Account"), "O_ADDR_SITE"), -1);
}

TEST(ImportRecords, FillCutsEachFieldToItsWidth)
{
    auto boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort scope(boxes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("people.txt"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    const QString longBirthday = QString(40, u'9');
    out.write(QStringLiteral("Abcdefghijklmnopqrst\t张三李四王五赵六钱七\t  \t\t%1\n").arg(longBirthday).toUtf8());
    out.write("Short\tLine\n");
    out.close();

    ImportSession session;
    session.CurrentImportType = QStringLiteral("Contact");
    for (int i = 102; i <= 148; ++i)
        session.FieldTitles[i] = QStringLiteral("Field %1").arg(i);
    session.BrowsedFileName = session.ImportFilePath = path;
    session.IsTabFormat = -1;
    session.ImportDelimiter = QChar(u'\t');
    FrmMapfile mapping(session);
    // Surname, given name, nickname, prefix, birthday; List1 lists the titles 102.. after "Ignore".
    const int entries[] = {1, 2, 3, 4, 123 - 102 + 1};
    for (int c = 0; c < 5; ++c) {
        mapping.ListView1_ItemClick(c + 1);
        mapping.List1_DblClick(entries[c]);
    }
    for (qint32 line = 1; line <= 2; ++line) {
        QString work = mapping.FileLine(line);
        mapping.chkMap1(work);
        FillContactRecord(mapping, session, line);
    }
    const ImportRecord first = session.ContactRecords.value(1);
    ASSERT_EQ(first.size(), 47);
    EXPECT_EQ(first.at(0), Variant::fromString(QStringLiteral("Abcdefghijklmnop")));  // 16 bytes
    EXPECT_EQ(first.at(1), Variant::fromString(QStringLiteral("张三李四王五赵六")));  // 8 double-byte characters
    EXPECT_EQ(first.at(2), Variant::fromString(QStringLiteral("  ")));                // spaces stay spaces
    EXPECT_TRUE(first.at(3).isNull());                                                 // empty cell
    EXPECT_EQ(first.at(24), Variant::fromString(longBirthday));                       // no width: whole
    EXPECT_TRUE(first.at(4).isEmpty());                                                // not mapped
    const ImportRecord second = session.ContactRecords.value(2);
    EXPECT_EQ(second.at(1), Variant::fromString(QStringLiteral("Line")));
    EXPECT_TRUE(second.at(2).isEmpty());  // the line has no third column
    EXPECT_TRUE(second.at(24).isEmpty());
    EXPECT_TRUE(boxes->records().isEmpty());
}

} // namespace
