#include "skipdeleteconfirmation.h"

namespace qv::attachments {
namespace {

// Everything runs on the user-interface thread.
bool s_skip = false;

} // namespace

bool SkipDeleteConfirmation::isSet()
{
    return s_skip;
}

SkipDeleteConfirmation::Guard::Guard()
{
    s_skip = true;
}

SkipDeleteConfirmation::Guard::~Guard()
{
    s_skip = false;
}

} // namespace qv::attachments
