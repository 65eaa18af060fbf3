/*
 * Thai user-facing texts for dates, numbers, tax IDs, branch numbers and PromptPay IDs, kept as
 * shared constants. One function fills the expected check digit into the PromptPay tax ID message.
 */
#pragma once

#include <QString>

// Messages shown by the text routines, kept together so tests compare the
// exact texts.
namespace Text::Messages {

inline const QString DateIncomplete = QStringLiteral("ข้อมูล วัน เดือน ปี  ไม่ครบ");
inline const QString DateWrong = QStringLiteral("ข้ อ ม ู ล วัน เดือน ปี ผิด ต้องตรวจสอบทันที");
inline const QString NotANumber = QStringLiteral("ตัวเลข...ไม่ถูกต้อง ");
inline const QString TaxIdWrong =
    QStringLiteral("เลขประจำตัวผู้เสียภาษีไม่ถูกต้อง ต้องเป็นตัวเลข 13 หลัก และหลักสุดท้ายต้องตรงกับเลขตรวจสอบ");
inline const QString BranchWrong =
    QStringLiteral("เลขที่สาขาไม่ถูกต้อง ต้องเป็นตัวเลข 5 หลัก (สำนักงานใหญ่ ใส่ 00000)");
inline const QString PromptPayIdWrong = QStringLiteral(
    "พร้อมเพย์ต้องเป็นเบอร์มือถือ 10 หลัก (ขึ้นต้นด้วย 06 08 หรือ 09) หรือเลขประจำตัวผู้เสียภาษี 13 หลัก");
// Builds the text anew at each call, putting the expected digit (0 to 9, as TaxIdCheckDigit
// returns it) where %1 stands.
inline QString PromptPayTaxIdCheck(int expected)
{
    return QStringLiteral("เลขประจำตัวผู้เสียภาษีสำหรับพร้อมเพย์ไม่ถูกต้อง (หลักสุดท้ายควรเป็น %1)").arg(expected);
}
inline const QString PromptPayScan = QStringLiteral("สแกนจ่ายด้วยแอปธนาคาร");

} // namespace Text::Messages
