// The one default style, built once.
#include "bookstyle.h"

namespace qv::reports {

const BookStyle& defaultBookStyle()
{
    static const BookStyle s_default;
    return s_default;
}

} // namespace qv::reports
