/*
 * Holds the Thai texts of the hire-purchase sale window, the payment window and the printed forms
 * as inline functions. Windows and tests call the same function, so wording, spacing and
 * punctuation must not change casually, since tests compare them exactly. Functions taking
 * arguments only concatenate them between fixed pieces and do no formatting of their own.
 */
#pragma once

#include <QString>

// Every text the hire-purchase sale window shows, in one place so tests can
// compare them exactly.
namespace HirePurchase::Messages {

// The leading space is part of the caption and is kept as is.
inline QString caption() { return QStringLiteral(" ขายสินค้าเงินผ่อน"); }

inline QString dateInvalid() { return QStringLiteral("ข้อมูล วันที่ ไม่ถูกต้อง "); }
inline QString customerNotFound() { return QStringLiteral("ไม่พบ รหัสลูกค้านี้.."); }
inline QString productNotFound() { return QStringLiteral(" ไม่พบรายการนี้ .."); }
inline QString contractNotFound() { return QStringLiteral("ไม่พบรายการนี้..."); }
inline QString noStockTracking() { return QStringLiteral("ไม่ตัด STOCK"); }
// The product and balance are inserted as given, so the caller decides how the balance is
// formatted.
inline QString notEnoughStock(const QString &product, const QString &balance)
{
    return QStringLiteral("สินค้า ") + product + QStringLiteral(" จำนวนคงเหลือ ") + balance
        + QStringLiteral(" ไม่พอจำหน่าย...");
}

inline QString cashSaleRefused() { return QStringLiteral("ขายเงินสด.. ตรวจข้อมูลเงินดาวน์ หรือ ดอกเบี้ย ด้วย  "); }

// The \n splits the statement from the question, so a question prompt shows them on two lines.
// rate and ceiling arrive as already formatted text.
inline QString rateAboveCeiling(const QString &rate, const QString &ceiling)
{
    return QStringLiteral("อัตราดอกเบี้ยที่แท้จริงของสัญญานี้ ") + rate + QStringLiteral(" ต่อปี สูงกว่าเพดานที่กำหนดไว้ ")
        + ceiling + QStringLiteral(" % ต่อปี\nต้องการใช้เงื่อนไขนี้หรือไม่ ");
}

inline QString saveNoSalesperson() { return QStringLiteral("ไม่มีข้อมูลพนักงาน..."); }
inline QString saveNoCustomer() { return QStringLiteral("ขาดรายละเอียดลูกค้า ไม่สามรถบันทึกได้ "); }
inline QString saveNoTax() { return QStringLiteral("ขาดรายละเอียดภาษี ไม่สามรถบันทึกได้ "); }
inline QString saveNotProcessed() { return QStringLiteral("ยังไม่ได้ประมวลผล ... "); }
// Shown when saving cannot take a lock, which the text attributes to another user holding the
// data.
inline QString lockFailed()
{
    return QStringLiteral("ไม่สามารถบันทึกข้อมูล ขณะนี้ได้ อาจเกิดจาก User อื่นกำลัง Lock ข้อมูล อยู่ ");
}

// Checks the program adds before a contract is filed.
inline QString saveNoProduct() { return QStringLiteral("ยังไม่ได้เลือกสินค้า หรือไม่พบสินค้านี้ในทะเบียนสินค้า ไม่สามารถบันทึกได้ "); }
// These save checks each name one field in their wording, so each should be paired with focusing
// that field.
inline QString saveBadQuantity() { return QStringLiteral("จำนวนขายต้องมากกว่า 0 ไม่สามารถบันทึกได้ "); }
inline QString saveBadPrice() { return QStringLiteral("ราคาขายต้องมากกว่า 0 ไม่สามารถบันทึกได้ "); }
inline QString saveDownTooLarge() { return QStringLiteral("เงินดาวน์มากกว่าราคาสินค้าหลังหักส่วนลด ไม่สามารถบันทึกได้ "); }
inline QString countOutOfRange()
{
    // The 0 to 360 range written here must match the range the sale check actually enforces, or
    // the message will contradict the code.
    return QStringLiteral("จำนวนงวดต้องเป็นจำนวนเต็ม ตั้งแต่ 0 ถึง 360 งวด ");
}
inline QString firstDueBeforeContract()
{
    return QStringLiteral("วันที่เริ่มชำระต้องไม่ก่อนวันที่ทำสัญญา ไม่สามารถบันทึกได้ ");
}
inline QString saveNothingFinanced() { return QStringLiteral("ยอดเงินผ่อนต้องมากกว่า 0 ไม่สามารถบันทึกได้ "); }
inline QString deleteQuestion() { return QStringLiteral("ยกเลิกการขายสินค้า.. การยกเลิกจะยกเลิกทั้งใบสำคัญ"); }
// Shown instead of deleting when receipts already exist. It points the user to the down-payment
// and installment payment window to cancel them first.
inline QString deleteReceiptsIssued()
{
    return QStringLiteral("สัญญานี้มีใบเสร็จรับเงินที่ออกให้ลูกค้าแล้ว ไม่สามารถยกเลิกได้ "
                          "กรุณายกเลิกใบเสร็จที่หน้าชำระเงินดาวน์-ค่างวดก่อน");
}
// Used as the progress text while the full contract list is read, which the reader may stop.
inline QString listingContracts() { return QStringLiteral("กำลังอ่านรายการสัญญาทั้งหมด..."); }
// The single text used by the payment controller and the outstanding report for any failed read.
inline QString readFailed() { return QStringLiteral("ขณะนี้ ระบบไม่สามารถอ่านข้อมูลได้ กรุณาลองใหม่อีกครั้ง"); }

// The effective rate beside the flat rate, on the detail page and the
// contract forms, and the columns of the schedule's breakdown.
inline QString flatRateCaption() { return QStringLiteral("ดอกเบี้ยคงที่ % ทั้งสัญญา"); }
// Used beside flatRateCaption, so the two should be worded as a pair.
inline QString effectiveRateCaption() { return QStringLiteral("ดอกเบี้ยที่แท้จริง % ต่อปี"); }
// The same two rates as the contracts word them around their figures.
inline QString formFlatRate() { return QStringLiteral("อัตราดอกเบี้ยคงที่"); }
inline QString formWholeContract() { return QStringLiteral("ทั้งสัญญา"); }
inline QString formEffectiveRate() { return QStringLiteral("อัตราดอกเบี้ยที่แท้จริง"); }
inline QString formPerYear() { return QStringLiteral("ต่อปี"); }
// The four split captions head the schedule breakdown columns in this order: principal, interest,
// VAT, remaining principal.
inline QString splitPrincipal() { return QStringLiteral("เงินต้น"); }
inline QString splitInterest() { return QStringLiteral("ดอกเบี้ย"); }
inline QString splitVat() { return QStringLiteral("ภาษีมูลค่าเพิ่ม"); }
inline QString splitBalance() { return QStringLiteral("เงินต้นคงเหลือ"); }

// Captions that change with the contract.
inline QString installmentCaption() { return QStringLiteral("ผ่อนงวดละ"); }
inline QString cashAmountCaption() { return QStringLiteral("จำนวนเงิน"); }

// The installment-payment window.
inline QString paymentCaption() { return QStringLiteral(" ชำระเงินค่างวด"); }
// Shown as a question whose answer decides whether an existing receipt number is kept.
inline QString keepReceiptQuestion() { return QStringLiteral("รายการนี้ มีเลขที่ใบสำคัญอยู่แล้ว "); }
inline QString paymentNotFound() { return QStringLiteral("ไม่พบ ... "); }
// Latin text, shown when printing is set to the custom receipt style.
inline QString customReceipt() { return QStringLiteral("Custom"); }
// head is the receipt prefix the number must begin with. The text tells the user it is followed by
// six digits.
inline QString receiptNumberInvalid(const QString &head)
{
    return QStringLiteral("เลขใบเสร็จต้องขึ้นต้นด้วย ") + head + QStringLiteral(" ตามด้วยตัวเลข 6 หลัก ");
}
// Covers both a number already used and one that was cancelled, since neither may be reused.
inline QString receiptNumberTaken() { return QStringLiteral("เลขใบเสร็จนี้ มีการใช้แล้ว (หรือถูกยกเลิกแล้ว) ไม่สามารถใช้ซ้ำได้ "); }
inline QString paymentFailed()
{
    // The text promises that typed data remains, which the controller honours by staying in
    // recording after a failed save.
    return QStringLiteral("ไม่สามารถบันทึกการชำระเงินได้ ข้อมูลที่พิมพ์ไว้ยังอยู่ กรุณาลองบันทึกใหม่อีกครั้ง ");
}
inline QString payDateAfterToday(const QString &today)
{
    return QStringLiteral("วันที่ชำระต้องไม่เกินวันนี้ (") + today + QStringLiteral(") ไม่สามารถบันทึกได้ ");
}
// The parameter order (excess, due) differs from the text order, which shows the due amount first.
// Swapping the arguments would swap the figures in the message.
inline QString overpaymentQuestion(const QString &excess, const QString &due)
{
    return QStringLiteral("จำนวนเงินที่รับชำระ มากกว่ายอดที่ต้องชำระของงวดนี้ (") + due + QStringLiteral(" บาท) อยู่ ")
        + excess + QStringLiteral(" บาท\nต้องการบันทึกจำนวนนี้หรือไม่ ");
}
// Names the voided number first, then its replacement.
inline QString receiptReissued(const QString &voided, const QString &issued)
{
    return QStringLiteral("จำนวนเงินหรือค่าปรับเปลี่ยนไป ใบเสร็จเลขที่ ") + voided
        + QStringLiteral(" ถูกยกเลิก และออกใบเสร็จเลขที่ ") + issued + QStringLiteral(" แทน ");
}
inline QString toCollectCaption() { return QStringLiteral("รวมรับชำระ"); }
inline QString cancelFailed() { return QStringLiteral("ไม่สามารถยกเลิกใบเสร็จได้ กรุณาลองใหม่อีกครั้ง "); }
// Also tells the user the data was reread, so callers reload rows after showing it.
inline QString rowChangedElsewhere()
{
    return QStringLiteral("รายการนี้ถูกแก้ไขจากหน้าจออื่นแล้ว ระบบอ่านข้อมูลใหม่ให้ กรุณาตรวจสอบอีกครั้ง ");
}
inline QString cancelReceiptQuestion(const QString &number)
{
    return QStringLiteral("ยกเลิกใบเสร็จเลขที่ ") + number
        + QStringLiteral(" ใบเสร็จที่ออกให้ลูกค้าแล้วจะใช้ไม่ได้อีก ต้องการยกเลิกหรือไม่ ");
}
// The numbers 1 to 3 in the legend match the payment status values the window offers.
inline QString paymentLegend() { return QStringLiteral("การชำระเงิน    1. ปกติ        2. ไม่ครบจำนวน    3. ล่าช้า "); }
// States that installment number 0 means the down payment.
inline QString downPaymentLegend() { return QStringLiteral("งวดที่ 0  หมายถึง เงินดาวน์"); }
inline QString receiptButton() { return QStringLiteral("พิมพ์ใบเสร็จ"); }
inline QString receiptTaxButton() { return QStringLiteral("พิมพ์ใบเสร็จ/ใบกำกับ"); }

// The printed forms.
inline QString receiptNotIssued()
{
    return QStringLiteral("งวดนี้ยังไม่ได้รับชำระ หรือยังไม่มีเลขที่ใบเสร็จ ไม่สามารถพิมพ์ใบเสร็จได้ ");
}
inline QString reminderNothingOwed() { return QStringLiteral("งวดนี้ชำระครบแล้ว ไม่ต้องพิมพ์ใบเตือนชำระหนี้ "); }
inline QString reminderNotDue() { return QStringLiteral("งวดนี้ยังไม่ครบกำหนดชำระ ไม่ต้องพิมพ์ใบเตือนชำระหนี้ "); }
// Appends the printer's error text after a fixed prefix.
inline QString printFailed(const QString &error) { return QStringLiteral("พิมพ์ไม่ได้ : ") + error; }

} // namespace HirePurchase::Messages
