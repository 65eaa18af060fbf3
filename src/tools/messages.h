/*
 * Collects the texts of the tools area as inline functions returning QString, so each call builds
 * a fresh string. Most are Thai; the ones with parameters fill numbered placeholders with
 * QString::arg, and the ones taking a list join its entries with newlines before substituting.
 * restoreQuestion formats the backup's date with Text::ThaiDate from the text module.
 */
#pragma once

#include "text/thaitext.h"

#include <QDateTime>
#include <QString>

// Texts of the tools area.
namespace Tools::Messages {


// Database maintenance.
inline QString dataToolsCaption()
{
    return QStringLiteral("  Orvanta DATA Tools  ver. 1.1") + QStringLiteral("   โดย ฝ่ายพัฒนาโปรแกรม Orvanta");
}
inline QString packNote1() { return QStringLiteral("กรณีที่ฐานข้อมูลมีขนาดใหญ่ผิดปกติ หรือหลังจากการตัดข้อมูล"); }
inline QString packNote2() { return QStringLiteral("ต้องทำการ Pack  เพื่อลดขนาด ลง"); }
inline QString reindexNote1() { return QStringLiteral("กรณีที่ไฟตก หรือไฟดับ หรือไม่สามารถปิดโปรแกรมได้ตามปกติ"); }
inline QString reindexNote2() { return QStringLiteral("ต้องทำการ Reindex เพื่อจัดระเบียบฐานข้อมูลใหม่"); }
inline QString dataToolsHint()
{
    return QStringLiteral("การใช้งาน ควรทำหลังจากเปิดเครื่องคอม ฯ ทันที ก่อนที่จะเรียกใช้โปรแกรม อื่น ๆ ");
}
inline QString backupNote() { return QStringLiteral("อย่าลืมสำรองข้อมูล : ทำได้ขณะที่เครื่องอื่นใช้งานอยู่"); }
inline QString restoreNote()
{
    return QStringLiteral("เรียกคืนข้อมูลจากแฟ้มสำรอง : แทนที่ข้อมูลปัจจุบัน (เก็บข้อมูลเดิมไว้ให้)");
}
inline QString packDone()
{
    // Padding made with QString(n, ' ') lays the two lines out by spaces: nine before the first
    // line, six after it, a blank line, then nineteen before the closing word.
    return QString(9, QLatin1Char(' ')) + QStringLiteral("จบการทำงาน ... Pack Data") + QString(6, QLatin1Char(' '))
        + QStringLiteral("\n\n") + QString(19, QLatin1Char(' ')) + QStringLiteral("Orvanta.");
}
inline QString reindexDone()
{
    // Same layout as packDone, but with five trailing spaces after the first line and seventeen
    // leading spaces before the closing word.
    return QString(9, QLatin1Char(' ')) + QStringLiteral("จบการทำงาน ... Reindex") + QString(5, QLatin1Char(' '))
        + QStringLiteral("\n\n") + QString(17, QLatin1Char(' ')) + QStringLiteral("Orvanta.");
}
// The status line shows the file each table was once kept in.
inline QString tableFile(const QString &table) { return table + QStringLiteral(".db"); }
inline QString checkingDatabase() { return QStringLiteral("ตรวจสอบความถูกต้องของฐานข้อมูล ..."); }
inline QString noTablesToProcess()
{
    // Adjacent string literals are joined at compile time, so this is one two-line message with a
    // single newline; runMaintenance returns it when the table list is empty.
    return QStringLiteral("ไม่พบตารางข้อมูลในฐานข้อมูล velm30 จึงไม่ได้ทำงาน\n"
                          "กรุณาตรวจสอบที่อยู่ฐานข้อมูล หรือสร้างตารางด้วยคำสั่ง velmora-admin init");
}
// The reason is placed after the colon through %1.
inline QString cannotListTables(const QString &why) { return QStringLiteral("อ่านรายชื่อตารางข้อมูลไม่ได้ : %1").arg(why); }
inline QString tableFailed(const QString &file, const QString &why)
{
    // The two-argument arg fills %1 and %2 in one pass, so a percent sign inside the file name is
    // never taken for a placeholder.
    return QStringLiteral("ทำงานไม่สำเร็จที่ %1 (หยุดการทำงาน ตารางก่อนหน้านี้ทำเรียบร้อยแล้ว)\n%2").arg(file, why);
}
inline QString stepFailed(const QString &why) { return QStringLiteral("ทำงานไม่สำเร็จ (หยุดการทำงาน)\n%1").arg(why); }
inline QString integrityFailed(const QStringList &problems)
{
    // Problems appear one per line under the heading; an empty list leaves just the heading
    // followed by a newline.
    return QStringLiteral("ตรวจสอบฐานข้อมูลแล้วพบความเสียหาย :\n%1").arg(problems.join(QLatin1Char('\n')));
}
inline QString brokenRecordsRemoved(int headers, int lines, int goods, int installments)
{
    // Each single-argument arg replaces the lowest-numbered placeholder left, so headers, lines,
    // goods and installments land in %1 to %4 in that order, printed as plain integers.
    return QStringLiteral("ลบข้อมูลที่ค้างจากการบันทึกไม่สมบูรณ์ :\n"
                          "หัวเอกสารที่ไม่มีเลขที่ %1 รายการ\n"
                          "รายการสินค้าที่ไม่มีหัวเอกสาร %2 รายการ\n"
                          "ข้อมูลสินค้าเงินผ่อน (Finance1) ที่ไม่มีหัวสัญญา %3 รายการ\n"
                          "งวดผ่อนชำระ (finance2) ที่ไม่มีหัวสัญญา %4 รายการ")
        .arg(headers)
        .arg(lines)
        .arg(goods)
        .arg(installments);
}
inline QString backupChooserCaption() { return QStringLiteral("สำรองข้อมูลไปที่แฟ้ม"); }
inline QString restoreChooserCaption() { return QStringLiteral("เลือกแฟ้มสำรองข้อมูลที่จะเรียกคืน"); }
inline QString backupWorking(const QString &file) { return QStringLiteral("กำลังสำรองข้อมูลไปที่ %1").arg(file); }
inline QString backupDone(const QString &file) { return QStringLiteral("สำรองข้อมูลไปที่แฟ้ม %1 เรียบร้อย").arg(file); }
inline QString backupFailed(const QString &why) { return QStringLiteral("สำรองข้อมูลไม่สำเร็จ\n%1").arg(why); }
inline QString restoreChecking(const QString &file) { return QStringLiteral("กำลังตรวจสอบแฟ้ม %1").arg(file); }
inline QString restoreWorking(const QString &file) { return QStringLiteral("กำลังเรียกคืนข้อมูลจาก %1").arg(file); }
inline QString backupUnfit(const QString &file, const QStringList &problems)
{
    // Filled in one pass, like tableFailed, with the problems joined one per line into %2.
    return QStringLiteral("แฟ้ม %1 ใช้เรียกคืนข้อมูลไม่ได้ ข้อมูลปัจจุบันไม่ถูกแตะต้อง :\n%2")
        .arg(file, problems.join(QLatin1Char('\n')));
}
inline QString restoreQuestion(const QString &file, const QDateTime &written)
{
    // The date comes from Text::ThaiDate and the time as 24-hour HH:mm, for example 14:05; all
    // three values fill %1 to %3 in one pass.
    return QStringLiteral("เรียกคืนข้อมูลจากแฟ้ม %1\nสำรองไว้เมื่อวันที่ %2 เวลา %3 น.\n"
                          "ข้อมูลปัจจุบันทั้งหมดจะถูกแทนที่ด้วยข้อมูลในแฟ้มนี้ ต้องการเรียกคืนหรือไม่ ?")
        .arg(file, Text::ThaiDate(written.date()), written.time().toString(QStringLiteral("HH:mm")));
}
inline QString otherWindowsOpen()
{
    return QStringLiteral("กรุณาปิดหน้าต่างอื่นของโปรแกรมที่เปิดข้อมูลอยู่ก่อน แล้วจึงเรียกคืนข้อมูล");
}
inline QString restoreDone(const QString &file, const QString &keptIn)
{
    return QStringLiteral("เรียกคืนข้อมูลจากแฟ้ม %1 เรียบร้อย\nข้อมูลเดิมเก็บสำรองไว้ที่ %2").arg(file, keptIn);
}
inline QString restoreFailed(const QString &why)
{
    return QStringLiteral("เรียกคืนข้อมูลไม่สำเร็จ ข้อมูลปัจจุบันยังคงเดิม\n%1").arg(why);
}
inline QString copyNote1() { return QStringLiteral("ใช้หลายเครื่อง : ย้ายข้อมูลไปยังเซิร์ฟเวอร์ PostgreSQL ที่ว่าง"); }
inline QString copyNote2() { return QStringLiteral("ข้อมูลเดิมในเครื่องนี้ยังอยู่ครบ"); }
inline QString copyUriCaption() { return QStringLiteral("ย้ายข้อมูลไปเซิร์ฟเวอร์"); }
inline QString copyUriLabel()
{
    return QStringLiteral("ที่อยู่ฐานข้อมูลปลายทาง (postgresql://ผู้ใช้:รหัสผ่าน@เครื่อง/ชื่อฐานข้อมูล)");
}
inline QString copyWorking(const QString &table) { return QStringLiteral("กำลังคัดลอกตาราง %1").arg(table); }
inline QString copyFailed(const QString &why) { return QStringLiteral("ย้ายข้อมูลไม่สำเร็จ\n%1").arg(why); }
inline QString copyDiffers(const QStringList &problems)
{
    // The problem list is joined by newlines before it is substituted, as in integrityFailed.
    return QStringLiteral("คัดลอกแล้ว แต่ข้อมูลปลายทางไม่ตรงกับต้นฉบับ จึงไม่เปลี่ยนฐานข้อมูลที่ใช้ :\n%1")
        .arg(problems.join(QLatin1Char('\n')));
}
inline QString copyAliasQuestion(const QString &to)
{
    // Only %1 is filled, with the target address passed in.
    return QStringLiteral("คัดลอกและตรวจสอบเรียบร้อย ข้อมูลตรงกันทุกตาราง\n"
                          "ให้เครื่องนี้ใช้ฐานข้อมูล %1 ต่อจากนี้หรือไม่ ?").arg(to);
}
inline QString copyAliasDone()
{
    return QStringLiteral("เปลี่ยนฐานข้อมูลของเครื่องนี้แล้ว กรุณาปิดโปรแกรมแล้วเปิดใหม่\n"
                          "เครื่องอื่นให้ตั้งค่าฐานข้อมูล velm30 ไปที่เซิร์ฟเวอร์เดียวกัน");
}
inline QString copyKeptAlias() { return QStringLiteral("คัดลอกเรียบร้อย เครื่องนี้ยังใช้ฐานข้อมูลเดิม"); }
inline QString busyClosing() { return QStringLiteral("กรุณารอให้งานที่กำลังทำอยู่เสร็จก่อน"); }

} // namespace Tools::Messages
