// The field titles of a sheet, in the order of adding and keyed by column name (letter case not
// counted), with the caption of the whole sheet. Hosts fill it from the local title table with
// ReadTitlesInformation, naming the titles key of their screen, or build it title by title. Every
// failure is reported in the titles' error box, titled with the operation, and answered as the
// system's collections answer: nothing, or True for failed; nothing is raised to the caller.
#pragma once

#include "clssheetstitle.h"
#include "sheettexts.h"

#include "keyedcollection.h"
#include "titlescollection.h"
#include "recordset.h"
#include "variant.h"

#include <QList>
#include <QString>

#include <memory>

namespace qv::sheets {

class ClsSheetsTitles : public qv::controls::TitlesCollection<ClsSheetsTitle, qv::controls::KeyedCollection<ClsSheetsTitle, &sheetError>,
                                                                  &showTitlesError, &showTitleNotFound> {
public:
    // Caption of the whole sheet; Empty until set.
    qv::Variant CaptionName;

    // Appends a title named TitleName (unkeyed when empty), MultiLine False. A name already used:
    // box "Add", nullptr, the collection unchanged.
    std::shared_ptr<ClsSheetsTitle> Add(const QString& TitleName = QString());
    // Replaces the titles by the rows of AdoRecordset (the local title table) whose ColumnName is
    // ColumnsName, narrowed by OtherCondition (terms "Column op value" joined by "and", parsed, never
    // run), in recordset order; texts from the columns of the language in use. The recordset is left
    // as it is. False: read. True: no row (the "recordset is null" message; titles and caption kept)
    // or a failure (box "ReadTitlesInformation"; the titles read before it stay). A row that repeats
    // an earlier name is reported by Add and skipped whole.
    bool ReadTitlesInformation(const qv::Recordset& AdoRecordset, const QString& ColumnsName,
                               const QString& OtherCondition = QString());
};

// Every row of Recordset, from the first, of the columns named in Fields, into Rows indexed
// [column][row]. True when all rows were read. An unknown column or a recordset without rows is an
// error for the caller.
[[nodiscard]] qv::Result<bool> GetAllRows(const qv::Recordset& Recordset, const QStringList& Fields,
                                          QList<QList<qv::Variant>>& Rows);

} // namespace qv::sheets
