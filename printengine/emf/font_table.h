#pragma once

#include <string>
#include <string_view>

namespace lm::print {

/// The three metric-compatible families installed with the program (fonts-liberation2).
enum class FaceKind {
    Sans,
    Serif,
    Mono
};

/// What a face name of a command file stands for on this system.
struct InstalledFace
{
    std::string family; ///< fontconfig family, e.g. "Liberation Sans"
    FaceKind kind = FaceKind::Sans;
    bool symbolText =
        false; ///< the text is in the Symbol font's encoding (Latin letters for Greek)
};

/// Maps a face name of the command files ("Arial CE", "Times New Roman CE", "Courier New CE",
/// "Symbol", "System CE", ...) to the installed metric-compatible family. A script suffix
/// (" CE", " CYR", ...) and letter case do not matter; an unknown name gets the sans family,
/// as the Windows font mapper would give it a proportional default.
InstalledFace mapFaceName(std::string_view faceName);

/// Turns text written for the Symbol font (UTF-8, as read from a code page 1250 command file) into
/// the characters it shows there: "a" is α, "S" is Σ, "p" is π, and so on. Characters without a
/// Symbol meaning of their own stay as they are.
std::string symbolTextToUnicode(std::string_view utf8);

/// The Unicode character that one Symbol-font code (0..255) shows; the code itself when it has no
/// other meaning.
char32_t symbolCodeToUnicode(unsigned char code);

/// UTF-8 to UTF-16 (the EMF text records hold UTF-16); a malformed byte stands for itself.
std::u16string utf8ToUtf16(std::string_view utf8);
/// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);

} // namespace lm::print
