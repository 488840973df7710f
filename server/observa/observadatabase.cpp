// A port without notices: the state object asks the database for changes instead.
#include "observadatabase.h"

#include "db/dberrors.h"

namespace qv::observa {

Status ObservaDatabase::Listen(const QString&)
{
    return db::layerError(db::err::NotSupported, QStringLiteral("This database passes no notices between its connections."));
}

Result<bool> ObservaDatabase::AwaitNotification(int)
{
    return db::layerError(db::err::NotSupported, QStringLiteral("This database passes no notices between its connections."));
}

} // namespace qv::observa
