// ClsGetInputMessage: asks the user for a name, typed or picked from one column of a recordset, and
// hands back how the dialog closed, whether the name is an existing row's (and that row's id) or new.
#pragma once

#include "frmgetinputmessage.h"

#include <memory>

namespace qv::appearance {

class ClsGetInputMessage {
public:
    ClsGetInputMessage();
    ~ClsGetInputMessage();

    qv::Recordset* RstSource = nullptr; // kept only; GetInputValue takes its recordset as an argument
    QString CnnField;
    QString IDField;
    GetInput_SelectResult SelectResult = GetInput_SelectResult::Input_CommandNothing;
    GetInput_InputResult InputResult = GetInput_InputResult::Input_IsNothing;
    QString IDValue;
    QString FontName = QStringLiteral("MS Sans Serif");
    qint32 FontSize = 8;
    qint32 BackColor = qint32(0x8000000Fu); // the button face

    // Shows the dialog over ListRstSource's column ListCnnField (ListIDField the id column, may be
    // empty) and answers the accepted name, or "" . Without a recordset a critical box says so and the
    // results stay as they were.
    [[nodiscard]] QString GetInputValue(qv::Recordset* ListRstSource, const QString& ListCnnField, const QString& ListIDField = QString());

    // The one form every call shows again.
    [[nodiscard]] FrmGetInputMessage& form() { return *m_form; }

private:
    std::unique_ptr<FrmGetInputMessage> m_form;
};

} // namespace qv::appearance
