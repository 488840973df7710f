// MdlProcess::ReportError, the system manager's one way of showing an error or an information
// message. Number 0 opens the information box captioned source (nothing at all when the
// description is empty too); any other number opens the error box captioned source, its title line
// "Error" and the number: a component number 0x80040001..0x8004FFFE as its offset, every other one
// as it came. While a box is open a further message extends it (caption and title replaced, a
// different text added on a new line). It raises nothing and answers nothing.
#pragma once

#include "errorinfo.h"

#include <QString>

namespace qv::manager {

class MdlProcess {
public:
    static void ReportError(QString source, qint32 number, QString description);
    // The same for an error as a call left it: its source, number and description.
    static void ReportError(const ErrorInfo& error);
};

} // namespace qv::manager
