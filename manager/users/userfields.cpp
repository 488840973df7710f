// The field table is the one place the block's columns are named; the grid's and the sheet's
// titles and the save refer to the same names.
#include "userfields.h"

#include "clsrecordset.h"
#include "sqlliteral.h"

namespace qv::manager::users {

using datasource::Enum_DateType;
using datasource::Enum_FieldType;

namespace {

// These short names keep the table rows narrow; DefineUserFields and UserSetList also compare
// against D and N.
constexpr Enum_FieldType T = Enum_FieldType::F_Text;
constexpr Enum_FieldType D = Enum_FieldType::F_Date;
constexpr Enum_FieldType B = Enum_FieldType::F_Boolean;
constexpr Enum_FieldType N = Enum_FieldType::F_Numeral;
constexpr Enum_DateType Day = Enum_DateType::D_YMD;
constexpr Enum_DateType Stamp = Enum_DateType::D_YMDHNS;

// The row order is the order in which DefineUserFields adds the fields. Every row fills the date
// type, but it is applied only to D rows, so the Stamp on a text or number row has no effect.
constexpr UserFieldDef kFields[] = {
    {"F_NTDOMAIN", T, Stamp, true},        {"F_ULOGINNAME", T, Stamp, true},     {"F_ISACTIVE", B, Stamp, true},
    {"F_USURNAME", T, Stamp, true},        {"F_UGIVENNAME", T, Stamp, true},     {"F_NICKNAME", T, Stamp, true},
    {"F_UPREFIX", T, Stamp, true},         {"F_BIRTHDAY", D, Day, true},         {"F_OFFICETEL", T, Stamp, true},
    {"F_OFFICEFAX", T, Stamp, true},       {"F_MOBILETEL", T, Stamp, true},      {"F_HOMETEL", T, Stamp, true},
    {"F_EMAIL", T, Stamp, true},           {"F_ADDRESS", T, Stamp, true},        {"F_SPOUSENAME", T, Stamp, true},
    {"F_ANNUAL", D, Day, true},            {"F_UNO", T, Stamp, true},            {"TEAM_NAME", T, Stamp, true},
    {"LEADER_LOGINNAME", T, Stamp, true},  {"F_UJOBTITLE", T, Stamp, true},      {"F_UDUTY", T, Stamp, true},
    {"F_EMPLOYEDTIME", D, Day, true},      {"MRMPSN_LOGINNAME", T, Stamp, false}, {"F_MRMTIME", D, Stamp, false},
    {"F_MDFCOUNT", N, Stamp, false},       {"CREATOR_LOGINNAME", T, Stamp, false}, {"F_CREATTIME", D, Stamp, false},
    {"F_UID", N, Stamp, true},             {"F_TEAMID", N, Stamp, true},         {"F_LEADERID", N, Stamp, true},
};

// How a missing value of an item is written.
enum class Missing { EmptyText, Null };

// UserSetList picks the team and leader rules by column name, not by type, and both ignore the
// missing member. A further F_Numeral item would need its own branch there, or it would be written
// as quoted text.
struct SetItem {
    const char* column;
    Enum_FieldType type; // F_Text, F_Date; F_Numeral marks the team and leader rules
    Missing missing;
};

// Domain, login and active flag are absent because the save sends them through Add, Rename,
// Activate and Deactivate instead of Update.
constexpr SetItem kSetItems[] = {
    {"F_USURNAME", T, Missing::EmptyText}, {"F_UGIVENNAME", T, Missing::EmptyText}, {"F_NICKNAME", T, Missing::Null},
    {"F_UPREFIX", T, Missing::Null},       {"F_BIRTHDAY", D, Missing::Null},        {"F_OFFICETEL", T, Missing::Null},
    {"F_OFFICEFAX", T, Missing::Null},     {"F_MOBILETEL", T, Missing::Null},       {"F_HOMETEL", T, Missing::Null},
    {"F_EMAIL", T, Missing::Null},         {"F_ADDRESS", T, Missing::Null},         {"F_SPOUSENAME", T, Missing::Null},
    {"F_ANNUAL", D, Missing::Null},        {"F_UNO", T, Missing::Null},             {"F_TEAMID", N, Missing::Null},
    {"F_LEADERID", N, Missing::Null},      {"F_UJOBTITLE", T, Missing::Null},       {"F_UDUTY", T, Missing::Null},
    {"F_EMPLOYEDTIME", D, Missing::Null},
};

// The value must already be an SQL literal, since it is joined unchanged: F_UNO with '7' gives
// "F_UNO = '7', ". The save relies on the trailing comma and space: a change chops exactly two
// characters, and an add appends its F_MDFCOUNT item directly.
QString item(const char* column, const QString& value)
{
    return QString::fromLatin1(column) + QStringLiteral(" = ") + value + QStringLiteral(", ");
}

// A failed conversion keeps its error number, but gains the column name in front of the text, so
// the message shown tells which item was wrong.
Result<qint32> wholeNumber(const Variant& value, const char* column)
{
    const Result<qint32> number = value.toLong();
    if (!number.ok()) {
        ErrorInfo error = number.error();
        error.source = QStringLiteral("TransactUserRecord");
        error.description = QString::fromLatin1(column) + QStringLiteral(": ") + error.description;
        return error;
    }
    return number;
}

} // namespace

std::span<const UserFieldDef> userFieldDefs()
{
    // The span refers to a static table, so it stays valid for the whole run and callers need no
    // copy.
    return kFields;
}

void DefineUserFields(datasource::ClsRecordset& rs)
{
    for (const UserFieldDef& def : kFields) {
        datasource::ClsFields* field = rs.Add(QString::fromLatin1(def.name));
        if (field == nullptr)
            continue; // reported by the data source
        field->FieldType = def.type;
        if (def.type == D)
            field->DateType = def.dateType;
        if (def.type == N)
            field->NumType = datasource::Enum_NumType::N_Integer;
        field->Edit = def.editable;
    }
}

QString QueryUserListText(qint32 userShowMode, const QString& condition, const QString& orderBy)
{
    QString text = QStringLiteral("Select * From VW_USER ");
    // Any mode other than 1 and 2 filters nothing, so the condition then has to open the Where
    // clause itself. Mode 1 with condition F_UNO='7' and no order gives "Select * From VW_USER
    // Where F_ISACTIVE=1 And F_UNO='7' Order By F_ULOGINNAME ASC".
    switch (userShowMode) {
    case 1:
    case 2:
        text += userShowMode == 1 ? QStringLiteral("Where F_ISACTIVE=1 ") : QStringLiteral("Where F_ISACTIVE=0 ");
        if (!condition.isEmpty())
            text += QStringLiteral("And ") + condition;
        break;
    default:
        if (!condition.isEmpty())
            text += QStringLiteral("Where ") + condition;
        break;
    }
    // The order fragment comes without the words Order By, which are added here.
    if (!orderBy.isEmpty())
        text += QStringLiteral(" Order By ") + orderBy;
    else
        text += QStringLiteral(" Order By F_ULOGINNAME ASC");
    return text;
}

// The reader is also asked for TEAM_NAME and LEADER_LOGINNAME, which are not sent themselves but
// decide how the two id columns are written.
Result<QString> UserSetList(const UserValue& value)
{
    QString list;
    for (const SetItem& def : kSetItems) {
        const QString column = QString::fromLatin1(def.column);
        if (column == QLatin1String("F_TEAMID")) {
            const Variant name = value(QStringLiteral("TEAM_NAME"));
            const Variant id = value(column);
            // Team 1 is sent when either the team name or the id is missing, so clearing the name
            // resets the team even if the old id is still in the row. F_TEAMID is never sent as
            // NULL.
            qint32 team = 1;
            if (!name.isMissing() && !id.isMissing()) {
                const Result<qint32> number = wholeNumber(id, def.column);
                if (!number.ok())
                    return number.error();
                team = number.value();
            }
            list += item(def.column, QString::number(team));
            continue;
        }
        if (column == QLatin1String("F_LEADERID")) {
            const Variant leader = value(QStringLiteral("LEADER_LOGINNAME"));
            const Variant id = value(column);
            // The login name decides first: without it the leader is cleared, whatever F_LEADERID
            // still holds. With a name and id 12 the item is "F_LEADERID = 12, "; with a name
            // alone nothing is added, and the list has 18 items instead of 19.
            if (leader.isMissing()) {
                list += item(def.column, QStringLiteral("NULL"));
            } else if (!id.isMissing()) {
                const Result<qint32> number = wholeNumber(id, def.column);
                if (!number.ok())
                    return number.error();
                list += item(def.column, QString::number(number.value()));
            }
            // A leader named without his number keeps the stored leader.
            continue;
        }
        const Variant v = value(column);
        if (v.isMissing()) {
            list += item(def.column, def.missing == Missing::EmptyText ? QStringLiteral("''") : QStringLiteral("NULL"));
            continue;
        }
        if (def.type == D) {
            // An empty result is the sign that the value could not be read as a date. Returning
            // here drops the items already built, so no partial list reaches Update.
            const QString date = sqlliteral::formatDateValue(v, QStringLiteral("mm/dd/yyyy"));
            if (date.isEmpty())
                return ErrorInfo::make(13, column + QStringLiteral(": Type mismatch"), QStringLiteral("TransactUserRecord"));
            list += item(def.column, QLatin1Char('\'') + date + QLatin1Char('\''));
            continue;
        }
        list += item(def.column, sqlliteral::quoteText(v.displayText()));
    }
    return list;
}

// The signature matches UserSetList so that it can be assigned to UserSaveOptions::setList. It has
// no failing path, as its five items are all texts and need no number or date conversion.
Result<QString> PickUserSetList(const UserValue& value)
{
    struct Item {
        const char* column;
        const char* missing;
    };
    static constexpr Item kItems[] = {{"F_USURNAME", "''"}, {"F_UGIVENNAME", "''"}, {"F_UPREFIX", "NULL"},
                                      {"F_UJOBTITLE", "NULL"}, {"F_UDUTY", "NULL"}};
    QString list;
    for (const Item& def : kItems) {
        const Variant v = value(QString::fromLatin1(def.column));
        list += item(def.column, v.isMissing() ? QString::fromLatin1(def.missing) : sqlliteral::quoteText(v.displayText()));
    }
    return list;
}

QString UserReadBackText(qint32 uid)
{
    // Save::readBack looks up its columns by name in this result, so a column added to
    // stampColumns or to a screen's readBackAfterAdd must be selected here too.
    return QStringLiteral("Select F_UROLES, F_RMODULEAUTH, F_AMODULEAUTH, F_TEAMID, F_ISACTIVE, MRMPSN_LOGINNAME, "
                          "F_MRMTIME, F_MDFCOUNT, CREATOR_LOGINNAME, F_CREATTIME From VW_USER Where F_UID = ")
        + QString::number(uid);
}

} // namespace qv::manager::users
