/*
 * Tests LoginService directly against the test database, with no window: logging in, replacing a
 * clear-text PASSWD with a hash in PWD_HASH on the first right login, and saving or refusing
 * account edits. init resets the database before every test and data row, so each one starts with
 * only the admin account and adds what it needs. addAccount seeds rows the way saved accounts
 * look, with only a hash. marketTexts reads every column back so a test can prove that no password
 * is stored in clear.
 */
#include "app/loginmessages.h"
#include "app/loginservice.h"
#include "common/testdb.h"
#include "data/passwordhash.h"
#include "data/sql.h"

#include <QSqlRecord>
#include <QTest>

using namespace App;

// Registers AccountEdit with the meta-type system so QTest data columns can carry it and QFETCH
// can read it back.
Q_DECLARE_METATYPE(App::AccountEdit)

class TestLoginService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { VELMORA_START_TESTDB(m_db); }
    // Runs before each test function and each of its data rows; a failed reset fails that test
    // with the database's own error text.
    void init() { QVERIFY2(m_db.reset(), qPrintable(m_db.error())); }

    void login_data();
    void login();
    void plainPasswordReplacedOnce();
    void savedPasswordOnlyAsHash_data();
    void savedPasswordOnlyAsHash();
    void editWithEmptyPasswordKeepsIt();
    void refusedEditsSaveNothing_data();
    void refusedEditsSaveNothing();

private:
    QSqlDatabase db() { return m_db.connection().db(); }
    // Fails the calling test with the SQL error when the statement does not run; QVERIFY2 only
    // leaves this helper, so the caller goes on.
    void exec(const QString &sql, const Data::Sql::Binds &binds = {})
    {
        QString error;
        QVERIFY2(Data::Sql::exec(db(), sql, binds, &error), qPrintable(error));
    }
    void addAccount(const QString &user, const QString &password, const QVariant &level)
    {
        // Stores the account the way a saved one looks: PASSWD empty and only the hash in
        // PWD_HASH. NAME is a fixed prefix plus the user name, and greetings echo it.
        const auto hash = Data::PasswordHash::hash(password);
        QVERIFY(hash);
        exec(QStringLiteral("INSERT INTO market (USRNAME, PASSWD, NAME, AC1, PWD_HASH) VALUES (:u, '', :n, :l, :h)"),
             {{"u", user}, {"n", QString(QStringLiteral("ตำแหน่ง ") + user)}, {"l", level}, {"h", *hash}});
    }
    int accountCount()
    {
        QString error;
        // Gives -1 when the count query fails, a value no real count can equal.
        return Data::Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM market"), {}, &error).value_or(-1).toInt();
    }
    // Every text of every row of market, to look for a password in clear.
    QStringList marketTexts()
    {
        QString error;
        auto q = Data::Sql::run(db(), QStringLiteral("SELECT * FROM market"), {}, &error);
        // A failed query yields its error in angle brackets rather than an empty list, so the
        // failure text shows in any comparison using the list.
        if (!q)
            return {QStringLiteral("<%1>").arg(error)};
        QStringList out;
        while (q->next())
            for (int i = 0; i < q->record().count(); ++i)
                out.append(q->value(i).toString());
        return out;
    }
    TestDb m_db;
};

void TestLoginService::login_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    // current is the user level before the attempt and level the one expected after it: a wrong
    // password drops to 0, and an unknown user keeps current.
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("level");

    QTest::newRow("default admin with 9640") << "admin" << "9640" << 0 << int(LoginOutcome::Accepted) << 1;
    QTest::newRow("default admin with a wrong password") << "admin" << "9641" << 1 << int(LoginOutcome::WrongPassword) << 0;
    // Only the letter case differs from admin, yet the user is unknown and level 3 stays, so user
    // names are compared case-sensitively.
    QTest::newRow("user name is matched exactly") << "Admin" << "9640" << 3 << int(LoginOutcome::UnknownUser) << 3;
    QTest::newRow("supervisor right password") << "boss" << "Secret" << 0 << int(LoginOutcome::Accepted) << 2;
    QTest::newRow("supervisor password in other letter case") << "boss" << "secret" << 2 << int(LoginOutcome::WrongPassword) << 0;
    QTest::newRow("unknown user after a level-2 login") << "nobody" << "Secret" << 2 << int(LoginOutcome::UnknownUser) << 2;
    // temp is seeded with a NULL AC1, so its right password is accepted but leaves level 0.
    QTest::newRow("empty AC1 logs in to nothing") << "temp" << "t1" << 0 << int(LoginOutcome::Accepted) << 0;
    QTest::newRow("Thai password") << "counter" << QStringLiteral("รหัสลับ") << 0 << int(LoginOutcome::Accepted) << 5;
}

void TestLoginService::login()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(int, current);
    QFETCH(int, outcome);
    QFETCH(int, level);

    addAccount(QStringLiteral("boss"), QStringLiteral("Secret"), 2);
    addAccount(QStringLiteral("temp"), QStringLiteral("t1"), QVariant(QMetaType(QMetaType::Int)));
    addAccount(QStringLiteral("counter"), QStringLiteral("รหัสลับ"), 5);
    LoginService service(db());
    QString error;
    const auto d = service.login(user, password, current, &error);
    QVERIFY2(d, qPrintable(error));
    QCOMPARE(int(d->outcome), outcome);
    QCOMPARE(d->level, level);
    // The account panel is offered only when the outcome is Accepted and the resulting level is 1.
    QCOMPARE(d->showAccountPanel, level == 1 && outcome == int(LoginOutcome::Accepted));
}

void TestLoginService::plainPasswordReplacedOnce()
{
    // PWD_HASH is left out, so this row carries only the clear-text password in PASSWD.
    exec(QStringLiteral("INSERT INTO market (USRNAME, PASSWD, NAME, AC1) VALUES ('old', 'pw16', :n, 3)"),
         {{"n", QStringLiteral("พนักงานเก่า")}});
    LoginService service(db());
    QString error;
    // A wrong-case password is refused and leaves the clear text in the table.
    auto d = service.login(QStringLiteral("old"), QStringLiteral("PW16"), 0, &error);
    QVERIFY2(d, qPrintable(error));
    QCOMPARE(d->outcome, LoginOutcome::WrongPassword);
    QVERIFY(marketTexts().contains(QStringLiteral("pw16")));

    d = service.login(QStringLiteral("old"), QStringLiteral("pw16"), 0, &error);
    QVERIFY2(d, qPrintable(error));
    QCOMPARE(d->outcome, LoginOutcome::Accepted);
    QCOMPARE(d->level, 3);
    QVERIFY2(!marketTexts().contains(QStringLiteral("pw16")), "the plain password is still stored");

    // The stored hash must verify against the password, and the repeat login below must succeed
    // through that hash alone.
    const auto hash = Data::Sql::scalar(db(), QStringLiteral("SELECT PWD_HASH FROM market WHERE USRNAME = 'old'"), {}, &error);
    QVERIFY(hash && Data::PasswordHash::verify(hash->toString(), QStringLiteral("pw16")));
    d = service.login(QStringLiteral("old"), QStringLiteral("pw16"), 0, &error);
    QCOMPARE(d->outcome, LoginOutcome::Accepted);
}

void TestLoginService::savedPasswordOnlyAsHash_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("digits") << "1234";
    QTest::newRow("Thai") << QStringLiteral("ลับมาก");
    // Longer than 16 characters; saving and logging in with it shows the password is neither cut
    // short nor kept in clear.
    QTest::newRow("longer than the old 16-character field") << "a-long-password-of-30-chars!!";
}

void TestLoginService::savedPasswordOnlyAsHash()
{
    QFETCH(QString, password);
    LoginService service(db());
    // AccountEdit holds name, user name, password, password again and level; std::nullopt as the
    // second argument adds an account instead of editing one.
    const auto r = service.saveAccount({QStringLiteral("แคชเชียร์"), QStringLiteral("cashier"), password, password, 5}, std::nullopt);
    QVERIFY2(r.saved, qPrintable(r.error));
    // Every column of every row is searched for the password as a substring, not only PASSWD.
    for (const QString &t : marketTexts())
        QVERIFY2(!t.contains(password), qPrintable(t));
    QString error;
    const auto d = service.login(QStringLiteral("cashier"), password, 0, &error);
    QVERIFY2(d, qPrintable(error));
    QCOMPARE(d->outcome, LoginOutcome::Accepted);
    QCOMPARE(d->level, 5);
    QCOMPARE(d->greeting, QStringLiteral("Hello แคชเชียร์"));
}

void TestLoginService::editWithEmptyPasswordKeepsIt()
{
    LoginService service(db());
    // Editing admin with both password boxes empty renames it to admin2 and sets level 2, yet
    // keeps 9640 as its password.
    auto r = service.saveAccount({QStringLiteral("ผู้ดูแล"), QStringLiteral("admin2"), QString(), QString(), 2},
                                 QStringLiteral("admin"));
    QVERIFY2(r.saved, qPrintable(r.error));
    QString error;
    auto d = service.login(QStringLiteral("admin2"), QStringLiteral("9640"), 0, &error);
    QCOMPARE(d->outcome, LoginOutcome::Accepted);
    QCOMPARE(d->level, 2);
    // The old name no longer logs in, so the edit renamed the row rather than adding one.
    QCOMPARE(service.login(QStringLiteral("admin"), QStringLiteral("9640"), 0, &error)->outcome, LoginOutcome::UnknownUser);

    // A non-empty password in the next edit does replace 9640, and level 1 takes effect.
    r = service.saveAccount({QStringLiteral("ผู้ดูแล"), QStringLiteral("admin2"), "new", "new", 1}, QStringLiteral("admin2"));
    QVERIFY2(r.saved, qPrintable(r.error));
    QCOMPARE(service.login(QStringLiteral("admin2"), QStringLiteral("9640"), 0, &error)->outcome, LoginOutcome::WrongPassword);
    QCOMPARE(service.login(QStringLiteral("admin2"), QStringLiteral("new"), 0, &error)->level, 1);
}

void TestLoginService::refusedEditsSaveNothing_data()
{
    QTest::addColumn<AccountEdit>("edit");
    // adding chooses between a new account and an edit of admin; field and message are the problem
    // saveAccount must report.
    QTest::addColumn<bool>("adding");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("message");

    QTest::newRow("new account with an empty user name")
        << AccountEdit{QStringLiteral("พนักงาน"), "", "1", "1", 5} << true << int(AccountField::UserName) << LoginMessages::emptyUserName();
    QTest::newRow("editing admin to an empty user name")
        << AccountEdit{QStringLiteral("พนักงาน"), "", "", "", 1} << false << int(AccountField::UserName) << LoginMessages::emptyUserName();
    QTest::newRow("new account with an existing user name")
        << AccountEdit{QStringLiteral("พนักงาน"), "admin", "1", "1", 5} << true << int(AccountField::UserName) << LoginMessages::duplicateUserName();
    // Differing passwords are pinned to the Password field with an empty message.
    QTest::newRow("passwords that differ")
        << AccountEdit{QStringLiteral("พนักงาน"), "new", "1", "2", 5} << true << int(AccountField::Password) << QString();
}

void TestLoginService::refusedEditsSaveNothing()
{
    QFETCH(AccountEdit, edit);
    QFETCH(bool, adding);
    QFETCH(int, field);
    QFETCH(QString, message);

    // Snapshot of every stored text, compared after the refused save to prove no column changed.
    const QStringList before = marketTexts();
    LoginService service(db());
    const auto r = service.saveAccount(edit, adding ? std::nullopt : std::optional<QString>(QStringLiteral("admin")));
    QVERIFY(!r.saved);
    QVERIFY(r.problem);
    QCOMPARE(int(r.problem->field), field);
    QCOMPARE(r.problem->message, message);
    QCOMPARE(marketTexts(), before);
    // Still only the admin row, so a refused add wrote nothing either.
    QCOMPARE(accountCount(), 1);
}

// A QCoreApplication is enough, since no widget is created here.
QTEST_GUILESS_MAIN(TestLoginService)
#include "tst_loginservice.moc"
