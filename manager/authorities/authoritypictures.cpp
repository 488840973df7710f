/*
 * Builds a resource path from the state name and loads that picture, answering a null pixmap for
 * empty or unmatched names.
 */
#include "authoritypictures.h"

#include <QFile>

namespace qv::manager::authorities {

QPixmap authorityStatePicture(const QString& state)
{
    const QString path = QStringLiteral(":/quorvel/authorities/") + state + QStringLiteral(".png");
    if (state.isEmpty() || !QFile::exists(path))
        return {};
    return QPixmap(path);
}

} // namespace qv::manager::authorities
