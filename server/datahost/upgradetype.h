// The kinds of DataCenter.Upgrade: which document of a sale is made from which. The values cross
// the data server's interface as fixed 32-bit codes, so the enum is a plain one that also carries
// values outside its members (they are refused).
#pragma once

#include <cstdint>

namespace qv::datahost {

enum TUpgradeType : std::int32_t {
    utOpportunityToQuotation = 0x70703012,
    utOpportunityToContract = 0x70703013,
    utOpportunityToProposal = 0x70703014,
    utQuotationToContract = 0x70712013,
    utContractFromQuotation = 0x7F714F12,
};

} // namespace qv::datahost
