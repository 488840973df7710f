// ClsItems: one item of the appearance item tree, a scheme value the user can edit: its text in the
// editor's item list and its name, which is the value's field name.
#pragma once

#include <QString>

namespace qv::appearance {

struct ClsItems {
    QString DisplayName;
    QString Name;
};

} // namespace qv::appearance
