#include "text/thaiorder.h"

#include <QCollator>
#include <QLocale>

namespace Text {

int compareNames(const QString &a, const QString &b)
{
    // A collator is not safe to share between threads; each keeps its own.
    thread_local const QCollator collator = [] {
        QCollator c{QLocale(QLocale::Thai, QLocale::Thailand)};
        c.setCaseSensitivity(Qt::CaseSensitive);
        // Qt makes punctuation count unless told otherwise; the Thai
        // collation of ICU passes over it ("pump 5000" before "pump 50%_off").
        c.setIgnorePunctuation(true);
        return c;
    }();
    const int c = collator.compare(a, b);
    if (c != 0)
        return c;
    return a.compare(b);
}

} // namespace Text
