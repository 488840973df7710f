// One copy per thread, made on first use; it holds plain values only, so nothing needs tearing down.
#include "gridmodulestate.h"

namespace qv::grid {

GridModuleState& gridModuleState()
{
    thread_local GridModuleState state;
    return state;
}

KeyHookSuspension::KeyHookSuspension() : m_saved(gridModuleState().KeyHookSuspended)
{
    gridModuleState().KeyHookSuspended = true;
}

KeyHookSuspension::~KeyHookSuspension()
{
    gridModuleState().KeyHookSuspended = m_saved;
}

} // namespace qv::grid
