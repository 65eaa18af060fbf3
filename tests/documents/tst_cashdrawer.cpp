/*
 * Tests CashDrawer against a pseudo-terminal pair. A fresh pair is opened before each test
 * function and both ends are closed after it. oneBytePerPress kicks the drawer N times on the
 * slave end. It then checks the line settings the drawer applied and reads the master end,
 * expecting exactly N bytes of 0x30. missingPortIsReported checks that kickOnce fails with error
 * text on a path that does not exist.
 */
#include "documents/cashdrawer.h"

#include <QTest>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

using Documents::CashDrawer;

// A pseudo-terminal pair stands in for the drawer: the program opens the
// slave end, the test reads what arrives on the master.
class TestCashDrawer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        char name[256] = {};
        QVERIFY(openpty(&m_master, &m_slave, name, nullptr, nullptr) == 0);
        m_slaveName = QString::fromLocal8Bit(name);
        // The master is made non-blocking so an empty read returns at once, and the polling loop
        // below waits instead of hanging.
        fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    }
    void cleanup()
    {
        ::close(m_master);
        ::close(m_slave);
    }

    void oneBytePerPress_data()
    {
        QTest::addColumn<int>("presses");
        QTest::newRow("one press") << 1;
        QTest::newRow("three presses") << 3;
    }
    void oneBytePerPress()
    {
        QFETCH(int, presses);
        CashDrawer drawer(m_slaveName);
        QString error;
        QVERIFY2(drawer.open(&error), qPrintable(error));
        for (int i = 0; i < presses; ++i)
            QVERIFY2(drawer.kick(&error), qPrintable(error));

        termios t {};
        // Terminal attributes belong to the device, so the settings made through the drawer's own
        // descriptor show up through the test's slave descriptor.
        QCOMPARE(tcgetattr(m_slave, &t), 0);
        QCOMPARE(cfgetospeed(&t), speed_t(B9600));
        QCOMPARE(t.c_cflag & CSIZE, tcflag_t(CS8));
        QVERIFY(!(t.c_cflag & PARENB));
        QVERIFY(!(t.c_cflag & CSTOPB));
        QVERIFY(t.c_iflag & IXON);
        QVERIFY(t.c_iflag & IXOFF);
        drawer.close();

        QByteArray got;
        char buf[64];
        // At most 50 tries with 10 ms waits bound the wait to roughly half a second before the
        // compare runs on what arrived.
        for (int tries = 0; tries < 50 && got.size() < presses; ++tries) {
            const ssize_t n = ::read(m_master, buf, sizeof buf);
            if (n > 0)
                got.append(buf, int(n));
            else
                QTest::qWait(10);
        }
        // One more read after a short pause picks up surplus bytes, so a drawer that sends more
        // than one byte per press fails the compare.
        QTest::qWait(20);
        const ssize_t extra = ::read(m_master, buf, sizeof buf);
        if (extra > 0)
            got.append(buf, int(extra));
        QCOMPARE(got, QByteArray(presses, '\x30'));
    }

    void missingPortIsReported()
    {
        QString error;
        QVERIFY(!CashDrawer::kickOnce(QStringLiteral("/dev/velmora-no-such-port"), &error));
        QVERIFY(!error.isEmpty());
    }

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_slaveName;
};

QTEST_GUILESS_MAIN(TestCashDrawer)
#include "tst_cashdrawer.moc"
