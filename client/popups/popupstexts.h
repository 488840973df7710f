// The numbered texts of the pop-ups and context menus, in the language in use.
#pragma once

#include <QString>

namespace qv::popups {

class PopupsTexts {
public:
    enum Id : int {
        Error = 100,
        PickCommand = 201,
        CloseCommand = 202,
        NewCommand = 203,
        AddCommand = 204,
        DeleteCommand = 205,
        FindCommand = 206,
        StartingWith = 207,
        NewFolder = 276,
        AddFile = 277,
        Delete = 278,
        Cut = 279,
        Copy = 280,
        Paste = 281,
        Rename = 282,
        NewWordFile = 283,
        LocalFile = 284,
        SelectContractFile = 285,
        SelectQuotationFile = 286,
        AlreadyAdded = 301,
        OK = 600,
        Cancel = 602,
        // Whole phrases: the node's name sits where each language puts it.
        NewForecast = 2560,
        NewForecastFor = 2561,
        NewAllForecastsOf = 2562,
        NewAllForecasts = 2563,
    };
    [[nodiscard]] static QString text(int id);
};

} // namespace qv::popups
