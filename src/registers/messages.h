/*
 * Each function builds a fresh QString from fixed Thai text. Those taking arguments fill
 * placeholders with arg() or append by concatenation.
 */
#pragma once

#include <QString>
#include <QStringList>

// Every text the register windows show the user, in one place so tests can
// compare them exactly.
namespace Registers::Messages {

// The leading space belongs to each caption; exact comparisons depend on it.
inline QString customerCaption() { return QStringLiteral(" ทะเบียนลูกค้า"); }
inline QString supplierCaption() { return QStringLiteral(" ทะเบียนผู้ขาย"); }
inline QString salespersonCaption() { return QStringLiteral(" ทะเบียนพนักงานขาย"); }
inline QString productCaption() { return QStringLiteral(" ทะเบียน สินค้า อะไหล่ และค่าบริการ"); }
inline QString priceLevelCaption() { return QStringLiteral(" ระดับราคาสินค้า"); }

// The trailing dots and spaces are part of the texts and must stay as they are for exact
// comparisons.
inline QString duplicateCode() { return QStringLiteral("รหัสข้อมูลซ้ำ ..."); }
inline QString noCustomerCode() { return QStringLiteral("ไม่มีข้อมูลรหัสลูกค้า ... "); }
inline QString creditTermInvalid() { return QStringLiteral("ข้อมูลเครดิตไม่ถูกต้อง"); }
inline QString productIncomplete() { return QStringLiteral("ข้อมูลไม่ครบ ...."); }
inline QString deleteQuestion() { return QStringLiteral("ต้องการลบข้อมูลนี้ ?"); }
inline QString ean13Only13() { return QStringLiteral("รหัส EAN 13 ขนาด 13 หลัก เท่านั้น ..."); }
inline QString priceLevelsIncomplete() { return QStringLiteral("ข้อมูลไม่ครบ ไม่สามารถบันทึกได้"); }

// Texts of our own, for input the original left to a generic error box.
inline QString notANumber(const QString &label)
{
    // The label appears wrapped in double quotes inside the message.
    return QStringLiteral("ข้อมูล \"") + label + QStringLiteral("\" ต้องเป็นตัวเลข");
}
inline QString code39Unsupported()
{
    // Two lines: the refusal, then the characters Code 39 accepts.
    return QStringLiteral("รหัสนี้พิมพ์เป็นบาร์โค๊ด Code 39 ไม่ได้\n"
                          "ใช้ได้เฉพาะตัวเลข 0-9 ตัวอักษรอังกฤษ A-Z ช่องว่าง และ - . $ / + %");
}
inline QString codeEmptyForLabels() { return QStringLiteral("ไม่มีรหัสสินค้าสำหรับพิมพ์บาร์โค๊ด"); }
inline QString databaseError(const QString &detail)
{
    // The detail goes on its own line after the fixed heading.
    return QStringLiteral("บันทึกข้อมูลไม่ได้\n") + detail;
}
inline QString cannotOpen(const QString &detail)
{
    return QStringLiteral("เปิดฐานข้อมูลไม่ได้\n") + detail;
}

// Import of a register from a CSV file.
inline QString importTooLong(const QString &label, int width)
{
    // The chained arg calls put the label in %1 and the width in %2.
    return QStringLiteral("ข้อมูล \"%1\" ยาวเกิน %2 ตัวอักษร").arg(label).arg(width);
}
inline QString importNotInList(const QString &label)
{
    return QStringLiteral("ข้อมูล \"%1\" ไม่อยู่ในรายการที่เลือกได้").arg(label);
}
inline QString importDuplicateInFile(int line)
{
    // line is the file line number shown in the message.
    return QStringLiteral("รหัสซ้ำกับบรรทัดที่ %1 ของแฟ้ม").arg(line);
}
inline QString importWriteFailed(const QString &code, const QString &why)
{
    // arg(code, why) fills %1 and %2 in one pass, so a code that itself contains %2 is not
    // substituted again.
    return QStringLiteral("บันทึกรหัส %1 ไม่ได้ จึงไม่ได้นำเข้าข้อมูลใดเลย\n%2").arg(code, why);
}
inline QString importNoHeadings(const QStringList &expected)
{
    // Each accepted heading goes on its own line below the sentence.
    return QStringLiteral("หัวคอลัมน์ของแฟ้มไม่ตรงกับข้อมูลใดเลย ชื่อที่ใช้ได้คือ\n") + expected.join(QLatin1Char('\n'));
}
inline QString importNoCodeColumn(const QString &caption, const QString &field)
{
    return QStringLiteral("ต้องมีคอลัมน์ \"%1\" (%2)").arg(caption, field);
}
inline QString importUnknownField(const QString &field)
{
    return QStringLiteral("ไม่รู้จักข้อมูล %1").arg(field);
}
inline QString importUnknownColumn(const QString &column)
{
    return QStringLiteral("ไม่พบคอลัมน์ %1 ในแฟ้ม").arg(column);
}
inline QString importEmptyFile() { return QStringLiteral("แฟ้มไม่มีข้อมูล"); }
inline QString importLineHeading() { return QStringLiteral("บรรทัด"); }
inline QString importReasonHeading() { return QStringLiteral("เหตุผล"); }
inline QString importSummary(int inserts, int updates, int skipped, int refused)
{
    // The four counts fill %1 to %4 in order: inserted, updated, skipped as existing, refused.
    return QStringLiteral("เพิ่มใหม่ %1 รายการ  แก้ไข %2 รายการ  ข้ามรหัสที่มีอยู่แล้ว %3 รายการ  ไม่ผ่าน %4 รายการ")
        .arg(inserts).arg(updates).arg(skipped).arg(refused);
}
// The row count fills the single placeholder.
inline QString importQuestion(int rows) { return QStringLiteral("บันทึกข้อมูล %1 รายการ ?").arg(rows); }
inline QString importDone(int rows) { return QStringLiteral("นำเข้าข้อมูล %1 รายการ เรียบร้อย").arg(rows); }
inline QString importNothing() { return QStringLiteral("ไม่มีรายการที่นำเข้าได้"); }

} // namespace Registers::Messages
