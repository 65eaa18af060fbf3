/*
 * Fills the database with demo hire-purchase contracts whose amounts come from deriveAmounts and
 * processTerms and which are filed through the contract repository. It reads customers, priced
 * products and salespeople, then draws each contract's mode, customer, salesperson, product and
 * terms from a generator seeded by the options, so one seed gives the same draws from the same
 * registers. Stock on hand is kept in memory across the loop so that no stock-cut product is sold
 * below zero. The first failure ends the run with an error and the count of contracts saved so
 * far.
 */
#include "hire_purchase/contractdemo.h"

#include "hire_purchase/contract.h"
#include "hire_purchase/contractrepository.h"
#include "hire_purchase/schedule.h"
#include "hire_purchase/contractterms.h"

#include "data/settingsstore.h"
#include "data/sql.h"
#include "registers/stockstore.h"
#include "text/thaitext.h"

#include <QDate>
#include <QRandomGenerator>
#include <QSqlQuery>

#include <cmath>

namespace HirePurchase {
namespace {

// Only products with a selling price above zero are read, and that price goes into the first
// selling price; a failed query returns false with the error from Sql::run.
bool readRegisters(const QSqlDatabase &db, QList<Documents::PartyRecord> *customers,
                   QList<Documents::ProductRecord> *products, QString *error)
{
    auto c = Data::Sql::run(db, QStringLiteral("SELECT CUST_NO, CUST_NAME, CUST_CARD, CUST_BIRTH FROM Customer ORDER BY CUST_NO"),
                            {}, error);
    if (!c)
        return false;
    while (c->next()) {
        Documents::PartyRecord p;
        p.code = c->value(0).toString();
        p.name = c->value(1).toString();
        p.card = c->value(2).toString();
        p.birth = c->value(3).toString();
        customers->append(p);
    }
    auto p = Data::Sql::run(db, QStringLiteral("SELECT PRO_NO, PRO_NAME, ATTRIB, PRO_UNIT, WARN_TERM, CUT_STOCK, "
                                               "PRO_SPRICE, TAX_RATE FROM Product WHERE PRO_SPRICE > 0 ORDER BY PRO_NO"),
                            {}, error);
    if (!p)
        return false;
    while (p->next()) {
        Documents::ProductRecord r;
        r.code = p->value(0).toString();
        r.name = p->value(1).toString();
        r.attrib = p->value(2).toString();
        r.unit = p->value(3).toString();
        r.warrantyTerm = p->value(4).toString();
        r.cutStock = p->value(5).toString();
        r.sellPrices[0] = p->value(6).toDouble();
        r.taxRate = p->value(7).toDouble();
        products->append(r);
    }
    return true;
}

// Picks uniformly among the listed values, so a value listed twice is twice as likely: 6 and 12 in
// the installment counts, and the one-month period in four of eight places.
template <typename T>
T pickOf(QRandomGenerator &r, std::initializer_list<T> values)
{
    return *(values.begin() + r.bounded(int(values.size())));
}

} // namespace

ContractDemoResult fillDemo(const QSqlDatabase &db, Data::Engine engine, const ContractDemoOptions &o,
                    const std::function<void(int)> &progress)
{
    ContractDemoResult result;
    // Zero or a negative number of contracts succeeds with nothing written.
    if (o.contracts <= 0) {
        result.ok = true;
        return result;
    }
    QList<Documents::PartyRecord> customers;
    QList<Documents::ProductRecord> products;
    if (!readRegisters(db, &customers, &products, &result.error))
        return result;
    ContractRepository repo(db, engine);
    QList<Documents::SalespersonRecord> salespeople;
    QString prefix6, prefix7;
    double rateCeiling = 0;
    if (!repo.salespeople(&salespeople) || !repo.readSettings(&prefix6, &prefix7, &rateCeiling)) {
        result.error = repo.lastError();
        return result;
    }
    if (customers.isEmpty() || products.isEmpty() || salespeople.isEmpty()) {
        result.error = QStringLiteral("ไม่มีทะเบียนลูกค้า สินค้า หรือพนักงาน สำหรับสัญญาตัวอย่าง");
        return result;
    }

    // No demo contract takes a product below zero on hand.
    QStringList codes;
    for (const Documents::ProductRecord &p : std::as_const(products))
        codes.append(p.code);
    auto onHand = Registers::StockStore(db).onHandFor(codes, &result.error);
    if (!onHand)
        return result;

    QRandomGenerator r(o.seed);
    // The first year is taken 543 years ahead of the calendar QDate uses, so a first year of 2566
    // starts the dates on 2023-01-02.
    const QDate start(o.firstYear - 543, 1, 2);
    // Contract k is dated k × days / contracts days after the start, spreading dates evenly over
    // five years; with 1826 days and 1000 contracts, contract 500 falls on day 913. The qint64
    // product keeps k × days from overflowing an int.
    const qint64 days = start.daysTo(start.addYears(5));
    for (int k = 0; k < o.contracts; ++k) {
        ContractDraft d;
        d.mode = r.bounded(2) == 0 ? FlatRateMode : VatMode;
        d.date = Text::ThaiDate(start.addDays(qint64(k) * days / o.contracts));
        d.customer = customers.at(int(r.bounded(customers.size())));
        const Documents::SalespersonRecord &s = salespeople.at(int(r.bounded(salespeople.size())));
        d.saleNo = s.code;
        d.saleName = s.name;
        int picked = int(r.bounded(products.size()));
        d.attrib2 = QStringLiteral("SN%1").arg(r.bounded(100000000), 8, 10, QLatin1Char('0'));
        TermInputs &in = d.inputs;
        in.mode = d.mode;
        // One contract in five sells two units.
        in.quantity = r.bounded(5) == 0 ? 2 : 1;
        // A product not cut from stock always qualifies; one cut from stock needs at least the
        // quantity on hand.
        const auto enough = [&](int i) {
            return products.at(i).cutStock != QLatin1String("1") || onHand->value(products.at(i).code) >= in.quantity;
        };
        // Steps forward from the random pick, wrapping at the end of the list, for at most one
        // pass over the products.
        for (int tried = 0; tried < products.size() && !enough(picked); ++tried)
            picked = (picked + 1) % int(products.size());
        if (!enough(picked)) {
            result.error = QStringLiteral("ไม่มีสินค้าคงเหลือพอสำหรับสัญญาตัวอย่าง");
            return result;
        }
        d.product = products.at(picked);
        if (d.product.cutStock == QLatin1String("1"))
            (*onHand)[d.product.code] -= in.quantity;
        d.attrib = d.product.attrib;
        d.warrantyTerm = d.product.warrantyTerm;
        d.unit = d.product.unit;
        // The flat-rate mode carries a zero tax rate.
        d.headerRate = d.mode == VatMode ? d.product.taxRate : 0;
        in.taxRate = d.headerRate;
        in.price = d.product.sellPrices[0].value_or(0);
        const double goods = in.price * in.quantity;
        Choices choices;
        const bool cashSale = r.bounded(40) == 0;
        // Of twenty draws, 0 to 2 give a 3, 5 or 10 % discount, 3 and 4 a typed amount of 4 % of
        // the goods rounded to whole baht (goods of 12,345 give 494), and the rest no discount.
        if (const int x = int(r.bounded(20)); x < 3) {
            in.discountRate = pickOf(r, {3.0, 5.0, 10.0});
        } else if (x < 5) {
            choices.discount = AmountChoice::Baht;
            in.discount = std::round(goods * 0.04);
        }
        // One contract in forty is a cash sale: it gets no down payment, no interest, zero
        // installments and the cash period.
        if (!cashSale) {
            if (const int x = int(r.bounded(10)); x < 6) {
                in.downRate = pickOf(r, {10.0, 15.0, 20.0, 25.0, 30.0});
            } else if (x < 8) {
                choices.down = AmountChoice::Baht;
                // A typed down payment is 20 % of the goods rounded to hundreds: goods of 12,345
                // give 24.69, rounded to 25, times 100 is 2,500.
                in.down = std::round(goods * 0.002) * 100;
            }
            if (const int x = int(r.bounded(10)); x < 7) {
                in.interestRate = pickOf(r, {6.0, 8.0, 10.0, 12.0, 15.0, 18.0, 24.0});
            } else if (x < 9) {
                choices.interest = AmountChoice::Baht;
                in.interest = std::round(goods * 0.08);
            }
        }
        in.count = cashSale ? 0 : pickOf(r, {3, 4, 6, 6, 10, 12, 12, 18, 24, 36});
        d.period = cashSale ? paymentPeriods().at(CashPeriodIndex)
                            : pickOf(r, {QStringLiteral("1 ด."), QStringLiteral("1 ด."), QStringLiteral("1 ด."),
                                         QStringLiteral("1 ด."), QStringLiteral("2 ด."), QStringLiteral("30 ว."),
                                         QStringLiteral("15 ว."), QStringLiteral("7 ว.")});
        // A cash sale falls due on its contract date; other contracts fall due one period after
        // it.
        d.firstDue = cashSale ? d.date : advanceDueDate(d.date, d.period, d.date);
        // The amounts of percentage-typed items must be filled in before processTerms reads them;
        // a refusal ends the run.
        deriveAmounts(in, choices);
        const std::optional<ProcessedTerms> p = processTerms(in);
        if (!p) {
            result.error = QStringLiteral("demo contract %1 refused").arg(k);
            return result;
        }
        // The head is the mode's prefix followed by the mode digit, and the head followed by
        // 000001 is passed as the first number to file under it.
        const QString head = (d.mode == VatMode ? prefix7 : prefix6) + QString::number(d.mode);
        const Contract c = contractFrom(d, *p);
        const ContractSaveResult saved = repo.save(head, c, head + QStringLiteral("000001"));
        if (saved.status != SaveStatus::Saved) {
            // When the repository gives no error text, the head is named instead.
            result.error = saved.error.isEmpty() ? QStringLiteral("contract not filed under %1").arg(head) : saved.error;
            return result;
        }
        ++result.contracts;
        result.scheduleRows += int(c.schedule.size());
        // Progress is reported after every thousand contracts.
        if (progress && (k + 1) % 1000 == 0)
            progress(k + 1);
    }
    result.ok = true;
    return result;
}

} // namespace HirePurchase
