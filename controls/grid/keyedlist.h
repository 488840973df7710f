// The grid's collections keep their items in the controls' shared keyed collection, with the grid's
// own error texts and source.
#pragma once

#include "gridtexts.h"
#include "keyedcollection.h"

namespace qv::grid {

template<class T>
using KeyedList = qv::controls::KeyedCollection<T, &gridError>;

} // namespace qv::grid
