// The events of the column bar model, delivered synchronously to every registered listener in the
// order of registration. Before-events carry a Cancel flag (false on entry) that a listener sets to
// refuse the selection; the hosts use it when their current screen cannot be left.
#pragma once

#include <QString>

namespace qv::columnbar {

class ClsColumnsListener {
public:
    virtual ~ClsColumnsListener() = default;
    virtual void mouseClickBefore(const QString& titleName, const QString& listName, bool& cancel) {}
    virtual void selectChangeBefore(const QString& titleName, const QString& listName, bool& cancel) {}
    virtual void titleChange() {}
    virtual void listChange() {}
    virtual void mouseClick(const QString& titleName, const QString& listName) {}
    virtual void selectChangeAfter(const QString& titleName, const QString& listName) {}
    virtual void columnBarInit() {}
    // The model is going away; a listener that keeps a pointer to it drops it here.
    virtual void columnsDestroyed() {}
};

} // namespace qv::columnbar
