// The column bar is found among the window's children by type, so the window needs no accessor
// for it; a window without one simply keeps its design colours there.
#include "mainwindowstyle.h"

#include "screenstylescheme.h"

#include "columnbarlist.h"
#include "columnbartitle.h"
#include "frmmain.h"
#include "olecolor.h"

#include <QPalette>

namespace qv::client {

// Carries the scheme into three parts of the window: the screen area's palette, the column bar's
// group titles and its item list. Each part is looked up by itself and skipped when it is absent,
// so a missing one does not keep the others from being styled.
void applyMainWindowStyle(shell::FrmMain& window, const ScreenStyleScheme& s)
{
    if (QWidget* area = window.screenArea()) {
        const QColor back = ui::oleToColor(s.ColorFormBack, area->palette());
        // A scheme colour that converts to no valid colour leaves the area's palette untouched.
        if (back.isValid()) {
            QPalette palette = area->palette();
            // Only the Window role changes in the copied palette; text, buttons and the other
            // roles keep their colours.
            palette.setColor(QPalette::Window, back);
            area->setPalette(palette);
        }
    }
    if (auto* title = window.findChild<columnbar::ColumnBarTitle*>()) {
        title->setColorTitleBackground(s.ColorTitleBackgroundColumnbar);
        title->setColorTitleActive(s.ColorTitleActiveColumnbar);
        title->setColorTitleBorder(s.ColorTitleBorderColumnbar);
        // Titles and list both have a setColorFocus, but each takes its own scheme field, so the
        // two are not interchangeable.
        title->setColorFocus(s.ColorTitleFocusColumnbar);
        title->setColorTitleText(s.ColorTitleTextColumnbar);
        title->setFontBoldTitle(s.FontBoldTitleColumnbar);
        title->setFontNameTitle(s.FontNameTitleColumnbar);
        title->setFontSizeTitle(s.FontSizeTitleColumnbar);
    }
    if (auto* list = window.findChild<columnbar::ColumnBarList*>()) {
        list->setColorListBorder(s.ColorListBorderColumnbar);
        list->setColorListActive(s.ColorListActiveColumnbar);
        list->setColorListBackground(s.ColorListBackgroundColumnbar);
        list->setColorFocus(s.ColorListFocusColumnbar);
        list->setColorListText(s.ColorListTextColumnbar);
        list->setFontBoldList(s.FontBoldListColumnbar);
        list->setFontNameList(s.FontNameListColumnbar);
        list->setFontSizeList(s.FontSizeListColumnbar);
    }
}

} // namespace qv::client
