// The library's error and information boxes and the closing of a record set. A box stays open until
// the user closes it; a message that comes while it is open (from work the modal loop runs) is
// added to it on a new line instead of stacking a second box, and an error replaces its title line.
#pragma once

#include "messageboxrequest.h"
#include "recordset.h"

#include <QString>

#include <memory>

namespace qv::sync {

// The box being shown: what it holds now.
struct SynMessageBox {
    bool visible = false;
    bool error = false;
    QString caption;
    QString titleLine; // "Error:" and the number; empty for the information box
    QString description;
};
[[nodiscard]] const SynMessageBox& openMessageBox();

// Number 0 with an empty description shows nothing; a number shows the error box, 0 the information box.
void ShowErrMessage(const QString& Caption, qint32 Number, const QString& Description);
// Closes the record set when there is one and lets it go; never fails.
void CloseRecordset(std::unique_ptr<Recordset>& rs);

} // namespace qv::sync
