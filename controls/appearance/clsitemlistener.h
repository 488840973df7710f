// What the appearance item tree tells the controls attached to it. Every event is delivered at once,
// in the order the listeners were attached; a handler may call the tree again, and the nested events
// arrive inside the outer one. Each event does nothing unless a listener overrides it.
#pragma once

#include <QString>

namespace qv::appearance {

class ClsItemListener {
public:
    virtual ~ClsItemListener() = default;
    virtual void SelectMainItem(const QString& /*MainItemName*/) {}
    virtual void SelectItem(const QString& /*ItemName*/) {}
    virtual void ChangeItemValue(const QString& /*ItemName*/, const QString& /*ItemValue*/) {}
    virtual void InitItems() {}
    virtual void Refresh() {}
    virtual void ChangeItemName(const QString& /*MainItemName*/, const QString& /*ItemName*/) {}
};

} // namespace qv::appearance
