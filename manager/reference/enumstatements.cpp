// The texts keep the server's dialect: the help columns of the expense types are named with AS, and
// the expense read joins the two lists in its WHERE clause, so a type whose report or statistic
// index has no row in its list is not listed.
#include "enumstatements.h"

#include "sqlliteral.h"

namespace qv::manager::enumsql {

namespace {

// Turns a table description, a name or a cell value into statement text, and decides when a cell
// counts as missing, ticked or a whole number. Nothing here runs a statement or keeps state; each
// function works from its arguments alone. Names and texts that come in as values pass through
// sqlliteral::quoteText, while table and field names are joined in as they are. The tick and index
// helpers start from isMissing, so a missing value and an empty text get the same answer from
// them.
const QString kCrLf = QStringLiteral("\r\n");

} // namespace

qint32 firstShownColumn(qint32 kind)
{
    switch (kind) {
    // Column 1 of these two kinds is not typed by the user (a database number or F_UID), so the
    // shown columns start after it; a keyed table's column 1 is typed and has to be shown.
    case kIndexed:
    case kPerUser: return 2;
    case kKeyed: return 1;
    default: return 0;
    }
}

QString queryText(const TEnumTableInfo& table, const QString& language)
{
    const QString& name = table.TblName;
    // Fields[0] is read before the kind is looked at, so the table must have at least one field
    // even when the result is an empty text.
    const QString order = QStringLiteral("ORDER BY ") + table.Fields[0].FieldName + QStringLiteral(" ASC");
    // Tested before the kind, so the expense types get the joined read whatever their EnumType is.
    // The index columns exist on both sides of each join, which is why they carry their table's
    // name.
    if (name.compare(kExpenseTypes, Qt::CaseInsensitive) == 0) {
        return QStringLiteral("select ") + name
            + QStringLiteral(".* ,turexpns_rpt_type.F_EPIRPTTYPE AS F_HELPCOL1,turexpns_st_type.F_EPISTTYPE AS F_HELPCOL2")
            + kCrLf + QStringLiteral("From ") + name + QStringLiteral(", turexpns_rpt_type, turexpns_st_type") + kCrLf
            + QStringLiteral("where ") + name + QStringLiteral(".F_EPIRPTTYPEIDX=turexpns_rpt_type.F_EPIRPTTYPEIDX and ")
            + name + QStringLiteral(".F_EPISTTYPEIDX=turexpns_st_type.F_EPISTTYPEIDX") + kCrLf + QStringLiteral("ORDER BY ")
            + name + u'.' + table.Fields[0].FieldName + QStringLiteral(" ASC");
    }
    switch (table.EnumType) {
    case kIndexed:
    case kKeyed: return QStringLiteral("SELECT * ") + kCrLf + QStringLiteral("FROM ") + name + kCrLf + order;
    case kPerUser: {
        QString where = QStringLiteral("WHERE F_UID = ") + QString::number(kSharedUid);
        // For the time frames and "English" the clause ends as F_UID = -1 AND (F_LANGUAGE IS NULL
        // OR F_LANGUAGE = the quoted English). The brackets keep the OR from letting in rows of
        // other users.
        if (!language.isEmpty() && name.compare(kTimeFrames, Qt::CaseInsensitive) == 0)
            where += QStringLiteral(" AND (F_LANGUAGE IS NULL OR F_LANGUAGE = ") + sqlliteral::quoteText(language)
                + QLatin1Char(')');
        return QStringLiteral("SELECT * ") + kCrLf + QStringLiteral("FROM ") + name + kCrLf + where + kCrLf + order;
    }
    default: return {};
    }
}

QString prefixQuery()
{
    return QStringLiteral("Select F_FIELDID,F_FIELDDISPLABEL,F_SNPREFIX From TBLSNPREFIX");
}

QString reportTypeLookup(const QString& name)
{
    // The index comes back under the alias RPTID, and under STID in the statistic look-up, so the
    // result must be read by that name.
    return QStringLiteral("Select F_EPIRPTTYPEIDX As RPTID From turexpns_rpt_type Where F_EPIRPTTYPE=")
        + sqlliteral::quoteText(name);
}

QString statisticTypeLookup(const QString& name)
{
    return QStringLiteral("Select F_EPISTTYPEIDX As STID From turexpns_st_type Where F_EPISTTYPE=")
        + sqlliteral::quoteText(name);
}

QString reportTypeList()
{
    // With distinct, a name that stands on several rows of the list is offered once.
    return QStringLiteral("select distinct F_EPIRPTTYPE from turexpns_rpt_type");
}

QString statisticTypeList()
{
    return QStringLiteral("select distinct F_EPISTTYPE from turexpns_st_type");
}

bool isMissing(const Variant& value)
{
    // The text is not trimmed here, so a cell holding only blanks does not count as missing.
    return value.isMissing() || value.displayText().isEmpty();
}

QString textLiteral(const Variant& value)
{
    return sqlliteral::quoteText(value.displayText());
}

bool isTicked(const Variant& value)
{
    if (isMissing(value))
        return false;
    // Trimming and upper-casing make " False " the same as FALSE, so it is not ticked. Only the
    // exact text 0 counts as zero: "-1" and "00" are ticked.
    const QString text = value.displayText().trimmed();
    return text != QLatin1String("0") && text.toUpper() != QLatin1String("FALSE");
}

QString booleanLiteral(const Variant& value)
{
    return isTicked(value) ? QStringLiteral("'1'") : QStringLiteral("'0'");
}

std::optional<qint64> indexOf(const Variant& value)
{
    if (isMissing(value))
        return std::nullopt;
    bool ok = false;
    // The whole text must be a number that fits 64 bits: " 12 " gives 12, while "12.5", "12a" and
    // a number too large give none.
    const qint64 number = value.displayText().trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

QString checkMessage(Check check, bool chinese)
{
    // There is no default case: a check added to the enum needs its own case here, or it gets the
    // empty text of the last return.
    switch (check) {
    case Check::SomeFieldNull:
        return chinese ? QStringLiteral("错误：某些必填字段值为空！") : QStringLiteral("Err: Some field value is null! ");
    case Check::IndustryNameOnAdd:
        return chinese ? QStringLiteral("错误：行业名称不能为空！") : QStringLiteral("Err: Industry name can not be null! ");
    case Check::IndustryNameOnChange:
        return chinese ? QStringLiteral("错误：行业名称不能为为空！") : QStringLiteral("Err: Industry name can not be null!");
    case Check::ExpenseType:
        return chinese ? QStringLiteral("错误：费用类型不能为空！") : QStringLiteral("Err: Expense type can not be null! ");
    case Check::ReportType:
        return chinese ? QStringLiteral("错误：费用报表类型不能为空！")
                       : QStringLiteral("Err: The type of expense report can not be null!");
    case Check::StatisticType:
        return chinese ? QStringLiteral("错误：费用统计类型不能为空! ")
                       : QStringLiteral("Err: The type of expense statistic can not be null!");
    }
    return {};
}

QString unknownTypeMessage(bool report, const QString& name, bool chinese)
{
    // The name goes in with a single arg call, so a %1 inside the name itself is not replaced in
    // turn.
    if (chinese)
        return (report ? QStringLiteral("错误：没有名为“%1”的费用报表类型！") : QStringLiteral("错误：没有名为“%1”的费用统计类型！"))
            .arg(name);
    return (report ? QStringLiteral("Err: There is no expense report type \"%1\"!")
                   : QStringLiteral("Err: There is no expense statistic type \"%1\"!"))
        .arg(name);
}

} // namespace qv::manager::enumsql
