/*
 * Runs the emf2svg-conv program on an EMF file and takes the text and path elements out of the SVG
 * it writes, so that a page can be checked by a reader other than the engine's own.
 * readWithEmf2Svg converts, loads the result and matches elements with regular expressions,
 * cutting their values out through attribute. There is no XML parser, so only elements in the
 * shape of the patterns are found.
 */
#pragma once

// What the independent EMF reader (emf2svg-conv) makes of a page: its texts and its lines.

#include "platform/process.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace lm::print::testing {

inline constexpr const char *kEmf2Svg = "/usr/bin/emf2svg-conv";

struct SvgText
{
    std::string text;
    std::string family;
    std::string fill;
    std::string anchor;
    double x = 0;
    double y = 0;
    double size = 0;
};

struct SvgPath
{
    std::string d;
    std::string stroke;
};

struct SvgPage
{
    std::vector<SvgText> texts;
    std::vector<SvgPath> paths;
    std::string svg;
};

// The blank before the name keeps "x" from matching inside dx="3". A missing attribute gives an
// empty string, just as an empty one does.
inline std::string attribute(const std::string &element, const std::string &name)
{
    std::smatch m;
    std::regex re(" " + name + "=\"([^\"]*)\"");
    return std::regex_search(element, m, re) ? m[1].str() : std::string();
}

/// Converts an EMF file with emf2svg-conv and reads back its text and path elements; nothing when
/// the converter fails.
inline std::optional<SvgPage> readWithEmf2Svg(const std::string &emfPath)
{
    std::string svgPath = emfPath + ".svg";
    platform::ProcessRequest request;
    request.program = kEmf2Svg;
    request.arguments = {"-i", emfPath, "-o", svgPath};
    platform::Result<int> status = platform::runProcess(request);
    if (!status || *status != 0)
        return std::nullopt;
    std::ifstream in(svgPath);
    std::stringstream buffer;
    buffer << in.rdbuf();
    SvgPage page;
    page.svg = buffer.str();
    // The lazy group ends a text at the first CDATA end mark.
    std::regex textRe("<text([^>]*)><!\\[CDATA\\[(.*?)\\]\\]></text>");
    for (auto it = std::sregex_iterator(page.svg.begin(), page.svg.end(), textRe);
         it != std::sregex_iterator();
         ++it) {
        std::string attrs = (*it)[1].str();
        SvgText t;
        t.text = (*it)[2].str();
        t.family = attribute(attrs, "font-family");
        t.fill = attribute(attrs, "fill");
        t.anchor = attribute(attrs, "text-anchor");
        // x, y and font-size have to be there: std::stod throws on an empty string.
        t.x = std::stod(attribute(attrs, "x"));
        t.y = std::stod(attribute(attrs, "y"));
        t.size = std::stod(attribute(attrs, "font-size"));
        page.texts.push_back(t);
    }
    // Takes self-closing path elements only.
    std::regex pathRe("<path([^>]*)/>");
    for (auto it = std::sregex_iterator(page.svg.begin(), page.svg.end(), pathRe);
         it != std::sregex_iterator();
         ++it) {
        std::string attrs = (*it)[1].str();
        page.paths.push_back({attribute(attrs, "d"), attribute(attrs, "stroke")});
    }
    return page;
}

inline bool haveEmf2Svg()
{
    return std::filesystem::exists(kEmf2Svg);
}

} // namespace lm::print::testing
