// The start-up rule itself belongs to ObservatorMain of the shared database routines.
#include "observalibrary.h"

#include "observaerrors.h"
#include "tobservator.h"

#include "configmessages.h"
#include "observatormain.h"

#include <QCoreApplication>

#include <mutex>

namespace qv::observa {
namespace {

std::once_flag s_started;
std::shared_ptr<TObservator> s_instance;

} // namespace

void ObservaLibrary::Main(const QString& commandLine)
{
    std::call_once(s_started, [&commandLine] {
        config::ConfigMessages::setTextSource([](int id) { return observaTextIfPresent(id); });
        if (server::ObservatorMain::createsInstance(commandLine))
            s_instance = std::make_shared<TObservator>();
    });
}

void ObservaLibrary::Main()
{
    // Without an application object there is no command line to read: nothing asks to register.
    Main(QCoreApplication::instance() ? server::ObservatorMain::processCommandLine() : QString());
}

std::shared_ptr<TObservator> ObservaLibrary::ObservatorInstance()
{
    return s_instance;
}

void ObservaLibrary::Release()
{
    s_instance.reset();
}

} // namespace qv::observa
