// The pictures of a grid's multi-mode columns, in the order of adding and keyed by name (letter case
// not counted). The cell painter asks GetPicture with each cell's value; one table serves every
// multi-mode column. Every operation reports its own failure in the module's error box, titled with
// the operation's name, and answers none (Count 0, Clear True).
#pragma once

#include "clsgridmultimodepicture.h"
#include "keyedlist.h"

#include "variant.h"

#include <QList>
#include <QPixmap>

#include <memory>

namespace qv::grid {

class ClsGridMultiModePictures {
public:
    // One collection per owner: copies would share the items behind each other's back.
    ClsGridMultiModePictures() = default;
    ClsGridMultiModePictures(const ClsGridMultiModePictures&) = delete;
    ClsGridMultiModePictures& operator=(const ClsGridMultiModePictures&) = delete;

    // Appends a picture for Value (unkeyed when Name is empty); nullptr after the box "Add".
    std::shared_ptr<ClsGridMultiModePicture> Add(const QString& Name, const QPixmap& Picture, const qv::Variant& Value);
    // By name or position from 1; nullptr after the box "Item".
    [[nodiscard]] std::shared_ptr<ClsGridMultiModePicture> Item(const qv::Variant& vntIndexKey) const;
    [[nodiscard]] qint32 Count() const { return m_pictures.count(); }
    // Removes one; an absent one shows the box "Remove".
    void Remove(const qv::Variant& vntIndexKey);
    // Removes all, first to last; False.
    bool Clear();
    [[nodiscard]] QList<std::shared_ptr<ClsGridMultiModePicture>> NewEnum() const { return m_pictures.items(); }

    // The picture of the first item whose Value equals Value: numbers as numbers whatever their
    // width, texts exactly, a number never equal to a text. Empty and Null have none (a null QPixmap).
    [[nodiscard]] QPixmap GetPicture(const qv::Variant& Value) const;

private:
    KeyedList<ClsGridMultiModePicture> m_pictures;
};

} // namespace qv::grid
