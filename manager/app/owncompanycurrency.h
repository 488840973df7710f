// CheckOwnCompanyCurrency, the start-up's look at the own company's currency: the own company's
// account from TBLSYSINFO, its F_ACCCURRIDX, and when that holds no value one question whether to
// pick one now; OK opens the currency picker, Cancel goes on. 0 when the check ran to its end
// (picked or not), -1 after an error it has reported (no own company: 0x80040001 "Can't find the
// information of my company!"). The start-up goes on either way.
#pragma once

#include <QtGlobal>

#include <functional>

namespace qv::manager {

class DataPort;
class frmPickCurrency;

// Shows the picker until it closes (default: modally); tests drive it instead.
using PickerRunner = std::function<void(frmPickCurrency&)>;

[[nodiscard]] qint32 CheckOwnCompanyCurrency(DataPort& dataCenter, const PickerRunner& runPicker = {});

} // namespace qv::manager
