#include "AboutBox.h"
#include "Dialogs.h"
#include "Form1.h"
#include "SysInfo.h"
#include "TestMain.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace rsx;

namespace {

const QByteArray kMsinfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const QByteArray kLocationKey = "SOFTWARE\\Microsoft\\Shared Tools Location";

// Records every message and answers OK; no other dialog is expected.
class RecordingDialogs : public Dialogs {
public:
    std::vector<MessageRequest> messages;

    MsgAnswer message(const MessageRequest &request) override
    {
        messages.push_back(request);
        return MsgAnswer::Ok;
    }
    std::optional<ColourValue> chooseColour(ColourValue) override { return std::nullopt; }
    std::optional<QString> saveFileName(const FileRequest &) override { return std::nullopt; }
    std::optional<QString> openFileName(const FileRequest &) override { return std::nullopt; }
};

// A registry under HKEY_LOCAL_MACHINE that behaves like the real calls: a
// value that does not fit the caller's buffer fails and reports its size.
// It also checks that the caller keeps to the rules of the calls.
class FakeRegistry : public SysInfoPlatform {
public:
    struct Value {
        QByteArray data;
        std::uint32_t type = kRegSz;
    };
    QMap<QByteArray, QMap<QByteArray, Value>> keys;
    QSet<QString> files;
    QSet<QString> startable;
    // Makes a query succeed while claiming more bytes than the buffer holds.
    bool overreportSize = false;

    QList<QByteArray> openedKeys;
    QStringList startAttempts;
    QStringList faults;

    bool open(std::uint32_t root, const QByteArray &keyName, std::uint32_t access,
              Handle &handle) override
    {
        if (access != kKeyAccess)
            faults << QStringLiteral("access %1").arg(access, 0, 16);
        openedKeys << keyName;
        if (root != kHKeyLocalMachine || !keys.contains(keyName))
            return false;
        handle = m_nextHandle++;
        m_open.insert(handle, keyName);
        return true;
    }

    bool query(Handle handle, const QByteArray &valueName, char *buffer, std::uint32_t &size,
               std::uint32_t &type) override
    {
        if (!m_open.contains(handle)) {
            faults << QStringLiteral("query on a key that is not open");
            return false;
        }
        if (size != kValueBufferSize ||
            std::any_of(buffer, buffer + size, [](char c) { return c != '\0'; }))
            faults << QStringLiteral("buffer not 1024 NULs");
        const auto &values = keys[m_open.value(handle)];
        if (!values.contains(valueName))
            return false;
        const Value &value = values[valueName];
        const auto length = static_cast<std::uint32_t>(value.data.size());
        if (length > size) {
            size = length;
            return false;
        }
        std::memcpy(buffer, value.data.constData(), length);
        size = overreportSize ? kValueBufferSize + 1 : length;
        type = value.type;
        return true;
    }

    void close(Handle handle) override
    {
        if (m_open.remove(handle) == 0)
            faults << QStringLiteral("closed a key that is not open");
    }

    bool fileExists(const QString &path) override { return files.contains(path); }

    bool startProgram(const QString &programPath) override
    {
        startAttempts << programPath;
        return startable.contains(programPath);
    }

    // Keys left open after the caller returned.
    int openKeys() const { return static_cast<int>(m_open.size()); }

private:
    Handle m_nextHandle = 100;
    QMap<Handle, QByteArray> m_open;
};

void verifyUnavailableMessage(const RecordingDialogs &dialogs)
{
    QCOMPARE(dialogs.messages.size(), std::size_t(1));
    const MessageRequest &m = dialogs.messages.front();
    QCOMPARE(m.prompt, QStringLiteral("System Information Is Unavailable At This Time"));
    QCOMPARE(m.title, QStringLiteral("Rosetrix"));
    QCOMPARE(m.buttons, MsgButtons::Ok);
    QCOMPARE(m.icon, MsgIcon::None);
}

} // namespace

class TestAbout : public QObject {
    Q_OBJECT
private slots:
    void getKeyValue_data();
    void getKeyValue();
    void startSysInfo_data();
    void startSysInfo();
    void noRegistryGivesMessage();

    void loadedBox();
    void layoutInTwips_data();
    void layoutInTwips();
    void helpMenuOpensOneBox();
    void closing_data();
    void closing();
    void sysInfoButtonKeepsBoxOpen();

private:
    static AboutBox *openBox(RecordingDialogs &dialogs, QWidget *owner);
};

void TestAbout::getKeyValue_data()
{
    QTest::addColumn<bool>("keyExists");
    QTest::addColumn<bool>("valueExists");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<uint>("type");
    QTest::addColumn<bool>("overreport");
    QTest::addColumn<bool>("expectedFound");
    QTest::addColumn<QString>("expectedValue");

    const QByteArray path = "C:\\Program Files\\MSInfo\\msinfo32.exe";
    const QString pathText = QString::fromLatin1(path);
    const QByteArray full(1024, 'x');
    auto row = [](const char *name) -> QTestData & { return QTest::newRow(name) << true << true; };

    row("string, size counts its NUL") << path + '\0' << 1u << false << true << pathText;
    row("string, size without NUL") << path << 1u << false << true << pathText;
    row("string of NUL only") << QByteArray(1, '\0') << 1u << false << true << QString();
    row("string of size 0") << QByteArray() << 1u << false << true << QString();
    row("string, exactly 1024 bytes") << full << 1u << false << true << QString(1024, 'x');
    row("string, 1024 bytes ending in NUL")
        << QByteArray(1023, 'x') + '\0' << 1u << false << true << QString(1023, 'x');
    row("string, 1025 bytes is missing")
        << QByteArray(1025, 'x') << 1u << false << false << QString();
    // The high byte is NUL: the number still comes from all four bytes.
    row("number 12345") << QByteArray("\x39\x30\x00\x00", 4) << 4u << false << true
                        << QStringLiteral("12345");
    row("number 0xFFFFFFFF") << QByteArray("\xff\xff\xff\xff", 4) << 4u << false << true
                             << QStringLiteral("4294967295");
    row("expandable string keeps the caller's value")
        << path + '\0' << 2u << false << true << QStringLiteral("as passed");
    row("binary keeps the caller's value")
        << QByteArray("\x01\x02", 2) << 3u << false << true << QStringLiteral("as passed");
    row("size claimed beyond the buffer") << path << 1u << true << false << QString();
    QTest::newRow("missing key") << false << false << QByteArray() << 1u << false << false
                                 << QString();
    QTest::newRow("missing value")
        << true << false << QByteArray() << 1u << false << false << QString();
}

void TestAbout::getKeyValue()
{
    QFETCH(bool, keyExists);
    QFETCH(bool, valueExists);
    QFETCH(QByteArray, data);
    QFETCH(uint, type);
    QFETCH(bool, overreport);
    QFETCH(bool, expectedFound);
    QFETCH(QString, expectedValue);

    FakeRegistry registry;
    registry.overreportSize = overreport;
    if (keyExists) {
        auto &values = registry.keys[kMsinfoKey];
        if (valueExists)
            values.insert("PATH", {data, type});
    }

    QString value = QStringLiteral("as passed");
    const bool found = GetKeyValue(registry, kHKeyLocalMachine, QString::fromLatin1(kMsinfoKey),
                                   QStringLiteral("PATH"), value);
    QCOMPARE(found, expectedFound);
    QCOMPARE(value, expectedValue);
    QCOMPARE(registry.openKeys(), 0);
    QCOMPARE(registry.faults, QStringList());
}

void TestAbout::startSysInfo_data()
{
    QTest::addColumn<bool>("pathKey"); // the MSINFO key with its PATH value
    QTest::addColumn<uint>("pathType");
    QTest::addColumn<bool>("locationKey"); // the Shared Tools Location key
    QTest::addColumn<bool>("fileThere");   // MSINFO32.EXE in that folder
    QTest::addColumn<bool>("startable");   // every program named can start
    QTest::addColumn<QStringList>("expectedAttempts");
    QTest::addColumn<bool>("expectedMessage");
    QTest::addColumn<int>("expectedKeysOpened");

    const QString path = QStringLiteral("C:\\Tools\\msinfo32.exe");
    const QString located = QStringLiteral("C:\\Shared\\MSInfo\\MSINFO32.EXE");

    QTest::newRow("PATH found and started")
        << true << 1u << true << true << true << QStringList{path} << false << 1;
    QTest::newRow("PATH names a program that cannot start: second key not tried")
        << true << 1u << true << true << false << QStringList{path} << true << 1;
    QTest::newRow("PATH of another type: empty program, message")
        << true << 3u << true << true << true << QStringList{QString()} << true << 1;
    QTest::newRow("second key without MSINFO32.EXE: nothing started")
        << false << 1u << true << false << true << QStringList() << true << 2;
    QTest::newRow("second key with MSINFO32.EXE: started")
        << false << 1u << true << true << true << QStringList{located} << false << 2;
    QTest::newRow("second key, program cannot start")
        << false << 1u << true << true << false << QStringList{located} << true << 2;
    QTest::newRow("neither key") << false << 1u << false << true << true << QStringList() << true
                                 << 2;
}

void TestAbout::startSysInfo()
{
    QFETCH(bool, pathKey);
    QFETCH(uint, pathType);
    QFETCH(bool, locationKey);
    QFETCH(bool, fileThere);
    QFETCH(bool, startable);
    QFETCH(QStringList, expectedAttempts);
    QFETCH(bool, expectedMessage);
    QFETCH(int, expectedKeysOpened);

    FakeRegistry registry;
    if (pathKey)
        registry.keys[kMsinfoKey].insert("PATH", {"C:\\Tools\\msinfo32.exe\0", pathType});
    if (locationKey)
        registry.keys[kLocationKey].insert("MSINFO", {"C:\\Shared\\MSInfo", kRegSz});
    if (fileThere)
        registry.files << QStringLiteral("C:\\Shared\\MSInfo\\MSINFO32.EXE");
    if (startable)
        registry.startable << QStringLiteral("C:\\Tools\\msinfo32.exe")
                           << QStringLiteral("C:\\Shared\\MSInfo\\MSINFO32.EXE");

    RecordingDialogs dialogs;
    StartSysInfo(registry, dialogs);

    QCOMPARE(registry.startAttempts, expectedAttempts);
    QCOMPARE(registry.openedKeys.mid(0, 1), QList<QByteArray>{kMsinfoKey});
    QCOMPARE(registry.openedKeys.size(), expectedKeysOpened);
    if (expectedKeysOpened == 2)
        QCOMPARE(registry.openedKeys.at(1), kLocationKey);
    if (expectedMessage)
        verifyUnavailableMessage(dialogs);
    else
        QVERIFY(dialogs.messages.empty());
    QCOMPARE(registry.openKeys(), 0);
    QCOMPARE(registry.faults, QStringList());
}

void TestAbout::noRegistryGivesMessage()
{
#ifdef _WIN32
    QSKIP("Windows has a registry");
#else
    QString value = QStringLiteral("as passed");
    QVERIFY(!GetKeyValue(systemPlatform(), kHKeyLocalMachine, QString::fromLatin1(kMsinfoKey),
                         QStringLiteral("PATH"), value));
    QVERIFY(value.isEmpty());
    RecordingDialogs dialogs;
    StartSysInfo(systemPlatform(), dialogs);
    verifyUnavailableMessage(dialogs);
#endif
}

AboutBox *TestAbout::openBox(RecordingDialogs &dialogs, QWidget *owner)
{
    AboutBox *opened = AboutBox::showSingle(&dialogs, owner);
    if (!QTest::qWaitForWindowExposed(opened))
        return nullptr;
    return opened;
}

void TestAbout::loadedBox()
{
    QWidget owner;
    owner.show();
    RecordingDialogs dialogs;
    QPointer<AboutBox> box = openBox(dialogs, &owner);
    QVERIFY(box);

    QCOMPARE(box->objectName(), QStringLiteral("frmAbout"));
    QCOMPARE(box->windowTitle(), QStringLiteral("About Rosetrix\u00a9"));
    auto *title = box->findChild<QLabel *>(QStringLiteral("titleLabel"));
    auto *version = box->findChild<QLabel *>(QStringLiteral("versionLabel"));
    QVERIFY(title && version);
    QCOMPARE(title->text(), QStringLiteral("Rosetrix\u00a9"));
    QCOMPARE(version->text(), QStringLiteral("Version %1.%2.%3")
                                  .arg(ROSETRIX_VERSION_MAJOR)
                                  .arg(ROSETRIX_VERSION_MINOR)
                                  .arg(ROSETRIX_VERSION_PATCH));
    QCOMPARE(title->font().family(), QStringLiteral("Arial"));
    QVERIFY(title->font().bold());
    QCOMPARE(title->font().pointSizeF(), 14.25);
    QCOMPARE(version->font().pointSizeF(), 9.75);
    QVERIFY(title->alignment() & Qt::AlignRight);
    QVERIFY(version->alignment() & Qt::AlignRight);
    auto *icon = box->findChild<QLabel *>(QStringLiteral("iconPicture"));
    QVERIFY(icon && !icon->pixmap().isNull());

    // Fixed dialog border with a close box only; it does not block the owner.
    QCOMPARE(box->size(), QSize(382, 235));
    QCOMPARE(box->minimumSize(), box->maximumSize());
    const Qt::WindowFlags flags = box->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(box->windowModality(), Qt::NonModal);
    QVERIFY(!box->isModal());

    // OK is the default and has the focus; Tab goes on to System Info.
    auto *ok = box->findChild<QPushButton *>(QStringLiteral("okButton"));
    auto *sysInfo = box->findChild<QPushButton *>(QStringLiteral("sysInfoButton"));
    QVERIFY(ok && sysInfo);
    QVERIFY(ok->isDefault());
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QCOMPARE(sysInfo->text(), QStringLiteral("&System Info..."));
    QCOMPARE(box->focusWidget(), ok);
    QCOMPARE(ok->nextInFocusChain(), sysInfo);
    box->close();
}

void TestAbout::layoutInTwips_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::newRow("iconPicture") << "iconPicture" << QRect(480, 120, 975, 960);
    QTest::newRow("titleLabel") << "titleLabel" << QRect(1680, 240, 3645, 480);
    QTest::newRow("versionLabel") << "versionLabel" << QRect(1680, 720, 3645, 225);
    QTest::newRow("okButton") << "okButton" << QRect(4200, 2640, 1260, 345);
    QTest::newRow("sysInfoButton") << "sysInfoButton" << QRect(4200, 3075, 1245, 345);
}

void TestAbout::layoutInTwips()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    RecordingDialogs dialogs;
    AboutBox box(&dialogs);
    auto *control = box.findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(),
             QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15));
}

void TestAbout::helpMenuOpensOneBox()
{
    RecordingDialogs dialogs;
    Form1 window;
    window.setDialogs(&dialogs);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *about = window.findChild<QAction *>(QStringLiteral("aboutAction"));
    QVERIFY(about);

    about->trigger();
    about->trigger();
    const auto boxes = window.findChildren<AboutBox *>();
    QCOMPARE(boxes.size(), 1);
    QPointer<AboutBox> box = boxes.front();
    QVERIFY(box->isVisible());
    // The window stays usable while the box is open.
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(window.isEnabled());

#ifndef _WIN32
    // No registry here; the message goes through the window's own dialogs.
    QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("sysInfoButton")),
                      Qt::LeftButton);
    verifyUnavailableMessage(dialogs);
    QVERIFY(box->isVisible());
#endif
    box->close();
    QTRY_VERIFY(box.isNull());
}

void TestAbout::closing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("OK clicked") << "ok";
    QTest::newRow("Enter") << "enter";
    QTest::newRow("Esc") << "esc";
    QTest::newRow("close box") << "closebox";
}

void TestAbout::closing()
{
    QFETCH(QString, how);
    QWidget owner;
    owner.show();
    RecordingDialogs dialogs;
    QPointer<AboutBox> box = openBox(dialogs, &owner);
    QVERIFY(box);
    AboutBox *first = box;
    QVERIFY(QTest::qWaitForWindowActive(first));

    if (how == QLatin1String("ok"))
        QTest::mouseClick(first->findChild<QPushButton *>(QStringLiteral("okButton")),
                          Qt::LeftButton);
    else if (how == QLatin1String("enter"))
        QTest::keyClick(first->focusWidget(), Qt::Key_Return);
    else if (how == QLatin1String("esc"))
        QTest::keyClick(first->focusWidget(), Qt::Key_Escape);
    else
        first->close();

    QVERIFY(!first->isVisible());
    // Opening again at once loads a fresh box, even while the closed one
    // still waits to be deleted.
    QPointer<AboutBox> next = openBox(dialogs, &owner);
    QVERIFY(next && next->isVisible());
    QVERIFY(next.data() != box.data());
    QTRY_VERIFY(box.isNull()); // discarded, not just hidden
    box = next;
    QCOMPARE(box->findChild<QLabel *>(QStringLiteral("versionLabel"))->text(),
             QStringLiteral("Version %1.%2.%3")
                 .arg(ROSETRIX_VERSION_MAJOR)
                 .arg(ROSETRIX_VERSION_MINOR)
                 .arg(ROSETRIX_VERSION_PATCH));
    box->close();
    QTRY_VERIFY(box.isNull());
}

void TestAbout::sysInfoButtonKeepsBoxOpen()
{
    QWidget owner;
    owner.show();
    RecordingDialogs dialogs;
    QPointer<AboutBox> box = openBox(dialogs, &owner);
    QVERIFY(box);
    FakeRegistry registry;
    box->setPlatform(&registry);
    auto *sysInfo = box->findChild<QPushButton *>(QStringLiteral("sysInfoButton"));

    QTest::mouseClick(sysInfo, Qt::LeftButton);
    verifyUnavailableMessage(dialogs);
    QVERIFY(box->isVisible());

    registry.keys[kMsinfoKey].insert("PATH", {"C:\\Tools\\msinfo32.exe", kRegSz});
    registry.startable << QStringLiteral("C:\\Tools\\msinfo32.exe");
    QTest::mouseClick(sysInfo, Qt::LeftButton);
    QCOMPARE(registry.startAttempts, QStringList{QStringLiteral("C:\\Tools\\msinfo32.exe")});
    QCOMPARE(dialogs.messages.size(), std::size_t(1));
    QVERIFY(box->isVisible());
    box->close();
    QTRY_VERIFY(box.isNull());
}

RSX_TEST_MAIN(TestAbout)
#include "tst_about.moc"
