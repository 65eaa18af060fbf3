/*
 * User-facing texts of the data layer, each an inline function that fills the numbered markers of
 * a fixed string with QString::arg and returns the result, keeping no state between calls. Most
 * texts are Thai. The report-export group pairs each Thai text with an English one after a slash,
 * and schemaVersionDiffers is English only. The caller picks the function for the failure it met
 * and passes the detail that the text shows, such as a file, table, tool or the engine's reason.
 */
#pragma once

#include <QString>
#include <QStringList>

// Texts the data layer shows to users.
namespace Data::Messages {

inline QString openFailed(const QString &where, const QString &reason)
{
    // The two-argument arg fills %1 with where and %2 with reason in one pass, so a percent sign
    // inside either value is not expanded again.
    return QStringLiteral("ไม่สามารถเปิดฐานข้อมูล velm30 (%1) : %2").arg(where, reason);
}
inline QString folderMissing(const QString &dir) { return QStringLiteral("ไม่พบโฟลเดอร์ %1").arg(dir); }
inline QString fileMissing(const QString &file) { return QStringLiteral("ไม่พบแฟ้มฐานข้อมูล %1").arg(file); }
inline QString fileReadOnly(const QString &file)
{
    return QStringLiteral("แฟ้ม %1 เป็นแบบอ่านอย่างเดียว บันทึกข้อมูลไม่ได้").arg(file);
}
inline QString folderReadOnly(const QString &dir)
{
    return QStringLiteral("โฟลเดอร์ %1 ไม่อนุญาตให้เขียน บันทึกข้อมูลไม่ได้").arg(dir);
}
inline QString cannotCreateFolder(const QString &dir) { return QStringLiteral("สร้างโฟลเดอร์ %1 ไม่ได้").arg(dir); }
inline QString badAddress() { return QStringLiteral("ที่อยู่ฐานข้อมูลไม่ถูกต้อง"); }
inline QString noDriver(const QString &driver) { return QStringLiteral("ไม่มีตัวเชื่อมต่อฐานข้อมูล %1").arg(driver); }
inline QString serverUnreachable(const QString &host, int port)
{
    // An empty host is shown as localhost. The port goes in through a second arg call, which fills
    // the lowest marker left (%2) once the host has taken %1.
    return QStringLiteral("ติดต่อเซิร์ฟเวอร์ฐานข้อมูล %1 พอร์ต %2 ไม่ได้ "
                          "กรุณาตรวจสอบว่าเซิร์ฟเวอร์ทำงานอยู่และเครือข่ายใช้งานได้ แล้วลองใหม่อีกครั้ง")
        .arg(host.isEmpty() ? QStringLiteral("localhost") : host)
        .arg(port);
}
// The server went away in the middle of a save; nothing of it was filed.
inline QString connectionLostInSave()
{
    return QStringLiteral("การเชื่อมต่อกับเซิร์ฟเวอร์ฐานข้อมูลขาดระหว่างบันทึก ข้อมูลนี้ยังไม่ได้บันทึก");
}
inline QString loginRefused(const QString &detail)
{
    return QStringLiteral("ชื่อผู้ใช้หรือรหัสผ่านของฐานข้อมูลไม่ถูกต้อง : %1").arg(detail);
}
inline QString notADatabase(const QString &detail) { return QStringLiteral("ไม่ใช่แฟ้มฐานข้อมูล หรือแฟ้มเสียหาย : %1").arg(detail); }
inline QString noTables()
{
    // The text names the admin command literally, so it has to change if that command is renamed.
    return QStringLiteral("ยังไม่มีตารางข้อมูล (สร้างได้ด้วยคำสั่ง velmora-admin init)");
}

inline QString backupFileExists(const QString &file)
{
    // backup requires a target file that does not exist yet; this is the refusal when it does.
    return QStringLiteral("แฟ้ม %1 มีอยู่แล้ว ไม่เขียนทับ").arg(file);
}
inline QString toolNotStarted(const QString &tool, const QString &why)
{
    return QStringLiteral("เรียกใช้ %1 ไม่ได้ : %2").arg(tool, why);
}
inline QString toolFailed(const QString &tool, const QString &why) { return QStringLiteral("%1 ล้มเหลว : %2").arg(tool, why); }
inline QString backupMissing(const QString &file) { return QStringLiteral("ไม่พบแฟ้มสำรองข้อมูล %1").arg(file); }
inline QString notABackup(const QString &file)
{
    return QStringLiteral("แฟ้ม %1 ไม่ใช่แฟ้มสำรองข้อมูลของฐานข้อมูลนี้").arg(file);
}
inline QString backupUnfit(const QStringList &problems)
{
    // The heading ends in a newline and the problems follow one per line, so two problems give
    // three lines. An empty list leaves only the heading and a trailing newline.
    return QStringLiteral("แฟ้มสำรองข้อมูลที่เขียนตรวจสอบไม่ผ่าน :\n") + problems.join(QLatin1Char('\n'));
}
inline QString cannotRemoveBackup(const QString &file)
{
    return QStringLiteral("ลบแฟ้มสำรองข้อมูลเก่า %1 ไม่ได้").arg(file);
}
inline QString csvUnclosedQuote(int line)
{
    return QStringLiteral("เครื่องหมายคำพูดที่เปิดในบรรทัด %1 ไม่ได้ปิด").arg(line);
}
inline QString cannotRead(const QString &file, const QString &why)
{
    return QStringLiteral("อ่านแฟ้ม %1 ไม่ได้ : %2").arg(file, why);
}
inline QString cannotWrite(const QString &file, const QString &why)
{
    return QStringLiteral("เขียนแฟ้ม %1 ไม่ได้ : %2").arg(file, why);
}
inline QString copyNeedsServer()
{
    // No markers to fill. The PostgreSQL address form inside it is literal text for the user to
    // copy.
    return QStringLiteral("ปลายทางต้องเป็นฐานข้อมูล PostgreSQL (postgresql://ผู้ใช้:รหัสผ่าน@เครื่อง/ชื่อฐานข้อมูล)");
}
inline QString copyTargetNotEmpty(const QString &where)
{
    return QStringLiteral("ฐานข้อมูลปลายทาง %1 มีตารางอยู่แล้ว ต้องเป็นฐานข้อมูลว่างเท่านั้น").arg(where);
}
inline QString copyStopped() { return QStringLiteral("หยุดการคัดลอก ฐานข้อมูลปลายทางยังว่างเหมือนเดิม"); }
inline QString copyTableFailed(const QString &table, const QString &why)
{
    return QStringLiteral("คัดลอกตาราง %1 ไม่ได้ ฐานข้อมูลปลายทางยังว่างเหมือนเดิม\n%2").arg(table, why);
}
inline QString copyCountDiffers(const QString &table, qint64 source, qint64 target)
{
    // The counts are qint64 and go in through chained arg calls, in the order table, source,
    // target. For example, a table with 120 rows in the source and 118 in the target shows its
    // name, then 120, then 118.
    return QStringLiteral("ตาราง %1 : ต้นทาง %2 แถว ปลายทาง %3 แถว").arg(table).arg(source).arg(target);
}
inline QString copyHeadDiffers(const QString &head, const QString &source, const QString &target)
{
    // One three-argument arg call fills head, source and target into %1, %2 and %3.
    return QStringLiteral("เลขที่ล่าสุดของ %1 : ต้นทาง %2 ปลายทาง %3").arg(head, source, target);
}
inline QString cannotCopy(const QString &file, const QString &why)
{
    return QStringLiteral("คัดลอกแฟ้ม %1 ไม่ได้ : %2").arg(file, why);
}
inline QString othersConnected()
{
    return QStringLiteral("มีผู้อื่นกำลังใช้ข้อมูลอยู่ (เครื่องอื่นหรือโปรแกรมอื่น) "
                          "กรุณาให้ทุกเครื่องออกจากโปรแกรมก่อนเรียกคืนข้อมูล");
}
inline QString liveDamaged()
{
    // Takes no argument. It is the text backup gives when the failure lies in the live data rather
    // than in writing the copy.
    return QStringLiteral("ฐานข้อมูลที่ใช้งานอยู่เสียหาย จึงสำรองข้อมูลไม่ได้ (ไม่ได้เกิดจากพื้นที่ดิสก์เต็ม) "
                          "กรุณาเรียกคืนข้อมูลจากแฟ้มสำรองชุดล่าสุดที่ดีอยู่ หรือติดต่อผู้ดูแลระบบ");
}
inline QString copyUnfit(const QString &found)
{
    // found describes what the check of the freshly written copy turned up. backup removes that
    // file on any failure.
    return QStringLiteral("แฟ้มที่สำรองไว้ตรวจสอบไม่ผ่าน จึงลบแฟ้มนั้นทิ้งแล้ว : %1").arg(found);
}
inline QString copyDamaged()
{
    return QStringLiteral("แฟ้มเสียหาย ข้อมูลบางส่วนในแฟ้มอ่านไม่ได้");
}
inline QString copyUnreadable()
{
    return QStringLiteral("แฟ้มนี้ไม่มีข้อมูลของโปรแกรมนี้ หรืออ่านข้อมูลในแฟ้มไม่ได้");
}
inline QString copyOtherVersion(int found, int expected)
{
    // found is the schema version read from the file and expected is the program's own. They are
    // filled in that order.
    return QStringLiteral("แฟ้มนี้เป็นข้อมูลรุ่น %1 แต่โปรแกรมนี้ใช้ข้อมูลรุ่น %2").arg(found).arg(expected);
}
inline QString copyLayoutDiffers()
{
    return QStringLiteral("ตารางข้อมูลในแฟ้มไม่ครบหรือไม่ตรงกับที่โปรแกรมใช้");
}
inline QString unknownTable(const QString &table) { return QStringLiteral("ไม่รู้จักตาราง %1").arg(table); }
inline QString noIntegrityAnswer() { return QStringLiteral("การตรวจสอบฐานข้อมูลไม่ได้คำตอบ"); }
inline QString schemaVersionDiffers(int found, int expected)
{
    // English only, unlike the texts around it. For example, found 3 and expected 4 give
    // "velmora_schema: version 3, expected 4".
    return QStringLiteral("velmora_schema: version %1, expected %2").arg(found).arg(expected);
}

} // namespace Data::Messages

// Report export (velmora-admin report).
namespace Data::Messages {

inline QString exportWriteFailed(const QString &why)
{
    return QStringLiteral("เขียนแฟ้มรายงานไม่สำเร็จ / cannot write the report: %1").arg(why);
}
inline QString exportUnknownOption(const QString &report, const QString &option, const QString &synopsis)
{
    // synopsis is the whole option list from optionSynopsis, so the user sees every accepted
    // option beside the rejected one.
    return QStringLiteral("รายงาน %1 ไม่รู้จักตัวเลือก %2 / unknown option (ใช้ / use: %3)").arg(report, option, synopsis);
}
inline QString exportRepeatedOption(const QString &option)
{
    // option arrives as the user typed it, dashes included, because parseExportOptions passes the
    // raw argument.
    return QStringLiteral("ตัวเลือก %1 ซ้ำ / option given twice").arg(option);
}
inline QString exportMissingValue(const QString &option, const QString &placeholder)
{
    // placeholder comes from the option's kind, such as DD/MM/YYYY, MM, YYYY, the choice list or
    // TEXT.
    return QStringLiteral("ตัวเลือก %1 ต้องตามด้วยค่า %2 / value missing").arg(option, placeholder);
}
inline QString exportMissingOption(const QString &report, const QString &option, const QString &synopsis)
{
    return QStringLiteral("รายงาน %1 ต้องระบุ %2 / option missing (ใช้ / use: %3)").arg(report, option, synopsis);
}
inline QString exportBadDate(const QString &option, const QString &value)
{
    // %1 follows a literal --, so callers pass the option name without dashes. The value is quoted
    // as typed.
    return QStringLiteral("--%1 \"%2\" ไม่ใช่วันที่ ต้องเป็น วว/ดด/ปปปป ปี พ.ศ. เช่น 01/05/2567 / not a DD/MM/YYYY date (Buddhist era)")
        .arg(option, value);
}
inline QString exportBadMonth(const QString &option, const QString &value)
{
    return QStringLiteral("--%1 \"%2\" ไม่ใช่เดือน ต้องเป็น 01 ถึง 12 / not a month 01-12").arg(option, value);
}
inline QString exportBadYear(const QString &option, const QString &value)
{
    return QStringLiteral("--%1 \"%2\" ไม่ใช่ปี พ.ศ. ต้องเป็นตัวเลข 4 หลัก เช่น 2567 / not a four-digit Buddhist year")
        .arg(option, value);
}
inline QString exportBlankText(const QString &option)
{
    return QStringLiteral("--%1 ต้องไม่เป็นค่าว่าง / must not be blank").arg(option);
}
inline QString exportBadChoice(const QString &option, const QString &value, const QString &choices)
{
    // choices fills %3 at both places where it appears, because one multi-argument arg replaces
    // every occurrence of a marker.
    return QStringLiteral("--%1 \"%2\" ไม่ใช่ค่าที่ใช้ได้ ต้องเป็น %3 / not one of %3").arg(option, value, choices);
}
inline QString exportRangeReversed(const QString &from, const QString &to)
{
    // from and to are shown exactly as given. Only their order failed the check; each date was
    // already valid.
    return QStringLiteral("วันที่เริ่มต้น %1 อยู่หลังวันที่สิ้นสุด %2 / from is after to").arg(from, to);
}

} // namespace Data::Messages
