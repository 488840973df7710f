/*
 * Decides by a fixed list; a kind outside it, zero and negatives included, opens nothing.
 */
#include "connectionentry.h"

namespace qv::server {

bool OpensConnection(qint32 serverBaseOS)
{
    switch (serverBaseOS) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 7:
        return true;
    default:
        return false;
    }
}

} // namespace qv::server
