// Scheme rows are read value by value through the appearance library's one table of the 45 names,
// so the stored spellings (FontSizeList, ColorAlternatingBackgroundgrid) live in one place. Every
// SQL text takes its values from the literal helpers.
#include "schemestorage.h"

#include "mdlpublicfunction.h"
#include "optiondatacenter.h"
#include "optionports.h"
#include "optionstate.h"
#include "optiontexts.h"

#include "appearancefields.h"
#include "appearancevalueset.h"
#include "db/connection.h"
#include "messageboxport.h"
#include "sqlliteral.h"

namespace qv::options::MdlPublicFunction {
namespace {

// The cast to qint32 prints the number as signed, so one held as 0xFFFFFFFF appears as -1 and not
// as 4294967295. The box has nothing to decide, so its answer is dropped.
void showSchemeError(const QString& routine, const ErrorInfo& error)
{
    (void)ui::messageBoxPort()->critical(routine, optionText(100) + QString::number(qint32(error.number)) + QLatin1Char('\n')
                                                      + error.description);
}

// Looks the column up before it checks the row, so a column the table lacks is reported as such
// even when the answer has no rows.
Result<Variant> cell(const Recordset& rs, int row, const QString& column)
{
    const int index = rs.fieldIndex(column);
    if (index < 0) {
        ErrorInfo e = ErrorInfo::make(err::ItemNotFound);
        // The two-argument arg() fills both places in one pass, so a percent sign inside the
        // library's text is not taken for a marker. The column name tells which of the many values
        // failed.
        e.description = QStringLiteral("%1 (%2)").arg(e.description, column);
        return e;
    }
    // Rows count from 0: an answer of 3 rows accepts 0 to 2. An empty answer fails here even for
    // the default row 0.
    if (row < 0 || row >= rs.recordCount())
        return ErrorInfo::make(err::NoCurrentRecord);
    return rs.value(row, index);
}

Result<QString> textCell(const Recordset& rs, int row, const QString& column)
{
    const Result<Variant> value = cell(rs, row, column);
    if (!value.ok())
        return value.error();
    return value.value().toString();
}

// Gives the value alone, without the column, so that SaveAsScheme can put the same text after
// "F_UID=" in a condition and first in the value list of an insert.
QString userCondition(qint32 uid)
{
    return sqlliteral::sqlLiteral(Variant::fromLong(uid), datasource::Enum_FieldType::F_Numeral, {});
}

} // namespace

Status ReadDefaultSchemeValues(appearance::clsAppearance& t_Appearance, const Recordset& t_rsScheme, int row)
{
    // All reading goes into a copy that replaces t_Appearance only after the last value was taken,
    // so an error halfway leaves the caller's object as it was.
    appearance::clsAppearance read = t_Appearance;
    // The targets point into the copy. Member and column names differ for two of the three, which
    // is why they are paired by hand here.
    const std::pair<QString*, const char*> names[] = {{&read.Name, "Name"},
                                                      {&read.ChineseName, "ScreenStyleNameChinese"},
                                                      {&read.EnglisName, "ScreenStyleNameEnglish"}};
    for (const auto& [target, column] : names) {
        const Result<QString> text = textCell(t_rsScheme, row, QString::fromLatin1(column));
        if (!text.ok())
            return text.error();
        *target = text.value();
    }
    // Text 0 is appended unchanged to the property name, so the font columns of DefaultScreenStyle
    // must end in exactly that text. A language without such columns ends in the missing-column
    // error of cell.
    const QString language = optionText(0);
    for (const appearance::AppearanceField& field : appearance::appearanceFields()) {
        // Colours are one column for both languages; every font value has one per language.
        const QString column = QString::fromLatin1(field.propertyName)
                               + (field.kind == appearance::FieldKind::Colour ? QString() : language);
        const Result<Variant> value = cell(t_rsScheme, row, column);
        if (!value.ok())
            return value.error();
        if (const Status s = appearance::setFieldValue(read, field, value.value()); !s.ok())
            return s;
    }
    t_Appearance = read;
    return {};
}

Status ReadUserSchemeValues(appearance::clsAppearance& t_Appearance, const Recordset& t_rsScheme, int row)
{
    // Starting from the caller's values is what keeps the three names, since the loop below sets
    // only table fields. As in the default reader, nothing reaches the caller before every field
    // was read.
    appearance::clsAppearance read = t_Appearance;
    for (const appearance::AppearanceField& field : appearance::appearanceFields()) {
        // The server's columns go by fieldName and carry no language suffix, unlike the
        // propertyName look-up for the default schemes.
        const Result<Variant> value = cell(t_rsScheme, row, QString::fromLatin1(field.fieldName));
        if (!value.ok())
            return value.error();
        if (const Status s = appearance::setFieldValue(read, field, value.value()); !s.ok())
            return s;
    }
    t_Appearance = read;
    return {};
}

qint16 GetDefaultSchemes(appearance::ClsAppearances& t_Schemes)
{
    // The lambda gathers every way to fail into one Status, so the message is shown in a single
    // place below.
    const Status done = [&]() -> Status {
        ClsOption* option = CurrentOption();
        // The option values are asked for only when there is a current option. No option and no
        // open connection both end in error 91.
        db::Connection* conn = option ? currentOptionValues().BaseConn : nullptr;
        if (!conn)
            return ErrorInfo::make(91, QStringLiteral("Object variable not set"), QStringLiteral("GetDefaultSchemes"));
        const Result<Recordset> rs = conn->query(QStringLiteral("SELECT * FROM DefaultScreenStyle"));
        if (!rs.ok())
            return rs.error();
        for (int row = 0; row < rs.value().recordCount(); ++row) {
            auto scheme = std::make_shared<appearance::clsAppearance>();
            if (const Status s = ReadDefaultSchemeValues(*scheme, rs.value(), row); !s.ok())
                return s;
            // The key is copied out first because the order in which arguments are evaluated is
            // not fixed: reading scheme->Name inside the Add call could meet a pointer already
            // moved from.
            const QString key = scheme->Name;
            const Result<bool> added = t_Schemes.Add(std::move(scheme), key);
            if (!added.ok())
                return added.error();
        }
        return {};
    }();
    if (done.ok())
        return 0;
    showSchemeError(QStringLiteral("GetDefaultSchemes"), done.error());
    return -1;
}

qint16 LoadUserScheme(OptionDataCenter& t_DataCenter, Recordset& t_rsScheme)
{
    // The two failures keep their error in different places: the id look-up returns its own, while
    // a failed open leaves it in t_DataCenter, to be fetched with ErrInfo.
    const Result<qint32> uid = t_DataCenter.MyInfoUID();
    if (!uid.ok()) {
        showSchemeError(QStringLiteral("LoadUserScheme"), uid.error());
        return -1;
    }
    if (t_DataCenter.OpenRecordsetByString(t_rsScheme, QStringLiteral("Select * from T_PSCREENSTYLE where F_UID=")
                                                           + userCondition(uid.value())
                                                           + QStringLiteral(" And ScreenStyleName<>'Default'"))
        < 0) {
        showSchemeError(QStringLiteral("LoadUserScheme"), t_DataCenter.ErrInfo());
        return -1;
    }
    return 0;
}

qint16 SaveAsScheme(OptionDataCenter& t_DataCenter, appearance::AppearanceValueSet& t_AppearanceValueSet, QWidget* parent)
{
    const std::optional<QString> typed = optionDialogPort().inputBox(parent, optionText(1030), optionText(2413));
    // A cancelled box (no value) and an empty name are treated alike and answer 0. For the caller
    // 0 therefore means that nothing failed, not that something was stored.
    if (!typed || typed->isEmpty())
        return 0;
    const Status done = [&]() -> Status {
        const Result<qint32> uid = t_DataCenter.MyInfoUID();
        if (!uid.ok())
            return uid.error();
        const QString user = userCondition(uid.value());
        Recordset rows;
        // Reads all the user's rows, "Default" included, so typing "default" leads to the
        // overwrite question for that row. The answer is needed even when it has no rows, because
        // the size of the name column is taken from it.
        if (t_DataCenter.OpenRecordsetByString(rows, QStringLiteral("Select * from T_PSCREENSTYLE where F_UID=") + user) < 0)
            return t_DataCenter.ErrInfo();
        const int nameColumn = rows.fieldIndex(u"ScreenStyleName");
        if (nameColumn < 0)
            return ErrorInfo::make(err::ItemNotFound);
        // The name as it will be stored is matched as the table's key compares it: without regard to
        // letter case, and cut to the column, so a name the key would refuse asks to overwrite instead.
        const QString name = GetLeftByBytes(*typed, rows.field(nameColumn).definedSize);
        bool found = false;
        for (int row = 0; row < rows.recordCount() && !found; ++row)
            found = rows.value(row, nameColumn).displayText().compare(name, Qt::CaseInsensitive) == 0;
        if (!found) {
            QString names;
            QString values;
            // Names and values are parallel lists. The insert puts F_UID and ScreenStyleName
            // before the one and their two literals before the other, so both additions must keep
            // the same order.
            if (const Status s = t_AppearanceValueSet.GetListAppearanceFldString(names, values); !s.ok())
                return s;
            if (t_DataCenter.Insert(QStringLiteral("T_PSCREENSTYLE"), QStringLiteral("F_UID,ScreenStyleName,") + names,
                                    user + QLatin1Char(',') + sqlliteral::quoteText(name) + QLatin1Char(',') + values)
                < 0)
                return t_DataCenter.ErrInfo();
            // The name joins the value set only once the insert has succeeded. Overwriting adds no
            // name, as no new row appears.
            t_AppearanceValueSet.AddScheme(name);
            return {};
        }
        if (ui::messageBoxPort()->question(QString(), optionText(1031)) != ui::MessageAnswer::Yes)
            return {};
        const Result<QString> set = t_AppearanceValueSet.GetListSetValue();
        if (!set.ok())
            return set.error();
        // The condition holds the name as typed and cut: "blue" reaches a row stored as "Blue"
        // because the key ignores letter case. F_UID keeps other users' schemes of the same name
        // out of the update.
        if (t_DataCenter.Update(QStringLiteral("T_PSCREENSTYLE"), set.value(), QString(),
                                QStringLiteral("F_UID=") + user + QStringLiteral(" And ScreenStyleName=")
                                    + sqlliteral::quoteText(name))
            < 0)
            return t_DataCenter.ErrInfo();
        return {};
    }();
    if (done.ok())
        return 0;
    showSchemeError(QStringLiteral("SaveAsScheme"), done.error());
    return -1;
}

} // namespace qv::options::MdlPublicFunction
