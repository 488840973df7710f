// The session ports over the data server's proxies: what the program itself uses.
#pragma once

#include "sessionports.h"

#include <memory>

namespace qv::proxy {
class PersonalInformation;
}

namespace qv::manager {

[[nodiscard]] std::unique_ptr<ManagingPort> managingPortOver(std::unique_ptr<proxy::ManagingCenter> center);
[[nodiscard]] std::unique_ptr<DataPort> dataPortOver(std::unique_ptr<proxy::DataCenter> center);
[[nodiscard]] std::shared_ptr<RightsPort> rightsPortOver(std::shared_ptr<proxy::PersonalInformation> info);

} // namespace qv::manager
