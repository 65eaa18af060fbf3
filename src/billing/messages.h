/*
 * Holds the fixed texts of the billing windows and their printed forms as inline namespace-scope
 * QString constants. Because they are inline, every translation unit that includes the header
 * shares one definition of each. Two functions also build the payment-state lists for either side.
 * Some texts carry %n placeholders filled through QString::arg, and some carry leading or trailing
 * spaces that belong to the exact text.
 */
#pragma once

#include <QString>
#include <QStringList>

// Every caption and message of the billing windows and their forms, in one
// place so tests compare the exact text.
namespace Billing::Tx {

// Both side captions end in two spaces. The spaces are part of the constant, so an exact-text
// comparison must include them.
inline const QString SalesCaption = QStringLiteral("การวางบิล / เก็บเงิน  ");
inline const QString PurchasesCaption = QStringLiteral("การรับวางบิล / จ่ายเงิน  ");
inline const QString KindDeliveryCaption = QStringLiteral("ประเภทใบส่งของ");
inline const QString KindTaxInvoiceCaption = QStringLiteral("ประเภทใบกำกับภาษี");
// Its two leading spaces, like the two trailing dot groups, are part of the exact text.
inline const QString ProcessingSuffix = QStringLiteral("  ....กำลังประมวลผล....");

inline const QString FromDate = QStringLiteral("ครบชำระวันที่");
inline const QString ToDate = QStringLiteral("ถึงวันที่");
inline const QString DueMonth = QStringLiteral("ครบชำระเดือน");
inline const QString Year = QStringLiteral("พ.ศ.");
inline const QString Kind = QStringLiteral("ประเภท");
inline const QString Delivery = QStringLiteral("ใบส่งของ");
inline const QString TaxInvoice = QStringLiteral("ใบกำกับภาษี");
inline const QString StatusFilter = QStringLiteral("กรองข้อมูลเฉพาะที่");
inline const QString Process = QStringLiteral("ประมวลผล");
inline const QString Receipt = QStringLiteral("ใบเสร็จ");
inline const QString BillingNote = QStringLiteral("ใบวางบิล");
inline const QString Report = QStringLiteral("รายงาน");
inline const QString ReceivedReport = QStringLiteral("รายงานรับวางบิล / จ่ายเงิน");
inline const QString Edit = QStringLiteral("แก้ไข");
inline const QString Save = QStringLiteral("บันทึก");
inline const QString Cancel = QStringLiteral("ยกเลิก");
inline const QString Quit = QStringLiteral("เลิก");
inline const QString GrandTotal = QStringLiteral("ยอดรวมทั้งหมด");
inline const QString NoteTotal = QStringLiteral("รวมเงิน");
inline const QString Baht = QStringLiteral("บาท");
inline const QString PaymentPanel = QStringLiteral("บันทึกการรับเงิน");
inline const QString MoneyStatus = QStringLiteral("สถานะเงิน");
// Which collection the boxes show: its number under the key and its day.
inline const QString CollectionShown = QStringLiteral("รับเงินครั้งที่ %1  วันที่ %2");
// Cash and PayCash hold the same text but are separate constants, so editing one leaves the
// printed form or the panel unchanged.
inline const QString Cash = QStringLiteral("เงินสด");
// Unlike Cash, Cheque carries a trailing space.
inline const QString Cheque = QStringLiteral("เช็ค ");
inline const QString Bank = QStringLiteral("ธนาคาร");
inline const QString Branch = QStringLiteral("สาขา");
inline const QString ChequeNo = QStringLiteral("เลขที่เช็ค");
inline const QString ChequeDate = QStringLiteral("สั่งจ่ายวันที่");

// Grid headings.
inline const QString ColCustomer = QStringLiteral("ชื่อลูกค้า");
inline const QString ColSupplier = QStringLiteral("ชื่อผู้ขาย");
// ColKey and ColReportKey, like ColCount and ColReportCount, hold equal texts but are separate
// constants for the grid and the printed report.
inline const QString ColKey = QStringLiteral("เลขใบวางบิล");
inline const QString ColCount = QStringLiteral("จำนวนใบส่งของ");
inline const QString ColAmount = QStringLiteral("รวมเงิน");
inline const QString ColDocNo = QStringLiteral("เลขที่เอกสาร");
inline const QString ColDate = QStringLiteral("วันที่");
inline const QString ColDue = QStringLiteral("กำหนดชำระ");
inline const QString ColDocAmount = QStringLiteral("จำนวนเงิน");
inline const QString ColStatus = QStringLiteral("สถานะ");
inline const QString ColPartyCode = QStringLiteral("รหัส");

// Payment states: the menu captions with their accelerators and the plain texts.
inline QStringList statusChoices(bool sales)
{
    // Each call builds a fresh list of three captions. The digit after & is the menu accelerator
    // and also the entry's position, 0 to 2. The two sides share entry 0 and differ only in
    // entries 1 and 2.
    return sales ? QStringList{QStringLiteral("&0 : ยังไม่ดำเนินการ"), QStringLiteral("&1 : ได้รับเงินแล้ว"),
                               QStringLiteral("&2 : รอเรียกเก็บ")}
                 : QStringList{QStringLiteral("&0 : ยังไม่ดำเนินการ"), QStringLiteral("&1 : จ่ายเงินแล้ว"),
                               QStringLiteral("&2 : รอจ่าย")};
}
// Gives the same three states in the same order as statusChoices, without the accelerator prefix,
// so an index chosen from the menu picks the matching plain text here.
inline QStringList statusTexts(bool sales)
{
    return sales ? QStringList{QStringLiteral("ยังไม่ดำเนินการ"), QStringLiteral("ได้รับเงินแล้ว"),
                               QStringLiteral("รอเรียกเก็บ")}
                 : QStringList{QStringLiteral("ยังไม่ดำเนินการ"), QStringLiteral("จ่ายเงินแล้ว"),
                               QStringLiteral("รอจ่าย")};
}

// Messages.
inline const QString NothingFound = QStringLiteral("ไม่พบข้อมูลการวางบิลนี้..");
inline const QString NothingReceived = QStringLiteral("ไม่พบข้อมูลการรับวางบิลนี้..");
inline const QString BadFromDate = QStringLiteral("วันที่ครบชำระ (เริ่มต้น) ไม่ถูกต้อง ต้องเป็น วว/ดด/ปปปป พ.ศ.");
inline const QString BadToDate = QStringLiteral("วันที่ครบชำระ (ถึงวันที่) ไม่ถูกต้อง ต้องเป็น วว/ดด/ปปปป พ.ศ.");
inline const QString RangeReversed = QStringLiteral("วันที่เริ่มต้นต้องไม่อยู่หลังวันที่สิ้นสุด");
inline const QString BadMonth = QStringLiteral("เดือนไม่ถูกต้อง ต้องเป็น 01 ถึง 12");
inline const QString BadYear = QStringLiteral("ปี พ.ศ. ไม่ถูกต้อง ต้องเป็นตัวเลข 4 หลัก");
inline const QString BadCash = QStringLiteral("จำนวนเงินสดไม่ถูกต้อง");
inline const QString BadCheque = QStringLiteral("จำนวนเงินตามเช็คไม่ถูกต้อง");
// This text takes two placeholders. If only one arg is supplied, QString leaves %2 in the shown
// text literally.
inline const QString TooLong = QStringLiteral("%1 ยาวเกิน %2 ตัวอักษร");
inline const QString BadChequeDate = QStringLiteral("วันที่สั่งจ่ายเช็คไม่ถูกต้อง ต้องเป็น วว/ดด/ปปปป พ.ศ.");
// ReadFailed, SaveFailed and PrintFailed each end in a single %1. BillingWindow::preview fills
// PrintFailed with the exception's what() text.
inline const QString ReadFailed = QStringLiteral("อ่านข้อมูลการวางบิลไม่สำเร็จ: %1");
inline const QString SaveFailed = QStringLiteral("บันทึกสถานะเงินไม่สำเร็จ เอกสารทุกใบของใบวางบิลนี้ยังคงเดิม: %1");
// Here the %1 sits at the start of the sentence, so the argument appears inside the message rather
// than after it.
inline const QString DocumentChanged = QStringLiteral("เอกสารเลขที่ %1 ถูกแก้ไขหรือลบจากเครื่องอื่นแล้ว");
inline const QString PrintFailed = QStringLiteral("พิมพ์ไม่สำเร็จ: %1");

// Forms.
inline const QString NoteTitle = QStringLiteral("ใบวางบิล");
inline const QString ReceiptTitle = QStringLiteral("ใบเสร็จรับเงิน");
inline const QString Number = QStringLiteral("เลขที่");
// Date ends in three spaces, which are part of the text. ColDate above has none.
inline const QString Date = QStringLiteral("วันที่   ");
inline const QString Address = QStringLiteral("ที่อยู่");
inline const QString Tel = QStringLiteral("โทร.");
inline const QString Company = QStringLiteral("บริษัท/ห้าง/ร้าน");
inline const QString BillFrom = QStringLiteral("ได้รับบิลจาก");
inline const QString ForPayment = QStringLiteral("เพื่อเตรียมเบิกจ่าย  ดังนี้");
inline const QString MoneyFrom = QStringLiteral("ได้รับเงินจาก");
inline const QString AsPerDocuments = QStringLiteral("ตามใบส่งของ / ใบกำกับภาษี  ดังนี้");
inline const QString ColNo = QStringLiteral("ที่");
inline const QString ColNoteDoc = QStringLiteral("เลขที่ใบส่งของ");
inline const QString ColReceiptDoc = QStringLiteral("เลขที่ใบส่งของ/ใบกำกับภาษี");
inline const QString ColOrdered = QStringLiteral("วันที่สั่งซื้อ");
inline const QString ColDueDate = QStringLiteral("กำหนดชำระ");
inline const QString ColValue = QStringLiteral("เป็นเงิน");
inline const QString Appointment = QStringLiteral("นัดชำระวันที่");
inline const QString SignBillReceiver = QStringLiteral("ผู้รับบิล");
inline const QString SignBiller = QStringLiteral("ผู้วางบิล");
inline const QString SignCollector = QStringLiteral("ผู้รับเงิน");
inline const QString SignManager = QStringLiteral("ผู้จัดการ");
inline const QString PayCash = QStringLiteral("เงินสด");
inline const QString PayCheque = QStringLiteral("เช็ค / ดราฟท์     เลขที่");
inline const QString PayBank = QStringLiteral("ธนาคาร");
inline const QString PayCard = QStringLiteral("บัตรเครดิต");
inline const QString PayBranch = QStringLiteral("สาขา");
inline const QString PayDated = QStringLiteral("ลงวันที่");
inline const QString PayAmount = QStringLiteral("จำนวนเงิน");
// The receipt remark is one literal, so changing its wording changes the exact text that tests
// compare.
inline const QString ReceiptNote = QStringLiteral(
    "หมายเหตุ  : ชำระเงินด้วยเช็ค ใบเสร็จนี้จะสมบูรณ์ต่อเมื่อ บริษัทฯ ได้นำเช็คขึ้นเงินจากธนาคารได้แล้ว");
inline const QString BillingReportTitle = QStringLiteral("รายงานการ วางบิล");
inline const QString ReceivedReportTitle = QStringLiteral("รายงานรับ วางบิล");
inline const QString ColReportKey = QStringLiteral("เลขใบวางบิล");
inline const QString ColReportCount = QStringLiteral("จำนวนใบส่งของ");
inline const QString ColReportName = QStringLiteral("ชื่อลูกค้า");
inline const QString ColReportAmount = QStringLiteral("จำนวนเงิน");
inline const QString ReportTotal = QStringLiteral("รวมเป็นเงิน");
inline const QString Page = QStringLiteral("หน้า");
// TelLead and FaxLead begin and end with a space, and EmailLead has a space on both sides of its
// colon. These spaces are part of each constant.
inline const QString TelLead = QStringLiteral(" Tel. ");
inline const QString FaxLead = QStringLiteral(" Fax. ");
inline const QString EmailLead = QStringLiteral(" Email : ");

} // namespace Billing::Tx
