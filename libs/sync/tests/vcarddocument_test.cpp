// The card document: every property of a card, known or not, in order with its group and parameters,
// read from the golden inputs and written back to the same document; and the stream reader's refusals,
// each naming its line.
#include "goldenfiles.h"
#include "synctexts.h"
#include "vcarddocument.h"

#include <gtest/gtest.h>

namespace qv::sync {
namespace {

// Card streams go through readVCardDocuments, and the tests check both what it yields and how it
// fails. The success tests read through documentsOf, which records a failed read with its error
// text but does not stop the test, so callers assert on the list before using it. The refusal
// table calls the reader directly, because there a false return is the expected result.
QList<VCardDocument> documentsOf(const QByteArray& data)
{
    QList<VCardDocument> documents;
    QString error;
    EXPECT_TRUE(readVCardDocuments(data, &documents, &error)) << error.toStdString();
    return documents;
}

TEST(VCardDocument, GoldenInputsComeBackWholeAndInOrder)
{
    for (const char* name : {"zh_en", "v30", "emptydate"}) {
        const QByteArray input = testing::readData(QStringLiteral("vcard/%1.in.vcf").arg(QLatin1String(name)));
        const QList<VCardDocument> documents = documentsOf(input);
        ASSERT_FALSE(documents.isEmpty()) << name;
        // One property for every logical line between BEGIN and END.
        qsizetype lines = 0;
        // Splitting at LF leaves the CR on each piece, and trimmed() drops it. A piece starting
        // with a space or tab continues the line before, so it adds no property. The isEmpty check
        // must come first, since front() needs a non-empty array.
        for (const QByteArray& l : input.split('\n')) {
            const QByteArray t = l.trimmed();
            if (!t.isEmpty() && l.front() != ' ' && l.front() != '\t' && !t.startsWith("BEGIN:") && !t.startsWith("END:")) ++lines;
        }
        qsizetype properties = 0;
        for (const VCardDocument& d : documents) properties += d.properties.size();
        EXPECT_EQ(properties, lines) << name;
        QByteArray written;
        for (const VCardDocument& d : documents) appendVCardDocument(&written, d);
        // Compares parsed documents, not bytes, so a difference in line folding alone would not
        // fail here.
        EXPECT_EQ(documentsOf(written), documents) << name;
    }
}

TEST(VCardDocument, PropertiesKeepGroupParametersAndRawValue)
{
    const QList<VCardDocument> documents = documentsOf("BEGIN:VCARD\r\nVERSION:3.0\r\nitem1.x-label;X-P=\"a:b\",c;work:va\\,lue\r\n"
                                                       "tel;type=cell:1\r\nEND:VCARD\r\n");
    ASSERT_EQ(documents.size(), 1);
    // Property and parameter names come back in upper case, while the group keeps its spelling.
    // The bare "work" becomes a TYPE parameter, the quotes around a:b go but its colon does not
    // end the parameters, and the backslash in the value stays.
    const QList<VCardProperty> expected{
        {{}, QStringLiteral("VERSION"), {}, "3.0"},
        {QStringLiteral("item1"), QStringLiteral("X-LABEL"),
         {{QStringLiteral("X-P"), {QStringLiteral("a:b"), QStringLiteral("c")}}, {QStringLiteral("TYPE"), {QStringLiteral("work")}}},
         "va\\,lue"},
        {{}, QStringLiteral("TEL"), {{QStringLiteral("TYPE"), {QStringLiteral("cell")}}}, "1"},
    };
    EXPECT_EQ(documents.first().properties, expected);
}

TEST(VCardDocument, RefusesWhatIsNotACardStreamNamingTheLine)
{
    const struct {
        const char* name;
        QByteArray data;
        QString error;
        qsizetype whole; // documents read before the fault
    } cases[] = {
        {"no colon", "BEGIN:VCARD\r\nFN:a\r\nbroken\r\nEND:VCARD\r\n", syncText(10, {QStringLiteral("3")}), 0},
        {"outside a card", "BEGIN:VCARD\r\nEND:VCARD\r\nFN:a\r\n", syncText(11, {QStringLiteral("3")}), 1},
        {"a card inside a card", "BEGIN:VCARD\r\n\r\nBEGIN:VCARD\r\nEND:VCARD\r\n", syncText(12, {QStringLiteral("1")}), 0},
        {"no end", "BEGIN:VCARD\r\nEND:VCARD\r\nBEGIN:VCARD\r\nFN:a\r\n", syncText(12, {QStringLiteral("3")}), 1},
    };
    for (const auto& c : cases) {
        QList<VCardDocument> documents;
        QString error;
        EXPECT_FALSE(readVCardDocuments(c.data, &documents, &error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        // Cards completed before the fault stay in the list even though the read fails.
        EXPECT_EQ(documents.size(), c.whole) << c.name;
    }
}

} // namespace
} // namespace qv::sync
