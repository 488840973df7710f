// The session facade. The login reads through the same text reads as every caller, so what the
// server's guard allows a client is all it relies on. A failure the server did not describe (no
// own company, no currency, no user row) is given a description of its own, so the start-up never
// reports an empty error.
#include "mdldatacenter.h"

#include "currencypicker.h"
#include "dataaccesstexts.h"
#include "listids.h"
#include "referencelanguage.h"

#include "datevalue.h"
#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "messageboxport.h"
#include "proxy/datacenter.h"

namespace qv::client {

namespace {

// Names the client as the source of the errors the login makes up itself; an error that came from
// the server keeps its own source.
const QString kClientSource = QStringLiteral("QUORVEL Sales System - Client");
// The error the original reading of a missing first row gave ("no current record").
constexpr quint32 kNoCurrentRecord = 3021;

Variant fieldOf(const Recordset& rs, const char* name)
{
    return rs.value(QString::fromLatin1(name));
}

// A missing value becomes an empty text here, so a Null column gives an empty fact instead of
// going through displayText().
QString textOrEmpty(const Variant& value)
{
    return value.isMissing() ? QString() : value.displayText();
}

ErrorInfo localError(const QString& description)
{
    return ErrorInfo{kNoCurrentRecord, kClientSource, description};
}

} // namespace

// Takes over the session, which must not be null because the methods use it without a test. The
// picker is only pointed to, so it has to outlive its last use here.
MdlDataCenter::MdlDataCenter(std::unique_ptr<proxy::DataCenter> dataCenter, CurrencyPicker* picker)
    : m_dataCenter(std::move(dataCenter)), m_picker(picker)
{
}

// Defined here because the header only forward-declares proxy::DataCenter, and the unique_ptr
// needs the complete type to delete it.
MdlDataCenter::~MdlDataCenter() = default;

// The session's error wins over the local one, so the local text counts only when the server
// reported nothing, as after a read that succeeds with no rows. Answers -1 in both cases, which
// lets a caller return the call itself.
qint16 MdlDataCenter::failLogin(const ErrorInfo& local)
{
    const ErrorInfo server = m_dataCenter->ErrInfo().error();
    m_stageError = server.isError() ? server : local;
    return -1;
}

// True only for an open recordset with at least one row, so the caller may read fields at once.
// The text does not begin with "SELECT ", so it goes out as "SELECT * FROM VW_ACCOUNT_SELF".
bool MdlDataCenter::readOwnCompany(Recordset& rs)
{
    return DCenterOpenRecordsetByString(rs, QStringLiteral("VW_ACCOUNT_SELF")) == 0 && rs.isOpen()
        && rs.recordCount() > 0;
}

qint16 MdlDataCenter::DCenterLogin()
{
    // Cleared first so that a login that succeeds does not keep the error of an earlier attempt.
    m_stageError = {};
    if (m_dataCenter->Login() < 0) {
        // Only the two password refusals can be resolved here, and only with a check installed;
        // any other refusal ends the login. The check logs the session in itself, which is why
        // Login() is not called again after it.
        const quint32 refusal = m_dataCenter->ErrInfo().error().number;
        const bool asksPassword = refusal == kWrongPassword || refusal == kPasswordRequired;
        if (!asksPassword || !m_passwordCheck)
            return failLogin(localError(QStringLiteral("The data server refused the login.")));
        if (!m_passwordCheck(*m_dataCenter)) {
            // The check has shown what it had to; giving up ends the start-up without a box.
            m_stageError = {};
            return -1;
        }
    }

    Recordset rs;
    bool read = readOwnCompany(rs);
    // A password that must be replaced shows up at this point: Login() has succeeded, but the
    // first read is refused. Once the change is stored the same read is repeated, because the
    // refused one gave no company row.
    if (!read && m_dataCenter->ErrInfo().error().number == kPasswordMustChange) {
        if (!m_passwordChange)
            return failLogin(localError(QStringLiteral("The password must be changed first.")));
        if (!m_passwordChange(*m_dataCenter)) {
            m_stageError = {};
            return -1;
        }
        read = readOwnCompany(rs);
    }
    if (!read)
        return failLogin(localError(QStringLiteral("The own company could not be read.")));
    SelfAccountID = textOrEmpty(fieldOf(rs, "F_ACCID"));
    // The picker's outcome is not asked for: the company is read again and the column decides.
    // Without a picker, or when no currency was chosen, the second test ends the login.
    if (fieldOf(rs, "F_ACCCURRIDX").isMissing()) {
        if (m_picker != nullptr)
            m_picker->pickOwnCompanyCurrency(*m_dataCenter);
        if (!readOwnCompany(rs))
            return failLogin(localError(QStringLiteral("The own company could not be read.")));
        if (fieldOf(rs, "F_ACCCURRIDX").isMissing())
            return failLogin(localError(QStringLiteral("The own company has no currency.")));
    }
    // A value that is present but does not convert to a number fails the login too, with the
    // conversion's error as the local one.
    const Result<qint32> currency = fieldOf(rs, "F_ACCCURRIDX").toLong();
    if (!currency.ok())
        return failLogin(currency.error());
    SelfCurrencyIndex = currency.value();
    SelfAccountName = textOrEmpty(fieldOf(rs, "F_ACCNAME"));
    SelfAccountShortName = textOrEmpty(fieldOf(rs, "F_ACCSNAME"));
    SelfCurrencyCode = textOrEmpty(fieldOf(rs, "CURR_CODE"));
    SelfCurrencySign = textOrEmpty(fieldOf(rs, "CURR_SIGN"));

    const auto info = m_dataCenter->MyInfo();
    if (!info)
        return failLogin(localError(QStringLiteral("The signed-in user is not known.")));
    const Result<QString> login = info->LoginName();
    const Result<qint32> uid = info->UID();
    // Both results are checked before either is stored, so UserLoginName and UserID change
    // together.
    if (!login.ok())
        return failLogin(login.error());
    if (!uid.ok())
        return failLogin(uid.error());
    UserLoginName = login.value();
    UserID = uid.value();

    // For user 7 the text ends in F_UID='7'. DCenterOpenRecordsetByString recognises the
    // lower-case "select " and sends it unchanged. The inner join makes the team compulsory: a
    // user whose team row does not exist yields no row, and the login fails.
    const QString userSql = QStringLiteral("select TBLUSER.*,TBLTEAM.* from TBLUSER inner join TBLTEAM on "
                                           "TBLUSER.F_TEAMID=TBLTEAM.F_TEAMID where F_UID='%1'")
                                .arg(UserID);
    if (DCenterOpenRecordsetByString(rs, userSql) != 0 || rs.recordCount() == 0)
        return failLogin(localError(QStringLiteral("The user's row could not be read.")));
    // These stay Variants, so a missing column remains distinguishable from an empty text.
    // F_TEAMID is in both joined tables, but the join makes the two equal, so either one serves.
    UserDuty = fieldOf(rs, "F_UDUTY");
    UserGivenName = fieldOf(rs, "F_UGIVENNAME");
    UserJobTitle = fieldOf(rs, "F_UJOBTITLE");
    UserPrefix = fieldOf(rs, "F_UPREFIX");
    UserSurname = fieldOf(rs, "F_USURNAME");
    UserTeamID = fieldOf(rs, "F_TEAMID");
    UserTeamName = fieldOf(rs, "F_TEAMNAME");
    UserMobileTel = fieldOf(rs, "F_MOBILETEL");
    UserOfficeFax = fieldOf(rs, "F_OFFICEFAX");
    UserOfficeTel = fieldOf(rs, "F_OFFICETEL");
    UserEmail = fieldOf(rs, "F_EMAIL");
    return 0;
}

qint16 MdlDataCenter::DCenterLogout()
{
    // UserID is the one fact reset here; the others keep their values until the next login.
    if (m_dataCenter->Logout() >= 0) {
        UserID = -1;
        return 0;
    }
    ui::messageBoxPort()->information(QString(), DataAccessTexts::text(102) + m_dataCenter->ErrInfo().Description());
    return -1;
}

qint16 MdlDataCenter::DCenterOpenRecordset(Recordset& rs, const QString& FrameName, const QString& Condition,
                                           const QString& OrderBy, const QString& GroupBy,
                                           const QString& MasterRecordID)
{
    // The session takes its texts in another order than this method: master record, condition,
    // group, order. All are QStrings, so the compiler would not notice a swap.
    if (m_dataCenter->OpenRecordset(rs, FrameName, MasterRecordID, Condition, GroupBy, OrderBy) >= 0) {
        showInLanguage(rs, text::currentLanguage());
        return 0;
    }
    // A list the user may not browse is left out: every screen that shows one would repeat the box.
    if (quint32(m_dataCenter->ErrInfo().Number()) == kBrowseNotAllowed)
        return -1;
    // A lost connection is told as such (once for what the user did), not as a list that failed.
    const qint32 failed = m_dataCenter->ErrInfo().Number();
    const bool lost = dialogs::ErrorReporter::isLostConnection(failed);
    // A lost connection keeps its number and its plain text. Any other failure is passed with
    // number 0 and the prefix of text 1, which selects the information window instead of the error
    // box.
    qint32 number = lost ? failed : 0;
    QString description = lost ? m_dataCenter->ErrInfo().Description()
                               : DataAccessTexts::text(1) + m_dataCenter->ErrInfo().Description();
    dialogs::ErrorReporter::instance().ShowErrMessage(QStringLiteral("DCenterOpenRecordset"), number, description);
    return -1;
}

qint16 MdlDataCenter::DCenterOpenRecordsetByID(Recordset& rs, qint32 ListID, const QString& Condition,
                                               const QString& OrderBy, const QString& GroupBy,
                                               const QString& MasterRecordID)
{
    // A read that fails leaves the rows the list had: a list that could not be refreshed keeps
    // showing them (the box says they may be out of date) instead of turning empty.
    return DCenterOpenRecordset(rs, GetColumnName(ListID), Condition, OrderBy, GroupBy, MasterRecordID);
}

// The name is compared whole and untrimmed, in any case. A step of 0 marks an unknown name and
// gives the closed recordset by which DCenterOpenRecordsetByString knows to ask the server.
Recordset localPickList(const QString& name)
{
    const QString upper = name.toUpper();
    const int step = upper == u"PROB" ? 10 : upper == u"ACTPER" ? 25 : 0;
    if (step == 0)
        return {};
    Recordset rs({FieldInfo{upper, VarType::String, 10, true}});
    // Both ends are included: "PROB" gets 11 rows (0, 10 to 100) and "ACTPER" 5 (0, 25, 50, 75,
    // 100), stored as texts.
    for (int i = 0; i <= 100; i += step)
        (void)rs.appendRow({Variant::fromString(QString::number(i))});
    (void)rs.moveFirst();
    return rs;
}

qint16 MdlDataCenter::DCenterOpenRecordsetByString(Recordset& rs, const QString& Text)
{
    // Local lists are tried first, so these two names never reach the server as frames.
    Recordset local = localPickList(Text);
    if (local.isOpen()) {
        rs = std::move(local);
        return 0;
    }
    // Trimming serves the test only; the text itself is sent with its outer spaces. The blank
    // after SELECT is part of the test, so a frame whose name merely starts with those letters is
    // still wrapped.
    const bool isSelect = Text.trimmed().toUpper().startsWith(QLatin1String("SELECT "));
    const QString sql = isSelect ? Text : QStringLiteral("SELECT * FROM ") + Text;
    // The error stays in the session for the caller, which reports it through failLogin or
    // ShowDCenterError.
    if (m_dataCenter->OpenRecordsetByString(rs, sql) < 0)
        return -1;
    showInLanguage(rs, text::currentLanguage());
    return 0;
}

QString MdlDataCenter::GetSelectString(const QString& Source, const QString& Columns, const QString& Condition,
                                       const QString& OrderBy)
{
    // Source "TBLUSER", no columns, condition "F_UID=7" and order "F_USURNAME" give "select * from
    // TBLUSER where F_UID=7 order by F_USURNAME". The parts go in as they are, so the caller must
    // have quoted its literals.
    QString sql = Columns.trimmed().isEmpty() ? QStringLiteral("select * from ")
                                              : QStringLiteral("select ") + Columns + QStringLiteral(" from ");
    sql += Source;
    if (!OrderBy.isEmpty()) {
        if (!Condition.isEmpty())
            sql += QStringLiteral(" where ") + Condition;
        sql += QStringLiteral(" order by ") + OrderBy;
    } else if (!Condition.isEmpty()) {
        sql += QStringLiteral(" where ") + Condition;
    }
    return sql;
}

// Rebuilding the time from hour, minute and second drops the milliseconds without rounding:
// 14:05:09.640 becomes 14:05:09. A day that cannot be converted gives an Empty Variant.
Variant MdlDataCenter::dateTimeToSecond(double day)
{
    const QDateTime at = dates::toQDateTime(day);
    const QTime t = at.time();
    const Result<double> cut = dates::fromDateTime(at.date(), QTime(t.hour(), t.minute(), t.second()));
    return cut.ok() ? Variant::fromDate(cut.value()) : Variant();
}

Variant MdlDataCenter::dateOnly(double day)
{
    const Result<double> cut = dates::fromDateTime(dates::toDate(day), QTime(0, 0, 0));
    return cut.ok() ? Variant::fromDate(cut.value()) : Variant();
}

// The null date stands for day zero, so 45000.75 keeps only its 0.75, which is 18:00.
Variant MdlDataCenter::timeOnly(double day)
{
    const QTime t = dates::toTime(day);
    const Result<double> cut = dates::fromDateTime(QDate(), QTime(t.hour(), t.minute(), t.second()));
    return cut.ok() ? Variant::fromDate(cut.value()) : Variant();
}

Variant MdlDataCenter::GetSysDateTime()
{
    const Result<double> now = m_dataCenter->SysDateTime().toDate();
    return now.ok() ? dateTimeToSecond(now.value()) : Variant();
}

// Each of the three clock methods asks the server anew. A date and a time that belong together
// should be cut from one GetSysDateTime answer, or midnight may fall between two calls.
Variant MdlDataCenter::GetSysDate()
{
    const Result<double> now = m_dataCenter->SysDateTime().toDate();
    return now.ok() ? dateOnly(now.value()) : Variant();
}

Variant MdlDataCenter::GetSysTime()
{
    const Result<double> now = m_dataCenter->SysDateTime().toDate();
    return now.ok() ? timeOnly(now.value()) : Variant();
}

void MdlDataCenter::ShowDCenterError(const QString& Name, const ErrorInfo& local)
{
    proxy::ErrorInformation& err = m_dataCenter->ErrInfo();
    if (quint32(err.Number()) == kBrowseNotAllowed)
        return; // a list left out, as DCenterOpenRecordset leaves it
    if (err.Number() != 0) {
        qint32 number = err.Number();
        QString description = err.Description();
        dialogs::ErrorReporter::instance().ShowErrMessage(err.Source(), number, description);
        return;
    }
    // Reached when the session holds no error. RecordOwnerTransfer depends on this: its successful
    // rollback clears the session's error, so it hands over the one it saved before.
    qint32 number = qint32(local.number);
    QString description = local.description;
    dialogs::ErrorReporter::instance().ShowErrMessage(Name, number, description);
}

} // namespace qv::client
