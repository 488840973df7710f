// What the scheme editor tells its host: the scheme actions of the user (Click with a type name:
// "DefaultSchemes", "UserSchemes", "Scheme", "SaveAs", "Delete"), a failure while following the
// preview (Error) and the value lists' notes about unknown names (ShowMessage).
#pragma once

#include <QString>
#include <QtGlobal>

namespace qv::appearance {

class AppearanceValueSetListener {
public:
    virtual ~AppearanceValueSetListener() = default;
    virtual void Click(const QString& /*TypeName*/) {}
    virtual void Error(const QString& /*Modulename*/, qint32 /*ErrNumber*/, const QString& /*ErrDescription*/) {}
    virtual void ShowMessage(const QString& /*Modulename*/, const QString& /*MessageString*/) {}
};

} // namespace qv::appearance
