// Every proxy answers the library's one instance.
#include "observatorproxy.h"

#include "observalibrary.h"

namespace qv::observa {

std::shared_ptr<TObservator> ObservatorProxy::DataServerMonitor() const
{
    // The library starts with its first use when its host did not start it explicitly.
    ObservaLibrary::Main();
    return ObservaLibrary::ObservatorInstance();
}

} // namespace qv::observa
