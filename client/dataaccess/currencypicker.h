// What the login needs when the own company has no currency yet: a window, shown modally, through
// which the user gives the own company its currency. It answers nothing; the login reads the own
// company again to learn the outcome.
#pragma once

namespace qv::proxy {
class DataCenter;
}

namespace qv::client {

class CurrencyPicker {
public:
    virtual ~CurrencyPicker() = default;
    // Shows the window until the user closes it; writes through dataCenter.
    virtual void pickOwnCompanyCurrency(proxy::DataCenter& dataCenter) = 0;
};

} // namespace qv::client
