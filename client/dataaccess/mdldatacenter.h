// MdlDataCenter: the client's one data-server session and the facts its login reads once (the own
// company with its currency, the signed-in user and team), with the reads every controller uses:
// by frame name, by SQL text (and two small local lists that never reach the server), the server's
// clock and simple SELECT texts. The start-up creates it with the session and logs in; the
// shut-down logs out. Answers are 0 for success and -1 for failure.
#pragma once

#include "errorinfo.h"
#include "recordset.h"
#include "variant.h"

#include <QString>

#include <functional>
#include <memory>

namespace qv::proxy {
class DataCenter;
}

namespace qv::client {

class CurrencyPicker;

class MdlDataCenter {
public:
    // Takes the session (not yet logged in). picker is asked when the own company has no currency;
    // without one, such a login fails.
    explicit MdlDataCenter(std::unique_ptr<proxy::DataCenter> dataCenter, CurrencyPicker* picker = nullptr);
    ~MdlDataCenter();
    MdlDataCenter(const MdlDataCenter&) = delete;
    MdlDataCenter& operator=(const MdlDataCenter&) = delete;

    [[nodiscard]] proxy::DataCenter& DataCenter() { return *m_dataCenter; }
    void setCurrencyPicker(CurrencyPicker* picker) { m_picker = picker; }
    // Asked when the server wants the user's password before it logs the session in; answers true
    // once the session is logged in. Without it such a login fails with the server's error.
    using PasswordCheck = std::function<bool(proxy::DataCenter&)>;
    void setPasswordCheck(PasswordCheck check) { m_passwordCheck = std::move(check); }
    // Asked when the server lets the logged-in session do nothing before the user has replaced
    // the password an administrator gave; answers true once the new password is stored. Without
    // it, or when it answers false, such a login fails.
    void setPasswordChange(PasswordCheck change) { m_passwordChange = std::move(change); }

    // The data server's "wrong password", "password required" (a caller over the network always
    // gives one) and "change the given password first" errors.
    static constexpr quint32 kWrongPassword = 0x800402BCu;
    static constexpr quint32 kPasswordRequired = 0x800402BEu;
    static constexpr quint32 kPasswordMustChange = 0x800402CBu;
    // The data server's refusal of a list whose range the user may not browse: such a list is left
    // empty without a box (the screens he may not open show their no-authority page instead).
    static constexpr quint32 kBrowseNotAllowed = 0x80040310u;

    // Logs in (through the password check when the server asks for the password) and reads the
    // own company and the user's row. Shows nothing: a failure leaves the session's error in
    // ServerStageError(), which stays empty when the user gave up at the password check.
    [[nodiscard]] qint16 DCenterLogin();
    // Logs out; a refusal is shown ("Logout: " and the server's text) and the session kept.
    qint16 DCenterLogout();
    // Reads a frame; a refusal shows the information window titled "DCenterOpenRecordset", except
    // kBrowseNotAllowed, which shows nothing, and a lost connection, which the error box tells.
    [[nodiscard]] qint16 DCenterOpenRecordset(Recordset& rs, const QString& FrameName, const QString& Condition = {},
                                              const QString& OrderBy = {}, const QString& GroupBy = {},
                                              const QString& MasterRecordID = {});
    // Reads the frame of a list id (GetColumnName); an unknown id has shown its box there and the
    // empty frame name is refused by the server like any unknown frame.
    [[nodiscard]] qint16 DCenterOpenRecordsetByID(Recordset& rs, qint32 ListID, const QString& Condition = {},
                                                  const QString& OrderBy = {}, const QString& GroupBy = {},
                                                  const QString& MasterRecordID = {});
    // "PROB" and "ACTPER" (exact text, any case) give local lists; a text beginning with
    // "SELECT " is sent as it is, anything else as "SELECT * FROM " + Text. Shows nothing.
    [[nodiscard]] qint16 DCenterOpenRecordsetByString(Recordset& rs, const QString& Text);

    // "select <Columns or *> from Source[ where Condition][ order by OrderBy]".
    [[nodiscard]] static QString GetSelectString(const QString& Source, const QString& Columns,
                                                 const QString& Condition, const QString& OrderBy);
    // The server's clock to the second, its date at midnight, its time of day on day zero; Empty
    // when the server cannot be asked.
    [[nodiscard]] Variant GetSysDateTime();
    [[nodiscard]] Variant GetSysDate();
    [[nodiscard]] Variant GetSysTime();
    // The same cuts of a given day number (for callers with their own clock).
    [[nodiscard]] static Variant dateTimeToSecond(double day);
    [[nodiscard]] static Variant dateOnly(double day);
    [[nodiscard]] static Variant timeOnly(double day);

    // Shows the session's error when it has one (none for kBrowseNotAllowed), else the local one
    // under Name.
    void ShowDCenterError(const QString& Name, const ErrorInfo& local = {});

    // ---- sharing and ownership (mdldatacentersharing.cpp). TableName is "TBLACCOUNT", "TBLCONTACT"
    // or "TBLOPPORTUNITY", RecordID the record's key, users TBLUSER.F_UID numbers.
    // The server's three operations; a refusal shows the information window titled by the
    // wrapper's name with "Error: " and the server's text, and answers -1.
    [[nodiscard]] qint16 ShareGrant(const QString& TableName, const QString& RecordID, qint32 ToUser);
    [[nodiscard]] qint16 OwnerTransfer(const QString& TableName, const QString& RecordID, qint32 FromUser,
                                       qint32 ToUser);
    [[nodiscard]] qint16 ShareRevoke(const QString& TableName, const QString& RecordID, qint32 FromUser);
    // Shares the record with ToUser unless ToUser already has an access-list row for it (0 then,
    // without a server write).
    [[nodiscard]] qint16 RecordShareGrant(const QString& TableName, const QString& RecordID, qint32 ToUser);
    // Hands the record from FromUser (the signed-in owner) to ToUser in one server transaction:
    // ToUser is granted first when needed, then made the owner, then FromUser is taken off. Any
    // failure rolls the whole transaction back and is shown; the record keeps its owner and list.
    [[nodiscard]] qint16 RecordOwnerTransfer(const QString& TableName, const QString& RecordID, qint32 FromUser,
                                             qint32 ToUser);

    // The error of the last failed login.
    [[nodiscard]] const ErrorInfo& ServerStageError() const { return m_stageError; }

    // ---- the facts read at login (see the data model of the login).
    qint32 UserID = -1;
    QString UserLoginName;
    QString SelfAccountID;
    qint32 SelfCurrencyIndex = 0;
    QString SelfAccountName;
    QString SelfAccountShortName;
    QString SelfCurrencyCode;
    QString SelfCurrencySign;
    Variant UserDuty, UserGivenName, UserJobTitle, UserPrefix, UserSurname;
    Variant UserTeamID, UserTeamName;
    Variant UserMobileTel, UserOfficeFax, UserOfficeTel, UserEmail;

private:
    [[nodiscard]] bool readOwnCompany(Recordset& rs);
    [[nodiscard]] qint16 failLogin(const ErrorInfo& local);

    std::unique_ptr<proxy::DataCenter> m_dataCenter;
    CurrencyPicker* m_picker = nullptr;
    PasswordCheck m_passwordCheck;
    PasswordCheck m_passwordChange;
    ErrorInfo m_stageError;
};

// The two lists answered without the server: "PROB" (0 to 100 by 10) and "ACTPER" (by 25); an
// unknown name gives a closed recordset.
[[nodiscard]] Recordset localPickList(const QString& name);

} // namespace qv::client
