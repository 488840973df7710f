// Images are found by a plain scan in list order: a menu holds a few dozen images, and the first image
// of a tag wins, so a host can put its own image in front of a default one.
#include "menuimagelist.h"

namespace qv::menu {

int MenuImageList::add(const QString& tag, const QIcon& icon)
{
    m_images.append(Image{tag, icon});
    return int(m_images.size()) - 1;
}

QString MenuImageList::tag(int index) const
{
    return (index >= 0 && index < m_images.size()) ? m_images.at(index).tag : QString();
}

QIcon MenuImageList::icon(int index) const
{
    return (index >= 0 && index < m_images.size()) ? m_images.at(index).icon : QIcon();
}

int MenuImageList::findIcon(const QString& menuName) const
{
    if (menuName.isEmpty())
        return -1;
    for (int i = 0; i < m_images.size(); ++i) {
        if (m_images.at(i).tag.compare(menuName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace qv::menu
