// What the currency picker writes: a new currency (code required, the other texts when given) and
// the own company's choice of currency. Each answers the data server's error on failure; a new
// currency is added in its own transaction and rolled back when it cannot be read back.
#pragma once

#include "result.h"

#include <QString>

namespace qv::proxy {
class DataCenter;
}

namespace qv::client {

struct NewCurrency {
    QString code;
    QString sign;
    QString name;
    QString country;
};

// Adds the currency and answers the index the server gave it.
[[nodiscard]] Result<qint32> addCurrency(proxy::DataCenter& dataCenter, const NewCurrency& currency);
// Makes the currency of that index the own company's.
[[nodiscard]] Status pickOwnCompanyCurrency(proxy::DataCenter& dataCenter, qint32 currencyIndex);

} // namespace qv::client
