// Raising an event to every registered party (private to the data source's own files).
// Listeners may register or unregister while an event is being raised: entries removed meanwhile
// are set to null and dropped once the outermost dispatch has finished, so the loop never walks a
// changed vector and raising an event allocates nothing.
#pragma once

#include "clsrecordset.h"

#include <algorithm>

namespace qv::datasource {

template<class Call>
void ClsRecordset::raise(Call&& call)
{
    struct Depth {
        ClsRecordset& rs;
        explicit Depth(ClsRecordset& r) : rs(r) { ++rs.m_dispatchDepth; }
        ~Depth()
        {
            if (--rs.m_dispatchDepth == 0 && rs.m_listenersRemoved) {
                std::erase(rs.m_listeners, nullptr);
                rs.m_listenersRemoved = false;
            }
        }
    } depth(*this);
    for (size_t i = 0; i < m_listeners.size(); ++i) {
        if (ClsRecordsetListener* listener = m_listeners[i])
            call(*listener);
    }
}

} // namespace qv::datasource
