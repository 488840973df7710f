// FrmPopListTextGray, the grey list: the system manager's text list of the distinct values of a
// reference-table column, drawn without the white line at its top. Values that are Null or empty
// get no line. The picked line is read in the field's kind (a percent divided by 100) and stored
// with the field's SetValue; a record not yet edited then counts as modified, a new or copied one
// keeps its state. A line that does not read as the field's number or date is not written and the
// list stays open, as for a value the data source refuses.
#pragma once

#include "popuplist.h"

namespace qv::manager {

class FrmPopListTextGray : public popups::PopupList {
    Q_OBJECT
public:
    explicit FrmPopListTextGray(QWidget* parent = nullptr);

protected:
    [[nodiscard]] bool listsValue(const Variant& value) const override;
    bool writeText(const QString& s) override;

private:
    // 0 when written, -1 when not (refused, or no value to write).
    [[nodiscard]] qint16 WriteBack(const QString& s);
};

} // namespace qv::manager
