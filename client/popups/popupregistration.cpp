// The factories make each form owned by the form that opens it.
#include "popupregistration.h"

#include "frmpopadd.h"
#include "frmpopcurrency.h"
#include "frmpopdatetime.h"
#include "frmpopinputtext.h"
#include "frmpoplistid.h"
#include "frmpoplistothertext.h"
#include "frmpoplisttext.h"
#include "frmpopnewdelete.h"
#include "frmpoppick.h"
#include "frmpoppicknew.h"
#include "frmpoptext.h"
#include "popformregistry.h"
#include "popupservices.h"

#include <memory>

namespace qv::popups {

namespace {
std::unique_ptr<DataCenterPopupPort>& sessionPort()
{
    static std::unique_ptr<DataCenterPopupPort> port;
    return port;
}

template<class Form>
void add(const char* name)
{
    screens::PopFormRegistry::registerForm(QLatin1String(name), [](QWidget* parent) { return new Form(parent); });
}
} // namespace

void registerPopupForms()
{
    add<FrmPopListText>("FrmPopListText");
    add<FrmPopListID>("FrmPopListID");
    add<FrmPopListOtherText>("FrmPopListOtherText");
    add<FrmPopText>("FrmPopText");
    add<FrmPopInputText>("FrmPopInputText");
    add<FrmPopDateTime>("FrmPopDateTime");
    add<FrmPopCurrency>("FrmPopCurrency");
    add<FrmPopPick>("FrmPopPick");
    add<FrmPopNothing>("FrmPopNothing");
    add<FrmPopPickNew>("FrmPopPickNew");
    add<FrmPopNewDelete>("FrmPopNewDelete");
    screens::PopFormRegistry::registerForm(QStringLiteral("FrmPopAdd"), [](QWidget* parent) {
        return new FrmPopAdd(FrmPopAdd::Variant_::Add, parent);
    });
    screens::PopFormRegistry::registerForm(QStringLiteral("FrmPopAddNew"), [](QWidget* parent) {
        return new FrmPopAdd(FrmPopAdd::Variant_::AddNew, parent);
    });
}

void installPopups(client::MdlDataCenter* dataCenter, const Recordset* viewTitles, const Recordset* viewFields)
{
    registerPopupForms();
    setViewFields(viewFields);
    if (dataCenter) {
        sessionPort() = std::make_unique<DataCenterPopupPort>(*dataCenter);
        setPopupDataPort(sessionPort().get());
    }
    setViewTitles(viewTitles);
}

void uninstallPopups()
{
    setPopupDataPort(nullptr);
    setViewTitles(nullptr);
    setViewFields(nullptr);
    sessionPort().reset();
}

} // namespace qv::popups
