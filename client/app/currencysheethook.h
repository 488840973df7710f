// The currency pop-up hosts the sheets library's currency sheet: the client names it to the pop-up at
// start-up, through the pop-up's sheet factory.
#pragma once

namespace qv::client {

// Makes every currency pop-up opened from now on host a currency sheet.
void installCurrencySheet();

} // namespace qv::client
