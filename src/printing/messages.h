/*
 * Gathers the print engine's user-visible texts as inline functions, each building a new QString
 * on every call, grouped by the window or feature that shows them. Texts with placeholders take
 * their values through QString::arg, so a caller passes the values in placeholder order. Nothing
 * here keeps state or needs calls in any order.
 */
#pragma once

#include <QString>

// Every text the print engine shows to a user.
namespace Printing::Messages {

// Barcode label sheets.
inline QString code39Caption() { return QStringLiteral(" พิมพ์ Barcode"); }
// The EAN-13 caption differs from the Code 39 caption only by its suffix; sheetCaption picks
// between the two.
inline QString ean13Caption() { return QStringLiteral(" พิมพ์ Barcode EAN 13"); }
// labelSheet shows this alone for a code of the wrong length, and puts it first, followed by a
// newline, for a 13-character code that is still invalid.
inline QString ean13Only13() { return QStringLiteral("รหัส EAN 13 ขนาด 13 หลัก เท่านั้น ..."); }
inline QString noCodeForLabels() { return QStringLiteral("ไม่มีรหัสสินค้าสำหรับพิมพ์บาร์โค๊ด"); }

inline QString barcodeEmpty() { return QStringLiteral("ไม่มีรหัสสำหรับพิมพ์บาร์โค้ด"); }
inline QString code39BadCharacters()
{
    return QStringLiteral("รหัสบาร์โค้ด Code 39 ใช้ได้เฉพาะตัวเลข ตัวอักษรภาษาอังกฤษ ช่องว่าง และเครื่องหมาย - . $ / + %");
}
inline QString code39TooLong() { return QStringLiteral("รหัสบาร์โค้ด Code 39 ยาวเกิน 80 ตัวอักษร"); }
inline QString ean13NotThirteenDigits() { return QStringLiteral("รหัสบาร์โค้ด EAN-13 ต้องเป็นตัวเลข 13 หลัก"); }
// The expected check digit is formatted as a plain integer into %1. For example, 7 fills the
// bracket with the digit 7.
inline QString ean13WrongCheckDigit(int expected)
{
    return QStringLiteral("หลักตรวจสอบของรหัส EAN-13 ไม่ถูกต้อง (หลักสุดท้ายควรเป็น %1)").arg(expected);
}
inline QString qrBadCharacters() { return QStringLiteral("รหัส QR ใช้ได้เฉพาะตัวอักษรภาษาอังกฤษ ตัวเลข และเครื่องหมาย"); }
inline QString qrTooLong() { return QStringLiteral("ข้อมูลยาวเกินกว่าจะพิมพ์เป็นรหัส QR"); }
// The reason text is inserted unchanged at %1, after the fixed lead text.
inline QString barcodeRefused(const QString &reason)
{
    return QStringLiteral("พิมพ์บาร์โค้ดไม่ได้: %1").arg(reason);
}

inline QString pdfCannotWrite(const QString &path)
{
    return QStringLiteral("บันทึกไฟล์ PDF ไม่ได้: %1").arg(path);
}
// Printer and PDF failures: pdfCannotWrite takes the path at %1, while the other three are fixed
// texts.
inline QString noPages() { return QStringLiteral("ไม่มีหน้าที่จะพิมพ์"); }
inline QString printerUnavailable() { return QStringLiteral("ไม่พบเครื่องพิมพ์ที่ใช้งานได้"); }
inline QString printFailed() { return QStringLiteral("พิมพ์ไม่สำเร็จ"); }

// Spreadsheet export.
inline QString excelSaveCaption() { return QStringLiteral("ส่งออก Excel"); }
inline QString excelFilter() { return QStringLiteral("Excel (*.xlsx)"); }
// The two-argument arg fills %1 with the path and %2 with the reason in one pass, so the path is
// placed on the first line and the reason on the second.
inline QString excelFailed(const QString &path, const QString &why)
{
    return QStringLiteral("ส่งออก Excel ไม่สำเร็จ: %1\n%2").arg(path, why);
}
// Chained arg calls: the row count fills %1 first, then the path fills the lowest placeholder
// left, %2.
inline QString excelWritten(const QString &path, int rows)
{
    return QStringLiteral("ส่งออก Excel %1 รายการ ไปที่ %2 เรียบร้อย").arg(rows).arg(path);
}

// Preview window.
inline QString previewTitle() { return QStringLiteral("ตัวอย่างก่อนพิมพ์"); }
inline QString previewPrint() { return QStringLiteral("พิมพ์"); }
inline QString previewSavePdf() { return QStringLiteral("บันทึกเป็น PDF"); }
inline QString previewClose() { return QStringLiteral("ปิด"); }
inline QString previewZoomIn() { return QStringLiteral("ขยาย"); }
inline QString previewZoomOut() { return QStringLiteral("ย่อ"); }
inline QString previewFitPage() { return QStringLiteral("พอดีหน้า"); }
inline QString previewFitWidth() { return QStringLiteral("พอดีความกว้าง"); }
inline QString previewFirst() { return QStringLiteral("หน้าแรก"); }
inline QString previewPrevious() { return QStringLiteral("ก่อนหน้า"); }
inline QString previewNext() { return QStringLiteral("ถัดไป"); }
inline QString previewLast() { return QStringLiteral("หน้าสุดท้าย"); }
// Page and count fill %1 and %2. For example, (3, 10) puts 3 before the slash and 10 after it.
inline QString previewPageOf(int page, int count)
{
    return QStringLiteral("หน้า %1 / %2").arg(page).arg(count);
}
// The count of pages the preview kept fills %1. The text says that printing and PDF export still
// cover every page.
inline QString previewShortened(int kept)
{
    return QStringLiteral("แสดงตัวอย่างเฉพาะ %1 หน้าแรก  การพิมพ์และการบันทึกเป็น PDF ได้ครบทุกหน้า").arg(kept);
}
inline QString previewSavePdfCaption() { return QStringLiteral("บันทึกเป็น PDF"); }
inline QString previewPdfFilter() { return QStringLiteral("ไฟล์ PDF (*.pdf)"); }
inline QString pdfSaved(const QString &path) { return QStringLiteral("บันทึกไฟล์ PDF แล้ว: %1").arg(path); }

// Report windows.
inline QString cannotOpenDatabase(const QString &why) { return QStringLiteral("เปิดฐานข้อมูลไม่ได้ : %1").arg(why); }
inline QString pagesUnit() { return QStringLiteral("หน้า"); }
inline QString layingOut() { return QStringLiteral("กำลังจัดหน้ารายงาน..."); }

} // namespace Printing::Messages
