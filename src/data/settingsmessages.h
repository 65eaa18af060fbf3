/*
 * Thai user messages for the settings window, each returned as a fresh QString. The ranges written
 * into the out-of-range texts repeat kMaxPrnTop (50), kMaxPrnLeft (30) and kMaxRateCeiling (100)
 * of SettingsRules and the 1 to 999 backup check in checkForSave, so a change to any limit must
 * also be made in its message here.
 */
#pragma once

#include <QString>

// What the settings window says to the user.
namespace Data::SettingsMessages {

inline QString prefixNotFour() { return QStringLiteral("ข้อมูลหมวดนำหน้าไม่ครบ 4 หลัก"); }
// Shown after a successful save; it tells the user that new prefixes reach a document already
// being typed only after that document is saved or cancelled.
inline QString savedTakesEffect()
{
    return QStringLiteral("บันทึกเรียบร้อย ค่าที่กำหนดมีผลทันที ไม่ต้องปิดโปรแกรม "
                          "(เอกสารที่กำลังป้อนอยู่ใช้หมวดนำหน้าใหม่เมื่อบันทึกหรือยกเลิกแล้ว)");
}
inline QString prnTopOutOfRange()
{
    return QStringLiteral("ระยะพิมพ์กั้นบน ต้องเป็นตัวเลขตั้งแต่ 0.00 ถึง 50.00");
}
inline QString prnLeftOutOfRange()
{
    return QStringLiteral("ระยะพิมพ์กั้นซ้าย ต้องเป็นตัวเลขตั้งแต่ 0.00 ถึง 30.00");
}
inline QString backupKeepOutOfRange()
{
    return QStringLiteral("จำนวนชุดสำรองข้อมูลที่เก็บไว้ ต้องเป็นจำนวนเต็มตั้งแต่ 1 ถึง 999");
}
inline QString rateCeilingOutOfRange()
{
    return QStringLiteral("เพดานอัตราดอกเบี้ยที่แท้จริง ต้องเป็นตัวเลขตั้งแต่ 0.00 ถึง 100.00 (เว้นว่างหรือ 0 คือไม่กำหนด)");
}
inline QString noPictureOnClipboard() { return QStringLiteral("ไม่มีรูปภาพในคลิปบอร์ด กรุณาคัดลอกรูปโลโก้ก่อน"); }
inline QString loadFailed() { return QStringLiteral("อ่านข้อมูลสถานประกอบการไม่ได้"); }
inline QString saveFailed() { return QStringLiteral("บันทึกข้อมูลสถานประกอบการไม่ได้"); }
inline QString seriesCheckFailed() { return QStringLiteral("ตรวจสอบเลขที่ใบสำคัญไม่ได้"); }

} // namespace Data::SettingsMessages
