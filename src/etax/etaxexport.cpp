/*
 * Turns one document number, or every document of a month, into the e-Tax pair on disk and records
 * the issue. exportNumber resolves a number to a SourceRef through the store, and exportMonth asks
 * the store for the month's refs and runs exportRef on each in turn. exportRef calls prepare,
 * checks the issue history, writes the PDF with the XML embedded, then the XML beside it, and
 * finally records the issue. prepare screens the number, then loads either a sale's form data or a
 * contract with its payment rows, customer, branch and settings, and hands them to prepareSale or
 * prepareReceipt. A failure after a file is written removes what was written, so the files on disk
 * and the record agree.
 */
#include "etax/etaxexport.h"

#include "etax/etaxmessages.h"
#include "etax/etaxpdf.h"

#include "data/settingsstore.h"
#include "hire_purchase/contractrepository.h"
#include "hire_purchase/paymentrepository.h"
#include "printing/forms/formsstore.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace Etax {

namespace {

// Screens a number by its fifth character before anything is loaded. A sale with '6' or '7' there
// is refused as a contract, and a sale with any other character but '2' as not a VAT sale. A
// receipt is refused unless its contract number has '7' there. For example, "ABCD2-001" has '2' at
// index 4 and passes as a sale. A number shorter than five characters gives a null QChar, so it is
// always refused.
std::optional<QString> refusalByNumber(const SourceRef &ref)
{
    auto digit = [](const QString &no) { return no.size() >= 5 ? no.at(4) : QChar(); };
    if (ref.kind == SourceKind::Sale) {
        const QChar d = digit(ref.number);
        if (d == u'6' || d == u'7')
            return Messages::contractNotInvoice();
        if (d != u'2')
            return Messages::notVatDocument();
    } else if (digit(ref.contractNo) != u'7') {
        return Messages::notVatReceipt();
    }
    return std::nullopt;
}

// QSaveFile writes to a temporary and replaces path only on commit. A failed or short write
// therefore leaves any earlier file at path as it was, and the message names the path and the
// device's error text.
bool writeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        *error = Messages::writeFailed(path, f.errorString());
        return false;
    }
    return true;
}

QDateTime nowOf(const ExportOptions &o)
{
    // An invalid options.now means the clock is read. Either way the time is cut to whole seconds
    // below, so 10:15:30.742 becomes 10:15:30.000.
    QDateTime t = o.now.isValid() ? o.now : QDateTime::currentDateTime();
    // Whole seconds: the XML and the record say the same time.
    return t.addMSecs(-t.time().msec());
}

} // namespace

// Trims the number and replaces each character that is not an ASCII letter or digit, '-' or '_'
// with '_', keeping the length. For example, "IV/66 001" becomes "IV_66_001". Thai letters are
// replaced too, and two numbers that differ only in such characters give the same name.
QString baseName(const QString &number)
{
    QString name = number.trimmed();
    for (QChar &c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-' && c != u'_')
            c = u'_';
    return name;
}

// Returns either a prepared document or a refusal, and sets *error only when reading fails.
// exportRef relies on that split to tell a refusal from a load failure.
EtaxPreparation Exporter::prepare(const SourceRef &ref, const ExportOptions &options, QString *error) const
{
    // Cleared first because a set error, here and in exportRef, is what marks a read failure
    // rather than a refusal.
    error->clear();
    EtaxPreparation none;
    if (const auto why = refusalByNumber(ref)) {
        none.refusal = *why;
        return none;
    }
    // Taken once, so the document's created time, the PDF dates and the issue record all carry the
    // same second.
    const QDateTime now = nowOf(options);
    if (ref.kind == SourceKind::Sale) {
        const auto data = Forms::FormsStore(m_db).load(ref.number, Forms::DocumentTables::Sales, error);
        // No data with an empty error is taken as a missing number and refused. With the error
        // set, the error is passed up instead.
        if (!data) {
            if (error->isEmpty())
                none.refusal = Messages::notFound(ref.number);
            return none;
        }
        return prepareSale(*data, options.type, now);
    }
    HirePurchase::PaymentRepository payments(m_db, m_engine);
    std::optional<HirePurchase::Contract> contract;
    QList<HirePurchase::PaymentRow> rows;
    if (!payments.loadContract(ref.contractNo, &contract) || !payments.rows(ref.contractNo, &rows)) {
        *error = payments.lastError();
        return none;
    }
    const HirePurchase::PaymentRow *row = nullptr;
    // The last row whose trimmed receipt number equals ref.number is used. ref.number itself is
    // compared untrimmed, so it must already be trimmed.
    for (const HirePurchase::PaymentRow &r : rows)
        if (r.receiptNo.trimmed() == ref.number)
            row = &r;
    if (!contract || !row) {
        none.refusal = Messages::notFound(ref.number);
        return none;
    }
    HirePurchase::ContractRepository contracts(m_db, m_engine);
    std::optional<Documents::PartyRecord> customer;
    if (!contracts.findCustomer(contract->header.custNo, &customer)) {
        *error = contracts.lastError();
        return none;
    }
    // A customer since removed from the register is named as the contract names him.
    if (!customer) {
        customer = Documents::PartyRecord{};
        customer->name = contract->header.custName;
    }
    // A nullopt here or from the settings ends the preparation with no refusal, so the caller
    // reports whatever *error holds.
    const std::optional<QString> branch = m_store.customerBranch(contract->header.custNo, error);
    if (!branch)
        return none;
    const std::optional<Data::BusinessSettings> settings = Data::SettingsStore(m_db).load(error);
    if (!settings)
        return none;
    return prepareReceipt(*contract, *row, *customer, *branch, *settings, HirePurchase::nextOwed(rows), now);
}

Outcome Exporter::exportRef(const SourceRef &ref, const ExportOptions &options) const
{
    Outcome o;
    o.number = ref.number;
    QString error;
    const EtaxPreparation p = prepare(ref, options, &error);
    if (!p.prepared) {
        // A read error takes precedence over any refusal text.
        o.refusal = error.isEmpty() ? p.refusal : Messages::loadFailed(error);
        return o;
    }
    EtaxDocument doc = p.prepared->document;

    const auto before = m_store.issued(ref.number, &error);
    if (!before) {
        o.refusal = Messages::loadFailed(error);
        return o;
    }
    // Any earlier issue of the number blocks the export unless a non-blank reason is given. The
    // refusal quotes the latest issue's time and sets needsReason, so a caller can ask for a
    // reason and try again.
    if (!before->isEmpty()) {
        if (options.reason.trimmed().isEmpty()) {
            o.refusal = Messages::alreadyIssued(ref.number, before->last().madeAt);
            o.needsReason = true;
            return o;
        }
        // The reissue names the first issue. It falls back to this document's type when the
        // recorded code is unknown, and to its issue date when the recorded date is invalid.
        const IssueRecord &first = before->first();
        doc.reissue = Reissue{options.reason.trimmed(), typeFromCode(first.typeCode).value_or(doc.type),
                              first.documentDate.isValid() ? first.documentDate : doc.issueDate};
    }

    const QDir dir(options.folder);
    // A blank folder would make QDir refer to the current directory, so it is refused along with a
    // folder that does not exist.
    if (options.folder.trimmed().isEmpty() || !dir.exists()) {
        o.refusal = Messages::folderMissing(QDir::toNativeSeparators(options.folder));
        return o;
    }
    const QString base = baseName(ref.number);
    const QString xmlName = base + QStringLiteral(".xml");
    const QString xmlPath = dir.filePath(xmlName);
    const QString pdfPath = dir.filePath(base + QStringLiteral(".pdf"));
    // Built once, so the attachment inside the PDF and the file beside it are the same bytes.
    const QByteArray xml = writeXml(doc);
    const PdfFields fields{p.prepared->title.trimmed(), xmlName, typeCode(doc.type), doc.created};
    // The PDF goes first. When it fails nothing has been written, because writeEtaxPdf replaces
    // its file only on success.
    if (!writeEtaxPdf(*p.prepared->pages, xml, fields, pdfPath, &error)) {
        o.refusal = error;
        return o;
    }
    if (!writeFile(xmlPath, xml, &error)) {
        // The PDF is already on disk, so it is removed to leave neither file.
        QFile::remove(pdfPath);
        o.refusal = error;
        return o;
    }
    // The time is stored as yyyy-MM-ddTHH:mm:ss, whole seconds by nowOf. The reason is stored as
    // given, untrimmed, while the XML carries it trimmed.
    const IssueRecord record{ref.number, typeCode(doc.type), doc.issueDate,
                             doc.created.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")), options.reason};
    // A file the record does not know of could be issued again silently.
    if (!m_store.record(record, &error)) {
        QFile::remove(pdfPath);
        QFile::remove(xmlPath);
        o.refusal = Messages::logFailed(error);
        return o;
    }
    o.written = true;
    o.pdfPath = pdfPath;
    o.xmlPath = xmlPath;
    return o;
}

// A number that the store cannot map to a ref is refused as not found when the error is empty, or
// as a load failure otherwise. Either outcome carries the number trimmed.
Outcome Exporter::exportNumber(const QString &number, const ExportOptions &options) const
{
    QString error;
    const auto ref = m_store.find(number, &error);
    if (!ref) {
        Outcome o;
        o.number = number.trimmed();
        o.refusal = error.isEmpty() ? Messages::notFound(o.number) : Messages::loadFailed(error);
        return o;
    }
    return exportRef(*ref, options);
}

// Returns nullopt only when the month's list cannot be read. After that, every ref yields an
// Outcome, refusals included, so one bad document does not stop the rest.
std::optional<QList<Outcome>> Exporter::exportMonth(int month, int year, const ExportOptions &options, QString *error,
                                                    const std::function<void(const Outcome &)> &each) const
{
    const auto refs = m_store.month(month, year, error);
    if (!refs)
        return std::nullopt;
    QList<Outcome> outcomes;
    outcomes.reserve(refs->size());
    for (const SourceRef &ref : *refs) {
        outcomes.append(exportRef(ref, options));
        // Called right after each outcome is appended, before the next document starts.
        if (each)
            each(outcomes.last());
    }
    return outcomes;
}

} // namespace Etax
