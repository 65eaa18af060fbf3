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
                          "  backup --rotate DIR [--keep N]\n"
                          "                สำรองข้อมูลลงโฟลเดอร์ DIR เก็บไว้ N ชุดล่าสุด (14) / a dated backup into DIR,\n"
                          "                the newest N (14) kept\n"
                          "  restore FILE [--yes]  เรียกคืนข้อมูลจากแฟ้ม FILE / replace the data with the backup FILE\n"
                          "  demo [--documents N] [--products N] [--contracts N]\n"
                          "                ใส่ข้อมูลตัวอย่าง (สัญญาเงินผ่อน 3 ต่อ 100 เอกสาร) / fill an empty database\n"
                          "                with demo data (hire-purchase contracts: 3 per 100 documents)\n"
                          "  import products|customers|suppliers FILE [--map FIELD=COLUMN ...] [--update]\n"
                          "                [--dry-run] [--refused OUT.csv]\n"
                          "                นำเข้าทะเบียนจากแฟ้ม CSV / import a register from a CSV file\n"
                          "  copy --to URI [--yes]\n"
                          "                คัดลอกทุกตารางไปยังฐานข้อมูล PostgreSQL ที่ว่าง / copy every table into an\n"
                          "                empty PostgreSQL database\n"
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
inline QString backupUsage()
{
    return QStringLiteral("ใช้งาน / usage: velmora-admin backup FILE | backup --rotate DIR [--keep N]");
}
inline QString backupRemoved(const QString &file) { return QStringLiteral("ลบแฟ้มสำรองเก่า / removed: %1").arg(file); }
inline QString backupDone(const QString &file) { return QStringLiteral("สำรองข้อมูลไปที่ %1 เรียบร้อย / backup written").arg(file); }
inline QString backupFailed(const QString &why) { return QStringLiteral("สำรองข้อมูลไม่สำเร็จ / backup failed: %1").arg(why); }

inline QString importUsage()
{
    return QStringLiteral("ใช้งาน / usage: velmora-admin import products|customers|suppliers FILE "
                          "[--map FIELD=COLUMN ...] [--update] [--dry-run] [--refused OUT.csv]");
}
inline QString importRowRefused(int line, const QString &why)
{
    return QStringLiteral("บรรทัด / line %1: %2").arg(line).arg(why);
}
inline QString importRowNotice(int line, const QString &text)
{
    return QStringLiteral("บรรทัด / line %1 (คำเตือน / warning): %2").arg(line).arg(text);
}
inline QString copyUsage()
{
    return QStringLiteral("ใช้งาน / usage: velmora-admin copy --to postgresql://USER:PASSWORD@HOST/DBNAME [--yes]");
}
inline QString copyProgress(const QString &table, int n, int count)
{
    return QStringLiteral("คัดลอก / copying %1 (%2/%3)").arg(table).arg(n).arg(count);
}
inline QString copyFailed(const QString &why) { return QStringLiteral("คัดลอกไม่สำเร็จ / copy failed: %1").arg(why); }
inline QString copyCount(const QString &table, qint64 rows)
{
    return QStringLiteral("  %1: %2").arg(table, -12).arg(rows);
}
inline QString copyCheckFailed(int n)
{
    return QStringLiteral("สำเนาไม่ตรงกับต้นฉบับ %1 รายการ ไม่ได้เปลี่ยน velm30 / %1 difference(s), alias unchanged").arg(n);
}
inline QString copyChecked(const QString &to, const QString &from)
{
    return QStringLiteral("คัดลอกและตรวจสอบแล้ว ตรงกันทุกตาราง / copied and checked: %1\n"
                          "ข้อมูลเดิมยังอยู่ที่ / the original stays as it was: %2").arg(to, from);
}
inline QString copyAliasQuestion(const QString &to)
{
    return QStringLiteral("ให้เครื่องนี้ใช้ฐานข้อมูล %1 ต่อจากนี้ ? / point this workstation's alias at it?").arg(to);
}
inline QString copyAliasDone(const QString &file)
{
    return QStringLiteral("เปลี่ยน velm30 ในแฟ้ม %1 แล้ว / alias file updated").arg(file);
}
inline QString copyEnvironmentWins()
{
    return QStringLiteral("หมายเหตุ: ตัวแปร VELM30 ยังกำหนดไว้ และมาก่อนแฟ้ม / note: VELM30 is set and wins over the file");
}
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
