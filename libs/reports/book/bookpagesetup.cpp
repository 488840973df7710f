// Paper codes the printing path can map to a page size.
#include "bookpagesetup.h"

namespace qv::reports {

bool isKnownPaperSize(int code)
{
    switch (code) {
    case 1: case 5: case 8: case 9: case 11: case 13:
        return true;
    default:
        return false;
    }
}

} // namespace qv::reports
