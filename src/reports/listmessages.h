/*
 * Message texts for the customer, product and history report windows. noNameBeginsWith and
 * noProductBeginsWith quote the typed text in a message reporting that no entry begins with it and
 * that the earlier choice stays.
 */
#pragma once

#include <QString>

// Texts the customer, product and history report windows show in a message.
namespace Reports::Messages {

inline QString nothingFound() { return QStringLiteral("ไม่พบข้อมูลที่ค้นหา..."); }
inline QString csvWritten() { return QStringLiteral("สร้างแฟ้ม customer.csv เรียบร้อยแล้ว..."); }
inline QString noNameBeginsWith(const QString &text)
{
    return QStringLiteral("ไม่พบชื่อที่ขึ้นต้นด้วย \"%1\" รายการที่เลือกไว้ยังคงเดิม").arg(text);
}
inline QString noProductBeginsWith(const QString &text)
{
    return QStringLiteral("ไม่พบสินค้าที่ขึ้นต้นด้วย \"%1\" สินค้าที่เลือกไว้ยังคงเดิม").arg(text);
}
inline QString chooseConditionFirst()
{
    return QStringLiteral("กรุณาคลิกเลือกข้อมูลในตารางที่ต้องการใช้เป็นเงื่อนไขก่อน");
}

} // namespace Reports::Messages
