#pragma once

#include <QString>

// Names in the order a Thai dictionary gives them, through the platform's
// collation (ICU): a leading vowel เ แ โ ใ ไ sorts by the consonant after it,
// and tone marks only break ties. Codes and document numbers are not names
// and keep their plain order.
namespace Text {

// <0, 0 or >0. Equal names under the collation compare by code point, so the
// order is total and the same on every run.
int compareNames(const QString &a, const QString &b);
inline bool nameLess(const QString &a, const QString &b) { return compareNames(a, b) < 0; }

// The name of the collation a program's SQLite connections carry and the
// PostgreSQL ICU collation of the same order.
inline constexpr char SqliteNameCollation[] = "THAI";
inline constexpr char PostgresNameCollation[] = "th-TH-x-icu";

} // namespace Text
