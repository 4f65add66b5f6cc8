#pragma once

// The names under which an exported picture carries its design's .rsx text,
// shared by the exports that write it and the reader that finds it again.

namespace rsx {

// The keyword of the PNG text chunk.
inline constexpr char kDesignTextKey[] = "Rosetrix design";
// The XML namespace and element of the text in an SVG's metadata and in a
// PDF's XMP packet.
inline constexpr char kDesignNamespace[] = "urn:rosetrix:design";
inline constexpr char kDesignElement[] = "design";
inline constexpr char kDesignPrefix[] = "rosetrix";

} // namespace rsx
