/*
 * Tests PromptPay payload building and ID reading. Payloads are matched against published
 * reference strings, then taken apart with a local tag-length-value reader to check single fields
 * and the trailing CRC, and must be refused for a bad ID or amount. Typed IDs are expected either
 * to normalise to bare digits with a kind or to give a message. The CRC test pins crc16 so the
 * payload checks can rely on it.
 */
#include "text/messages.h"
#include "text/promptpay.h"

#include <QMap>
#include <QTest>

using namespace Text;
namespace PP = Text::PromptPay;

namespace {

// Tag, length, value fields as the EMVCo payload nests them.
QMap<QString, QString> fields(const QString &payload, bool *ok)
{
    QMap<QString, QString> out;
    *ok = true;
    // Reads two tag characters and a two-digit decimal length, then that many characters of value;
    // a header or value running past the end clears *ok and stops, leaving the fields read so far.
    int i = 0;
    while (i < payload.size()) {
        if (i + 4 > payload.size()) {
            *ok = false;
            break;
        }
        const QString tag = payload.mid(i, 2);
        // toInt gives 0 for a length that isn't digits, so such a field reads as empty rather than
        // failing.
        const int len = payload.mid(i + 2, 2).toInt();
        if (i + 4 + len > payload.size()) {
            *ok = false;
            break;
        }
        // A repeated tag keeps its last value, as QMap::insert replaces.
        out.insert(tag, payload.mid(i + 4, len));
        i += 4 + len;
    }
    return out;
}

} // namespace

class TstPromptPay : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void crcCheckValue();
    void publishedPayloads_data();
    void publishedPayloads();
    void payloadFields_data();
    void payloadFields();
    void payloadRefused_data();
    void payloadRefused();
    void readId_data();
    void readId();
};

void TstPromptPay::crcCheckValue()
{
    // The catalogue check value of CRC-16/CCITT-FALSE.
    QCOMPARE(PP::crc16("123456789"), quint16(0x29B1));
    // With no bytes the result is the initial register value 0xFFFF, since CRC-16/CCITT-FALSE has
    // no final XOR.
    QCOMPARE(PP::crc16(QByteArray()), quint16(0xFFFF));
}

void TstPromptPay::publishedPayloads_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("amount");  // empty: none
    QTest::addColumn<QString>("expected");

    // Published reference payloads of the PromptPay QR generators in wide use.
    QTest::newRow("mobile without amount") << "0801234567" << ""
        << "00020101021129370016A000000677010111011300668012345675802TH530376463046197";
    // The +66 country code and dashes must vanish, leaving the same target form as a bare mobile
    // number.
    QTest::newRow("mobile written with dashes and country code") << "+66-89-123-4567" << ""
        << "00020101021129370016A000000677010111011300668912345675802TH5303764630429C1";
    QTest::newRow("national id without amount") << "1111111111111" << ""
        << "00020101021129370016A000000677010111021311111111111115802TH530376463047B5A";
    QTest::newRow("tax id without amount") << "0123456789012" << ""
        << "00020101021129370016A000000677010111021301234567890125802TH530376463040CBD";
    // With an amount the payload differs in the method field and carries an amount field, here
    // 4.22.
    QTest::newRow("mobile with amount") << "000-000-0000" << "4.22"
        << "00020101021229370016A000000677010111011300660000000005802TH530376454044.226304E469";
}

void TstPromptPay::publishedPayloads()
{
    QFETCH(QString, id);
    QFETCH(QString, amount);
    QFETCH(QString, expected);
    // An empty amount column means no amount; otherwise the text is parsed, and a text that fails
    // to parse also gives no amount.
    const std::optional<Money> m = amount.isEmpty() ? std::nullopt : Money::parse(amount);
    QCOMPARE(PP::payload(id, m), std::optional<QString>(expected));
}

void TstPromptPay::payloadFields_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("targetTag");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("amountField");

    // A mobile target is written as 0066 followed by the number without its leading 0: 0812345678
    // gives 0066812345678.
    QTest::newRow("mobile, no amount: static") << "0812345678" << "" << "01" << "0066812345678" << "11" << "";
    QTest::newRow("mobile, amount: dynamic") << "081-234-5678" << "1250.5" << "01" << "0066812345678" << "12"
                                             << "1250.50";
    QTest::newRow("tax id, no amount") << "0105536000313" << "" << "02" << "0105536000313" << "11" << "";
    QTest::newRow("tax id, amount") << "0123456789012" << "1250.50" << "02" << "0123456789012" << "12"
                                    << "1250.50";
    // 5392.8049 must appear as 5392.80 in the amount field.
    QTest::newRow("amount in ten-thousandths rounds to satang") << "0812345678" << "5392.8049" << "01"
                                                                << "0066812345678" << "12" << "5392.80";
}

void TstPromptPay::payloadFields()
{
    QFETCH(QString, id);
    QFETCH(QString, amount);
    QFETCH(QString, targetTag);
    QFETCH(QString, target);
    QFETCH(QString, method);
    QFETCH(QString, amountField);

    const std::optional<Money> m = amount.isEmpty() ? std::nullopt : Money::parse(amount);
    const std::optional<QString> p = PP::payload(id, m);
    QVERIFY(p);
    bool ok = false;
    const QMap<QString, QString> f = fields(*p, &ok);
    QVERIFY(ok);
    // Top-level fields checked: 00 fixed, 01 the method (11 without an amount, 12 with), 29 the
    // merchant block, 53 and 58 fixed values, 54 the amount when present, 63 the CRC.
    QCOMPARE(f.value("00"), QStringLiteral("01"));
    QCOMPARE(f.value("01"), method);
    const QMap<QString, QString> merchant = fields(f.value("29"), &ok);
    QVERIFY(ok);
    // QMap keeps keys sorted, so the merchant block must hold exactly tag 00 and the target tag,
    // nothing else.
    QCOMPARE(merchant.keys(), QStringList({"00", targetTag}));
    QCOMPARE(merchant.value("00"), QStringLiteral("A000000677010111"));
    QCOMPARE(merchant.value(targetTag), target);
    QCOMPARE(f.value("53"), QStringLiteral("764"));
    QCOMPARE(f.value("58"), QStringLiteral("TH"));
    // An absent 54 reads as an empty string, which is what the rows without an amount expect.
    QCOMPARE(f.contains("54"), !amountField.isEmpty());
    QCOMPARE(f.value("54"), amountField);
    QVERIFY(p->endsWith(f.value("63")));
    // indexOf finds the first "6304", so this also requires that nothing earlier in the payload
    // contains it.
    QVERIFY(p->indexOf(QStringLiteral("6304")) == p->size() - 8);
    // The CRC covers everything before its four hex digits, the "6304" tag and length included,
    // and is written as four upper-case, zero-padded hex digits.
    const QByteArray covered = p->left(p->size() - 4).toLatin1();
    QCOMPARE(f.value("63"), QStringLiteral("%1").arg(PP::crc16(covered), 4, 16, QLatin1Char('0')).toUpper());
}

void TstPromptPay::payloadRefused_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("amount");

    QTest::newRow("no id") << "" << "";
    QTest::newRow("id longer than 13 digits") << "01234567890123" << "";
    // Zero and negative amounts must be refused rather than built into a payload.
    QTest::newRow("nothing due") << "0812345678" << "0";
    QTest::newRow("negative amount") << "0812345678" << "-5";
    QTest::newRow("amount too long for its field") << "0812345678" << "12345678901.00";
}

void TstPromptPay::payloadRefused()
{
    QFETCH(QString, id);
    QFETCH(QString, amount);
    const std::optional<Money> m = amount.isEmpty() ? std::nullopt : Money::parse(amount);
    QCOMPARE(PP::payload(id, m), std::nullopt);
}

void TstPromptPay::readId_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("digits");   // empty: refused
    QTest::addColumn<QString>("problem");  // empty: none

    // Messages are compared as text, so each row holds the exact message idProblem should give.
    const QString wrong = Messages::PromptPayIdWrong;
    QTest::newRow("mobile") << "0812345678" << "0812345678" << "";
    // Blanks and dashes are dropped before the digits are checked.
    QTest::newRow("mobile with dashes and blanks") << " 081-234 5678 " << "0812345678" << "";
    QTest::newRow("mobile starting 06") << "0612345678" << "0612345678" << "";
    QTest::newRow("land line is not a promptpay mobile") << "0212345678" << "" << wrong;
    QTest::newRow("nine digits") << "081234567" << "" << wrong;
    QTest::newRow("letters") << "08123456ab" << "" << wrong;
    QTest::newRow("tax id") << "0105536000313" << "0105536000313" << "";
    QTest::newRow("national id with dashes") << "3-1012-34567-89-3" << "3101234567893" << "";
    // The valid ID above ends in 3, and the message for a wrong check digit is expected to be
    // built with that digit.
    QTest::newRow("tax id with wrong check digit") << "0105536000314" << ""
                                                   << Messages::PromptPayTaxIdCheck(3);
    // A blank box gives no ID and no problem: the document simply has no PromptPay.
    QTest::newRow("empty box: no promptpay") << "  " << "" << "";
}

void TstPromptPay::readId()
{
    QFETCH(QString, typed);
    QFETCH(QString, digits);
    QFETCH(QString, problem);
    const std::optional<PP::Id> id = PP::readId(typed);
    // A refused ID is compared as an empty string.
    QCOMPARE(id ? id->digits : QString(), digits);
    if (id)
        QCOMPARE(id->kind, digits.size() == 13 ? PP::IdKind::TaxId : PP::IdKind::Mobile);
    // idProblem returning no value, for a good or blank entry, is read as an empty string.
    QCOMPARE(PP::idProblem(typed).value_or(QString()), problem);
}

QTEST_GUILESS_MAIN(TstPromptPay)
#include "tst_promptpay.moc"
