#include "SysInfo.h"

#include "Dialogs.h"

#include <QFileInfo>

#include <array>

#ifdef _WIN32
#include <QDir>
#include <string>
#include <windows.h>
#else
#include <QProcess>
#include <QStringList>
#endif

namespace rsx {

namespace {

#ifdef _WIN32

class WindowsPlatform final : public SysInfoPlatform {
public:
    bool open(std::uint32_t root, const QByteArray &keyName, std::uint32_t access,
              Handle &handle) override
    {
        // Root keys are 32-bit values sign-extended to a handle, as in <winreg.h>.
        const auto rootKey =
            reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(root)));
        HKEY key = nullptr;
        if (RegOpenKeyExA(rootKey, keyName.constData(), 0, access, &key) != ERROR_SUCCESS)
            return false;
        handle = reinterpret_cast<Handle>(key);
        return true;
    }

    bool query(Handle handle, const QByteArray &valueName, char *buffer, std::uint32_t &size,
               std::uint32_t &type) override
    {
        DWORD bytes = size;
        DWORD valueType = 0;
        if (RegQueryValueExA(reinterpret_cast<HKEY>(handle), valueName.constData(), nullptr,
                             &valueType, reinterpret_cast<BYTE *>(buffer), &bytes) != ERROR_SUCCESS)
            return false;
        size = bytes;
        type = valueType;
        return true;
    }

    void close(Handle handle) override { RegCloseKey(reinterpret_cast<HKEY>(handle)); }

    bool fileExists(const QString &path) override { return QFileInfo(path).isFile(); }

    bool startProgram(const QString &programPath) override
    {
        QString program = programPath;
        if (program.size() > 2 && program.startsWith(QLatin1Char('"')) &&
            program.endsWith(QLatin1Char('"')))
            program = program.mid(1, program.size() - 2);
        if (program.isEmpty())
            return false;
        // The program is named on its own, so a path with blanks can never be
        // read as a shorter program followed by arguments.
        const std::wstring application = QDir::toNativeSeparators(program).toStdWString();
        std::wstring commandLine = L"\"" + application + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_SHOWNORMAL;
        PROCESS_INFORMATION process{};
        if (!CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                            nullptr, nullptr, &startup, &process))
            return false;
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return true;
    }
};

using SystemPlatform = WindowsPlatform;

#else

// No registry here: every key is missing, so the about box reports System
// Information as unavailable.
class NoRegistryPlatform final : public SysInfoPlatform {
public:
    bool open(std::uint32_t, const QByteArray &, std::uint32_t, Handle &) override { return false; }
    bool query(Handle, const QByteArray &, char *, std::uint32_t &, std::uint32_t &) override
    {
        return false;
    }
    void close(Handle) override {}
    bool fileExists(const QString &path) override { return QFileInfo(path).isFile(); }
    bool startProgram(const QString &programPath) override
    {
        return !programPath.isEmpty() && QProcess::startDetached(programPath, QStringList());
    }
};

using SystemPlatform = NoRegistryPlatform;

#endif

std::uint32_t littleEndian32(const char *bytes)
{
    std::uint32_t number = 0;
    for (int i = 3; i >= 0; --i)
        number = (number << 8) | static_cast<unsigned char>(bytes[i]);
    return number;
}

} // namespace

SysInfoPlatform &systemPlatform()
{
    static SystemPlatform platform;
    return platform;
}

bool GetKeyValue(SysInfoPlatform &platform, std::uint32_t root, const QString &keyName,
                 const QString &valueName, QString &value)
{
    SysInfoPlatform::Handle key = 0;
    if (!platform.open(root, keyName.toLocal8Bit(), kKeyAccess, key)) {
        value.clear();
        return false;
    }

    std::array<char, kValueBufferSize> buffer{};
    std::uint32_t size = kValueBufferSize;
    std::uint32_t type = 0;
    // ASSUMPTION: a size beyond the buffer means the value did not fit, even
    // if the call claims success; it never indexes past the buffer.
    if (!platform.query(key, valueName.toLocal8Bit(), buffer.data(), size, type) ||
        size > kValueBufferSize) {
        value.clear();
        platform.close(key);
        return false;
    }

    // A stored string may or may not count its terminating NUL.
    const std::uint32_t kept = size > 0 && buffer[size - 1] == '\0' ? size - 1 : size;
    if (type == kRegSz)
        value = QString::fromLocal8Bit(buffer.data(), static_cast<qsizetype>(kept));
    else if (type == kRegDword)
        value = QString::number(littleEndian32(buffer.data()));

    platform.close(key);
    return true;
}

void StartSysInfo(SysInfoPlatform &platform, Dialogs &dialogs)
{
    QString path;
    if (GetKeyValue(platform, kHKeyLocalMachine,
                    QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                    QStringLiteral("PATH"), path)) {
        if (platform.startProgram(path))
            return;
    } else {
        QString folder;
        if (GetKeyValue(platform, kHKeyLocalMachine,
                        QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                        QStringLiteral("MSINFO"), folder)) {
            const QString program = folder + QStringLiteral("\\MSINFO32.EXE");
            if (platform.fileExists(program) && platform.startProgram(program))
                return;
        }
    }

    MessageRequest request;
    request.prompt = QStringLiteral("System Information Is Unavailable At This Time");
    request.title = QStringLiteral("Rosetrix");
    request.buttons = MsgButtons::Ok;
    request.icon = MsgIcon::None;
    dialogs.message(request);
}

} // namespace rsx
