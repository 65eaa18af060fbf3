#pragma once

#include "hire_purchase/contract.h"
#include "hire_purchase/contractrepository.h"
#include "hire_purchase/contractterms.h"

// Contracts filed straight through the repository for the payment tests:
// 30,000 baht, 10% down, 12% interest, `count` monthly installments. A
// cash sale (no installments) has neither down payment nor interest.
namespace PayFixtures {

using namespace HirePurchase;

inline Contract contract(int mode, int count = 6, double interestRate = 12,
                         const QString &date = QStringLiteral("15/01/2551"),
                         const QString &firstDue = QStringLiteral("31/01/2551"))
{
    TermInputs in;
    in.mode = mode;
    in.price = 30000;
    in.downRate = count > 0 ? 10 : 0;
    in.interestRate = count > 0 ? interestRate : 0;
    in.taxRate = mode == VatMode ? 7 : 0;
    in.count = count;
    deriveAmounts(in, Choices{});
    ContractDraft d;
    d.mode = mode;
    d.date = date;
    d.customer.code = QStringLiteral("00012");
    d.saleNo = QStringLiteral("001");
    d.headerRate = in.taxRate;
    d.period = QStringLiteral("1 ด.");
    d.product.code = QStringLiteral("P030");
    d.inputs = in;
    d.firstDue = firstDue;
    return contractFrom(d, *processTerms(in));
}

// The number filed, empty on failure.
inline QString file(ContractRepository &repo, const QString &head, int count = 6)
{
    const int mode = head.endsWith(QLatin1Char('7')) ? VatMode : FlatRateMode;
    const ContractSaveResult r = repo.save(head, contract(mode, count), head + QStringLiteral("000001"));
    return r.status == SaveStatus::Saved ? r.number : QString();
}

} // namespace PayFixtures
