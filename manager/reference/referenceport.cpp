// Reads and updates go through the session port, so that the session's own answers and errors are
// the ones shown; Insert and Delete have no member there and use the proxy behind it.
#include "referenceport.h"

#include "sessionports.h"

#include "proxy/datacenter.h"

namespace qv::manager {

namespace {

// Forwards the reads and writes of one table to a session it borrows and does not own. The one
// error it can raise itself, a write with no proxy behind the session, is kept apart in
// m_ownError. Each of the four operations clears that field first, so errInfo() speaks of the
// latest call: after a refused Insert() and then a failed read it answers the session's error, not
// the old refusal.
class SessionReferencePort final : public ReferenceDataPort {
public:
    explicit SessionReferencePort(DataPort& session) : m_session(session) {}

    qint32 OpenRecordsetByString(Recordset& vRecordset, const QString& vQueryString) override
    {
        m_ownError = {};
        return m_session.OpenRecordsetByString(vRecordset, vQueryString);
    }
    qint32 Insert(const QString& TableName, const QString& FieldsList, const QString& ValuesList,
                  const QString& GUID) override
    {
        proxy::DataCenter* center = writer();
        return center ? center->Insert(TableName, FieldsList, ValuesList, GUID) : -1;
    }
    qint32 Update(const QString& TableName, const QString& SetList, const QString& FromSrc,
                  const QString& Condition) override
    {
        m_ownError = {};
        return m_session.Update(TableName, SetList, FromSrc, Condition);
    }
    qint32 Delete(const QString& TableName, const QString& Condition) override
    {
        proxy::DataCenter* center = writer();
        return center ? center->Delete(TableName, Condition) : -1;
    }
    ErrorInfo errInfo() override { return m_ownError.isError() ? m_ownError : m_session.errInfo(); }

private:
    // Asks the session for its proxy at each write instead of keeping the pointer. A null answer
    // means the refusal is already stored for errInfo(), so Insert() and Delete() have only to
    // answer -1.
    proxy::DataCenter* writer()
    {
        m_ownError = {};
        proxy::DataCenter* center = m_session.dataCenter();
        if (center == nullptr)
            m_ownError = ErrorInfo{0xFFFFFFFFu, QStringLiteral("DataCenter"),
                                   QStringLiteral("The data session cannot write this table.")};
        return center;
    }

    DataPort& m_session;
    ErrorInfo m_ownError;
};

} // namespace

std::unique_ptr<ReferenceDataPort> referencePortOver(DataPort& session)
{
    return std::make_unique<SessionReferencePort>(session);
}

} // namespace qv::manager
