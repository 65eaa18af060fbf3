#pragma once

// What the reliability tests and the saver program both file.

#include "hire_purchase/contract.h"
#include "hire_purchase/paymentrepository.h"
#include "hire_purchase/schedule.h"
#include "hire_purchase/contractterms.h"

// Hire-purchase contracts under the head HPVT7: six installments and the
// down payment, product P030 and customer 00012 of the test registers.
inline HirePurchase::Contract testContract()
{
    using namespace HirePurchase;
    TermInputs in;
    in.mode = VatMode;
    in.price = 30000;
    in.downRate = 10;
    in.interestRate = 12;
    in.taxRate = 7;
    in.count = 6;
    deriveAmounts(in, Choices{});
    ContractDraft d;
    d.mode = VatMode;
    d.date = QStringLiteral("15/01/2551");
    d.customer.code = QStringLiteral("00012");
    d.saleNo = QStringLiteral("001");
    d.headerRate = 7;
    d.period = QStringLiteral("1 ด.");
    d.product.code = QStringLiteral("P030");
    d.inputs = in;
    d.firstDue = QStringLiteral("31/01/2551");
    return contractFrom(d, *processTerms(in));
}


// The receipt of a contract's first installment, issued under the VAT
// receipt head as the payment window issues it.
inline bool payFirstInstallment(HirePurchase::PaymentRepository &payments, const QString &contract, QString *error)
{
    using namespace HirePurchase;
    PaymentSettings settings;
    QList<PaymentRow> rows;
    if (!payments.readSettings(&settings) || !payments.rows(contract, &rows) || rows.size() < 2) {
        *error = QStringLiteral("schedule: ") + payments.lastError();
        return false;
    }
    const QString head = receiptHead(7, settings.prefix8, settings.prefix9);
    PaymentRow paid = rows.at(1);
    paid.paid = true;
    paid.paidAmount = paid.due;
    paid.payDate = paid.dueDate;
    paid.status = QStringLiteral("1");
    paid.method = QStringLiteral("1");
    const PaymentResult r = payments.record(head, rows.at(1), paid, head + QStringLiteral("000001"), paid.dueDate);
    if (r.status != PaymentStatus::Saved) {
        *error = QStringLiteral("receipt failed: %1 %2").arg(int(r.status)).arg(r.error);
        return false;
    }
    return true;
}
