/*
 * A read-only page showing the last worked-out terms as ten captioned values in two columns, a row
 * with the flat and effective rates, and a back button. refresh copies the values from a
 * FinanceController and leaves every value blank while the controller reports the detail not
 * filled. valueOf finds a shown value by its caption, so tests read the page by the captions the
 * user sees.
 */
#include "hire_purchase/detailpage.h"

#include "hire_purchase/formparts.h"
#include "hire_purchase/messages.h"

#include "text/money.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace HirePurchase {
namespace {

const QStringList &captions()
{
    // The order here must match the values list in refresh, which fills the labels by position.
    static const QStringList c{
        QStringLiteral("มูลค่าสินค้า"),  QStringLiteral("ส่วนลด/บาท"),     QStringLiteral("เงินดาวน์/บาท"),
        QStringLiteral("รวม"),          QStringLiteral("ดอกเบี้ย"),        QStringLiteral("ยอดสุทธิ"),
        QStringLiteral("จำนวนงวดที่ผ่อน"), QStringLiteral("เงินผ่อนก่อนภาษี"), QStringLiteral("ภาษี"),
        QStringLiteral("เงินผ่อนรวมภาษี"),
    };
    return c;
}

// Under the two columns, so that buyers can set the flat rate beside the
// rate they pay on the balance they still owe.
const QStringList &rateCaptions()
{
    static const QStringList c{Messages::flatRateCaption(), Messages::effectiveRateCaption()};
    return c;
}

} // namespace

DetailPage::DetailPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("detailPage"));
    auto *g = new QGridLayout(this);
    // With ten captions half is 5: captions 0 to 4 go in columns 0 and 1, and 5 to 9 in columns 2
    // and 3, each in rows 0 to 4. The rate row is row 5, the back button row 6, and row 7 takes
    // the spare height.
    const int half = (int(captions().size()) + 1) / 2;
    for (int i = 0; i < captions().size(); ++i) {
        auto *caption = new QLabel(captions()[i], this);
        auto *value = new QLabel(this);
        value->setObjectName(QStringLiteral("detail%1").arg(i));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setFrameShape(QFrame::StyledPanel);
        // Wide enough for the largest amount the format shows, plus a margin.
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("999,999,999.99")) + 12);
        const int row = i % half;
        const int col = (i / half) * 2;
        g->addWidget(caption, row, col, Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(value, row, col + 1);
        m_captions.append(caption);
        m_values.append(value);
    }
    for (int i = 0; i < rateCaptions().size(); ++i) {
        auto *caption = new QLabel(rateCaptions()[i], this);
        auto *value = new QLabel(this);
        value->setObjectName(i == 0 ? QStringLiteral("flatRate") : QStringLiteral("effectiveRate"));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setFrameShape(QFrame::StyledPanel);
        g->addWidget(caption, half, i * 2, Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(value, half, i * 2 + 1);
        m_rateValues.append(value);
    }
    m_back = Form::button(QStringLiteral(" <<<      กลับ"), this, "detailBack");
    g->addWidget(m_back, half + 1, 0, 1, 2, Qt::AlignLeft);
    g->setRowStretch(half + 2, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
}

void DetailPage::refresh(const FinanceController &c)
{
    const Terms &t = c.terms();
    // The down-payment caption shows W′, which includes VAT in the VAT mode.
    const QList<double> values{t.goods, t.discount, t.downDue, t.principal, t.interest, t.financed,
                               double(t.count), t.installment, t.installmentTax, t.installmentWithTax};
    // Amounts show two decimals; the number of installments is a count.
    const int countRow = int(captions().indexOf(QStringLiteral("จำนวนงวดที่ผ่อน")));
    for (int i = 0; i < m_values.size(); ++i) {
        // The count row is found by its caption, so that it is shown as a whole number however the
        // captions are ordered.
        const QString shown = i == countRow ? QString::number(t.count) : Text::FormatDouble(values[i], u"###,###,##0.00");
        m_values[i]->setText(c.detailFilled() ? shown : QString());
    }
    // The flat rate is interest over principal: 1,200 on 10,000 shows 12.00 %.
    m_rateValues[0]->setText(c.detailFilled() ? ratePercentText(flatRate(t)) + QStringLiteral(" %") : QString());
    // EffectiveRate::text shows "-" when no rate was found.
    m_rateValues[1]->setText(c.detailFilled() ? c.effectiveRate().text() : QString());
}

QString DetailPage::valueOf(const QString &caption) const
{
    // The ten value captions are searched first, then the two rate captions; an unknown caption
    // gives an empty string.
    const int i = int(captions().indexOf(caption));
    if (i >= 0)
        return m_values[i]->text();
    const int r = int(rateCaptions().indexOf(caption));
    return r < 0 ? QString() : m_rateValues[r]->text();
}

} // namespace HirePurchase
