/*
 * Registers the first RunCache constructed as the current one until its destruction; those
 * constructed meanwhile leave it in place.
 */
#include "runcache.h"

#include "userright/personalinformation.h"

namespace qv::sync {

namespace {
RunCache* s_current = nullptr;
}

RunCache::RunCache() : m_owner(s_current == nullptr)
{
    if (m_owner) s_current = this;
}

RunCache::~RunCache()
{
    if (m_owner) s_current = nullptr;
}

RunCache* RunCache::current()
{
    return s_current;
}

} // namespace qv::sync
