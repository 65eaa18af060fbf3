#pragma once

#include "hire_purchase/contract.h"
#include "hire_purchase/storestatements.h"

#include "data/schema.h"
#include "data/statementcache.h"
#include "documents/documentrepository.h"
#include "documents/modes.h"
#include "documents/records.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <optional>

class QSqlQuery;
class QSqlQueryModel;

namespace HirePurchase {

class ProductStockModel;

// The width of a text field (0 for other fields): what a box may take and
// what is cut before a text is filed.
int fieldWidth(const char *table, const char *field);

enum class SaveStatus { Saved, NeedFirstNumber, NumberingFailed, CustomerMissing, ProductMissing, NotEnoughStock, Failed };

struct ContractSaveResult
{
    SaveStatus status = SaveStatus::Failed;
    QString number;  // the number filed
    QString error;   // engine text
    std::optional<Documents::StockShortfall> shortfall;  // NotEnoughStock
};

enum class DeleteStatus { Deleted, ReceiptsIssued, Failed };

// All SQL of the hire-purchase sale window. Contracts live in Invoice under
// their own number head; the registers are read as the document window reads
// them. A save files header, goods-and-terms row and schedule in one
// transaction, numbering included.
class ContractRepository
{
public:
    ContractRepository(const QSqlDatabase &db, Data::Engine engine);
    ~ContractRepository();

    QSqlDatabase db() const { return m_db; }
    QString lastError() const { return m_error; }

    // PREFIX6, PREFIX7 and EIR_MAX (percent a year, 0 when none is set) of
    // the settings record, in one read.
    bool readSettings(QString *prefix6, QString *prefix7, double *rateCeiling);

    // Browsing the contracts under one head, in number order. Each returns
    // false on an engine error; *out is empty when there is no such contract.
    bool lastNumber(const QString &head, std::optional<QString> *out);
    bool firstNumber(const QString &head, std::optional<QString> *out);
    bool nextAfter(const QString &head, const QString &number, std::optional<QString> *out);
    bool priorBefore(const QString &head, const QString &number, std::optional<QString> *out);
    bool exists(const QString &head, const QString &number, bool *out);
    // The highest number ever given under the head: filed contracts and
    // deleted ones, whose numbers stay on record in Cancel.
    bool lastIssued(const QString &head, std::optional<QString> *out);
    bool load(const QString &number, std::optional<Contract> *out);
    // Number and customer name of every contract under the head.
    bool fillSearchModel(QSqlQueryModel &model, const QString &head);
    bool searchRowOf(const QString &head, const QString &number, int *row);

    // Registers.
    bool findCustomer(const QString &code, std::optional<Documents::PartyRecord> *out);
    // CUST_BRANCH of the customer, empty when none is stated.
    bool customerBranch(const QString &code, QString *out);
    bool fillCustomerModel(QSqlQueryModel &model, bool byName);
    bool customerRowOf(bool byName, const QString &text, int *row);
    bool salespeople(QList<Documents::SalespersonRecord> *out);
    // Exact code or name.
    bool findProduct(const QString &key, bool byName, std::optional<Documents::ProductRecord> *out);
    bool fillProductModel(ProductStockModel &model, bool byName);
    bool productRowOf(bool byName, const QString &text, int *row);
    bool onHand(const QString &productCode, double *out);

    // Files a new contract under the head: the number is worked out inside
    // the transaction under the head's lock (firstNumber answers an empty
    // head), the customer's name, card and birth date are read again for the
    // code, and the product must still exist. A stock-tracked product is
    // taken under the same per-product lock sale documents take, and after
    // the contract is written it may not be below zero on hand. Nothing is
    // written on failure.
    ContractSaveResult save(const QString &head, const Contract &contract, const std::optional<QString> &firstNumber);

    // Deletes header, goods-and-terms row and schedule together; refused
    // when a schedule row carries a receipt number. The number goes to
    // Cancel with the contract's date and amount, so it is never given again.
    DeleteStatus remove(const QString &number, const QString &today);

private:
    QSqlQuery query() const;
    bool prepare(QSqlQuery &q, const QString &sql);
    bool exec(QSqlQuery &q);
    bool insertHeader(const ContractHeader &h);
    bool insertItem(const ContractItem &item);
    bool insertSchedule(const QString &number, const QList<ScheduleEntry> &schedule);
    struct Filing;
    bool readFiling(const QString &head, const Contract &contract, Filing *out);
    // A statement every save runs, prepared once on the connection
    // (nullptr: m_error says why).
    QSqlQuery *kept(const QString &sql);

    QSqlDatabase m_db;
    Data::Engine m_engine;
    StoreStatements m_sql;
    Documents::ModeInfo m_tables;  // Invoice and Customer, for the shared reads
    Documents::DocumentRepository m_documents;
    QString m_error;
    Data::StatementCache m_kept;
};

} // namespace HirePurchase
