// Products: the catalogue's tables do not hold what a product import writes yet, so every product
// record is refused with a reason the log shows, and nothing is written.
#include "clstxt.h"

namespace qv::import {

namespace {

ErrorInfo notAvailable()
{
    return ErrorInfo::make(err::ComponentBase + 0x201u, QStringLiteral("Products cannot be imported yet."),
                           QStringLiteral("ZKPImpt"));
}

} // namespace

Status ClsTXT::FindProduct()
{
    FoundProductID.clear();
    return notAvailable();
}

Status ClsTXT::UpdateProduct()
{
    return notAvailable();
}

Status ClsTXT::InsertProduct()
{
    return notAvailable();
}

} // namespace qv::import
