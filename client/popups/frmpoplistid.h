// FrmPopListID, the ID list: the lines show names; choosing one writes the row's ID into the ID field and shows the name in the display field.
#pragma once

#include "popuplist.h"

namespace qv::popups {

class FrmPopListID : public PopupList {
    Q_OBJECT
public:
    explicit FrmPopListID(QWidget* parent = nullptr, PopupBuild build = PopupBuild::Client)
        : PopupList(Kind::ID, build, parent)
    {
        setObjectName(QStringLiteral("FrmPopListID"));
    }
};

} // namespace qv::popups
