// Placement and look of the import windows: controls are placed by their twips rectangles, the
// windows take the caller's font and back colour (an OLE colour number, system colours allowed).
#pragma once

#include <QtGlobal>

class QWidget;

namespace qv::import {

struct ImportSession;

// Places w at a rectangle given in twips (relative to its parent).
void placeTwips(QWidget* w, int left, int top, int width, int height);
// A new control of type T on parent, placed at a rectangle given in twips.
template <class T>
T* placedTwips(QWidget* parent, int left, int top, int width, int height)
{
    auto* control = new T(parent);
    placeTwips(control, left, top, width, height);
    return control;
}
// Fixes a window's client size: at least the design size less the frame, and large enough for
// every child with a margin, so no control is cut off whatever the frame measures.
void fixClientSize(QWidget* window, int designWidthTwips, int designHeightTwips);
// The session's dialog font on w (name and size; an empty name or size 0 keeps the default).
void applyDialogFont(QWidget* w, const ImportSession& session);
// The session's back colour behind w.
void applyDialogBackColor(QWidget* w, const ImportSession& session);

} // namespace qv::import
