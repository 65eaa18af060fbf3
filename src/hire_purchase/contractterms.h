#pragma once

#include <QString>

#include <optional>

namespace HirePurchase {

// The two hire-purchase modes and the type digit they file under.
constexpr int FlatRateMode = 6;
constexpr int VatMode = 7;
inline bool isVatMode(int mode) { return mode == VatMode; }

// What a contract's arithmetic reads, as stored in the header and the
// goods-and-terms row. Amounts are floating-point as the fields hold them.
struct TermInputs
{
    int mode = FlatRateMode;
    double price = 0;         // P, FIN_PRICE
    double quantity = 1;      // Q, FIN_PQTY
    double discountRate = 0;  // d, CUST_DISC
    double discount = 0;      // D, DISCOUNT
    double downRate = 0;      // w, DAWN_RATE
    double down = 0;          // W, DAWN (before VAT)
    double interestRate = 0;  // i, IN_RATE
    double interest = 0;      // I, IN
    int count = 6;            // n, FIN_COUNT
    double taxRate = 0;       // r; ignored in the flat-rate mode

    bool operator==(const TermInputs &) const = default;
};

// The terms of a contract. Nothing is rounded: displays format the values.
struct Terms
{
    double goods = 0;               // G = P × Q
    double afterDiscount = 0;       // A = G − D
    double principal = 0;           // B = G − D − W
    double financed = 0;            // T = B + I
    double vat = 0;                 // V = T × r / 100 (VAT mode)
    int count = 0;                  // n
    double installment = 0;         // E = T / n
    double installmentTax = 0;      // X = E × r / 100
    double installmentWithTax = 0;  // C = E + X
    double downDue = 0;             // W′ = W + W × r / 100 (VAT mode)
    double discount = 0;            // D as used
    double down = 0;                // W as used
    double interest = 0;            // I as used
};

// A floating-point amount taken as a currency value: four decimals.
double currency(double value);

// G, A, B, T, V, n, E, X, C, W′ in that order, from the inputs; the money
// inputs are taken at four decimals.
Terms computeTerms(const TermInputs &in);

// Enter in, or leaving, a percentage box while entering: the terms, then the
// down payment from the discount as it stood, then the discount, then the
// interest from the principal of the first step. Writes the amounts back.
Terms recomputeWhileEntering(TermInputs &in);

// Whether the percentage or the amount of an item is typed.
enum class AmountChoice { Percent, Baht };
struct Choices
{
    AmountChoice discount = AmountChoice::Percent;
    AmountChoice down = AmountChoice::Percent;
    AmountChoice interest = AmountChoice::Percent;

    bool operator==(const Choices &) const = default;
};

// The amounts of the items whose percentage is typed, worked out again from
// the current price and quantity in the order discount, down payment,
// interest, so that no amount contradicts its own percentage.
void deriveAmounts(TermInputs &in, const Choices &choices);

// Process reads the number of installments as typed: a whole number 0..360.
constexpr int MaxInstallments = 360;
std::optional<int> readInstallmentCount(const QString &text);

// What Process stores in the header and the goods-and-terms row.
struct ProcessedTerms
{
    Terms terms;
    double total = 0;        // Invoice.TOTAL
    double tax = 0;          // Invoice.TAX
    double sumTotal = 0;     // Invoice.SUM_TOTAL
    int count = 0;           // Finance1.FIN_COUNT
    double finTotal = 0;     // Finance1.FIN_TOTAL
    double installment = 0;  // Finance1.FIN_PRICEC
};

// n taken from the inputs. nullopt when a cash sale (n = 0) carries a down
// payment or interest: the caller shows cashSaleRefused().
std::optional<ProcessedTerms> processTerms(const TermInputs &in);

} // namespace HirePurchase
