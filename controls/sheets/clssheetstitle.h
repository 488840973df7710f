// One field title of a sheet: the caption of the field's title label and the display format of its
// value, keyed by the column name. Plain values; the sheets and their hosts read and write them.
#pragma once

#include <QString>

namespace qv::sheets {

struct ClsSheetsTitle {
    QString Name;          // column name of the data-source field (a field control's tag)
    QString DisplayName;   // caption of the field's title label
    QString Description;   // descriptive text of the field
    bool MultiLine = false;
    QString DisplayFormat; // format picture of the field's value
    bool DisplayCommand = false; // the currency sheet gives the field a button
};

} // namespace qv::sheets
