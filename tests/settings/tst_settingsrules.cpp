/*
 * Drives the save rules in Data::SettingsRules through Qt Test data tables, with no database
 * involved. Each row starts from the valid input of makeInput and changes one prefix, offset text,
 * PromptPay ID or rate ceiling. checkForSave then either returns nothing or a problem, and the row
 * gives the expected field name and message. Other slots check the values written to
 * checkForSave's optional output record, the sample and QUE_INV_N text built by seriesCheckResult,
 * and the layout captions. Each _data slot fills the rows that its namesake slot fetches one run
 * at a time.
 */
#include "data/settingsmessages.h"
#include "data/settingsrules.h"
#include "text/messages.h"

#include <QTest>

using namespace Data;
using namespace Data::SettingsRules;

namespace {

// Builds an input that passes every check, so a row fails only on the value it changes. It has
// eight four-character prefixes, an empty fifth one and offsets inside their limits.
SaveInput makeInput()
{
    SaveInput in;
    // Element i is read back as series i + 1: offsetsParsed expects prefixOf(3) to give PURC, the
    // third entry.
    const char *prefixes[9] = {"SALE", "SVAT", "PURC", "PVAT", "", "HPFL", "HPVT", "RCFL", "RCVT"};
    for (int i = 0; i < 9; ++i)
        in.settings.prefix[i] = QString::fromLatin1(prefixes[i]);
    in.prnTopText = QStringLiteral("10.00");
    in.prnLeftText = QStringLiteral("5.50");
    return in;
}

} // namespace

class TestSettingsRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void saveCheck_data();
    void saveCheck();
    void offsetsParsed();
    void paymentSettings_data();
    void paymentSettings();
    void seriesCheck_data();
    void seriesCheck();
    void captions();
};

void TestSettingsRules::saveCheck_data()
{
    // A series of 0 leaves the prefixes from makeInput untouched, so the row tests only the
    // offsets.
    QTest::addColumn<int>("series");     // prefix to change, 0 none
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("field");  // empty: save allowed
    QTest::addColumn<QString>("message");

    // Every prefix failure, whatever its length or series, shares this single message.
    const QString pm = SettingsMessages::prefixNotFour();
    QTest::newRow("all eight prefixes of four characters") << 0 << "" << "10.00" << "5.50" << "" << "";
    // A one-character PREFIX5 still saves, so the four-character rule covers only series 1 to 4
    // and 6 to 9.
    QTest::newRow("PREFIX5 is not checked") << 5 << "X" << "10.00" << "5.50" << "" << "";
    // Makes two rows per series, for three and for five characters. Both offsets are valid, so
    // only the prefix can fail.
    for (int s : {1, 2, 3, 4, 6, 7, 8, 9}) {
        QTest::addRow("PREFIX%d of three characters refused", s) << s << "ABC" << "0" << "0" << QString("PREFIX%1").arg(s) << pm;
        QTest::addRow("PREFIX%d of five characters refused", s) << s << "ABCDE" << "0" << "0" << QString("PREFIX%1").arg(s) << pm;
    }
    QTest::newRow("empty PREFIX8 refused") << 8 << "" << "0" << "0" << "PREFIX8" << pm;
    // Four Thai letters pass, so the length is counted in QString characters, not in encoded
    // bytes.
    QTest::newRow("Thai prefix of four characters accepted") << 1 << "ขายส" << "0" << "0" << "" << "";
    // Both offsets are also out of range, yet PREFIX9 is reported: the prefixes are checked first.
    QTest::newRow("prefix checked before the offsets") << 9 << "AB" << "99" << "99" << "PREFIX9" << pm;
    // 50.00 for top and 30.00 for left are accepted, so both upper limits are inclusive.
    QTest::newRow("top at its limit 50.00") << 0 << "" << "50.00" << "30.00" << "" << "";
    QTest::newRow("offsets of zero") << 0 << "" << "0.00" << "0" << "" << "";
    // Empty offset text is read as zero rather than refused.
    QTest::newRow("empty offsets mean zero") << 0 << "" << "" << "" << "" << "";
    QTest::newRow("top above 50.00 refused") << 0 << "" << "50.01" << "5" << "PRN_TOP" << SettingsMessages::prnTopOutOfRange();
    QTest::newRow("negative top refused") << 0 << "" << "-1" << "5" << "PRN_TOP" << SettingsMessages::prnTopOutOfRange();
    // Text that does not parse, here a letter o after the 1, gets the same out-of-range message as
    // a number past the limit.
    QTest::newRow("top not a number refused") << 0 << "" << "1o" << "5" << "PRN_TOP" << SettingsMessages::prnTopOutOfRange();
    QTest::newRow("left above 30.00 refused") << 0 << "" << "5" << "30.5" << "PRN_LEFT" << SettingsMessages::prnLeftOutOfRange();
    QTest::newRow("negative left refused") << 0 << "" << "5" << "-0.01" << "PRN_LEFT" << SettingsMessages::prnLeftOutOfRange();
    // Both offsets are out of range, and only the top one is reported.
    QTest::newRow("top checked before left") << 0 << "" << "51" << "31" << "PRN_TOP" << SettingsMessages::prnTopOutOfRange();
}

void TestSettingsRules::saveCheck()
{
    QFETCH(int, series);
    QFETCH(QString, prefix);
    QFETCH(QString, top);
    QFETCH(QString, left);
    QFETCH(QString, field);
    QFETCH(QString, message);

    SaveInput in = makeInput();
    // Row series numbers run from 1 to 9, which matches prefixOf's numbering.
    if (series)
        in.settings.prefixOf(series) = prefix;
    in.prnTopText = top;
    in.prnLeftText = left;
    const std::optional<SaveProblem> p = checkForSave(in);
    // An empty expected field means the save must be allowed. A problem returned for such a row
    // fails here, before its text is compared.
    QCOMPARE(p.has_value(), !field.isEmpty());
    if (p) {
        QCOMPARE(p->field, field);
        QCOMPARE(p->message, message);
    }
}

// When checkForSave is given an output record it fills in the parsed values. " 12.25 " is trimmed
// to 12.25, a null left text becomes 0.0, and the prefixes are copied across unchanged.
void TestSettingsRules::offsetsParsed()
{
    SaveInput in = makeInput();
    in.prnTopText = QStringLiteral(" 12.25 ");
    in.prnLeftText = QString();
    BusinessSettings out;
    QVERIFY(!checkForSave(in, &out));
    QCOMPARE(out.prnTop, 12.25);
    QCOMPARE(out.prnLeft, 0.0);
    QCOMPARE(out.prefixOf(3), QStringLiteral("PURC"));
}

void TestSettingsRules::paymentSettings_data()
{
    QTest::addColumn<QString>("promptPay");
    QTest::addColumn<QString>("ceiling");
    QTest::addColumn<QString>("field");    // empty: save allowed
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("storedId");
    QTest::addColumn<double>("storedCeiling");

    // A wrong PromptPay ID uses a message from Text::Messages, not from SettingsMessages.
    const QString wrongId = Text::Messages::PromptPayIdWrong;
    const QString wrongCeiling = SettingsMessages::rateCeilingOutOfRange();
    QTest::newRow("neither set") << "" << "" << "" << "" << "" << 0.0;
    // The dashes are dropped before storing: 081-234-5678 is stored as 0812345678.
    QTest::newRow("mobile stored as digits") << "081-234-5678" << "" << "" << "" << "0812345678" << 0.0;
    QTest::newRow("tax id") << "0105536000313" << "" << "" << "" << "0105536000313" << 0.0;
    // A thirteen-digit ID with a bad check digit gets its own message, not wrongId.
    QTest::newRow("tax id with a wrong check digit") << "0105536000310" << "" << "PROMPTPAY"
                                                     << Text::Messages::PromptPayTaxIdCheck(3) << "" << 0.0;
    QTest::newRow("land line refused") << "021234567" << "" << "PROMPTPAY" << wrongId << "" << 0.0;
    // For this tag only, the slot also breaks PREFIX1. The PROMPTPAY result shows that PromptPay
    // is checked before the prefixes.
    QTest::newRow("promptpay checked before the prefixes") << "12" << "" << "PROMPTPAY" << wrongId << "" << 0.0;
    QTest::newRow("motorcycle ceiling") << "" << "23" << "" << "" << "" << 23.0;
    QTest::newRow("ceiling with decimals") << "" << " 15.50 " << "" << "" << "" << 15.5;
    // An empty ceiling is stored as 0.0 (see storedCeiling), and 100.01 is past the upper limit.
    QTest::newRow("ceiling above 100 refused") << "" << "100.01" << "EIR_MAX" << wrongCeiling << "" << 0.0;
    QTest::newRow("negative ceiling refused") << "" << "-1" << "EIR_MAX" << wrongCeiling << "" << 0.0;
    QTest::newRow("ceiling not a number refused") << "" << "1O" << "EIR_MAX" << wrongCeiling << "" << 0.0;
}

void TestSettingsRules::paymentSettings()
{
    QFETCH(QString, promptPay);
    QFETCH(QString, ceiling);
    QFETCH(QString, field);
    QFETCH(QString, message);
    QFETCH(QString, storedId);
    QFETCH(double, storedCeiling);

    SaveInput in = makeInput();
    // The tag is matched as an exact string, so renaming the row silently drops the broken prefix.
    if (QTest::currentDataTag() == QByteArray("promptpay checked before the prefixes"))
        in.settings.prefixOf(1) = QStringLiteral("AB");
    in.settings.promptPay = promptPay;
    in.rateCeilingText = ceiling;
    BusinessSettings out;
    const std::optional<SaveProblem> p = checkForSave(in, &out);
    QCOMPARE(p.has_value(), !field.isEmpty());
    if (p) {
        QCOMPARE(p->field, field);
        QCOMPARE(p->message, message);
        // On a refused save the output record is not compared.
        return;
    }
    QCOMPARE(out.promptPay, storedId);
    QCOMPARE(out.rateCeiling, storedCeiling);
}

void TestSettingsRules::seriesCheck_data()
{
    QTest::addColumn<QString>("prefix1");
    QTest::addColumn<bool>("hasDocs");
    QTest::addColumn<QString>("highest");
    QTest::addColumn<QString>("sample");
    QTest::addColumn<QString>("que");

    // With no documents, the sample is the head, which is the prefix followed by 1. QUE_INV_N is
    // the head plus 1000000, SALE11000000 (12 characters), cut to 11 as SALE1100000.
    QTest::newRow("no documents of the series: the head alone, head and 1000000 cut to 11")
        << "SALE" << false << "" << "SALE1" << "SALE1100000";
    // AB1 plus 1000000 gives AB11000000, ten characters, so nothing is cut.
    QTest::newRow("no documents, short prefix still fits the field")
        << "AB" << false << "" << "AB1" << "AB11000000";
    // When documents exist, both results are the highest number passed in, even though SVAT is not
    // the PREFIX1 series.
    QTest::newRow("documents of the series: the highest number of any series")
        << "SALE" << true << "SVAT2000017" << "SVAT2000017" << "SVAT2000017";
    // SALE10000012 has 12 characters. The sample keeps all of them, while QUE_INV_N keeps the
    // first 11, SALE1000001.
    QTest::newRow("a longer highest number is cut for QUE_INV_N only")
        << "SALE" << true << "SALE10000012" << "SALE10000012" << "SALE1000001";
}

void TestSettingsRules::seriesCheck()
{
    QFETCH(QString, prefix1);
    QFETCH(bool, hasDocs);
    QFETCH(QString, highest);
    QFETCH(QString, sample);
    QFETCH(QString, que);

    // Feeds seriesCheckResult directly, so no Invoice table is needed. The head still comes from
    // seriesHead.
    const SeriesCheck r = seriesCheckResult(seriesHead(prefix1), hasDocs, highest);
    QCOMPARE(r.sample, sample);
    QCOMPARE(r.queInvN, que);
    // Holds on every row, including the cut ones.
    QVERIFY(r.queInvN.size() <= kQueInvNWidth);
}

void TestSettingsRules::captions()
{
    const QStringList c = layoutCaptions();
    QCOMPARE(c.size(), 7);
    QCOMPARE(c.first(), QStringLiteral("แบบที่  1  กระดาษสั้น (รหัส) 8.5 * 5.5 นิ้ว "));
    QCOMPARE(c.last(), QStringLiteral("แบบที่  7  ลูกค้าสั่งทำพิเศษ "));
    // A series sample label shows this text until a check replaces it: the series number between
    // dashes, then 000001.
    QCOMPARE(initialSample(8), QStringLiteral("-8-000001"));
}

QTEST_GUILESS_MAIN(TestSettingsRules)
#include "tst_settingsrules.moc"
