// clsAppearance: one appearance scheme, its three names and the 45 colour and font values that the
// client styles its screens with. A plain value: a new scheme holds empty texts, zeros and false.
// Colours are the system's signed colour numbers (a system colour has the top bit set); two of them
// are carried as singles because the stored schemes hand them over that way. The client's scheme in
// force (dialogs::ScreenStyle) holds the same 45 values; toScreenStyle and fromScreenStyle are the
// one place where the two meet.
#pragma once

#include "screenstyle.h"

#include <QString>
#include <QtGlobal>

namespace qv::appearance {

struct clsAppearance {
    QString EnglisName; // the scheme's English display name, spelt as the stored schemes spell it
    QString ChineseName;
    QString Name;
    qint32 ColorFormBack = 0;
    qint32 ColorPopFormBack = 0;
    QString FontPopNameFrom;
    float FontPopSizeFrom = 0;
    QString FontNameCaption;
    bool FontBoldCaption = false;
    float FontSizeCaption = 0;
    qint32 ColorCaption = 0;
    qint32 ColorAlternatingBackgroundGrid = 0;
    qint32 ColorBackgroundGrid = 0;
    qint32 ColorChevronGrid = 0;
    qint32 ColorHyperLinkGrid = 0;
    qint32 ColorLockedBackgroundGrid = 0;
    qint32 ColorNormalTextGrid = 0;
    qint32 ColorRowSelectionGrid = 0;
    qint32 ColorsMultiRowSelectionGrid = 0;
    qint32 ColorTitleGrid = 0;
    qint32 ColorTitleTextGrid = 0;
    QString FontNameGrid;
    float FontSizeGrid = 0;
    qint32 ColorBackgroundSheet = 0;
    qint32 ColorActiveSheet = 0;
    float ColorTitleTextSheet = 0;
    QString FontNameSheet;
    float FontSizeSheet = 0;
    qint32 ColorBackgroundChart = 0;
    float ColorTitleTextChart = 0;
    QString FontNameChart;
    float FontSizeChart = 0;
    qint32 ColorTitleBackgroundColumnbar = 0;
    qint32 ColorTitleTextColumnbar = 0;
    qint32 ColorTitleBorderColumnbar = 0;
    qint32 ColorTitleActiveColumnbar = 0;
    qint32 ColorTitleFocusColumnbar = 0;
    QString FontNameTitleColumnbar;
    float FontSizeTitleColumnbar = 0;
    bool FontBoldTitleColumnbar = false;
    qint32 ColorListBackgroundColumnbar = 0;
    qint32 ColorListTextColumnbar = 0;
    qint32 ColorListBorderColumnbar = 0;
    qint32 ColorListActiveColumnbar = 0;
    qint32 ColorListFocusColumnbar = 0;
    QString FontNameListColumnbar;
    float FontSizeListColumnbar = 0;
    bool FontBoldListColumnbar = false;

    // The 45 values as the client's scheme in force holds them (the names stay behind).
    [[nodiscard]] dialogs::ScreenStyle toScreenStyle() const;
    // A scheme with the 45 values of style and empty names.
    [[nodiscard]] static clsAppearance fromScreenStyle(const dialogs::ScreenStyle& style);

    friend bool operator==(const clsAppearance&, const clsAppearance&) = default;
};

} // namespace qv::appearance
