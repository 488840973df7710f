// Settings of T_PMISC. The visibilities are stored as 1 and 0; an unset (-1) visibility is a shown
// bar, so it is stored as 1. Times of day arrive as dates on day zero from the server and as
// 'h:mm:ss' texts from the local table; both are read as the time alone.
#include "mdlprocessothersetup.h"

#include "db/connection.h"
#include "proxy/datacenter.h"
#include "recordset.h"
#include "settingcolumn.h"
#include "settingvalues.h"

#include <QStringList>

#include <variant>

namespace qv::client {

namespace {

// Position ties a column to its field in fieldsOf, so both lists must keep the same order. The
// loops below run over indexes 0 to 7 and treat 0 to 2 as visibilities and 3 to 7 as plain
// numbers; a new column means changing both lists, the loop bounds and perhaps that split.
const char* const kColumns[] = {"F_TOOLBARVISIBLE", "F_HISTORYBARVISIBLE", "F_STATUSBARVISIBLE", "F_WNDTOPLEFT_X",
                                "F_WNDTOPLEFT_Y",   "F_WNDWIDTH",          "F_WNDHEIGHT",        "F_WNDSTATUS"};

// The pointer leads into info itself and is good only as long as info lives. i must be 0 to 7.
int* fieldsOf(WindowInformation& info, int i)
{
    int* fields[] = {&info.ToolbarVisible, &info.HistoryBarVisible, &info.StatusBarVisible, &info.WndTopLeftX,
                     &info.WndTopLeftY,    &info.WndWidth,          &info.WndHeight,        &info.WndStatus};
    return fields[i];
}

// Shared by loading and saving the window settings, so both look at the same row. The id is a
// number and needs no quoting.
QString selectRow(qint32 userId)
{
    return QStringLiteral("Select * From T_PMISC Where F_UID=%1").arg(userId);
}

const QString kSource = QStringLiteral("MdlProcessOtherSetup");

// Minutes sets the seconds to zero: 0:15:30 is kept as 0:15:00, while Seconds keeps it as read.
enum class Cut { Seconds, Minutes };
using Target = std::variant<qint32*, QString*, Currency*, std::pair<QTime*, Cut>>;

// The pointer type held in target picks the conversion. The field is written only after the
// conversion succeeded, so a value that can't be converted leaves the old one in place.
Status assign(const Target& target, const Variant& value)
{
    // get_if answers null when target holds another type, which passes control to the next branch.
    // It points to the stored pointer, hence the double dereference when writing.
    if (auto* number = std::get_if<qint32*>(&target)) {
        const Result<qint32> v = value.toLong();
        if (!v.ok())
            return v.error();
        **number = v.value();
    } else if (auto* text = std::get_if<QString*>(&target)) {
        const Result<QString> v = value.toString();
        if (!v.ok())
            return v.error();
        **text = v.value();
    } else if (auto* money = std::get_if<Currency*>(&target)) {
        const Result<Currency> v = value.toCurrency();
        if (!v.ok())
            return v.error();
        **money = v.value();
    } else {
        // The three other types are ruled out by now, so the pair is what target holds. A type
        // added to Target needs its own branch above this one.
        const auto& [time, cut] = std::get<std::pair<QTime*, Cut>>(target);
        const Result<QTime> v = settingvalues::timeOfDay(value);
        if (!v.ok())
            return v.error();
        *time = cut == Cut::Minutes ? QTime(v.value().hour(), v.value().minute(), 0) : v.value();
    }
    return {};
}

// Reads column of the first row into target; nullKeeps leaves target alone for a missing value.
Status readColumn(const Recordset& rs, const char* column, const Target& target, bool nullKeeps)
{
    return readSettingColumn(rs, QString::fromLatin1(column), kSource, nullKeeps,
                             [&target](const Variant& value) { return assign(target, value); });
}

} // namespace

// ExpenseChargeNumber and ExpenseCashAdvance have no column here and keep what the caller put in
// them; only the personal row can set them.
qint16 LoadDefaultOtherSetup(db::Connection& baseConn, OtherSetup& setup, ErrorInfo& localError)
{
    const Result<Recordset> read = baseConn.query(QStringLiteral("SELECT * FROM DefaultOtherStyle"));
    if (!read.ok()) {
        localError = read.error();
        return -1;
    }
    const Recordset& rs = read.value();
    if (rs.recordCount() == 0) {
        localError = ErrorInfo{3021, kSource, QStringLiteral("The local table DefaultOtherStyle has no row.")};
        return -1;
    }
    // The pointers go straight into the caller's setup, so the order of this list decides which
    // fields are already changed when a later column fails.
    const std::pair<const char*, Target> columns[] = {
        {"AppointmentDuration", std::pair{&setup.AppointmentDuration, Cut::Seconds}},
        {"AppointmentStartDayTime", std::pair{&setup.AppointmentStartDayTime, Cut::Seconds}},
        {"AppointmentEndDayTime", std::pair{&setup.AppointmentEndDayTime, Cut::Seconds}},
        {"AppointmentAlarmBeforeTime", std::pair{&setup.AppointmentAlarmBeforeTime, Cut::Minutes}},
        {"AppointmentTimeSlotInterval", &setup.AppointTimeSlotInterval},
        {"MaxHistoricalRecords", &setup.MaxHistoricalRecords},
        {"DisplayProductComparisonRecords", &setup.DisplayProductComparisonRecords},
        {"MonthLength", &setup.MonthLength},
        {"QuarterLength", &setup.QuarterLength},
        {"YearLength", &setup.YearLength},
    };
    for (const auto& [column, target] : columns) {
        if (const Status s = readColumn(rs, column, target, false); !s.ok()) {
            localError = s.error();
            return -1;
        }
    }
    return 0;
}

// Run this after LoadDefaultOtherSetup: a column without a value leaves the default standing, and
// the reverse order would overwrite the user's choices.
qint16 LoadPersonalOtherSetup(proxy::DataCenter& dataCenter, qint32 userId, OtherSetup& setup, ErrorInfo& serverError)
{
    Recordset rs;
    if (dataCenter.OpenRecordsetByString(rs, QStringLiteral("Select * From T_PMISC  Where F_UID=%1").arg(userId)) < 0) {
        serverError = dataCenter.ErrInfo().error();
        return -1;
    }
    if (rs.recordCount() == 0)
        return 0;
    const std::pair<const char*, Target> columns[] = {
        {"F_MAXHISTORY", &setup.MaxHistoricalRecords},
        {"F_PRDACMPMAX", &setup.DisplayProductComparisonRecords},
        {"F_SOLEINTERVAL", &setup.AppointTimeSlotInterval},
        {"F_FCSLENGTH_MM", &setup.MonthLength},
        {"F_FCSLENGTH_QT", &setup.QuarterLength},
        {"F_FCSLENGTH_YR", &setup.YearLength},
        {"F_DEFAPDUR", std::pair{&setup.AppointmentDuration, Cut::Seconds}},
        {"F_DAYSTIME", std::pair{&setup.AppointmentStartDayTime, Cut::Seconds}},
        {"F_DAYETIME", std::pair{&setup.AppointmentEndDayTime, Cut::Seconds}},
        {"F_ALARMADV", std::pair{&setup.AppointmentAlarmBeforeTime, Cut::Minutes}},
        {"F_DEFORGCHARGE", &setup.ExpenseChargeNumber},
        {"F_DEFADVPAID", &setup.ExpenseCashAdvance},
    };
    for (const auto& [column, target] : columns) {
        // True makes a missing value keep the field. A value that is there but can't be converted
        // still ends the load with -1, with the columns before it already laid over.
        if (const Status s = readColumn(rs, column, target, true); !s.ok()) {
            serverError = s.error();
            return -1;
        }
    }
    return 0;
}

// Only a failed read is an error here. A single value that can't be converted is passed over and
// its field keeps what it had, unlike in the two loads above.
qint16 LoadWindowInformation(proxy::DataCenter& dataCenter, qint32 userId, WindowInformation& info,
                             ErrorInfo& serverError)
{
    Recordset rs;
    if (dataCenter.OpenRecordsetByString(rs, selectRow(userId)) < 0) {
        serverError = dataCenter.ErrInfo().error();
        return -1;
    }
    if (rs.recordCount() == 0)
        return 0;
    for (int i = 0; i < 8; ++i) {
        const Variant value = rs.value(QString::fromLatin1(kColumns[i]));
        if (value.isMissing())
            continue;
        // Visibilities go back to the -1 and 0 form: a stored 1 reads as true and becomes -1, a
        // stored 0 stays 0.
        if (i < 3) {
            const Result<bool> shown = value.toBoolean();
            if (shown.ok())
                *fieldsOf(info, i) = shown.value() ? -1 : 0;
        } else {
            const Result<qint32> number = value.toLong();
            if (number.ok())
                *fieldsOf(info, i) = number.value();
        }
    }
    return 0;
}

qint16 SaveWindowInformation(proxy::DataCenter& dataCenter, qint32 userId, const WindowInformation& state)
{
    if (!dataCenter.Logined())
        return 0;
    Recordset rs;
    // A failed read must not pass for a missing row, or the code below would try to insert a
    // second row for the user.
    if (dataCenter.OpenRecordsetByString(rs, selectRow(userId)) < 0)
        return 0;
    // fieldsOf needs an object it may change, and state is const.
    WindowInformation copy = state;
    QStringList values;
    for (int i = 0; i < 8; ++i) {
        const int value = *fieldsOf(copy, i);
        // Any nonzero visibility becomes 1, so -1 is stored as 1. Later fields go out unchanged: a
        // left edge of -4 is stored as -4.
        values << QString::number(i < 3 ? (value != 0 ? 1 : 0) : value);
    }
    // F_UID leads both the column list and the value list, which keeps every later column level
    // with its value. The other settings of the row aren't named and are left to the table's
    // defaults.
    if (rs.recordCount() == 0) {
        QStringList columns{QStringLiteral("F_UID")};
        for (const char* column : kColumns)
            columns << QString::fromLatin1(column);
        (void)dataCenter.Insert(QStringLiteral("T_PMISC"), columns.join(QLatin1Char(',')),
                                QString::number(userId) + QLatin1Char(',') + values.join(QLatin1Char(',')));
        return 0;
    }
    // Only the window columns are named, such as F_TOOLBARVISIBLE=1,F_HISTORYBARVISIBLE=0, so the
    // user's other settings in the same row stay as they are.
    QStringList set;
    for (int i = 0; i < 8; ++i)
        set << QString::fromLatin1(kColumns[i]) + QLatin1Char('=') + values.at(i);
    (void)dataCenter.Update(QStringLiteral("T_PMISC"), set.join(QLatin1Char(',')), QString(),
                            QStringLiteral("F_UID=%1").arg(userId));
    return 0;
}

} // namespace qv::client
