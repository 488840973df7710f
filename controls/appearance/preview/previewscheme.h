// Reads one shipped scheme of the local table DefaultScreenStyle into a scheme record, its font
// values from the columns of the language in use, for the preview program and the tests.
#pragma once

#include "clsappearance.h"
#include "result.h"

#include <QString>

namespace qv::appearance {

// The scheme named name of the local database at path; BadFormat when there is no such row, the
// read's error otherwise.
[[nodiscard]] qv::Result<clsAppearance> readShippedScheme(const QString& path, const QString& name);

} // namespace qv::appearance
