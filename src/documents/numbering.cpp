/*
 * Builds and checks document numbers: an eleven-character number is a five-character head followed
 * by a six-digit sequence, worked out from the last filed number or from the user's first answer.
 * TEMP numbers never take that shape, and helpers turn typed numbers into stored form and give a
 * range-scan bound.
 */
#include "documents/numbering.h"

#include "documents/messages.h"

#include <QRandomGenerator>

namespace Documents {
namespace {

bool asciiDigits(const QString &s)
{
    // Empty counts as not digits, and only ASCII 0 to 9 pass, so toInt below never sees signs or
    // spaces.
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

NextNumber nextNumber(const QString &head, const std::optional<QString> &lastUnderHead)
{
    if (head.size() != headLength)
        return {};
    if (!lastUnderHead)
        return {NextNumberStatus::AskFirst, {}};
    const QString &last = *lastUnderHead;
    if (last.size() != numberLength || !last.startsWith(head))
        return {};
    const QString seq = last.mid(headLength);
    if (!asciiDigits(seq))
        return {};
    // Example: head SVAT2 with last SVAT2000041 gives seq 000041, next 42, padded to SVAT2000042;
    // a last sequence of 999999 would need seven digits and is refused.
    const int next = seq.toInt() + 1;
    if (next > 999999)
        return {};
    return {NextNumberStatus::Ok, head + QStringLiteral("%1").arg(next, sequenceLength, 10, QLatin1Char('0'))};
}

FirstSequence firstSequence(const QString &head, const std::optional<QString> &answer)
{
    FirstSequence r;
    const QString text = answer.value_or(Messages::firstNumberDefault());
    // Both checks run, so an answer such as 12a collects both messages.
    if (!asciiDigits(text))
        r.messages.append(Messages::firstNotDigits());
    if (text.size() != sequenceLength)
        r.messages.append(Messages::firstNotSix());
    if (!r.messages.isEmpty())
        return r;
    if (head.size() != headLength) {
        r.messages.append(Messages::numberingFailed());
        return r;
    }
    r.number = head + text;
    return r;
}

QString temporaryNumber(QRandomGenerator &random)
{
    return QStringLiteral("TEMP") + QString::number(random.bounded(999999));
}

bool isTemporaryNumber(const QString &number)
{
    return number.startsWith(QLatin1String("TEMP"));
}

QString numberFromPrinted(const QString &typed)
{
    // The prefix is any four characters, a dash among them; only the dashes
    // after it and after the type digit are the printed form's own.
    QString n = typed.trimmed();
    // Example: SVAT-2-000002 loses index 4 to give SVAT2-000002, whose index 5 is then the second
    // dash, giving SVAT2000002.
    if (n.size() > 4 && n.at(4) == QLatin1Char('-'))
        n.remove(4, 1);
    if (n.size() > 5 && n.at(5) == QLatin1Char('-'))
        n.remove(5, 1);
    return n;
}

QString headUpperBound(const QString &head)
{
    // Above every character a number may hold, in code-point order.
    return head + QChar(0xFFFF);
}

} // namespace Documents
