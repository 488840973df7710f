// The option library's build: every page loaded, every page but the Expense report's usable with a
// valid cash advance, the full save, no report of a cancelled dialog.
#include "optionbuild.h"

#include "frmoption.h"
#include "optiontexts.h"

#include <QTabWidget>

namespace qv::options {
namespace {

// Supplies the option library's own answers to the dialog's questions and keeps, per thread, a
// pointer to the build that replaces them. currentOptionBuild falls back on the library's build
// while that pointer is null. A ScopedOptionBuild sets the pointer for its lifetime and then puts
// the previous one back, so scopes can nest.
class LibraryBuild final : public OptionBuild {
public:
    QString text(int number) const override { return optionLibraryText(number); }
    QString caption() const override { return optionText(2001); }
    int openingPage() const override { return frmOption::General; }
    QList<Loader> loaders() const override
    {
        return {&frmOption::LoadGeneralValue,      &frmOption::LoadAppearanceValue, &frmOption::LoadCalendarValue,
                &frmOption::LoadExpenseReportValue, &frmOption::LoadStartupValue,    &frmOption::LoadDefaultQueryValue,
                &frmOption::LoadColumnsValue};
    }
    void cashChecked(frmOption& dialog, bool acceptable) const override
    {
        // The Expense report's page is left out, so it stays as it was when an unacceptable
        // advance disables the others.
        for (int tab : {frmOption::General, frmOption::AppearanceTab, frmOption::Calendar, frmOption::Startup,
                        frmOption::DefaultQuery, frmOption::Column})
            dialog.SSTab1()->setTabEnabled(tab, acceptable);
    }
    qint16 save(frmOption& dialog) const override { return dialog.Save(); }
    bool reportsCancel() const override { return false; }
};

thread_local const OptionBuild* t_build = nullptr;

} // namespace

const OptionBuild& optionLibraryBuild()
{
    static const LibraryBuild s_build;
    return s_build;
}

const OptionBuild& currentOptionBuild()
{
    return t_build ? *t_build : optionLibraryBuild();
}

ScopedOptionBuild::ScopedOptionBuild(const OptionBuild& build) : m_previous(t_build)
{
    // Only the address is kept, so the build must outlive this scope.
    t_build = &build;
}

ScopedOptionBuild::~ScopedOptionBuild()
{
    t_build = m_previous;
}

} // namespace qv::options
