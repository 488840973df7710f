#include "hostfollowing.h"

#include "clsfields.h"

#include <exception>

namespace qv::opportunities {

using datasource::ClsRecordset;

// The host moved: the rows linked to its record now current are read again.
class HostFollowingController::HostEvents : public datasource::ClsRecordsetListener {
public:
    explicit HostEvents(HostFollowingController& owner) : m_owner(owner) {}
    void RecordPointerChange() override
    {
        if (m_owner.State != 0)
            (void)m_owner.MyOpenRecordset(m_owner.State);
    }
    void dataSourceDestroyed(ClsRecordset* source) override
    {
        if (m_owner.m_host == source)
            m_owner.attachHost(nullptr);
        if (m_owner.m_namedHost == source)
            m_owner.m_namedHost = nullptr;
    }

private:
    HostFollowingController& m_owner;
};

HostFollowingController::HostFollowingController(ClsRecordset& list, QString rowKey, QString hostKey)
    : m_list(&list), m_rowKey(std::move(rowKey)), m_hostKeyName(std::move(hostKey)),
      m_hostEvents(std::make_unique<HostEvents>(*this))
{
}

HostFollowingController::~HostFollowingController()
{
    // The list (the controller's member) is gone by now; only the host may still hold our listener.
    attachHost(nullptr);
}

void HostFollowingController::setHost(ClsRecordset* host)
{
    if (m_host && m_host == m_namedHost)
        attachHost(host);
    m_namedHost = host;
}

void HostFollowingController::attachHost(ClsRecordset* host)
{
    if (!followHost(m_host, host, m_hostEvents.get()))
        return;
    m_hostKeyField = m_host ? m_hostKeyName : QString();
}

qint16 HostFollowingController::MyOpenRecordset(std::optional<qint32> scope)
{
    try {
        const qint32 openMode = scope.value_or(0) == 0 ? 1 : *scope;
        const Scope* s = scopeOf(openMode);
        if (!s)
            return -1;
        if (openMode != State) {
            // The mode counts as open only once its definitions were read.
            if (prepare(*m_list, s->fields))
                return -1;
            modePrepared();
            State = openMode;
            attachHost(m_namedHost);
            // A jump brings its own record: the screen's starting query would hide it.
            if (s->startingQuery && !jumpOpening())
                (void)initScreenQuery(*m_list);
        }
        m_list->UserOpenMode = datasource::Enum_UserMode::U_User;
        beforeRead();
        (void)m_list->InitDataSource();
        (void)landOn(*m_list, m_rowKey, IDValue);
        return 0;
    } catch (const std::exception&) {
        return -1;
    }
}

void HostFollowingController::MyCloseRecordset()
{
    (void)m_list->CloseDataSource();
    attachHost(nullptr);
    closeWork();
    IDValue = Variant::fromString(QString());
    State = 0;
}

void HostFollowingController::MyExitRecordset()
{
    IDValue = GetValue();
    closeWork();
}

Variant HostFollowingController::GetValue() const
{
    return currentKey(*m_list, m_rowKey);
}

ClsRecordset* HostFollowingController::dataSource(int index) const
{
    return index == 0 ? m_list : nullptr;
}

QString HostFollowingController::hostKey() const
{
    return m_host ? currentKey(*m_host, m_hostKeyName).displayText() : QString();
}

} // namespace qv::opportunities
