/*
 * Validation and defaulting rules for customer, salesperson and product records. Each check
 * returns the first Refusal found, pairing a message with the field to focus, or nullopt when the
 * record passes. The product helpers fill the four extra sale prices from PRO_SPRICE and turn
 * blank numbers into 0 before a save.
 */
#include "registers/rules.h"

#include "registers/messages.h"
#include "registers/termlists.h"
#include "text/messages.h"
#include "text/taxid.h"

#include <QLocale>

#include <cmath>

namespace Registers {
namespace {

// The four further price fields that copyLevelOnePrice and completeProductForSave fill from
// PRO_SPRICE.
const QString levelPriceFields[] = {QStringLiteral("PRO_SP2"), QStringLiteral("PRO_SP3"),
                                    QStringLiteral("PRO_SP4"), QStringLiteral("PRO_SP5")};

} // namespace

// Fields are checked in a fixed order (code, credit term, branch), so only the first failure is
// reported; only the branch is trimmed first.
std::optional<Refusal> checkCustomer(const Record &record)
{
    if (record.text(QStringLiteral("CUST_NO")).isEmpty())
        return Refusal{Messages::noCustomerCode(), QStringLiteral("CUST_NO")};
    if (!isCreditTerm(record.text(QStringLiteral("CUST_CRE"))))
        return Refusal{Messages::creditTermInvalid(), QStringLiteral("CUST_CRE")};
    if (!Text::IsValidBranch(record.text(QStringLiteral("CUST_BRANCH")).trimmed()))
        return Refusal{Text::Messages::BranchWrong, QStringLiteral("CUST_BRANCH")};
    return std::nullopt;
}

std::optional<Refusal> checkSalesperson(const Record &record)
{
    if (record.text(QStringLiteral("SALE_NO")).isEmpty())
        return Refusal{Messages::noCustomerCode(), QStringLiteral("SALE_NO")};
    return std::nullopt;
}

std::optional<Refusal> checkProduct(const Record &record)
{
    if (record.text(QStringLiteral("PRO_NO")).isEmpty())
        return Refusal{Messages::productIncomplete(), QStringLiteral("PRO_NO")};
    return std::nullopt;
}

// PRO_SP2 to PRO_SP5 stay unset here, so a save can still copy the sale price into them.
Record newProduct()
{
    Record r;
    r.setNumber(QStringLiteral("PRO_RORDER"), 0.0);
    r.setNumber(QStringLiteral("PRO_SPRICE"), 0.0);
    r.setNumber(QStringLiteral("PRO_BPRICE"), 0.0);
    r.setNumber(QStringLiteral("TAX_RATE"), 7.0);
    r.set(QStringLiteral("CUT_STOCK"), QStringLiteral("1"));
    return r;
}

// Returns false and changes nothing when PRO_SPRICE is blank; otherwise it overwrites all four
// fields, even ones already filled.
bool copyLevelOnePrice(Record &record)
{
    const std::optional<double> price = record.number(QStringLiteral("PRO_SPRICE"));
    if (!price)
        return false;
    for (const QString &f : levelPriceFields)
        record.setNumber(f, price);
    return true;
}

void completeProductForSave(Record &record, bool isNew)
{
    if (isNew) {
        const std::optional<double> price = record.number(QStringLiteral("PRO_SPRICE"));
        for (const QString &f : levelPriceFields) {
            if (!record.number(f))
                record.setNumber(f, price);
        }
    }
    // Runs after the copy: a new product with PRO_SPRICE 120 and a blank PRO_SP3 saves 120, while
    // an edited one saves 0.
    static const QString zeroFields[] = {
        QStringLiteral("PRO_TOTAL"), QStringLiteral("PRO_BPRICE"), QStringLiteral("PRO_SPRICE"),
        QStringLiteral("PRO_SP2"),   QStringLiteral("PRO_SP3"),    QStringLiteral("PRO_SP4"),
        QStringLiteral("PRO_SP5"),   QStringLiteral("PRO_RORDER")};
    for (const QString &f : zeroFields) {
        if (!record.number(f))
            record.setNumber(f, 0.0);
    }
}

// Blank text after trimming and removing commas is a valid empty value. With the C locale,
// "1,250.5" reads as 1250.5. A non-number, infinity or NaN returns false and leaves *value
// unchanged.
bool parseNumberText(const QString &text, std::optional<double> *value)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    if (t.isEmpty()) {
        *value = std::nullopt;
        return true;
    }
    bool ok = false;
    const double d = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(d))
        return false;
    *value = d;
    return true;
}

} // namespace Registers
