// Where a long client read hands its rows on while it is still reading them: the data server sends
// each part to the client as it is filled, so that the transfer and the client's decoding run beside
// the engine's stepping instead of after it. Parts are whole rows in order, each a recordset of the
// read's own fields; the rows after the last part are the read's answer as usual.
#pragma once

#include "recordset/recordset.h"
#include "value/result.h"

namespace qv::db {

class RowParts {
public:
    virtual ~RowParts() = default;
    // The cells' bytes (as an answer counts them) a part gathers before it is handed on; the first
    // part gathers eight times as many.
    [[nodiscard]] virtual qint64 partBytes() const = 0;
    // Takes one part. An error ends the read with it (the rows handed on before are then void).
    [[nodiscard]] virtual Status take(const Recordset& part) = 0;
};

} // namespace qv::db
