// A grid's CSV and tab-delimited exports read back by the import's reader give every text as it
// was: quotes, delimiters, line breaks, phone numbers and formula-like texts alike.
#include "importfile.h"
#include "mdlexport.h"

#include "clsgridtitles.h"
#include "clsrecordset.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

using namespace qv::grid;

// Sends one text column through MdlExport::writeExport into a memory buffer and takes it apart
// again with the import's splitRecords and splitColumns, once with commas and once with tabs. The
// two sides share no state but the bytes in the buffer, so a change to the quoting or marking on
// one side must be matched on the other.
TEST(ExportRoundTrip, TheImportReadsBackWhatTheExportWrote)
{
    // Formula-like texts stand beside texts that already begin with apostrophes, so a mark added
    // on export must come off again without taking an apostrophe that belongs to the data.
    const QStringList texts{QStringLiteral("say \"hi\""),      QStringLiteral("+49 89 123456"),
                            QStringLiteral("=SUM(A1:A2)"),      QStringLiteral("'=1"),
                            QStringLiteral("''@x"),             QStringLiteral("-2+3"),
                            QStringLiteral("-7.5"),             QStringLiteral("'plain"),
                            QStringLiteral("\"leading quote"), QStringLiteral("a,b\tc"),
                            QStringLiteral("two\r\nlines"),     QStringLiteral("=Header")};
    qv::datasource::ClsRecordset rs;
    ClsGridTitles titles;
    qv::datasource::ClsFields* field = rs.Add(QStringLiteral("F_TEXT"));
    field->FieldType = qv::datasource::Enum_FieldType::F_Text;
    titles.Add(QStringLiteral("F_TEXT"))->DisplayName = QStringLiteral("=Header");
    rs.setRows(qint32(texts.size()));
    // Recordset rows count from 1 and the list from 0: row 1 takes texts.at(0), row 12 takes
    // texts.at(11).
    for (qint32 r = 1; r <= rs.Rows(); ++r)
        (void)field->storeValue(r, qv::Variant::fromString(texts.at(r - 1)));
    ExportState state;
    state.ExportRecordset = &rs;
    state.ExportTitles = &titles;
    state.ExportColumns = {QStringLiteral("F_TEXT")};
    state.ExportAllRows = true;

    for (const auto& [format, delimiter] : {std::pair{ExportFormat::Csv, u','}, std::pair{ExportFormat::Tab, u'\t'}}) {
        SCOPED_TRACE(qint32(format));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(MdlExport::writeExport(state, format, buffer).ok());
        const auto records = qv::import::splitRecords(QString::fromUtf8(buffer.data()), QChar(delimiter), QString());
        ASSERT_TRUE(records.ok());
        // Twelve texts and the title line make 13 records; a line break inside "two\r\nlines"
        // taken as a record end would make it 14.
        ASSERT_EQ(records.value().size(), texts.size() + 1);
        QStringList read;
        for (const QString& record : records.value()) {
            const QStringList columns = qv::import::splitColumns(record, QChar(delimiter)).columns;
            // "a,b\tc" holds both delimiters, so in either format it would fall into two columns
            // if its quoting were not honoured.
            ASSERT_EQ(columns.size(), 1) << record.toStdString();
            read.append(columns.first());
        }
        // The first record carries the title's DisplayName, not the field name F_TEXT, and it too
        // must survive looking like a formula.
        EXPECT_EQ(read.first(), QStringLiteral("=Header"));
        EXPECT_EQ(read.mid(1), texts);
    }
}

} // namespace
