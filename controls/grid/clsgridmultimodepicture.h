// One picture of a multi-mode column: the cell value it stands for and the picture drawn for it
// (one picture per audit status, per assignment type ...). The linked title is for hosts; the grid
// never reads it.
#pragma once

#include "clsgridtitle.h"

#include "variant.h"

#include <QPixmap>
#include <QString>

#include <memory>

namespace qv::grid {

class ClsGridMultiModePicture {
public:
    QString Name;       // the key in the collection
    qv::Variant Value;  // the cell value the picture stands for
    QPixmap Picture;

    // The linked column definition; reading it when none is set makes an empty one.
    [[nodiscard]] std::shared_ptr<ClsGridTitle> GridTitle();
    void setGridTitle(std::shared_ptr<ClsGridTitle> title) { m_gridTitle = std::move(title); }

private:
    std::shared_ptr<ClsGridTitle> m_gridTitle;
};

} // namespace qv::grid
