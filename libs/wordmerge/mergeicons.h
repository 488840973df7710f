// The seven pictures of the merge-field tree, drawn in code at 16×16 and kept under their keys.
#pragma once

#include <QIcon>
#include <QString>

namespace qv::wordmerge {

// "nodechild", "nodechildselect", "nodechildnoselect", "nodeparentlist", "nodeparentgrid",
// "nodeparentopen", "nodeparentclose"; a null icon for any other key.
[[nodiscard]] QIcon mergeTreeIcon(const QString& key);

} // namespace qv::wordmerge
