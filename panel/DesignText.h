#pragma once

// A design carried by something other than its .rsx file: by a picture the
// program exported (PNG, SVG, PDF), or by a line of text that can go into a
// chat message or a forum post.

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

namespace rsx {

// A file Load reads as a picture, by its suffix (.png, .svg, .pdf in any
// case); any other file is read as a .rsx file.
bool isDesignPicture(const QString &path);

// The .rsx text a picture's bytes carry (a PNG's "Rosetrix design" text
// chunk, an SVG's or a PDF's metadata); nothing when the bytes are no such
// picture or carry no design. Only the file's first kMaxPictureRead bytes
// are looked at.
std::optional<std::string> designInPicture(const QByteArray &bytes);
std::optional<std::string> readDesignInPicture(const QString &path);
constexpr qint64 kMaxPictureRead = 256LL * 1024 * 1024;

// The text form: "rosetrix:" and the .rsx text deflated, in base64url. The
// deflated stream's checksum finds damage.
inline constexpr char kDesignTextPrefix[] = "rosetrix:";
QString designAsText(const std::string &rsx);

// What a text holds: no design at all, a design that is damaged, or the .rsx
// text of one. The design may stand anywhere in the text, and line breaks
// or spaces may have been put into it by mail or chat.
struct DesignInText {
    enum class Status { None, Damaged, Found };
    Status status = Status::None;
    std::string rsx; // when Found
};
DesignInText designFromText(const QString &text);

} // namespace rsx
