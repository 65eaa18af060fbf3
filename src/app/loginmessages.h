/*
 * Thai texts for the login window, each returned by its own inline function, so callers share no
 * state and get the same text on every call.
 */
#pragma once

#include <QString>

// What the login window says to the user.
namespace App::LoginMessages {

// This caption shows the default account's credentials; plainCaption takes its place once those no
// longer work.
inline QString caption() { return QStringLiteral(" รหัสผ่าน  ( Username = admin     Password = 9640 )"); }
// Once the default account no longer opens with its known password.
inline QString plainCaption() { return QStringLiteral(" รหัสผ่าน"); }
// Shown after a login with the default password, together with the steps to change it in the
// account editor.
inline QString changeDefaultPassword()
{
    return QStringLiteral("ท่านเข้าระบบด้วยรหัสผ่านเริ่มต้น 9640 ซึ่งใคร ๆ ก็รู้\n"
                          "กรุณาเปลี่ยนรหัสผ่านทันที : กด แก้ไข ในส่วน เพิ่ม - แก้ไข ข้อมูลผู้ใช้งาน "
                          "ใส่ Password ใหม่ทั้งสองช่อง แล้วกด บันทึก");
}
inline QString greeting(const QString &positionName) { return QStringLiteral("Hello ") + positionName; }
// A key to the level numbers shown beside the level field.
inline QString levelNote() { return QStringLiteral("1  Admin    2 หัวหน้างาน ..3...4.... 5 พนักงานหน้า Counter "); }
inline QString wrongPassword() { return QStringLiteral("รหัสผ่านไม่ถูกต้อง"); }
inline QString emptyUserName() { return QStringLiteral("กรุณาใส่ User Name"); }
inline QString emptyPassword() { return QStringLiteral("กรุณาใส่ Password สำหรับผู้ใช้งานใหม่"); }
// saveAccount returns this as an AccountProblem on the user-name field when the name is already
// taken.
inline QString duplicateUserName() { return QStringLiteral("User Name นี้มีอยู่แล้ว กรุณาใช้ชื่ออื่น"); }
inline QString accountsUnavailable() { return QStringLiteral("เปิดข้อมูลผู้ใช้งานไม่ได้"); }
inline QString saveFailed() { return QStringLiteral("บันทึกข้อมูลผู้ใช้งานไม่ได้"); }

} // namespace App::LoginMessages
