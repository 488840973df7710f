// ObservatorProxy: what a data-server session creates to reach the process's one state object.
// Every proxy answers the same object; none when the process was started only to register itself.
#pragma once

#include <memory>

namespace qv::observa {

class TObservator;

class ObservatorProxy {
public:
    [[nodiscard]] std::shared_ptr<TObservator> DataServerMonitor() const;
};

} // namespace qv::observa
