/*
 * Turns the window's draft and the terms computed for it into the Contract that is filed: one
 * header, one item and its schedule rows. termInputsOf goes the other way, reading the same stored
 * fields back into the inputs of the term arithmetic.
 */
#include "hire_purchase/contract.h"

namespace HirePurchase {

Contract contractFrom(const ContractDraft &d, const ProcessedTerms &p)
{
    Contract c;
    ContractHeader &h = c.header;
    // The real number is given at save time; until then every new contract carries the same
    // placeholder.
    h.invNo = placeholderNumber();
    h.invType = QString::number(d.mode);
    h.invDate = d.date;
    h.custNo = d.customer.code;
    h.custName = d.customer.name;
    h.custCard = d.customer.card;
    h.custBirth = d.customer.birth;
    h.custCre = d.period;
    h.saleNo = d.saleNo;
    h.saleName = d.saleName;
    h.refOrder = d.reference;
    // Modes without VAT file a rate of zero, and the item copies the header's rate so both rows
    // agree.
    h.taxRate = isVatMode(d.mode) ? d.headerRate : 0;
    h.custDisc = d.inputs.discountRate;
    h.discount = d.inputs.discount;
    h.total = p.total;
    h.tax = p.tax;
    h.sumTotal = p.sumTotal;
    ContractItem &i = c.item;
    i.productCode = d.product.code;
    i.productName = d.product.name;
    i.attrib = d.attrib;
    i.attrib2 = d.attrib2;
    i.warrantyTerm = d.warrantyTerm;
    i.unit = d.unit;
    i.cutStock = d.product.cutStock;
    i.price = d.inputs.price;
    i.quantity = d.inputs.quantity;
    i.taxRate = h.taxRate;
    i.downRate = d.inputs.downRate;
    i.down = d.inputs.down;
    i.interestRate = d.inputs.interestRate;
    i.interest = d.inputs.interest;
    i.count = p.count;
    i.firstDue = d.firstDue;
    i.installment = p.installment;
    i.finTotal = p.finTotal;
    i.stockMark = HirePurchaseStockMark;
    // A cash sale is paid whole on the contract date: its row 0 asks for the
    // whole amount (with VAT), so it is receipted like a down payment.
    const double rowZero = p.count == 0 ? p.sumTotal : p.terms.downDue;
    for (const ScheduleRow &row : buildSchedule(h.invDate, i.firstDue, h.custCre, p.count, rowZero, p.installment))
        c.schedule.append({row, QString()});
    return c;
}

TermInputs termInputsOf(const Contract &c, int mode)
{
    TermInputs in;
    // The mode is taken from the caller, not from header.invType.
    in.mode = mode;
    in.price = c.item.price;
    in.quantity = c.item.quantity;
    in.discountRate = c.header.custDisc;
    in.discount = c.header.discount;
    in.downRate = c.item.downRate;
    in.down = c.item.down;
    in.interestRate = c.item.interestRate;
    in.interest = c.item.interest;
    in.count = c.item.count;
    in.taxRate = c.item.taxRate;
    return in;
}

} // namespace HirePurchase
