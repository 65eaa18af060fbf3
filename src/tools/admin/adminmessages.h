#pragma once

#include <QString>

// Texts of velmora-admin.
namespace Admin::Messages {

inline QString usage()
{
    return QStringLiteral("ใช้งาน / usage: velmora-admin <คำสั่ง / command>\n"
                          "  init          สร้างตารางและข้อมูลเริ่มต้น / create the tables and initial records\n"
                          "  check         ตรวจสอบฐานข้อมูลและโครงสร้างตาราง / check integrity and table layouts\n"
                          "  backup FILE   สำรองข้อมูลไปยังแฟ้ม FILE / copy the database into FILE\n"
                          "  restore FILE [--yes]  เรียกคืนข้อมูลจากแฟ้ม FILE / replace the data with the backup FILE\n"
                          "  demo [--documents N] [--products N] [--contracts N]\n"
                          "                ใส่ข้อมูลตัวอย่าง (สัญญาเงินผ่อน 3 ต่อ 100 เอกสาร) / fill an empty database\n"
                          "                with demo data (hire-purchase contracts: 3 per 100 documents)\n"
                          "  report NAME [ตัวเลือก / options] [--format csv|xlsx] [--output FILE]\n"
                          "                เขียนรายงานเป็น CSV หรือ Excel / write a report as CSV or an .xlsx workbook\n"
                          "  etax --document NO | --month MM --year YYYY [--output DIR] [--type 388|T03|T04] [--reason TEXT]\n"
                          "                ไฟล์ e-Tax (PDF และ XML) ของเอกสารขายภาษีมูลค่าเพิ่มและใบเสร็จค่างวด /\n"
                          "                e-Tax files (PDF with XML) of VAT sales and installment receipts\n"
                          "ฐานข้อมูล velm30: ตัวแปร VELM30, แฟ้ม ~/.config/velmora/velm30.alias "
                          "หรือ ~/.local/share/velmora/velm30.db");
}
inline QString unknownCommand(const QString &c) { return QStringLiteral("ไม่รู้จักคำสั่ง / unknown command: %1").arg(c); }
inline QString alreadyHasTables(const QString &where)
{
    return QStringLiteral("ฐานข้อมูล velm30 (%1) มีตารางอยู่แล้ว ไม่สร้างซ้ำ / already has tables, left untouched").arg(where);
}
inline QString initDone(const QString &where)
{
    return QStringLiteral("สร้างตารางและข้อมูลเริ่มต้นใน velm30 (%1) เรียบร้อย / created").arg(where);
}
inline QString checkOk(const QString &where)
{
    return QStringLiteral("ฐานข้อมูล velm30 (%1) ถูกต้อง / ok").arg(where);
}
inline QString checkFailed(int n)
{
    return QStringLiteral("พบความแตกต่าง %1 รายการ / %1 difference(s) found").arg(n);
}
inline QString backupUsage() { return QStringLiteral("ใช้งาน / usage: velmora-admin backup FILE"); }
inline QString backupDone(const QString &file) { return QStringLiteral("สำรองข้อมูลไปที่ %1 เรียบร้อย / backup written").arg(file); }
inline QString backupFailed(const QString &why) { return QStringLiteral("สำรองข้อมูลไม่สำเร็จ / backup failed: %1").arg(why); }

inline QString restoreUsage() { return QStringLiteral("ใช้งาน / usage: velmora-admin restore FILE [--yes]"); }
inline QString answerPrompt() { return QStringLiteral("(y = ใช่ / yes, อื่น ๆ = ไม่ / no) : "); }
inline QString restoreCancelled() { return QStringLiteral("ไม่ได้เรียกคืนข้อมูล / nothing restored"); }
inline QString reportUsage(const QString &list)
{
    return QStringLiteral("ใช้งาน / usage: velmora-admin report NAME [ตัวเลือก / options] [--format csv|xlsx] "
                          "[--output FILE]\n"
                          "รายงาน / reports:\n%1").arg(list);
}
inline QString unknownReport(const QString &name)
{
    return QStringLiteral("ไม่รู้จักรายงาน / unknown report: %1").arg(name);
}
inline QString reportOutputUsage()
{
    return QStringLiteral("--output ต้องตามด้วยชื่อแฟ้ม และระบุได้ครั้งเดียว / --output takes one file name");
}
inline QString reportFormatUsage()
{
    return QStringLiteral("--format ต้องเป็น csv หรือ xlsx และระบุได้ครั้งเดียว / --format takes csv or xlsx, once");
}
inline QString reportFailed(const QString &why)
{
    return QStringLiteral("เขียนรายงานไม่สำเร็จ / report failed: %1").arg(why);
}
inline QString reportWritten(const QString &file, int rows)
{
    return QStringLiteral("เขียนรายงาน %2 รายการไปที่ %1 เรียบร้อย / report written").arg(file).arg(rows);
}

inline QString etaxUsage()
{
    return QStringLiteral("ใช้งาน / usage: velmora-admin etax --document NO [--output DIR] [--type 388|T03|T04] "
                          "[--reason TEXT]\n"
                          "       velmora-admin etax --month MM --year YYYY [--output DIR]\n"
                          "ปี พ.ศ. หรือ ค.ศ. ก็ได้ / the year in either era; a number issued before is issued again "
                          "only with --reason");
}
inline QString etaxWritten(const QString &no, const QString &pdf, const QString &xml)
{
    return QStringLiteral("เขียนแล้ว / written: %1  %2  %3").arg(no, pdf, xml);
}
inline QString etaxRefused(const QString &no, const QString &why)
{
    return QStringLiteral("ไม่ออก / refused: %1  %2").arg(no, why);
}
inline QString etaxSummary(int written, int refused)
{
    return QStringLiteral("เขียน %1 คู่ ไม่ออก %2 รายการ / %1 written, %2 refused").arg(written).arg(refused);
}
inline QString etaxFailed(const QString &why)
{
    return QStringLiteral("ออกไฟล์ e-Tax ไม่สำเร็จ / e-Tax failed: %1").arg(why);
}

} // namespace Admin::Messages
