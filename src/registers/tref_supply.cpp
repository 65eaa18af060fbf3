/*
 * Sets up the supplier register on PartyRegister, which receives the code and name captions, and
 * turns on supplier import and a following search over those same two captions.
 */
#include "registers/tref_supply.h"

#include "registers/messages.h"
#include "registers/registerimport.h"

namespace Registers {

TRef_Supply::TRef_Supply(App::AppState &state, QWidget *parent)
    : PartyRegister(state, App::RegisterKind::Supplier, QStringLiteral("ref_supply"), supplierTable(), Messages::supplierCaption(),
                    QStringLiteral("รหัสผู้ขาย"), QStringLiteral("ชื่อผู้ขาย"), parent)
{
    setObjectName(QStringLiteral("TRef_Supply"));
    enableImport(int(Import::Kind::Suppliers));
    enableFollowingSearch({QStringLiteral("รหัสผู้ขาย"), QStringLiteral("ชื่อผู้ขาย")});
}

} // namespace Registers
