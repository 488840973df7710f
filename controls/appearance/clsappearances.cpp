// The collection error is made here once for the whole library, so each of its collections speaks
// with the same numbers and source.
#include "clsappearances.h"

namespace qv::appearance {

qv::ErrorInfo collectionError(quint32 number, const QString& description)
{
    QString text = description;
    if (text.isEmpty() && number == controls::keyederr::KeyAlreadyUsed)
        text = QStringLiteral("This key is already associated with an element of this collection");
    else if (text.isEmpty())
        text = QStringLiteral("Invalid procedure call or argument");
    return qv::ErrorInfo::make(number, text, QStringLiteral("QuorvelAppearance"));
}

qv::Result<bool> ClsAppearances::Add(Scheme NewAppearance, const QString& sKey)
{
    const qv::Status added = m_schemes.append(sKey, std::move(NewAppearance));
    if (!added.ok())
        return added.error();
    return false;
}

} // namespace qv::appearance
