// ScreenStyleScheme: the 45 colour and font values of the appearance scheme in force, which every
// window and control of the client is styled with. The start-up fills it from the installation's
// scheme "High Color" in the local table DefaultScreenStyle and then lays the user's current scheme
// (the T_PSCREENSTYLE row named "Default") over it, value by value; a Null in the user's row keeps
// the installation's value. Font values of the local table exist once per language, and the loader
// reads the column of the language in use.
#pragma once

#include "errorinfo.h"

#include <QString>
#include <QtGlobal>

namespace qv::db {
class Connection;
}
namespace qv::proxy {
class DataCenter;
}

namespace qv::client {

struct ScreenStyleScheme {
    // Colours are OLE colour numbers (0x00BBGGRR, system colours 0x800000nn).
    quint32 ColorFormBack = 0;
    quint32 ColorPopFormBack = 0;
    QString FontPopNameFrom;
    float FontPopSizeFrom = 0;
    QString FontNameCaption;
    bool FontBoldCaption = false;
    float FontSizeCaption = 0;
    quint32 ColorCaption = 0;
    quint32 ColorAlternatingBackgroundGrid = 0;
    quint32 ColorBackgroundGrid = 0;
    quint32 ColorChevronGrid = 0;
    quint32 ColorHyperLinkGrid = 0;
    quint32 ColorLockedBackgroundGrid = 0;
    quint32 ColorNormalTextGrid = 0;
    quint32 ColorRowSelectionGrid = 0;
    quint32 ColorsMultiRowSelectionGrid = 0;
    quint32 ColorTitleGrid = 0;
    quint32 ColorTitleTextGrid = 0;
    QString FontNameGrid;
    float FontSizeGrid = 0;
    quint32 ColorBackgroundSheet = 0;
    quint32 ColorActiveSheet = 0;
    float ColorTitleTextSheet = 0; // a colour held as a single, as the option library hands it over
    QString FontNameSheet;
    float FontSizeSheet = 0;
    quint32 ColorBackgroundChart = 0;
    float ColorTitleTextChart = 0; // likewise
    QString FontNameChart;
    float FontSizeChart = 0;
    quint32 ColorTitleBackgroundColumnbar = 0;
    quint32 ColorTitleTextColumnbar = 0;
    quint32 ColorTitleBorderColumnbar = 0;
    quint32 ColorTitleActiveColumnbar = 0;
    quint32 ColorTitleFocusColumnbar = 0;
    QString FontNameTitleColumnbar;
    float FontSizeTitleColumnbar = 0;
    bool FontBoldTitleColumnbar = false;
    quint32 ColorListBackgroundColumnbar = 0;
    quint32 ColorListTextColumnbar = 0;
    quint32 ColorListBorderColumnbar = 0;
    quint32 ColorListActiveColumnbar = 0;
    quint32 ColorListFocusColumnbar = 0;
    QString FontNameListColumnbar;
    float FontSizeListColumnbar = 0;
    bool FontBoldListColumnbar = false;

    friend bool operator==(const ScreenStyleScheme&, const ScreenStyleScheme&) = default;

    // Which values LoadDefaultScreenStyle reads.
    enum Part : int { AllValues = 0, ColourValues = 1, FontValues = 2 };

    // Reads the scheme schemeName of the local DefaultScreenStyle table into this object, font
    // values from the columns of language ("English" or "Chinese"). An empty name reads nothing and
    // answers 0. No row, a missing column or a Null stops at that value (the values before it stay)
    // and answers -1 with the error in error.
    [[nodiscard]] qint16 LoadDefaultScreenStyle(db::Connection& baseConn, const QString& schemeName, int part,
                                                const QString& language, ErrorInfo& error);
    // Lays the user's current scheme (T_PSCREENSTYLE, "Default") over this object; no row changes
    // nothing. -1 with the session's error (a refused read) or the conversion's error in error.
    [[nodiscard]] qint16 LoadPersonalScreenStyle(proxy::DataCenter& dataCenter, qint32 userId, ErrorInfo& error);
};

} // namespace qv::client
