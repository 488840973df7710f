// FrmPopListText, the text list: the chosen line itself, read in the field's kind, is written into the field.
#pragma once

#include "popuplist.h"

namespace qv::popups {

class FrmPopListText : public PopupList {
    Q_OBJECT
public:
    explicit FrmPopListText(QWidget* parent = nullptr, PopupBuild build = PopupBuild::Client)
        : PopupList(Kind::Text, build, parent)
    {
        setObjectName(QStringLiteral("FrmPopListText"));
    }
};

} // namespace qv::popups
