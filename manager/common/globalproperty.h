// GlobalProperty: the system manager's in-cell pop-up editors. The screens call the four Show
// routines from the Button events of their grids and sheets: each stores the pressed button's
// rectangle as the anchor first (so it is kept even when a later step fails), sets the pop-up's
// members in a fixed order and shows it modeless, owned by the parent window; it answers 0 (the
// text pop-up: the window) or -1 (none) and shows no message. The pop-ups are the pop-up
// library's forms in their system manager build (not registered, placing themselves by the anchor,
// closing with a plain close) and the grey list; each is one instance that drops itself when it
// closes, so the next Show makes it again beside the new anchor. The list pop-ups read their rows
// through OpenRecordsetBySQL over the data session that installPopups names.
#pragma once

#include "mdlprocessform.h"

#include "variant.h"

#include <QString>
#include <QtGlobal>

class QWidget;

namespace qv {
class Recordset;
}
namespace qv::datasource {
class ClsRecordset;
}
namespace qv::screens {
class PopForm;
}

namespace qv::manager {

class DataPort;

class GlobalProperty {
public:
    // The screen's twips per pixel, whole numbers; 0 until the first GetTwipsPerPixel.
    static inline qint32 g_TwipsPerPixelX = 0;
    static inline qint32 g_TwipsPerPixelY = 0;
    // The anchor of the next pop-up (screen twips); the frame's placement reads this very record.
    static inline screens::PopRect& g_PopAnchorRect = screens::MdlProcessForm::PopAnchorRect;

    // Reads the twips per pixel of the main window's screen (the primary screen without one).
    static void GetTwipsPerPixel();

    // Names the pop-up forms ("FrmPopListText", "FrmPopListID", "FrmPopText",
    // "FrmPopListTextGray") to the pop-up registry in their system manager build, and makes
    // dataCenter (not owned; null for none) the session that the lists read from.
    static void installPopups(DataPort* dataCenter);
    // Forgets the data session (the forms stay named).
    static void uninstallPopups();

    static qint16 ShowPopListID(QWidget* parentForm, const screens::PopRect& anchor,
                                datasource::ClsRecordset* dataSource, const QString& FieldIDName,
                                const QString& FieldName, const Variant& Value, const QString& ViewByString,
                                const QString& ViewByFieldIDName, const QString& ViewByFieldName);
    static qint16 ShowPopListText(QWidget* parentForm, const screens::PopRect& anchor,
                                  datasource::ClsRecordset* dataSource, const QString& FieldName, const Variant& Value,
                                  const QString& ViewByString, const QString& ViewByFieldName);
    static qint16 ShowPopListTextGray(QWidget* parentForm, const screens::PopRect& anchor,
                                      datasource::ClsRecordset* dataSource, const QString& FieldName,
                                      const Variant& Value, const QString& ViewByString,
                                      const QString& ViewByFieldName);
    static screens::PopForm* ShowPopText(QWidget* parentForm, const screens::PopRect& anchor,
                                         datasource::ClsRecordset* dataSource, const QString& FieldName,
                                         const Variant& Value);

    // Closes what vRecordset holds, then has the data session fill it from the SQL text: 0, or -1
    // when the session refused or there is none (its error stays in its errInfo; nothing shown).
    // The texts are the screens' fixed queries, never typed input.
    [[nodiscard]] static qint16 OpenRecordsetBySQL(Recordset& vRecordset, const QString& sql);
};

} // namespace qv::manager
