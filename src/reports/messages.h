/*
 * Message texts shared by the report windows, each built fresh by an inline function. queryFailed
 * and documentNumber insert the text they are given.
 */
#pragma once

#include <QString>

// Every text the report windows show in a message.
namespace Reports::Messages {

// why is inserted into the message unchanged, such as the database's error text.
inline QString queryFailed(const QString &why) { return QStringLiteral("อ่านข้อมูลรายงานไม่สำเร็จ : %1").arg(why); }
inline QString working() { return QStringLiteral("กำลังประมวลผล..."); }
inline QString badMonth() { return QStringLiteral("เดือนต้องเป็นตัวเลข 01 ถึง 12"); }
inline QString badYear() { return QStringLiteral("ปี พ.ศ. ต้องเป็นตัวเลข 4 หลัก เช่น 2567"); }
inline QString badDate() { return QStringLiteral("วันที่ไม่ถูกต้อง กรุณาระบุเป็น วว/ดด/ปปปป (พ.ศ.)"); }
inline QString processAllFirst()
{
    return QStringLiteral("ประมวลผลทั้งหมดก่อน หากพบข้อมูลจึงสามารถเลือกเฉพาะรายได้.");
}
inline QString documentNumber(const QString &invNo) { return QStringLiteral("หมายเลขใบส่งของ = ") + invNo; }

} // namespace Reports::Messages
