// Descriptions of the collection errors, in the wording users of the library know.
#include "mergecollection.h"

namespace qv::wordmerge {

ErrorInfo collectionError(quint32 number)
{
    switch (number) {
    case colerr::KeyAlreadyUsed:
        return ErrorInfo::make(number, QStringLiteral("This key is already associated with an element of this collection"));
    case colerr::InvalidProcedureCall:
        return ErrorInfo::make(number, QStringLiteral("Invalid procedure call or argument"));
    default:
        return ErrorInfo::make(number);
    }
}

} // namespace qv::wordmerge
