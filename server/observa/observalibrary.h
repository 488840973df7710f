// ObservaLibrary: the session-state library's start in a process and its one state object.
// Main runs once, when the data server starts: it lets the configuration classes take their texts
// from this library's table (so their errors read in the language in use) and creates the process's
// state object unless the process only registers itself (the start-up rule of ObservatorMain).
// The object is never replaced afterwards: sessions keep references to it. A program that does not
// call Main gets the same start at its first ObservatorProxy, with its own command line.
#pragma once

#include <QString>

#include <memory>

namespace qv::observa {

class TObservator;

class ObservaLibrary {
public:
    // Runs the start-up once per process for this command line (the arguments after the program's
    // name, joined by blanks); later calls do nothing.
    static void Main(const QString& commandLine);
    // The same for this process's own command line.
    static void Main();
    // The process's state object; none before Main and in a registration run.
    [[nodiscard]] static std::shared_ptr<TObservator> ObservatorInstance();
    // At the program's end, once no session is left: lets go of the state object, which unloads
    // while everything it writes with is still there (not among the static objects torn down after
    // main). ObservatorInstance answers none afterwards.
    static void Release();
};

} // namespace qv::observa
