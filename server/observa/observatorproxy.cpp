// Every proxy answers the library's one instance.
#include "observatorproxy.h"

#include "observalibrary.h"

namespace qv::observa {

std::shared_ptr<TObservator> ObservatorProxy::DataServerMonitor() const
{
    return ObservaLibrary::ObservatorInstance();
}

} // namespace qv::observa
