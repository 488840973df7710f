// The option store's routines for appearance schemes: the installation's default schemes (rows of
// the local DefaultScreenStyle, font values in the columns of the user's language) and the user's
// own schemes (rows of the server's T_PSCREENSTYLE; the row "Default" is the user's current scheme,
// the others the schemes saved under a name). Failures are shown in a message box titled with the
// routine's name and answer -1.
#pragma once

#include "clsappearance.h"
#include "clsappearances.h"

#include "recordset.h"
#include "result.h"

#include <QtGlobal>

class QWidget;

namespace qv::appearance {
class AppearanceValueSet;
}

namespace qv::options {

class OptionDataCenter;

namespace MdlPublicFunction {

// Adds every default scheme to t_Schemes under its Name, read over the local connection of
// CurrentOption. On failure the schemes added before it stay.
[[nodiscard]] qint16 GetDefaultSchemes(appearance::ClsAppearances& t_Schemes);
// The user's named schemes (every row but "Default").
[[nodiscard]] qint16 LoadUserScheme(OptionDataCenter& t_DataCenter, Recordset& t_rsScheme);
// Asks for a name and stores the editor's values under it: a new row, or after the overwrite
// question the row of that name. The name is cut to the column's size in bytes and then compared
// without regard to letter case, as the table's key compares it. An empty name or No writes nothing.
[[nodiscard]] qint16 SaveAsScheme(OptionDataCenter& t_DataCenter, appearance::AppearanceValueSet& t_AppearanceValueSet,
                                  QWidget* parent = nullptr);
// All 48 properties from row of a DefaultScreenStyle answer; the error of a missing column or Null.
[[nodiscard]] Status ReadDefaultSchemeValues(appearance::clsAppearance& t_Appearance, const Recordset& t_rsScheme,
                                             int row = 0);
// The 45 values from row of a T_PSCREENSTYLE answer; the names stay as they are.
[[nodiscard]] Status ReadUserSchemeValues(appearance::clsAppearance& t_Appearance, const Recordset& t_rsScheme,
                                          int row = 0);

} // namespace MdlPublicFunction
} // namespace qv::options
