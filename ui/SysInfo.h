#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace rsx {

class Dialogs;

// Root key handle values, as the registry defines them.
constexpr std::uint32_t kHKeyLocalMachine = 0x80000002u;
// Read control, query value, set value, create sub key, enumerate sub keys,
// notify and create link: the access the System Information keys are opened with.
constexpr std::uint32_t kKeyAccess = 0x2003Fu;
// Registry value types the about box understands.
constexpr std::uint32_t kRegSz = 1u;    // a string
constexpr std::uint32_t kRegDword = 4u; // a 32-bit number
// The buffer a value is read into; a longer value counts as missing.
constexpr std::uint32_t kValueBufferSize = 1024u;

// What the about box needs from the operating system to find and start the
// System Information program: the three registry calls, a file test and a
// program start. The real one is Windows' own; elsewhere there is no
// registry and every lookup fails. Tests script their own.
class SysInfoPlatform {
public:
    using Handle = std::uintptr_t;

    virtual ~SysInfoPlatform() = default;

    // RegOpenKeyExA: true and `handle` set when the key under `root` opened.
    virtual bool open(std::uint32_t root, const QByteArray &keyName, std::uint32_t access,
                      Handle &handle) = 0;
    // RegQueryValueExA: on entry `size` is the room in `buffer`; on success it
    // holds the number of bytes read and `type` the value's type. A value that
    // does not fit is a failure, as with the real call.
    virtual bool query(Handle handle, const QByteArray &valueName, char *buffer,
                       std::uint32_t &size, std::uint32_t &type) = 0;
    // RegCloseKey.
    virtual void close(Handle handle) = 0;

    virtual bool fileExists(const QString &path) = 0;
    // Starts the program at `programPath` with a normal window that takes the
    // focus, and does not wait for it. The path is a program, never a line
    // for a shell to interpret. False when it could not be started.
    virtual bool startProgram(const QString &programPath) = 0;
};

// The platform of the machine the program runs on; lives for the whole run.
SysInfoPlatform &systemPlatform();

// Reads one registry value as text. True when it was read; false, with
// `value` emptied, when the key or value is missing, unreadable or too long.
// A value of a type other than string or 32-bit number is read but leaves
// `value` as the caller passed it.
bool GetKeyValue(SysInfoPlatform &platform, std::uint32_t root, const QString &keyName,
                 const QString &valueName, QString &value);

// Finds the System Information program and starts it, or tells the user
// through `dialogs` that it is unavailable.
void StartSysInfo(SysInfoPlatform &platform, Dialogs &dialogs);

} // namespace rsx
