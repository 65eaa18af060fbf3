#pragma once

#include "common/scriptedprompt.h"
#include "common/testdb.h"
#include "documents/fixtures.h"
#include "hire_purchase/contractrepository.h"
#include "hire_purchase/financecontroller.h"

#include <memory>

// Registers and a headless hire-purchase window for the contract tests.
namespace HpFixtures {

using namespace HirePurchase;

// Customers 00012, 00020, salespeople 001, 002, products P001-P003 of the
// document tests, and P030 at 30,000 baht with 5 in stock.
inline bool registers(const QSqlDatabase &db)
{
    return Fixtures::standardRegisters(db) && Fixtures::addProduct(db, "P030", "โทรทัศน์สี 32 นิ้ว", 30000, 20000, 5);
}

// A fresh database with the registers, and a prompt with nothing recorded.
inline bool fresh(TestDb &db, ScriptedPrompt &prompt)
{
    prompt.clear();
    prompt.inputAnswers.clear();
    prompt.answers.clear();
    return db.reset() && registers(db.connection().db());
}

struct Window
{
    std::unique_ptr<ContractRepository> repo;
    std::unique_ptr<FinanceController> c;
};

inline Window open(const QSqlDatabase &db, Data::Engine engine, int mode, int level = 1)
{
    Window w;
    w.repo = std::make_unique<ContractRepository>(db, engine);
    w.c = std::make_unique<FinanceController>(mode, level, *w.repo);
    w.c->activate();
    return w;
}

inline Box typeEnter(FinanceController &c, Box box, const QString &text)
{
    c.edit(box, text);
    return c.enter(box);
}

// A new contract through the keyboard up to the terms: date, customer,
// salesperson and product picked in the product search.
inline void startContract(FinanceController &c, const QString &product = "P030", const QString &date = "15/01/2551")
{
    c.add();
    c.edit(Box::Date, date);
    c.leave(Box::Date);
    typeEnter(c, Box::CustomerCode, "00012");
    c.setSalesperson("001");
    c.enter(Box::Salesperson);
    typeEnter(c, Box::ProductCode, product);
    c.chooseProduct(product, false, false);
}

// Worked example 1 of the terms: 10% down, 12% interest, six monthly
// installments from the 31st.
inline Box exampleTerms(FinanceController &c)
{
    typeEnter(c, Box::DownRate, "10");
    typeEnter(c, Box::InterestRate, "12");
    c.choose(Box::Period, DefaultPeriodIndex, true);
    typeEnter(c, Box::Count, "6");
    typeEnter(c, Box::FirstDue, "31/01/2551");
    return c.process();
}

} // namespace HpFixtures
