// One column definition of a grid: which data-source field the column shows, its header text,
// display picture, widths in pixels, display order and the editor it gets. A plain record that the
// host and the grid both read and write; ClsGridTitles::Add gives a new title its starting values
// (width 100, visible, placed last), a title made on its own starts from the values below.
#pragma once

#include "variant.h"

#include <QPixmap>
#include <QString>

namespace qv::grid {

struct ClsGridTitle {
    QString Name;                 // the data-source field; the key in the collection
    QString DisplayName;          // header text
    QPixmap BooleanPicture;       // drawn in the column's true Boolean cells; null: none
    QString DisplayFormat;        // display picture ("#,##0.00"); the title check fills an empty one
    qint16 DefaultWidth = 0;      // pixels, from the title table
    bool Visible = false;
    qint16 Width = 0;             // pixels; the column takes Width + 1 with its grid line
    bool DisplayCommand = false;  // the column's editor gets a cell button
    qint32 CommandDisplayMode = 0; // which built-in glyph that button shows
    QPixmap CommandPicture;       // own glyph of the button; null: the built-in one
    QString Description;          // shown by the column chooser
    float Order = 0;              // display position; renumbered 1, 2, 3 ... by the display order
    float DefaultOrder = 0;       // position from the title table; the chooser's reset goes back to it
    qv::Variant Jump;             // not Empty: the cells are jump cells
    bool MultiLine = false;       // edited in the multi-line editor
    bool DefaultChange = false;   // the user changed width, order or visibility since the read
};

} // namespace qv::grid
