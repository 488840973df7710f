// Each port forwards to its proxy member by member; nothing is kept on this side.
#include "sessionproxies.h"

#include "admintexts.h"

#include "proxy/datacenter.h"
#include "proxy/managingcenter.h"
#include "proxy/personalinformation.h"
#include "proxy/sessionlink.h"
#include "recordset.h"

#include <QHash>

#include <optional>

namespace qv::manager {

namespace {

class ProxyRights final : public RightsPort {
public:
    explicit ProxyRights(std::shared_ptr<proxy::PersonalInformation> info) : m_info(std::move(info)) {}
    Result<qint32> ModuleAuthorities() const override { return m_info->ModuleAuthorities(); }
    Result<qint32> UID() const override { return m_info->UID(); }
    Result<qint32> PermissionOn(qint32 ERType, qint32 AccessRange, qint32 Operation) const override
    {
        return m_info->PermissionOn(ERType, AccessRange, Operation);
    }

private:
    std::shared_ptr<proxy::PersonalInformation> m_info;
};

class ProxyManaging final : public ManagingPort {
public:
    explicit ProxyManaging(std::unique_ptr<proxy::ManagingCenter> center) : m_center(std::move(center)) {}
    qint32 Login() override { return m_center->Login(); }
    qint32 LoginAs(const QString& LoginName, const QString& Password) override
    {
        return m_center->Login(LoginName, Password);
    }
    qint32 Logout() override { return m_center->Logout(); }
    bool Logined() override { return m_center->Logined(); }
    ErrorInfo errInfo() override { return m_center->ErrInfo().error(); }
    proxy::ManagingCenter* managingCenter() override { return m_center.get(); }

private:
    std::unique_ptr<proxy::ManagingCenter> m_center;
};

// The data server's "not signed in" (DataHost 5724).
constexpr quint32 kNotSignedIn = 0x80040260u;

class ProxyData final : public DataPort {
public:
    explicit ProxyData(std::unique_ptr<proxy::DataCenter> center) : m_center(std::move(center)) {}
    qint32 Login() override { return m_center->Login(); }
    qint32 LoginAs(const QString& LoginName, const QString& Password) override
    {
        return m_center->Login(LoginName, Password);
    }
    qint32 ChangeLoginSettings(const QString& OldPassword, const std::optional<QString>& NewPassword,
                               bool AskAtLogin) override
    {
        return m_center->ChangeLoginSettings(OldPassword, NewPassword, AskAtLogin);
    }
    qint32 Logout() override { return m_center->Logout(); }
    bool Logined() override { return m_center->Logined(); }
    ErrorInfo errInfo() override { return m_center->ErrInfo().error(); }
    qint32 OpenRecordsetByString(Recordset& vRecordset, const QString& vQueryString) override
    {
        // The read is passed as a lambda because signedIn may run it twice; both runs fill the
        // same recordset.
        const qint32 answer = signedIn([&] { return m_center->OpenRecordsetByString(vRecordset, vQueryString); });
        if (answer >= 0)
            m_chineseTypes.apply(*m_center, vRecordset);
        return answer;
    }
    qint32 Update(const QString& TableName, const QString& SetList, const QString& FromSrc,
                  const QString& Condition) override
    {
        return signedIn([&] { return m_center->Update(TableName, SetList, FromSrc, Condition); });
    }
    std::shared_ptr<RightsPort> MyInfo() override
    {
        auto info = m_center->MyInfo();
        // A null from the proxy is passed on as a null port, because ProxyRights dereferences its
        // pointer without a check.
        return info ? std::make_shared<ProxyRights>(std::move(info)) : nullptr;
    }
    qint32 Insert(const QString& TableName, const QString& FieldsList, const QString& ValuesList,
                  const QString& GUID) override
    {
        return signedIn([&] { return m_center->Insert(TableName, FieldsList, ValuesList, GUID); });
    }
    qint32 Delete(const QString& TableName, const QString& Condition) override
    {
        return signedIn([&] { return m_center->Delete(TableName, Condition); });
    }
    qint32 RecordReferenced(const QString& TableName, const QString& RecordID) override
    {
        return m_center->RecordReferenced(TableName, RecordID);
    }
    QString NewGUID() override
    {
        auto key = m_center->NewGUID();
        // The error is reduced to an empty text, so a caller has to test for empty before using
        // the key.
        return key.ok() ? key.value() : QString();
    }
    qint32 BeginTrans() override
    {
        const qint32 answer = m_center->BeginTrans();
        // Only a begin that succeeded is counted; a refused one must not switch off the second try
        // in signedIn.
        if (answer >= 0)
            ++m_transactions;
        return answer;
    }
    qint32 CommitTrans() override
    {
        const qint32 answer = m_center->CommitTrans();
        // A failed commit leaves the depth as it was. The clamp keeps a commit without a counted
        // begin at 0 instead of -1, which would let the next begin go uncounted as 0.
        if (answer >= 0)
            m_transactions = qMax(0, m_transactions - 1);
        return answer;
    }
    qint32 RollbackTrans() override
    {
        // One rollback clears the whole count, from 2 to 0 for example, whatever the server then
        // answers.
        m_transactions = 0;
        return m_center->RollbackTrans();
    }
    proxy::DataCenter* dataCenter() override { return m_center.get(); }

private:
    // Runs call; a call outside a transaction that the server answers as not signed in (the data
    // session's sign-in after a refused ticket was declined) asks the user to sign in again through
    // the session's link and goes once more: refused, it did nothing, so nothing is done twice.
    template <class Call>
    qint32 signedIn(const Call& call)
    {
        const qint32 answer = call();
        // The first answer stands if the call succeeded, a transaction is open, there is no link
        // to ask through, or the error is a different one. Number() is cast because the constant
        // has its top bit set: read as a signed 32-bit value the same bits are -2147220896.
        if (answer >= 0 || m_transactions > 0 || !m_center->link()
            || quint32(m_center->ErrInfo().Number()) != kNotSignedIn)
            return answer;
        // There is no loop: the second answer is returned even if it is the same refusal.
        return m_center->link()->signInAgain() ? call() : answer;
    }

    std::unique_ptr<proxy::DataCenter> m_center;
    ChineseRecordTypeNames m_chineseTypes;
    // The depth of the transactions begun through this port.
    int m_transactions = 0;
};

// A data session that is not there: every call fails.
class NoData final : public DataPort {
public:
    qint32 Login() override { return -1; }
    qint32 Logout() override { return 0; }
    bool Logined() override { return false; }
    ErrorInfo errInfo() override
    {
        return ErrorInfo{quint32(-1), QStringLiteral("DataCenter"), QStringLiteral("No data session.")};
    }
    qint32 OpenRecordsetByString(Recordset&, const QString&) override { return -1; }
    qint32 Update(const QString&, const QString&, const QString&, const QString&) override { return -1; }
    std::shared_ptr<RightsPort> MyInfo() override { return nullptr; }
};

} // namespace

DataPort& noDataSession()
{
    // Built at the first call and shared by all callers; it holds no state, and callers get a
    // reference they do not own.
    static NoData none;
    return none;
}

std::unique_ptr<ManagingPort> managingPortOver(std::unique_ptr<proxy::ManagingCenter> center)
{
    return std::make_unique<ProxyManaging>(std::move(center));
}

// Takes ownership of the proxy, which must not be null. The pointer given out by dataCenter() is
// valid only while the returned port lives.
std::unique_ptr<DataPort> dataPortOver(std::unique_ptr<proxy::DataCenter> center)
{
    return std::make_unique<ProxyData>(std::move(center));
}

std::shared_ptr<RightsPort> rightsPortOver(std::shared_ptr<proxy::PersonalInformation> info)
{
    return std::make_shared<ProxyRights>(std::move(info));
}

void ChineseRecordTypeNames::apply(proxy::DataCenter& center, Recordset& rows)
{
    // Asked at each read, so a change of language counts from the next read on.
    if (AdminTexts::text(0) != QLatin1String("Chinese"))
        return;
    const int index = rows.fieldIndex(u"F_RECTYPEIDX");
    const int name = rows.fieldIndex(u"F_RECTYPENAME");
    // An empty result leaves here too, so the names are not fetched before there is a row to show
    // them in.
    if (index < 0 || name < 0 || rows.recordCount() == 0)
        return;
    if (!m_names) {
        Recordset names;
        // Goes to the proxy directly and not through the port, so this read neither calls apply
        // again nor asks the user to sign in.
        if (center.OpenRecordsetByString(names, QStringLiteral("SELECT F_RECTYPEIDX, F_CRECTYPENAME FROM SYSTBLRECTYPE")) < 0)
            return; // the English names stay; the next read asks again
        QHash<qint32, QString> found;
        for (int row = 0; row < names.recordCount(); ++row) {
            const Variant chinese = names.value(row, 1);
            const Result<qint32> type = names.value(row, 0).toLong();
            // Trimming serves only the test for blank: a name of spaces is left out, while a real
            // name is stored with its spaces.
            if (type.ok() && !chinese.isMissing() && !chinese.displayText().trimmed().isEmpty())
                found.insert(type.value(), chinese.displayText());
        }
        // Even an empty map counts as read, so a table without Chinese names is not queried again.
        m_names = std::move(found);
    }
    for (int row = 0; row < rows.recordCount(); ++row) {
        const Result<qint32> type = rows.value(row, index).toLong();
        // A type that is no number is treated like one without a Chinese name: the row keeps the
        // name it has.
        const auto chinese = type.ok() ? m_names->constFind(type.value()) : m_names->constEnd();
        if (chinese != m_names->constEnd())
            (void)rows.setValue(row, name, Variant::fromString(*chinese));
    }
}

} // namespace qv::manager
