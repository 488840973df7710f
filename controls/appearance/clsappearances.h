// ClsAppearances: the schemes the options dialog offers, in the order added, each reachable by
// position from 1 or by its key (letter case not counted). The schemes themselves are shared: a
// change through an item is a change of the stored scheme.
#pragma once

#include "appearancecollection.h"
#include "clsappearance.h"

#include <memory>

namespace qv::appearance {

class ClsAppearances {
public:
    using Scheme = std::shared_ptr<clsAppearance>;

    // Appends the scheme itself, under sKey when it is not empty. Answers false once added; 457
    // for a key already held leaves the collection as it was.
    [[nodiscard]] qv::Result<bool> Add(Scheme NewAppearance, const QString& sKey = QString());
    // Makes no scheme: answers none whatever it is given and leaves the collection alone. The
    // argument list stands for the published one, which no caller fills.
    template<class... Args>
    [[nodiscard]] Scheme Create(Args&&...) const
    {
        return nullptr;
    }
    // The scheme at a position (1 = first) or under a key; error 5 for anything else.
    [[nodiscard]] qv::Result<Scheme> Item(const qv::Variant& vntIndexKey) const { return m_schemes.item(vntIndexKey); }
    [[nodiscard]] qint32 Count() const { return m_schemes.count(); }
    // Removes the scheme; the ones behind it move up. Error 5 as for Item.
    [[nodiscard]] qv::Status Remove(const qv::Variant& vntIndexKey) { return m_schemes.remove(vntIndexKey); }
    // The schemes in position order.
    [[nodiscard]] QList<Scheme> NewEnum() const { return m_schemes.items(); }

private:
    AppearanceCollection<clsAppearance> m_schemes;
};

} // namespace qv::appearance
