#pragma once

#include <QByteArray>
#include <QString>

// Qt's PDF engine writes Thai glyphs as the font shaped them: tone marks
// lowered or shifted onto the TLWG fonts' private-use glyphs, sara am split
// into nikhahit and sara aa with the nikhahit moved ahead of the tone mark.
// Its text layer then names private-use characters and a split vowel, so a
// search, a copy or an e-Tax reader gets other text than the paper shows.
// These functions give the file its text back.
namespace Printing {

// The characters a run of glyphs stands for, as a reader expects them:
// private-use Thai forms mapped to their characters, sara am joined again,
// marks in canonical order.
QString thaiTextOfGlyphs(const QString &glyphText);

// Rewrites a PDF written by Qt: every font's ToUnicode map names Thai
// characters instead of private-use ones, and every text object carries its
// text as ActualText. False, with the reason, when the file could not be
// read or written; it is left as it was then.
bool repairPdfTextLayer(const QString &path, QString *error = nullptr);
// The same on the bytes of a file; std::nullopt-like empty result on failure.
QByteArray repairedPdfTextLayer(const QByteArray &pdf, QString *error = nullptr);

} // namespace Printing
