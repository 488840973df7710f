// The column definitions of a grid, in the order of adding and keyed by field name (letter case not
// counted). Hosts fill it from the local title table with ReadTitlesInformation, naming the titles
// key of their screen; the user's saved layout, the title check and the column chooser change the
// titles afterwards. Failures are reported in the grid's error box, titled with the operation, and
// answered as the system's collections answer them: none, or True for failed.
#pragma once

#include "clsgridtitle.h"
#include "gridtexts.h"
#include "keyedlist.h"

#include "titlescollection.h"

#include "recordset.h"
#include "variant.h"

#include <QList>
#include <QString>

#include <memory>

namespace qv::grid {

class ClsGridTitles
    : public qv::controls::TitlesCollection<ClsGridTitle, KeyedList<ClsGridTitle>, &showGridError, &showGridNotFound> {
public:
    // Caption of the title set (the first row's display-column name); the grid takes it as its
    // caption at the first layout unless it is empty or Null.
    qv::Variant CaptionName;
    // The titles key of the last successful ReadTitlesInformation; "" after a failed one.
    QString TitleInforName;

    // Appends a title named TitleName (unkeyed when empty) with width 100, visible, Order and
    // DefaultOrder one past the titles before it. A name already used: box "Add", nullptr.
    std::shared_ptr<ClsGridTitle> Add(const QString& TitleName = QString());
    // Replaces the titles by the rows of AdoRecordset (the local title table) whose ColumnName is
    // ColumnsName and DefaultDisplay -1, narrowed by OtherCondition (terms "Column op value" joined by
    // "and", parsed, never run), in recordset order. Texts come from the columns of the language in
    // use. The recordset is not changed. False: read; True: failed after the box
    // "ReadTitlesInformation" (TitleInforName empty; a key without rows keeps the earlier titles).
    bool ReadTitlesInformation(const qv::Recordset& AdoRecordset, const QString& ColumnsName,
                               const QString& OtherCondition = QString());
};

} // namespace qv::grid
