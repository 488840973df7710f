// Builds the transport's ErrorInfo values; the source text is kept in one place.
#include "rpcerrors.h"

namespace qv::rpc {

QString errorSource()
{
    return QStringLiteral("QUORVEL Sales System - Transport");
}

ErrorInfo makeError(quint32 number, const QString& description)
{
    return ErrorInfo{number, errorSource(), description};
}

} // namespace qv::rpc
