#pragma once

#include "documents/document.h"
#include "documents/modes.h"
#include "documents/records.h"

#include "data/rowcursor.h"
#include "data/schema.h"
#include "data/statementcache.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QSqlQuery;
class QSqlQueryModel;

namespace Documents {

enum class SaveStatus { Saved, NeedFirstNumber, NumberingFailed, Conflict, NotEnoughStock, Unreachable, Failed };

// A product the document would take below zero on hand.
struct StockShortfall
{
    QString code;
    QString name;
    double available = 0;  // on hand without this document's change
    double wanted = 0;     // what the document takes out
};

struct SaveResult
{
    SaveStatus status = SaveStatus::Failed;
    QString number;  // the number filed
    QString error;   // engine text, for the log
    int attempts = 0;
    std::optional<StockShortfall> shortfall;  // NotEnoughStock
    std::optional<Document> stored;           // Conflict: the document as stored now (none if removed)
};

// All SQL of the document window. Reads go straight to the tables; a save
// files header and lines in one transaction, numbering included.
class DocumentRepository
{
public:
    DocumentRepository(const QSqlDatabase &db, Data::Engine engine);
    ~DocumentRepository();

    QSqlDatabase db() const { return m_db; }
    bool isPostgres() const { return m_postgres; }
    QString lastError() const { return m_error; }

    // Browsing under one head. Each returns false on an engine error; *out
    // is empty when there is no such document.
    bool hasDocuments(const ModeInfo &mode, const QString &head, bool *out);
    bool lastNumber(const ModeInfo &mode, const QString &head, std::optional<QString> *out);
    bool firstNumber(const ModeInfo &mode, const QString &head, std::optional<QString> *out);
    bool nextAfter(const ModeInfo &mode, const QString &head, const QString &number, std::optional<QString> *out);
    bool priorBefore(const ModeInfo &mode, const QString &head, const QString &number, std::optional<QString> *out);
    bool nearestAtOrAfter(const ModeInfo &mode, const QString &head, const QString &text, std::optional<QString> *out);
    bool load(const ModeInfo &mode, const QString &number, std::optional<Document> *out);
    // Every document under the head in number order; the row of the nearest
    // at or after a text, to position the list on it.
    bool fillSearchModel(QSqlQueryModel &model, const ModeInfo &mode, const QString &head);
    bool documentRowOf(const ModeInfo &mode, const QString &head, const QString &text, int *row);
    // The first number under the head at or after a text; none past the last.
    bool numberAtOrAfter(const ModeInfo &mode, const QString &head, const QString &text, std::optional<QString> *out);

    // Registers.
    bool findParty(const ModeInfo &mode, const QString &code, std::optional<PartyRecord> *out);
    bool lastPartyCode(const ModeInfo &mode, QString *out);
    bool insertParty(const ModeInfo &mode, const PartyRecord &party);
    // Code, name, address, card ordered by code or name; rowOf gives the row
    // of the nearest party at or after the text.
    bool fillPartyModel(QSqlQueryModel &model, const ModeInfo &mode, bool byName);
    bool partyRowOf(const ModeInfo &mode, bool byName, const QString &text, int *row);
    bool salespeople(QList<SalespersonRecord> *out);
    bool findProduct(const QString &key, bool byName, std::optional<ProductRecord> *out);
    bool fillProductModel(QSqlQueryModel &model, bool byName);
    bool productRowOf(bool byName, const QString &text, int *row);
    bool onHand(const QString &productCode, double *out);
    bool readSettings(WindowSettings *out);

    // Files the document. A new one gets its number inside the transaction,
    // under a lock that serialises saves of the head; firstNumber is the
    // user's answer for an empty head. An edit is filed only while the stored
    // document still equals what was read. Inside the same transaction, under
    // a lock per product, no stock-tracked product may end below zero on hand
    // through what this document takes out.
    SaveResult save(const ModeInfo &mode, const QString &head, const Document &document,
                    const std::optional<QString> &firstNumber, int maxAttempts = 5);

    // True when the server dropped the connection (it is opened again on the
    // next call).
    bool connectionLost() const { return !m_db.isOpen(); }

private:
    QSqlQuery query();
    // A statement every save runs, prepared once (nullptr: m_error says why).
    QSqlQuery *kept(const QString &sql);
    bool prepare(QSqlQuery &q, const QString &sql);
    bool exec(QSqlQuery &q);
    // A product a save moves: what its lines written in this transaction
    // move on hand by, in ten-thousandths, and on hand after them once read.
    struct StockMove
    {
        QString code;
        qint64 written = 0;
        std::optional<qint64> after;
    };
    using StockMoves = std::vector<StockMove>;
    static StockMove &moveOf(StockMoves &moves, const QString &code);
    // On hand after this transaction's writes for each product the document
    // takes out; while `keptHeld`, the figures kept from the last save plus
    // what was written stand in for the line sums.
    bool checkStock(const Document &document, bool keptHeld, StockMoves &moves, std::optional<StockShortfall> *out);
    void keepStock(bool keptHeld, const StockMoves &moves);
    SaveResult failed(const QString &error) const;
    bool oneText(QSqlQuery &q, std::optional<QString> *out);
    bool insertHeader(const ModeInfo &mode, const HeaderValues &h);
    bool insertLines(const ModeInfo &mode, const QList<LineValues> &lines);
    bool updateLine(const ModeInfo &mode, const LineValues &l);
    bool readStored(const ModeInfo &mode, const QString &number, bool forUpdate, std::optional<Document> *out);
    SaveResult saveNew(const ModeInfo &mode, const QString &head, const Document &document,
                       const std::optional<QString> &firstNumber, int maxAttempts);
    SaveResult saveEdit(const ModeInfo &mode, const QString &head, const Document &document);

    QSqlDatabase m_db;
    Data::Engine m_engine;
    bool m_postgres = false;
    QString m_error;
    bool m_uniqueViolation = false;
    Data::StatementCache m_kept;
    // On hand as this connection's last save left it or its line entry read
    // it (SQLite): while nothing has been written since, a counter's next
    // save sums no lines.
    struct KeptStock
    {
        Data::RowCursor::ContentStamp stamp;
        QHash<QString, qint64> units;
    };
    std::optional<KeptStock> m_keptStock;
};

// Cuts a text copied into a header or line field to that field's width.
QString fitField(const QString &table, const QString &field, const QString &text);

} // namespace Documents
