// Writing a merge group's values into a document: each matching MERGEFIELD is selected and its
// value typed over it, so the text takes the look of the field's result and the field is gone
// from the document's merge fields, whose positions after it move down by one.
//
// A field's name is read as word processors write codes: the first argument after the keyword,
// quotes removed, switches such as "\* MERGEFORMAT" ignored; the keyword itself must be written
// in capitals. Names are compared without regard to letter case, as merge fields are.
#include "clsmergefields.h"

#include "mdlwordprocess.h"

#include "messageboxport.h"

#include "wordbookmarks.h"
#include "worddocument.h"
#include "wordmailmerge.h"
#include "wordselection.h"
#include "wordtable.h"

namespace qv::wordmerge {

namespace {

const QString kSetWordProc = QStringLiteral("SetWordMergeFieldValue");
const QString kSetFieldProc = QStringLiteral("SetFieldValue");
const QString kTableProc = QStringLiteral("GetTableRefByBookmark");

ErrorInfo noDocument(const QString& source)
{
    return ErrorInfo{91, source, QStringLiteral("Object variable or With block variable not set")};
}

// The name a merge field's code gives, or nullopt when the code is no MERGEFIELD in capitals.
std::optional<QString> mergeFieldNameOf(const QString& code)
{
    if (!code.trimmed().startsWith(QLatin1String("MERGEFIELD"), Qt::CaseSensitive))
        return std::nullopt;
    const QString name = docx::mergeFieldName(code);
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

} // namespace

bool ClsMergeFields::SetFieldValue(docx::WordDocument* vDoc, qint32 Index, const QString& Value)
{
    const QString detail = QStringLiteral("不正确的Word合并字段索引:") + QString::number(Index);
    if (!vDoc) {
        ui::messageBoxPort()->critical(kSetFieldProc, QStringLiteral("Document isn't availably！"));
        ShowErrorMessage(kSetFieldProc, {}, detail);
        return true;
    }
    const docx::MailMergeFields fields = vDoc->mailMergeFields();
    if (Index < 1 || Index > fields.count()) {
        ui::messageBoxPort()->critical(kSetFieldProc, QStringLiteral("Index is availably！"));
        ShowErrorMessage(kSetFieldProc, {}, detail);
        return true;
    }
    Result<docx::MailMergeField> field = fields.item(Index);
    docx::MailMergeField chosen = field.ok() ? field.value() : docx::MailMergeField();
    Status done = field.ok() ? chosen.select() : Status(field.error());
    if (done.ok())
        done = vDoc->selection().typeText(Value.isEmpty() ? QStringLiteral(" ") : Value);
    if (done.ok())
        return false;
    ShowErrorMessage(kSetFieldProc, {}, detail, done.error());
    return true;
}

bool ClsMergeFields::SetWordMergeFieldValue(docx::WordDocument* vDoc, qint32 Index)
{
    if (Index < 1 || Index > Count()) {
        ui::messageBoxPort()->critical(kSetWordProc, QStringLiteral("Index isn't availably！"));
        ShowErrorMessage(kSetWordProc, {}, {});
        return true;
    }
    if (!vDoc) {
        ShowErrorMessage(kSetWordProc, {}, {}, noDocument(QStringLiteral("MailMerge")));
        return true;
    }
    const int total = vDoc->mailMergeFields().count();
    const Result<Field> field = Item(Variant::fromLong(Index));
    if (!field.ok()) {
        ShowErrorMessage(kSetWordProc, {}, {}, field.error());
        return true;
    }
    // Documents name a field by its key; older ones by its caption in the language they were made in.
    const QString wanted = field.value()->name();
    const QString caption = field.value()->displayName();
    if (wanted.isEmpty() && caption.isEmpty())
        return false;
    int replaced = 0;
    for (int i = 1; i <= total; ++i) {
        const int j = i - replaced;
        const Result<docx::MailMergeField> candidate = vDoc->mailMergeFields().item(j);
        if (!candidate.ok()) {
            ShowErrorMessage(kSetWordProc, {}, {}, candidate.error());
            return true;
        }
        const std::optional<QString> name = mergeFieldNameOf(candidate.value().code());
        if (!name
            || (name->compare(wanted, Qt::CaseInsensitive) != 0 && (caption.isEmpty() || name->compare(caption, Qt::CaseInsensitive) != 0)))
            continue;
        // A field that could not be replaced is still in the document: only a replacement moves
        // the fields after it down.
        if (SetFieldValue(vDoc, j, field.value()->fieldValue()))
            continue;
        ++replaced;
        if (m_ReplaceFieldType == rProductField)
            break;
    }
    return false;
}

bool ClsMergeFields::InitWordMergeFieldsValue(docx::WordDocument* vDoc)
{
    const qint32 count = Count();
    for (qint32 i = 1; i <= count; ++i)
        (void)SetWordMergeFieldValue(vDoc, i);
    return false;
}

std::optional<docx::Table> ClsMergeFields::GetTableRefByBookmark(docx::WordDocument* vDoc, const QString& BookmarkName)
{
    if (!vDoc) {
        ui::messageBoxPort()->critical(kTableProc, QStringLiteral("Document isn't availably object!"));
        ShowErrorMessage(kTableProc, {}, {});
        return std::nullopt;
    }
    docx::Bookmarks bookmarks = vDoc->bookmarks();
    const int count = bookmarks.count();
    for (int i = 1; i <= count; ++i) {
        Result<docx::Bookmark> bookmark = bookmarks.item(i);
        if (bookmark.ok() && bookmark.value().name() != BookmarkName)
            continue;
        docx::Bookmark found = bookmark.ok() ? bookmark.value() : docx::Bookmark();
        Status selected = bookmark.ok() ? found.select() : Status(bookmark.error());
        Result<QList<docx::Table>> tables = selected.ok() ? vDoc->selection().tables() : Result<QList<docx::Table>>(selected.error());
        if (tables.ok() && tables.value().isEmpty())
            tables = ErrorInfo::make(err::SubscriptOutOfRange, QStringLiteral("The bookmark %1 covers no table.").arg(BookmarkName),
                                     QStringLiteral("Tables.Item"));
        if (!tables.ok()) {
            ShowErrorMessage(kTableProc, {}, {}, tables.error());
            return std::nullopt;
        }
        return tables.value().first();
    }
    return std::nullopt;
}

} // namespace qv::wordmerge
