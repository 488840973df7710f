// The steps follow the way a user would build the table by hand, so the object model's members do
// the work and the result has the same structure whatever wrote the template before. The bookmark
// name is checked first: a name word processors refuse would otherwise leave a damaged file. The
// catalogue is only read here, so the group is looked up once.
#include "mergegroupinsert.h"

#include "mdlwordprocess.h"

#include "wordbookmarks.h"
#include "worddocument.h"
#include "wordlists.h"
#include "wordselection.h"
#include "wordtable.h"

#include <limits>

namespace qv::wordmerge {

namespace {

// Runs the steps; the first failure ends them and is answered.
class Steps {
public:
    explicit Steps(QString procName) : m_procName(std::move(procName)) {}

    // The status is already worked out when it arrives, so this cannot hold a step back; callers
    // chain calls with && and || so that nothing further is evaluated after a failure. Once a
    // failure is stored, later statuses do not replace it and the answer stays false.
    bool run(const Status& status)
    {
        if (!m_failure.isError() && !status.ok())
            m_failure = status.error();
        return ok();
    }
    // Leaves out untouched unless the result is good and no earlier step failed, so use out only
    // after a true answer.
    template<class T> bool take(Result<T> result, T& out)
    {
        if (!run(result.ok() ? Status::success() : Status(result.error())))
            return false;
        out = std::move(result).value();
        return true;
    }
    void fail(const ErrorInfo& error)
    {
        if (!m_failure.isError())
            m_failure = error;
    }
    [[nodiscard]] bool ok() const { return !m_failure.isError(); }
    // The procedure's answer: False, or True after reporting the failure.
    [[nodiscard]] bool finish() const
    {
        if (ok())
            return false;
        ShowErrorMessage(m_procName, {}, {}, m_failure);
        return true;
    }

private:
    QString m_procName;
    ErrorInfo m_failure;
};

Status checkBookmarkName(const ClsMergeTree::Group& group)
{
    if (docx::Bookmarks::isValidName(group->groupName()))
        return Status::success();
    return ErrorInfo::make(colerr::InvalidProcedureCall,
                           QStringLiteral("The group name \"%1\" cannot name a bookmark: it must begin with a letter, hold only "
                                          "letters, digits and underscores and be at most 40 characters long.")
                               .arg(group->groupName()),
                           QStringLiteral("GroupName"));
}

} // namespace

bool CreateTable(docx::WordDocument& document, const ClsMergeTree& catalogue, const Variant& nodeKey)
{
    Steps steps(QStringLiteral("CreateTable"));
    docx::Selection& selection = document.selection();
    ClsMergeTree::Group group;
    // checkBookmarkName dereferences the group, so the lookup has to succeed first; the || keeps
    // that order.
    if (!steps.take(catalogue.Item(nodeKey), group) || !steps.run(checkBookmarkName(group)))
        return steps.finish();

    docx::Table table;
    if (!steps.run(selection.typeParagraph()) || !steps.take(document.tables().add(selection.range(), 2, 1), table))
        return steps.finish();

    qint32 column = 1;
    const qint32 count = group->Count();
    // column is the table column being filled, i the field's place in the group; they part at a
    // hidden field. With A shown, B hidden and C shown, A fills column 1, B only aligns column 2,
    // C aligns it anew and fills it, and column ends at 3.
    for (qint32 i = 1; i <= count && steps.ok(); ++i) {
        ClsMergeFields::Field field;
        if (!steps.take(group->Item(Variant::fromLong(i)), field))
            break;
        const bool rightAligned = field->fieldType() == F_Currency || field->fieldType() == F_Numeral;
        if (!steps.run(table.selectColumn(column))
            || !steps.run(selection.setAlignment(rightAligned ? docx::wd::AlignRight : docx::wd::AlignJustify)))
            break;
        if (!field->display())
            continue;
        // Multiplied in 64 bits so the range test sees the true product: a length of 600,000,000
        // gives 2,400,000,000, above the 32-bit limit of 2,147,483,647, and ends in an Overflow
        // error instead of a wrapped width.
        const qint64 width = qint64(field->fieldLength()) * 4;
        if (width < std::numeric_limits<qint32>::min() || width > std::numeric_limits<qint32>::max()) {
            steps.fail(ErrorInfo::make(err::Overflow, {}, QStringLiteral("CreateTable")));
            break;
        }
        const QString code = QStringLiteral("MERGEFIELD ") + field->name();
        // The chain's result is dropped because steps remembers a failure and the loop condition
        // ends on it. The column inserted last is the one the next displayed field fills.
        steps.run(table.setColumnWidth(column, int(width), docx::wd::AdjustNone)) && steps.run(table.selectCell(1, column))
            && steps.run(selection.typeText(field->displayName())) && steps.run(table.selectCell(2, column))
            && steps.run(selection.moveLeft(docx::wd::Character, 1))
            && steps.run(selection.addField(selection.range(), docx::wd::FieldEmpty, code, false))
            && steps.run(selection.moveRight(docx::wd::Character, 1)) && steps.run(selection.selectColumn())
            && steps.run(selection.insertColumns());
        ++column;
    }
    // The column inserted after the last displayed field is still spare, so it is deleted before
    // the table is selected and bookmarked.
    int columns = 0;
    if (!steps.ok() || !steps.take(table.columnCount(), columns) || !steps.run(table.deleteColumn(columns))
        || !steps.run(table.select()))
        return steps.finish();
    docx::Bookmark bookmark;
    // The bookmark takes the selection's range, so it must be added while the table is selected,
    // before moveDown. GetTableRefByBookmark relies on this: it selects the bookmark and takes the
    // first table there.
    steps.take(document.bookmarks().add(group->groupName(), selection.range()), bookmark)
        && steps.run(selection.moveDown());
    return steps.finish();
}

bool CreateList(docx::WordDocument& document, const ClsMergeTree& catalogue, const Variant& nodeKey)
{
    Steps steps(QStringLiteral("CreateList"));
    docx::Selection& selection = document.selection();
    ClsMergeTree::Group group;
    ClsMergeFields::Field field;
    // The first field is fetched before anything is inserted, so a group without one fails with
    // the document unchanged. Unlike in CreateTable, display() is not asked.
    if (!steps.take(catalogue.Item(nodeKey), group) || !steps.run(checkBookmarkName(group))
        || !steps.take(group->Item(Variant::fromLong(1)), field))
        return steps.finish();

    docx::ListTemplate list;
    list.level.numberFormat = QStringLiteral("%1.");
    list.level.startAt = 1;
    list.level.alignment = 0;
    list.level.numberPosition = docx::centimetersToPoints(0);
    list.level.textPosition = docx::centimetersToPoints(0.74);
    list.level.tabPosition = docx::centimetersToPoints(0.74);

    const QString code = QStringLiteral("MERGEFIELD ") + field->name();
    // homeKey extends the selection back to the start of the line; the list format and the
    // bookmark below both use that range, so the selection must not move in between.
    if (!steps.run(selection.addField(selection.range(), docx::wd::FieldEmpty, code, true))
        || !steps.run(selection.homeKey(docx::wd::Line, docx::wd::Extend))
        || !steps.run(docx::applyListTemplate(document, selection.range(), list)))
        return steps.finish();
    docx::Bookmark bookmark;
    steps.take(document.bookmarks().add(group->groupName(), selection.range()), bookmark)
        && steps.run(selection.moveDown());
    return steps.finish();
}

} // namespace qv::wordmerge
