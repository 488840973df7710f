// The record-type reads of the authority editor through the manager's data-server session.
#pragma once

#include "recordtypetable.h"

namespace qv::proxy {
class DataCenter;
}

namespace qv::manager::authorities {

class DataCenterReader : public RecordTypeReader {
public:
    // The session stays the caller's and outlives the reader.
    explicit DataCenterReader(proxy::DataCenter& session) : m_session(session) {}
    [[nodiscard]] std::int32_t OpenRecordsetByString(Recordset& rs, const QString& text, ErrorInfo& error) override;

private:
    proxy::DataCenter& m_session;
};

} // namespace qv::manager::authorities
