// The icons of the menu items: an ordered list of images, each tagged with the menu name of the item it
// belongs to. An item gets the image whose tag equals its menu name (letter case aside), so icons
// follow items even when captions change language or wording.
#pragma once

#include <QIcon>
#include <QList>
#include <QString>

namespace qv::menu {

class MenuImageList {
public:
    // Appends an image under a tag; answers its zero-based index.
    int add(const QString& tag, const QIcon& icon);
    [[nodiscard]] int count() const { return int(m_images.size()); }
    [[nodiscard]] QString tag(int index) const;
    [[nodiscard]] QIcon icon(int index) const;
    // The index of the first image tagged with menuName, or -1. An empty name has no image.
    [[nodiscard]] int findIcon(const QString& menuName) const;

private:
    struct Image {
        QString tag;
        QIcon icon;
    };
    QList<Image> m_images;
};

// The images the client's menus use, drawn at 16 x 16 pixels: commands of the File, Edit, View,
// Records, Query and Help menus and the groups of the Go menu.
[[nodiscard]] MenuImageList defaultMenuImages();

} // namespace qv::menu
