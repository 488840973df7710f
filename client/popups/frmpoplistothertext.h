// FrmPopListOtherText, the list with another stored value: it shows one column and writes another column of the chosen row, as a number.
#pragma once

#include "popuplist.h"

namespace qv::popups {

class FrmPopListOtherText : public PopupList {
    Q_OBJECT
public:
    explicit FrmPopListOtherText(QWidget* parent = nullptr, PopupBuild build = PopupBuild::Client)
        : PopupList(Kind::OtherText, build, parent)
    {
        setObjectName(QStringLiteral("FrmPopListOtherText"));
    }
};

} // namespace qv::popups
