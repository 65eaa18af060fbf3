#pragma once

#include "text/documentmoney.h"

#include <QList>
#include <QString>

#include <functional>
#include <utility>

namespace Reports {

// Gathers the lines of one document after another and gives every line its
// shown figures, allocated over its whole document (Text::lineFigures), so
// that a line-level report adds up to the documents as printed. The lines of
// a document must come together and in their line order.
class LineAllocator
{
public:
    // Each document's figures as it is closed, instead of keeping them all
    // for take(): a report over every line then holds one document at a time.
    using Sink = std::function<void(const QList<Text::LineFigures> &)>;

    explicit LineAllocator(Sink sink = {}) : m_sink(std::move(sink)) {}

    void add(const QString &invNo, const Text::StoredHeader &header, const Text::StoredLine &line);
    // The figures of every line added, in the order added; with a sink, the
    // last document goes to it and the list is empty.
    QList<Text::LineFigures> take();

private:
    void close();

    QString m_invNo;
    Text::StoredHeader m_header;
    QList<Text::StoredLine> m_lines;
    QList<Text::LineFigures> m_out;
    Sink m_sink;
};

// Text::storedHeaderOf.
Text::StoredHeader storedHeader(const QString &invNo, double total, double tax, double discount, double sumTotal,
                                double custDisc);

} // namespace Reports
