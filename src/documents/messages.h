/*
 * Holds each user-facing text as an inline function returning a fixed string, some taking values
 * that fill numbered placeholders. Callers show or compare the texts exactly as returned, so
 * spaces at either end are part of each text: several carry a leading or trailing space and others
 * do not.
 */
#pragma once

#include <QString>

// Every text the document window shows to the user, in one place so tests can
// compare them exactly.
namespace Documents::Messages {

inline QString numberingFailed() { return QStringLiteral(" ยังไม่สามารถกำหนดเลขที่ใบสำคัญตอนนี้ได้ ... รอสักครู่ และดำเนินการใหม่อีกครั้ง"); }
inline QString firstNumberTitle() { return QStringLiteral("กำหนดเลขที่ใบสำคัญครั้งแรก"); }
inline QString firstNumberPrompt() { return QStringLiteral("เลขจำนวน 6 หลัก เช่น 001007 ค่าโดยปริยาย 000001"); }
// firstSequence in numbering.cpp falls back on this when the first-number box is cancelled, so it
// must stay six ASCII digits or the default itself would be refused.
inline QString firstNumberDefault() { return QStringLiteral("000001"); }
// firstSequence can return this and firstNotSix together, this one first, when an answer fails
// both checks.
inline QString firstNotDigits() { return QStringLiteral("ต้องเป็นตัวเลข จำนวน 6 หลัก ยกเลิกแล้วเริ่มต้นใหม่ นะ."); }
inline QString firstNotSix() { return QStringLiteral("ไม่ครบ 6 หลัก ยกเลิกแล้วเริ่มต้นใหม่ นะ."); }

inline QString partyNotFound() { return QStringLiteral("ไม่พบ รหัสลูกค้านี้.."); }
inline QString dateInvalidOnLeave() { return QStringLiteral("ข้อมูล วันที่ ไม่ถูกต้อง "); }

inline QString saveNoSalesperson() { return QStringLiteral("ข้อมูล พนักงาน ไม่ถูกต้อง"); }
inline QString chooseSalesperson() { return QStringLiteral("กรุณาเลือกพนักงานจากรายการ แล้วกด Enter"); }
inline QString saveBadDate() { return QStringLiteral("ข้อมูล วันที่ ไม่ถูกต้อง"); }
// Differs from saveTermUnknown only by the trailing space, so the two can be told apart by exact
// comparison.
inline QString saveTermEmpty() { return QStringLiteral("กำหนดชำระ ไม่ถูกต้อง ไม่สามารถบันทึกได้ "); }
inline QString saveTermUnknown() { return QStringLiteral("กำหนดชำระ ไม่ถูกต้อง ไม่สามารถบันทึกได้"); }
inline QString saveNoParty() { return QStringLiteral("ขาดรายละเอียดลูกค้า ไม่สามรถบันทึกได้ "); }
// Chooses one of two fixed texts by the flag, true giving the first; neither has placeholders.
inline QString saveTaxIdMissing(bool sale)
{
    return sale ? QStringLiteral("ลูกค้ารายนี้ไม่มีเลขประจำตัวผู้เสียภาษีที่ถูกต้อง (13 หลัก) ใบกำกับภาษีเต็มรูปต้องมี  ต้องการบันทึกต่อหรือไม่ ?")
                : QStringLiteral("ผู้ขายรายนี้ไม่มีเลขประจำตัวผู้เสียภาษีที่ถูกต้อง (13 หลัก) ใบกำกับภาษีเต็มรูปต้องมี  ต้องการบันทึกต่อหรือไม่ ?");
}
inline QString saveNoTax() { return QStringLiteral("ขาดรายละเอียดภาษี ไม่สามรถบันทึกได้ "); }
inline QString saveDateDetail() { return QStringLiteral("รายละเอียดข้อมูลวันที่ ไม่สามรถบันทึกได้ "); }
inline QString saveNoLines() { return QStringLiteral("ยังไม่มีรายการสินค้า ไม่สามารถบันทึกได้ กรุณากด \"เพิ่ม\" เพื่อใส่รายการก่อน"); }
inline QString noSalespersonRegistered()
{
    return QStringLiteral("ยังไม่มีรายชื่อพนักงาน ไม่สามารถบันทึกได้ กรุณาเพิ่มพนักงานที่เมนู อ้างอิง > ทะเบียนพนักงาน ก่อน");
}
inline QString saveFailed() { return QStringLiteral("ขณะนี้ ระบบไม่สามารถบันทึกข้อมูลได้ กรุณาทำรายการนี้ใหม่ อีกครั้ง ..."); }

// Save found, under the stock lock, that the document takes more than is on hand.
inline QString saveNotEnoughStock(const QString &code, const QString &name, const QString &available,
                                  const QString &wanted)
{
    // The four-argument arg fills %1 to %4 in one pass, in the order code, name, available,
    // wanted, so text inside one value is not read as a further placeholder.
    return QStringLiteral("สินค้า %1 %2 มีคงเหลือ %3 แต่เอกสารนี้ขาย %4 จำนวนไม่พอ ไม่สามารถบันทึกได้ "
                          "กรุณาแก้ไขจำนวนแล้วบันทึกอีกครั้ง")
        .arg(code, name, available, wanted);
}
// The server cannot be reached; the document stays on screen.
inline QString saveUnreachable()
{
    // Two adjacent literals are joined into one string, and the space at the joint belongs to the
    // first.
    return QStringLiteral("ติดต่อเซิร์ฟเวอร์ฐานข้อมูลไม่ได้ เอกสารนี้ยังไม่ได้บันทึกและยังอยู่บนหน้าจอ "
                          "กรุณาตรวจสอบเซิร์ฟเวอร์หรือเครือข่าย แล้วกดบันทึกอีกครั้ง");
}
inline QString readUnreachable()
{
    return QStringLiteral("ติดต่อเซิร์ฟเวอร์ฐานข้อมูลไม่ได้ ยังอ่านข้อมูลไม่ได้ "
                          "กรุณาตรวจสอบเซิร์ฟเวอร์หรือเครือข่าย แล้วลองใหม่อีกครั้ง");
}
// Another workstation filed its own change of the document being edited.
inline QString editConflict(const QString &number, const QString &date, const QString &party, const QString &amount,
                            int lines)
{
    // The four strings fill %1 to %4 in one pass; the following arg(lines) then fills %5, the
    // lowest placeholder left, with the line count in decimal.
    return QStringLiteral("เอกสารเลขที่ %1 ถูกแก้ไขจากเครื่องอื่นระหว่างที่ท่านแก้ไขอยู่\n"
                          "ที่บันทึกไว้ขณะนี้: วันที่ %2  %3  ยอดรวม %4 บาท  %5 รายการ\n"
                          "ต้องการนำการแก้ไขของท่านไปใช้กับเอกสารที่บันทึกไว้ขณะนี้หรือไม่ "
                          "(ตอบ ไม่ เพื่อดูเอกสารตามที่บันทึกไว้ขณะนี้ การแก้ไขของท่านจะไม่ถูกบันทึก)")
        .arg(number, date, party, amount)
        .arg(lines);
}
inline QString editReapplied()
{
    return QStringLiteral("นำการแก้ไขของท่านไปใช้กับเอกสารที่บันทึกไว้ขณะนี้แล้ว กรุณาตรวจสอบ แล้วกดบันทึกอีกครั้ง");
}
inline QString editRemovedElsewhere(const QString &number)
{
    // The number goes into the single %1.
    return QStringLiteral("เอกสารเลขที่ %1 ถูกลบจากเครื่องอื่นแล้ว ไม่สามารถบันทึกการแก้ไขได้").arg(number);
}

inline QString billDiscountUnreadable() { return QStringLiteral("กำลัง Initial ระบบ สำหรับข้อมูลเริ่มต้นเท่านั้น ..."); }

inline QString documentNotFound() { return QStringLiteral("ไม่พบรายการนี้..."); }
// Has a leading space that documentNotFound lacks, so the two are distinct strings.
inline QString productNotFound() { return QStringLiteral(" ไม่พบรายการนี้ .."); }
inline QString notEnoughStock() { return QStringLiteral("จำนวนไม่พอ..."); }
inline QString badNumber() { return QStringLiteral("ตัวเลข...ไม่ถูกต้อง "); }
inline QString nothingLookedUp() { return QStringLiteral("ยังไม่ได้เลือกสินค้า กด Enter ที่ช่องรหัสสินค้าก่อน"); }
inline QString deleteLineQuestion() { return QStringLiteral("ต้องการลบข้อมูลนี้นี้  ?"); }
inline QString deletePlain() { return QStringLiteral("ลบ แบบ ธรรมดา"); }
inline QString noStockTracking() { return QStringLiteral("ไม่ตัด Stock"); }

inline QString quickAddFailed() { return QStringLiteral("บันทึกข้อมูลใหม่ไม่ได้ รหัสนี้มีอยู่แล้ว หรือข้อมูลไม่ถูกต้อง"); }
inline QString quickAddNoCode() { return QStringLiteral("ต้องใส่รหัส ไม่เกิน 5 หลัก"); }
inline QString readFailed() { return QStringLiteral("ขณะนี้ ระบบไม่สามารถอ่านข้อมูลได้ กรุณาลองใหม่อีกครั้ง"); }

inline QString drawerOpenFailed(const QString &port, const QString &why)
{
    // The payment panel passes the port label, the COM name with its device, as %1 and the error
    // text from the drawer call as %2.
    return QStringLiteral("เปิดพอร์ต %1 ไม่ได้ ลิ้นชักเก็บเงินไม่เปิด (%2)").arg(port, why);
}
inline QString drawerWriteFailed(const QString &port, const QString &why)
{
    // Same arguments as drawerOpenFailed; the panel picks this one when the port opened but the
    // kick still failed.
    return QStringLiteral("ส่งคำสั่งไปที่พอร์ต %1 ไม่สำเร็จ ลิ้นชักเก็บเงินไม่เปิด (%2)").arg(port, why);
}

} // namespace Documents::Messages
