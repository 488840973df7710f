// A column bar listener for tests: writes every event as one line ("ListChange",
// "SelectChangeAfter(Accounts,MyAccounts)") and cancels before-events on request.
#pragma once

#include "clscolumnslistener.h"

#include <QStringList>

namespace qv::columnbar::test {

// Keeps events in the order they arrive, so a test can compare a whole sequence with one list.
// Nothing here clears the list; tests do that between steps.
class EventRecorder : public ClsColumnsListener {
public:
    QStringList events;
    // Copied into the cancel argument of both before-events and not reset after use, so it cancels
    // until the test turns it off.
    bool cancelNext = false;

    void mouseClickBefore(const QString& t, const QString& l, bool& cancel) override
    {
        // Passing both names to one arg() call fills the places together, so a name that itself
        // contains %2 is not substituted again.
        events << QStringLiteral("MouseClickBefore(%1,%2)").arg(t, l);
        cancel = cancelNext;
    }
    void selectChangeBefore(const QString& t, const QString& l, bool& cancel) override
    {
        events << QStringLiteral("SelectChangeBefore(%1,%2)").arg(t, l);
        cancel = cancelNext;
    }
    void titleChange() override { events << QStringLiteral("TitleChange"); }
    void listChange() override { events << QStringLiteral("ListChange"); }
    void mouseClick(const QString& t, const QString& l) override { events << QStringLiteral("MouseClick(%1,%2)").arg(t, l); }
    void selectChangeAfter(const QString& t, const QString& l) override
    {
        events << QStringLiteral("SelectChangeAfter(%1,%2)").arg(t, l);
    }
    void columnBarInit() override { events << QStringLiteral("ColumnBarInit"); }
};

} // namespace qv::columnbar::test
