// OptionBuild: what the option library's dialog does differently in its column-set build. The
// dialog asks the build in force for its texts, its caption, the page it opens on, the page loaders LoadMe
// runs, the pages a cash advance leaves usable, OK's save, and whether a dialog closed without a
// save is reported. The option library's own build is in force unless a ScopedOptionBuild names
// another one for the thread (the column-set class does, around its dialog).
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace qv::options {

class frmOption;

class OptionBuild {
public:
    using Loader = qint16 (frmOption::*)();
    virtual ~OptionBuild() = default;

    // Text number of the build's own table in the language in use (optionText asks the build in
    // force).
    [[nodiscard]] virtual QString text(int number) const = 0;
    [[nodiscard]] virtual QString caption() const = 0;
    [[nodiscard]] virtual int openingPage() const = 0;
    [[nodiscard]] virtual QList<Loader> loaders() const = 0;
    // Sets which pages can be chosen once the cash advance box was checked.
    virtual void cashChecked(frmOption& dialog, bool acceptable) const = 0;
    // OK's save under the progress window: 0 or -1; the dialog is closed either way.
    virtual qint16 save(frmOption& dialog) const = 0;
    // True when a dialog closed without a save raises E_OptionCancel.
    [[nodiscard]] virtual bool reportsCancel() const = 0;
};

// The option library's build.
[[nodiscard]] const OptionBuild& optionLibraryBuild();
// The build in force on this thread.
[[nodiscard]] const OptionBuild& currentOptionBuild();

class ScopedOptionBuild {
public:
    explicit ScopedOptionBuild(const OptionBuild& build);
    ~ScopedOptionBuild();
    ScopedOptionBuild(const ScopedOptionBuild&) = delete;
    ScopedOptionBuild& operator=(const ScopedOptionBuild&) = delete;

private:
    const OptionBuild* m_previous;
};

} // namespace qv::options
