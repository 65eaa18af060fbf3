/*
 * Builds every user-facing text of the e-Tax export as inline functions returning fixed Thai
 * strings, some filled through QString::arg.
 */
#pragma once

#include <QString>

// Every message of the e-Tax files, in one place so tests compare the exact text.
namespace Etax::Messages {

inline QString notFound(const QString &no) { return QStringLiteral("ไม่พบเอกสารเลขที่ %1").arg(no); }
inline QString notVatDocument()
{
    return QStringLiteral("ไม่ใช่เอกสารขายแบบภาษีมูลค่าเพิ่ม");
}
inline QString contractNotInvoice()
{
    return QStringLiteral("เป็นสัญญาเช่าซื้อ: ใบกำกับภาษีของสัญญาคือใบเสร็จรับเงินค่างวด");
}
inline QString notVatReceipt()
{
    return QStringLiteral("ใบเสร็จของสัญญาเงินผ่อนที่ไม่มีภาษีมูลค่าเพิ่ม");
}
// Shown when the seller's tax ID fails validation, which covers an empty one as well.
inline QString sellerTaxIdMissing()
{
    return QStringLiteral("ยังไม่ได้บันทึกเลขประจำตัวผู้เสียภาษีของกิจการ (13 หลัก) ในข้อมูลกิจการ");
}
inline QString sellerBranchInvalid()
{
    return QStringLiteral("เลขที่สาขาของกิจการต้องเป็นตัวเลข 5 หลัก");
}
inline QString sellerNameMissing() { return QStringLiteral("ยังไม่ได้บันทึกชื่อกิจการในข้อมูลกิจการ"); }
inline QString buyerTaxIdInvalid(const QString &id)
{
    return QStringLiteral("เลขประจำตัวผู้เสียภาษีของผู้ซื้อ %1 ไม่ถูกต้อง").arg(id);
}
inline QString buyerBranchInvalid() { return QStringLiteral("เลขที่สาขาของผู้ซื้อต้องเป็นตัวเลข 5 หลัก"); }
inline QString dateInvalid(const QString &date) { return QStringLiteral("วันที่เอกสาร %1 ไม่ถูกต้อง").arg(date); }
inline QString noLines() { return QStringLiteral("เอกสารไม่มีรายการสินค้า"); }
// Used when any line amount or total of a prepared document is below zero.
inline QString negativeAmount() { return QStringLiteral("มีจำนวนเงินติดลบ ซึ่งใบกำกับภาษีอิเล็กทรอนิกส์ไม่รับ"); }
// Used when printed text cannot be read as a number or amount, or when the form reports its
// amounts invalid.
inline QString amountOutOfRange() { return QStringLiteral("จำนวนเงินในเอกสารเกินขอบเขตที่พิมพ์ได้"); }
// The two-argument arg fills %1 and %2 in one pass, so a '%' inside the number is never read as a
// placeholder.
inline QString alreadyIssued(const QString &no, const QString &when)
{
    return QStringLiteral("เลขที่ %1 ออกไฟล์ e-Tax แล้วเมื่อ %2: ออกใหม่ได้เมื่อระบุเหตุผล").arg(no, when);
}
inline QString receiptNotIssued() { return QStringLiteral("งวดนี้ยังไม่ได้ออกใบเสร็จรับเงิน"); }
// exportRef wraps every set *error in this text, whatever refusal accompanied it.
inline QString loadFailed(const QString &why) { return QStringLiteral("อ่านข้อมูลไม่สำเร็จ: %1").arg(why); }
inline QString pdfFailed(const QString &why) { return QStringLiteral("สร้างไฟล์ PDF ไม่สำเร็จ: %1").arg(why); }
// Filled in one pass: %1 the path, %2 the device's error text.
inline QString writeFailed(const QString &path, const QString &why)
{
    return QStringLiteral("เขียนไฟล์ %1 ไม่สำเร็จ: %2").arg(path, why);
}
// Callers pass the folder already converted to native separators.
inline QString folderMissing(const QString &dir) { return QStringLiteral("ไม่พบโฟลเดอร์ %1").arg(dir); }
inline QString logFailed(const QString &why)
{
    return QStringLiteral("บันทึกประวัติการออกไฟล์ e-Tax ไม่สำเร็จ: %1").arg(why);
}

// The windows.
inline QString chooseFolder() { return QStringLiteral("เลือกโฟลเดอร์ที่จะบันทึกไฟล์ e-Tax"); }
// Three placeholders are filled in one pass, each on its own line: the PDF name, the XML name and
// the folder.
inline QString written(const QString &pdf, const QString &xml, const QString &dir)
{
    return QStringLiteral("บันทึกไฟล์ e-Tax แล้ว\n%1\n%2\nในโฟลเดอร์ %3").arg(pdf, xml, dir);
}
// Pairs a document number with the refusal text of its Outcome.
inline QString refused(const QString &no, const QString &why)
{
    return QStringLiteral("ออกไฟล์ e-Tax ของเลขที่ %1 ไม่ได้: %2").arg(no, why);
}
inline QString reasonCaption() { return QStringLiteral("ออกไฟล์ e-Tax ใหม่"); }
inline QString reasonLabel(const QString &no)
{
    return QStringLiteral("เลขที่ %1 ออกไฟล์ e-Tax แล้ว ระบุเหตุผลที่ออกใหม่:").arg(no);
}
inline QString noDocument() { return QStringLiteral("ยังไม่มีเอกสารที่บันทึกแล้วให้ออกไฟล์ e-Tax"); }

} // namespace Etax::Messages
