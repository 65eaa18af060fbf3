#pragma once

#include <QString>

// Texts the data layer shows to users.
namespace Data::Messages {

inline QString openFailed(const QString &where, const QString &reason)
{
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
inline QString serverUnreachable(const QString &detail)
{
    return QStringLiteral("ติดต่อเซิร์ฟเวอร์ PostgreSQL ไม่ได้ : %1").arg(detail);
}
inline QString loginRefused(const QString &detail)
{
    return QStringLiteral("ชื่อผู้ใช้หรือรหัสผ่านของฐานข้อมูลไม่ถูกต้อง : %1").arg(detail);
}
inline QString notADatabase(const QString &detail) { return QStringLiteral("ไม่ใช่แฟ้มฐานข้อมูล หรือแฟ้มเสียหาย : %1").arg(detail); }
inline QString noTables()
{
    return QStringLiteral("ยังไม่มีตารางข้อมูล (สร้างได้ด้วยคำสั่ง velmora-admin init)");
}

inline QString backupFileExists(const QString &file)
{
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
inline QString cannotCopy(const QString &file, const QString &why)
{
    return QStringLiteral("คัดลอกแฟ้ม %1 ไม่ได้ : %2").arg(file, why);
}
inline QString othersConnected()
{
    return QStringLiteral("มีผู้อื่นกำลังใช้ข้อมูลอยู่ (เครื่องอื่นหรือโปรแกรมอื่น) "
                          "กรุณาให้ทุกเครื่องออกจากโปรแกรมก่อนเรียกคืนข้อมูล");
}
inline QString unknownTable(const QString &table) { return QStringLiteral("ไม่รู้จักตาราง %1").arg(table); }
inline QString noIntegrityAnswer() { return QStringLiteral("การตรวจสอบฐานข้อมูลไม่ได้คำตอบ"); }
inline QString schemaVersionDiffers(int found, int expected)
{
    return QStringLiteral("velmora_schema: version %1, expected %2").arg(found).arg(expected);
}

} // namespace Data::Messages
