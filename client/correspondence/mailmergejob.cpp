// Each copy is filled in a document of its own read from the original bytes, so the fill's
// selections and field positions never reach into another recipient's page. Bookmarks are taken
// out of the copies: the merged document is read, not edited, and a name may mark one place only.
#include "mailmergejob.h"

#include "clsmergefields.h"
#include "docxpackage.h"
#include "worddocument.h"
#include "wordmailmerge.h"
#include "wordselection.h"
#include "xmlnode.h"

#include <QFile>
#include <QSet>

#include <memory>

namespace qv::correspondence {

using docx::WordDocument;
using docx::XmlNode;

namespace {

const QString kJob = QStringLiteral("MailMergeJob");

// Failures the merge finds itself go out as number 5 under this one source; errors handed back by
// the document classes are returned unchanged.
ErrorInfo jobError(const QString& what)
{
    return ErrorInfo::make(5, what, kJob);
}

// Walks the children from last to first, because removing child i shifts those after it down by
// one. With start, paragraph, end, it removes index 2, searches the paragraph at 1 and removes
// index 0; counting upwards would step over the node that moved into a freed place. node must not
// be null.
void dropBookmarks(XmlNode* node)
{
    for (int i = node->childCount() - 1; i >= 0; --i) {
        XmlNode* c = node->child(i);
        if (c->isElement(u"w:bookmarkStart") || c->isElement(u"w:bookmarkEnd"))
            node->removeChild(i);
        else if (c->isElement())
            dropBookmarks(c);
    }
}

// The fill of one copy: the record's values by name, then any field it does not name blank.
Status fill(WordDocument& doc, const MergeRecord& record)
{
    wordmerge::ClsMergeFields fields;
    for (const auto& [name, value] : record) {
        // The first value given for a name wins: City = Rome followed by City = Oslo fills Rome.
        // Pairs without a name are passed over.
        if (name.isEmpty() || fields.Item(Variant::fromString(name)).ok())
            continue;
        Result<wordmerge::ClsMergeFields::Field> added = fields.Add(name, name);
        if (!added.ok())
            return added.error();
        added.value()->setFieldValue(value);
    }
    // InitWordMergeFieldsValue answers true on failure. A record that yields no named field skips
    // it, and the loop below then blanks the whole document.
    if (fields.Count() > 0 && fields.InitWordMergeFieldsValue(&doc))
        return jobError(QStringLiteral("The merge fields could not be filled."));
    int index = 1;
    // The fields are listed again on each pass, because typing over a selected field takes it out
    // of the document and the next one moves into its number. So index stays after a success and
    // rises after a failure. With three fields of which the second cannot be selected: the first
    // is blanked at 1, the second is now 1 and fails, index becomes 2, the third is blanked there,
    // and 2 exceeds the one left. The loop ends because each pass either shortens the list or
    // raises index.
    for (;;) {
        const docx::MailMergeFields left = doc.mailMergeFields();
        if (index > left.count())
            break;
        Result<docx::MailMergeField> field = left.item(index);
        docx::MailMergeField chosen = field.ok() ? field.value() : docx::MailMergeField();
        if (field.ok() && chosen.select().ok() && doc.selection().typeText(QStringLiteral(" ")).ok())
            continue;
        ++index; // one that cannot be selected stays; the rest are still blanked
    }
    return {};
}

// A break has to sit in a run and a run in a paragraph before it can be a child of the body, hence
// the three nested elements. Ownership moves inwards step by step and the caller gets the
// paragraph.
std::unique_ptr<XmlNode> pageBreak()
{
    auto p = XmlNode::element(QStringLiteral("w:p"));
    auto r = XmlNode::element(QStringLiteral("w:r"));
    auto br = XmlNode::element(QStringLiteral("w:br"));
    br->setAttribute(QStringLiteral("w:type"), QStringLiteral("page"));
    r->appendChild(std::move(br));
    p->appendChild(std::move(r));
    return p;
}

// The body's content without its closing section properties.
int contentEnd(const XmlNode* body)
{
    // Content is inserted at this index so that the section properties stay the body's last child.
    // Two paragraphs and a w:sectPr give 2; without a w:sectPr it is the child count, and an empty
    // body gives 0.
    int end = body->childCount();
    if (end > 0 && body->child(end - 1)->isElement(u"w:sectPr"))
        --end;
    return end;
}

} // namespace

Result<MailMergeJob> MailMergeJob::open(const QString& mainPath)
{
    const Result<QByteArray> bytes = docx::DocxPackage::readFile(mainPath, docx::DocxPackage::Limits{});
    if (!bytes.ok())
        return bytes.error();
    // Read once here, so a document that is no .docx fails before anything is made.
    Result<std::unique_ptr<WordDocument>> doc = WordDocument::fromBytes(bytes.value(), mainPath);
    if (!doc.ok())
        return doc.error();
    MailMergeJob job;
    // The parsed document is let go and its bytes are kept, so later merges start from unfilled
    // fields and do not see changes made to the file on disk.
    job.m_bytes = bytes.value();
    job.m_path = mainPath;
    return job;
}

Result<QByteArray> MailMergeJob::mergeOne(const MergeRecord& record) const
{
    // With a single record the loop in mergeAll over the further copies does not run, so no page
    // break is added.
    return mergeAll({record});
}

QStringList MailMergeJob::fieldsMissingFrom(const MergeRecord& record) const
{
    Result<std::unique_ptr<WordDocument>> doc = WordDocument::fromBytes(m_bytes, m_path);
    // An empty answer can therefore also mean that the bytes could not be read, though open has
    // already read the same bytes once.
    if (!doc.ok())
        return {};
    // Holds the record's names and, as the loop goes on, the names already reported. For the
    // fields City, CITY and Fax and a record that names Fax, the answer is City alone.
    QSet<QString> known;
    for (const auto& entry : record)
        known.insert(entry.first.toCaseFolded());
    QStringList missing;
    const docx::MailMergeFields fields = doc.value()->mailMergeFields();
    for (int i = 1; i <= fields.count(); ++i) {
        const Result<docx::MailMergeField> field = fields.item(i);
        // A field that cannot be read, or whose code gives no name, becomes an empty name and is
        // skipped.
        const QString name = field.ok() ? docx::mergeFieldName(field.value().code()) : QString();
        if (name.isEmpty() || known.contains(name.toCaseFolded()))
            continue;
        known.insert(name.toCaseFolded());
        missing << name;
    }
    return missing;
}

Result<QByteArray> MailMergeJob::mergeAll(const QList<MergeRecord>& records) const
{
    if (records.isEmpty())
        return jobError(QStringLiteral("There is nothing to merge."));
    Result<std::unique_ptr<WordDocument>> opened = WordDocument::fromBytes(m_bytes, m_path);
    if (!opened.ok())
        return opened.error();
    // The first record's copy becomes the merged document. The later copies add only body content
    // to it, so the rest of the package, such as styles and the closing section properties, is the
    // first copy's.
    std::unique_ptr<WordDocument> result = std::move(opened).value();
    if (Status s = fill(*result, records.first()); !s.ok())
        return s.error();
    XmlNode* target = result->body();
    // Tested for the first copy only: the others are read from the same bytes, so they have a body
    // when this one does.
    if (!target)
        return jobError(QStringLiteral("The document has no body."));
    dropBookmarks(target);
    for (qsizetype i = 1; i < records.size(); ++i) {
        Result<std::unique_ptr<WordDocument>> copy = WordDocument::fromBytes(m_bytes, m_path);
        if (!copy.ok())
            return copy.error();
        if (Status s = fill(*copy.value(), records.at(i)); !s.ok())
            return s.error();
        XmlNode* body = copy.value()->body();
        dropBookmarks(body);
        (void)target->insertChild(contentEnd(target), pageBreak());
        // The copy's own section properties are left out. The target's end is worked out anew for
        // each insertion, since the target grows: with two paragraphs and a w:sectPr on both
        // sides, the break goes in at 2, the clones at 3 and 4, and the target's w:sectPr ends at
        // 5. The nodes are cloned because the copy and its tree are destroyed at the end of the
        // pass.
        const int end = contentEnd(body);
        for (int c = 0; c < end; ++c)
            (void)target->insertChild(contentEnd(target), body->child(c)->clone());
    }
    const Result<QByteArray> out = result->package().toBytes();
    if (!out.ok())
        return out.error();
    return out.value();
}

// ---- the data file

QStringList splitMergeLine(const QString& line)
{
    QStringList values;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == u'"') {
                // Two quotes inside a quoted value stand for one; the second is stepped over so
                // that it does not close the value.
                if (i + 1 < line.size() && line.at(i + 1) == u'"') {
                    current += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                current += c;
            }
        } else if (c == u'"') {
            // A quote switches the mode wherever it stands and is not kept, so "ab"c reads as abc.
            quoted = true;
        } else if (c == u',') {
            values << current;
            current.clear();
        } else {
            current += c;
        }
    }
    // No comma follows the last value, so it is added here. The text a, gives a and an empty
    // value, and an empty line gives one empty value.
    values << current;
    return values;
}

Result<QList<MergeRecord>> readMergeDataFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ErrorInfo::make(53, QStringLiteral("File not found: ") + file.errorString(), path);
    // Lines end at CR LF, so a lone LF stays inside its value. Skipping empty parts also drops the
    // one after the file's last CR LF.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return jobError(QStringLiteral("The merge data file has no header."));
    const QStringList headers = splitMergeLine(lines.first());
    QList<MergeRecord> records;
    for (qsizetype l = 1; l < lines.size(); ++l) {
        const QStringList values = splitMergeLine(lines.at(l));
        if (values.size() != headers.size())
            return jobError(QStringLiteral("Line %1 of the merge data file does not match its header.").arg(l + 1));
        MergeRecord record;
        for (qsizetype i = 0; i < headers.size(); ++i)
            record.append({headers.at(i), values.at(i)});
        records << record;
    }
    return records;
}

} // namespace qv::correspondence
