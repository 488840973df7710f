// The messages of a missing value are the engine's own texts in both languages; the caller chooses the
// language from the engine's string table, so the load itself needs no table.
#include "menutableload.h"

#include "connection.h"

namespace qv::menu {

namespace {

// Copies the rows of SysMainMenu into the tables of the menu engine, with one load for the items
// and one for the hot keys. Each load runs its query, checks a row's values for gaps and only then
// adds the row, stopping at the first error. Failures of the query or a conversion pass through
// withSource, while gaps become a menuError with a text from the pairs below. Neither load clears
// its table first, so a caller that needs a fresh one must pass it in empty.
struct MissingText {
    const char* english;
    const char* chinese;
};

// Read as UTF-8 because the Chinese texts are not plain ASCII; the literals must be stored in that
// encoding.
QString textOf(const MissingText& text, bool chinese)
{
    return QString::fromUtf8(chinese ? text.chinese : text.english);
}

const MissingText kMenuIdNull{"Err: Some menu id is null! ", "错误：某个菜单ID为空！"};
const MissingText kMenuNameNull{"Err: Some menu name is null! ", "错误：某个菜单名为空！"};
const MissingText kCaptionNull{"Err: Some menu caption is null! ", "错误：某个菜单标题为空！"};
const MissingText kParentNull{"Err: Some superior menu id is null! ", "错误：某个菜单的上级菜单 ID 为空！"};
const MissingText kPositionNull{"Err: Some menu position is null! ", "错误：某个菜单位置为空！"};
const MissingText kHotKeyNull{"Err: Some menu hot key is null! ", "错误：某个菜单快捷键为空！"};

// Fills in the source only when it is empty, so an error that already names its origin keeps it.
qv::ErrorInfo withSource(qv::ErrorInfo error, const QString& source)
{
    if (error.source.isEmpty())
        error.source = source;
    return error;
}

} // namespace

// The number, 0xFFFFFFFF, reads as -1 in a signed 32-bit integer.
qv::ErrorInfo menuError(const QString& source, const QString& description)
{
    qv::ErrorInfo error;
    error.number = MenuErrorNumber;
    error.source = source;
    error.description = description;
    return error;
}

qv::Status loadMenuTable(qv::db::Connection& connection, bool chinese, ClsMenuIDs& table)
{
    const QString source = QStringLiteral("SetMenuIDConnectionClass");
    // Rows without a MenuID are filtered out here and not reported as errors. There is no ORDER
    // BY, so code using the table must not count on a certain row order.
    qv::Result<qv::Recordset> rows = connection.query(QStringLiteral(
        "Select MenuName,MenuID,DisplayNameChinese,DisplayNameEnglish,ParentMenuID,MenuPosition "
        "From SysMainMenu Where MenuID Is Not NULL"));
    if (!rows.ok())
        return withSource(rows.error(), source);
    const qv::Recordset& rs = rows.value();
    // Only the chosen language's caption is checked for gaps; a null in the other column goes
    // unnoticed.
    const QString captionColumn = chinese ? QStringLiteral("DisplayNameChinese") : QStringLiteral("DisplayNameEnglish");
    for (int row = 0; row < rs.recordCount(); ++row) {
        const qv::Variant id = rs.value(row, rs.fieldIndex(u"MenuID"));
        const qv::Variant name = rs.value(row, rs.fieldIndex(u"MenuName"));
        const qv::Variant caption = rs.value(row, rs.fieldIndex(captionColumn));
        const qv::Variant parent = rs.value(row, rs.fieldIndex(u"ParentMenuID"));
        const qv::Variant position = rs.value(row, rs.fieldIndex(u"MenuPosition"));
        // The order decides which gap is reported: a row lacking both name and caption gives the
        // message about the name. The entries refer to the variants above and hold no copies.
        const struct {
            const qv::Variant& value;
            const MissingText& text;
        } checks[] = {{id, kMenuIdNull}, {name, kMenuNameNull}, {caption, kCaptionNull},
                      {parent, kParentNull}, {position, kPositionNull}};
        for (const auto& check : checks) {
            if (check.value.isMissing())
                return menuError(source, textOf(check.text, chinese));
        }
        ClsMenuID entry;
        qv::Result<qint32> idNumber = id.toLong();
        qv::Result<qint32> parentNumber = parent.toLong();
        qv::Result<qint32> positionNumber = position.toLong();
        qv::Result<QString> nameText = name.toString();
        qv::Result<QString> captionText = caption.toString();
        // All five conversions are tested before any value is read, so a row is added whole or not
        // at all. The pointers refer to the results above, which outlive the loop.
        for (const qv::ErrorInfo* error : {&idNumber.error(), &parentNumber.error(), &positionNumber.error(),
                                           &nameText.error(), &captionText.error()}) {
            if (error->isError())
                return withSource(*error, source);
        }
        entry.MenuID = idNumber.value();
        entry.MenuName = nameText.value();
        entry.MenuCaption = captionText.value();
        entry.ParentMenuID = parentNumber.value();
        entry.MenuPos = positionNumber.value();
        table.add(entry);
    }
    return qv::Status::success();
}

// Stops at a missing value as loadMenuTable does; with no matching rows it succeeds and leaves the
// table as it was.
qv::Status loadHotKeyTable(qv::db::Connection& connection, bool chinese, ClsHotKeys& table)
{
    const QString source = QStringLiteral("SetHotKeyConnectionClass");
    qv::Result<qv::Recordset> rows = connection.query(QStringLiteral(
        "Select MenuName ,VK_HotKey From SysMainMenu Where VK_HotKey Is Not NULL"));
    if (!rows.ok())
        return withSource(rows.error(), source);
    const qv::Recordset& rs = rows.value();
    for (int row = 0; row < rs.recordCount(); ++row) {
        const qv::Variant name = rs.value(row, rs.fieldIndex(u"MenuName"));
        const qv::Variant key = rs.value(row, rs.fieldIndex(u"VK_HotKey"));
        if (name.isMissing())
            return menuError(source, textOf(kMenuNameNull, chinese));
        if (key.isMissing())
            return menuError(source, textOf(kHotKeyNull, chinese));
        // A value that fails to convert to text is replaced by an empty string and the row is
        // still added, whereas loadMenuTable stops on a failed conversion.
        table.add(name.toString().valueOr(QString()), key.toString().valueOr(QString()));
    }
    return qv::Status::success();
}

} // namespace qv::menu
