#include "mainmenus.h"

namespace qv::manager {

namespace {

using Kind = MainMenuRow::Kind;

MainMenuRow menu(const char* name, int id, const char* parent = "")
{
    return {*parent ? Kind::SubMenu : Kind::Menu, QString::fromLatin1(name), QString::fromLatin1(parent), id, {}};
}

MainMenuRow item(const char* parent, const char* name, int id, const char* shortcut = "")
{
    return {Kind::Item, QString::fromLatin1(name), QString::fromLatin1(parent), id, QString::fromLatin1(shortcut)};
}

MainMenuRow separator(const char* parent, const char* name)
{
    return {Kind::Separator, QString::fromLatin1(name), QString::fromLatin1(parent), 0, {}};
}

} // namespace

const std::vector<MainMenuRow>& MainMenus::rows()
{
    static const std::vector<MainMenuRow> table = {
        menu("mnu_File", 101),
        item("mnu_File", "Mnu_ChangePWD", 96),
        item("mnu_File", "Mnu_Exit", 102),
        menu("mnu_Edit", 103),
        item("mnu_Edit", "mnu_Undo", 104),
        item("mnu_Edit", "mnu_Redo", 105),
        separator("mnu_Edit", "sep1"),
        item("mnu_Edit", "mnu_Cut", 106, "Ctrl+X"),
        item("mnu_Edit", "mnu_Copy", 107, "Ctrl+C"),
        item("mnu_Edit", "mnu_Paste", 108, "Ctrl+V"),
        separator("mnu_Edit", "sep2"),
        item("mnu_Edit", "mnu_Clear", 109),
        separator("mnu_Edit", "sep3"),
        item("mnu_Edit", "mnu_AddNewRecord", 110),
        item("mnu_Edit", "mnu_DelRecord", 111),
        item("mnu_Edit", "mnu_CopyRecord", 112),
        item("mnu_Edit", "mnu_CancelOP", 113),
        menu("mnu_Clue", 114),
        menu("mnu_UserMng", 115, "mnu_Clue"),
        item("mnu_UserMng", "mnu_User", 116),
        item("mnu_UserMng", "mnu_UserRole", 117),
        item("mnu_UserMng", "mnu_UserRight", 118),
        item("mnu_UserMng", "mnu_UserAudit", 160),
        menu("mnu_DMMng", 119, "mnu_Clue"),
        item("mnu_DMMng", "mnu_DMMbr", 120),
        menu("mnu_RoleMng", 121, "mnu_Clue"),
        item("mnu_RoleMng", "mnu_RoleUser", 122),
        item("mnu_RoleMng", "mnu_RoleAuth", 123),
        menu("mnu_AuditMng", 138, "mnu_Clue"),
        item("mnu_AuditMng", "mnu_AuditInfor", 139),
        menu("mnu_EnumMng", 124, "mnu_Clue"),
        item("mnu_EnumMng", "mnu_SysTbl", 125),
        menu("Mnu_MyCompanyMng", 136, "mnu_Clue"),
        item("Mnu_MyCompanyMng", "Mnu_MyCompany", 137),
        menu("mnu_Option", 170),
        item("mnu_Option", "mnu_AllUsers", 171),
        item("mnu_Option", "mnu_ActiveUsers", 172),
        item("mnu_Option", "mnu_DeactiveUsers", 173),
        menu("mnu_Goto", 126),
        item("mnu_Goto", "mnu_PrevRecord", 129),
        item("mnu_Goto", "mnu_NextRecord", 130),
        item("mnu_Goto", "mnu_FirstRecord", 131),
        item("mnu_Goto", "mnu_LastRecord", 132),
        menu("mnu_Help", 133),
        item("mnu_Help", "mnu_Index", 134),
        item("mnu_Help", "mnu_About", 135),
        menu("Mnu_Audit", 0),
        item("Mnu_Audit", "Mnu_AddAuditNode", 97),
        item("Mnu_Audit", "Mnu_AddChildAuditNode", 98),
        item("Mnu_Audit", "Mnu_DeleteAuditNode", 99),
        item("Mnu_Audit", "Mnu_RenameAuditNode", 100),
    };
    return table;
}

const MainMenuRow* MainMenus::find(const QString& name)
{
    for (const MainMenuRow& row : rows())
        if (row.name == name)
            return &row;
    return nullptr;
}

} // namespace qv::manager
