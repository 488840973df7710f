// A client read's rows in parts to the client through its call's channel, where the connection has
// one: the read hands each part on as it fills it (db::RowParts), the call's transport sends it ahead
// of the answer (rpc::RowsChannel). The parts stand once the read succeeded.
#pragma once

#include "callcontext.h"
#include "db/rowparts.h"

namespace qv::datahost {

class RowsToClient final : public db::RowParts {
public:
    // argumentIndex: the call's by-reference recordset the rows are of.
    RowsToClient(rpc::CallContext& context, int argumentIndex)
        : m_channel(context.rows() && context.rows()->takesRows() ? context.rows() : nullptr), m_index(argumentIndex)
    {
    }

    // What the read is given: null where the connection takes no parts.
    [[nodiscard]] db::RowParts* parts() { return m_channel ? this : nullptr; }
    // After the read: the parts stand only when it succeeded (the service's answer 0).
    void finish(qint32 answer)
    {
        if (m_channel && answer == 0)
            m_channel->confirm();
    }

    [[nodiscard]] qint64 partBytes() const override { return m_channel->partBytes(); }
    [[nodiscard]] Status take(const Recordset& part) override { return m_channel->send(m_index, part); }

private:
    rpc::RowsChannel* m_channel;
    int m_index;
};

} // namespace qv::datahost
