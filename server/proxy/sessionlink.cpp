// The link's tries are paced from 100 ms, doubling to half a second: a restarted server answers
// within a fraction of a second, so a session is back at most half a second after its server, and a
// try at a server that is down costs a refused connect.
#include "sessionlink.h"

#include "datacentercontract.h"
#include "managingcentercontract.h"
#include "subobjectcontract.h"

#include "rpcerrors.h"

#include "language.h"
#include "stringtable.h"

#include <QElapsedTimer>
#include <QSet>
#include <QThread>

namespace qv::proxy {
namespace {

namespace dc = contract::datacenter;
namespace mc = contract::managingcenter;
namespace su = contract::sysusers;
namespace sr = contract::sysroles;

constexpr int kFirstPauseMs = 100;
constexpr int kLongestPauseMs = 500;
// The error numbers of the data server's refused ticket and lost transaction (DataHost 5884, 5885).
constexpr quint32 kTicketRefused = 0x80040384u;
constexpr quint32 kLinkTransactionLost = 0x80040385u;
// The server could not look at the ticket just now (DataHost 5980): not a refusal, tried again.
constexpr quint32 kResumeNotNow = 0x800403F0u;

QString proxyText(int id)
{
    static const text::StringTable english = text::StringTable::load(QStringLiteral("DataProxy"), text::Language::English);
    static const text::StringTable chinese = text::StringTable::load(QStringLiteral("DataProxy"), text::Language::Chinese);
    return text::currentLanguage() == text::Language::Chinese ? chinese.text(id) : english.text(id);
}

// A failure to reach a server that another try may mend; a server that cannot be trusted or a
// refusal of the server itself is not one.
bool worthAnotherTry(const ErrorInfo& error)
{
    return rpc::RpcClient::linkLost(error) || error.number == rpc::err::ServerExecFailure
           || error.number == rpc::err::Timeout || error.number == rpc::err::InvalidData
           || error.number == rpc::err::ClassNotRegistered;
}

} // namespace

SessionLink::SessionLink(rpc::ObjectActivator activator, QString host, QString classId, rpc::ObjectId root)
    : m_activator(std::move(activator))
    , m_host(std::move(host))
    , m_classId(std::move(classId))
    , m_root(root)
{
}

void SessionLink::setEndpoint(rpc::ObjectActivator activator, QString host)
{
    m_activator = std::move(activator);
    m_host = std::move(host);
}

void SessionLink::noteSubObject(const QString& method, rpc::ObjectId id)
{
    if (id == rpc::kNoObject)
        return;
    for (const auto& [name, first] : m_subObjects) {
        if (name == method)
            return;
    }
    m_subObjects.emplace_back(method, id);
}

ErrorInfo SessionLink::cutError()
{
    return ErrorInfo{kLinkTransactionLost, QStringLiteral("QUORVEL Sales System"), proxyText(1)};
}

bool SessionLink::signInAgain()
{
    if (!m_events.signIn)
        return false;
    return m_events.signIn(ErrorInfo{kTicketRefused, QStringLiteral("QUORVEL Sales System - Data Server"), proxyText(4)});
}

bool SessionLink::restore(rpc::RpcClient& client, ErrorInfo& error)
{
    if (m_events.lost)
        m_events.lost();
    QElapsedTimer since;
    since.start();
    int pauseMs = kFirstPauseMs;
    for (;;) {
        const Try done = attempt(client, error);
        if (done == Try::Done) {
            ++m_restores;
            m_longestRestoreMs = qMax(m_longestRestoreMs, since.elapsed());
            // The server rolled back the transaction the link was lost in, unless it was being
            // committed: that commit is asked again and answers what became of it.
            if (m_inTransaction && !m_committing)
                m_cut = true;
            if (m_events.ended)
                m_events.ended(true);
            return true;
        }
        const bool again = done == Try::Again
                           && (m_events.keepTrying ? m_events.keepTrying(since.elapsed(), error)
                                                   : since.elapsed() < kDefaultPatienceMs);
        if (!again) {
            if (m_events.ended)
                m_events.ended(false);
            return false;
        }
        if (m_events.pause)
            m_events.pause(pauseMs);
        else
            QThread::msleep(ulong(pauseMs));
        pauseMs = qMin(pauseMs * 2, kLongestPauseMs);
    }
}

SessionLink::Try SessionLink::attempt(rpc::RpcClient& client, ErrorInfo& error)
{
    const Result<rpc::ObjectId> root = m_activator.reattach(client, m_classId, m_host);
    if (!root.ok()) {
        error = root.error();
        return worthAnotherTry(error) ? Try::Again : Try::GiveUp;
    }
    client.clearRebinding();
    if (root.value() != m_root)
        client.rebind(m_root, root.value());
    // The session's objects are asked for in the order it first handed them out, so the new
    // connection numbers them as the old one did; the error object first, the others once the
    // session is back (they need its user).
    const auto rebindObject = [&](const QString& method, rpc::ObjectId first) -> Try {
        const Result<rpc::Answer> answer = client.call(m_root, method);
        if (!answer.ok()) {
            error = answer.error();
            return rpc::RpcClient::linkLost(error) ? Try::Again : Try::GiveUp;
        }
        const rpc::ObjectId now = rpc::ObjectId(answer.value().result.toLong().valueOr(0));
        if (now != rpc::kNoObject && now != first)
            client.rebind(first, now);
        return Try::Done;
    };
    for (const auto& [method, first] : m_subObjects) {
        if (method != dc::ErrInfo::name())
            continue;
        if (const Try t = rebindObject(method, first); t != Try::Done)
            return t;
    }
    bool resumed = false;
    const QString ticket = m_ticketOf ? m_ticketOf->m_ticket : m_ticket;
    if (!ticket.isEmpty()) {
        rpc::Arguments args{rpc::Argument(Variant::fromString(ticket))};
        const Result<rpc::Answer> answer = client.call(m_root, dc::Resume::name(), args);
        if (!answer.ok()) {
            error = answer.error();
            return rpc::RpcClient::linkLost(error) ? Try::Again : Try::GiveUp;
        }
        resumed = answer.value().result.toLong().valueOr(-1) == 0;
    }
    if (!resumed) {
        // Why, in the server's words: the ticket refused, or none to offer.
        error = ErrorInfo{kTicketRefused, QStringLiteral("QUORVEL Sales System - Data Server"), QString()};
        for (const auto& [method, first] : m_subObjects) {
            if (method != dc::ErrInfo::name())
                continue;
            const Result<rpc::Answer> text = client.call(first, contract::errorinformation::Description::name());
            if (text.ok())
                error.description = text.value().result.displayText();
            const Result<rpc::Answer> number = client.call(first, contract::errorinformation::Number::name());
            if (!ticket.isEmpty() && number.ok()
                && quint32(number.value().result.toLong().valueOr(0)) == kResumeNotNow) {
                // A restarted server whose database is still busy with every client coming back at
                // once: the ticket holds, and the next try takes the session up.
                error.number = kResumeNotNow;
                return Try::Again;
            }
        }
        m_ticket.clear();
        if (error.description.isEmpty())
            error.description = proxyText(2);
        if (!m_events.signIn || !m_events.signIn(error))
            return Try::GiveUp;
        // A session that follows another's ticket has none of its own to ask for.
        if (!m_ticketOf) {
            const Result<rpc::Answer> issued = client.call(m_root, dc::SessionTicket::name());
            if (issued.ok())
                m_ticket = issued.value().result.displayText();
        }
    }
    for (const auto& [method, first] : m_subObjects) {
        if (method == dc::ErrInfo::name())
            continue;
        if (const Try t = rebindObject(method, first); t != Try::Done)
            return t;
    }
    return Try::Done;
}

bool SessionLink::mayRepeat(const QString& method)
{
    // Calls that only look (and the transaction's begin and rollback, which a new session starts
    // from nothing): sent again as they were.
    static const QSet<QString> looks{
        dc::ErrInfo::name(), dc::FileField::name(), dc::SerialNo::name(), dc::MyInfo::name(), dc::DocBundle::name(),
        dc::Logined::name(), dc::RecordReferenced::name(), dc::Refresh::name(), dc::OpenRecordset::name(),
        dc::GetReport::name(), dc::GetStatistic::name(), dc::OpenRecordsetByString::name(), dc::SysDateTime::name(),
        dc::NewGUID::name(), dc::InTransaction::name(), dc::BeginTrans::name(), dc::RollbackTrans::name(),
        dc::UploadedLogRecords::name(), contract::errorinformation::Number::name(), contract::errorinformation::Source::name(),
        contract::errorinformation::Description::name(), contract::personalinformation::UID::name(),
        contract::personalinformation::LoginName::name(), contract::personalinformation::TEAMID::name(),
        contract::personalinformation::RolesMask::name(), contract::personalinformation::ModuleAuthorities::name(),
        contract::personalinformation::PermissionOn::name(),
        // The administrators' session and its users and roles objects.
        mc::Logined::name(), mc::Users::name(), mc::Roles::name(), mc::Domains::name(), mc::DomainUsers::name(),
        mc::UserStatus::name(), su::IsOnline::name(), su::GetRolesMask::name(), su::GetHeritageModuleAuthorities::name(),
        su::GetAdditionalModuleAuthorities::name(), su::GetModuleAuthorities::name(),
        su::GetHeritageRecordAuthorities::name(), su::GetAdditionalRecordAuthorities::name(),
        su::GetRecordAuthorities::name(), sr::GetModuleAuthorities::name(), sr::GetRecordAuthorities::name()};
    return looks.contains(method);
}

Result<rpc::Arguments> SessionLink::repeat(const QString& method, const rpc::Arguments& args)
{
    if (method == QLatin1String(dc::kNumbered) && args.size() >= dc::kNumberedPrefix) {
        const QString inner = args.at(2).variant().displayText();
        if (m_cut && inner != dc::CommitTrans::name())
            return cutError();
        rpc::Arguments again = args;
        again[1] = rpc::Argument(Variant::fromString(QStringLiteral("1")));
        return again;
    }
    if (method == dc::RollbackTrans::name())
        transactionEnded();
    if (mayRepeat(method))
        return args;
    return rpc::makeError(rpc::err::Disconnected,
                          proxyText(3).arg(method));
}

} // namespace qv::proxy
