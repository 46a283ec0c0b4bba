// A small program the printer tests run in a process of its own, so that the CUPS server and the
// user it names (CUPS_SERVER, CUPS_USER) are the ones the test set up: the CUPS library reads them
// once per process.
//
//   printer_probe no-default-printer   exit 0 when openDefaultPrinter() reports NoPrinter
//   printer_probe print <title>        prints two pages on the default printer, exit 0 on success
//   printer_probe trace <file>         opens the default printer and writes the lines its
//                                      opening gives for the engine's trace into <file>
//   printer_probe caps <orientation> <duplex> <file>
//                                      opens the default printer with that orientation code
//                                      (1 portrait, 2 landscape) and duplex code and writes
//                                      "width height" of its printable area into <file>

#include "printengine/device_factory.h"

#include <cstdio>
#include <fstream>
#include <string>

using namespace lm::print;

namespace {

int printTwoPages(const std::string &title)
{
    DeviceOpening opening = openDefaultPrinter(Orientation::Portrait, kDuplexLeaveAsSet);
    if (!opening.device) {
        std::fprintf(stderr, "no printer: %s\n", opening.reason.c_str());
        return 2;
    }
    Device &d = *opening.device;
    if (!d.beginDocument(title))
        return 3;
    const DeviceCaps caps = d.caps();
    const int mm = caps.logPixelsX * 10 / 254;
    for (const char *text : {"Nośność przekroju", "Strona 2"}) {
        if (!d.beginPage())
            return 4;
        d.selectPen({0x000000, std::max(1, mm / 5)});
        FontSpec font;
        font.height = -4 * mm;
        font.face = "Arial CE";
        d.selectFont(font);
        d.moveTo({20 * mm, 30 * mm});
        d.textOut(text);
        const Point line[] = {{20 * mm, 35 * mm}, {150 * mm, 35 * mm}};
        d.polyline(line);
        if (!d.endPage())
            return 5;
    }
    return d.endDocument() ? 0 : 6;
}

} // namespace

int main(int argc, char **argv)
{
    std::unique_ptr<BackendSession> session = startBackends(argc, argv);
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "no-default-printer") {
        DeviceOpening opening = openDefaultPrinter(Orientation::LeaveAsSet, kDuplexLeaveAsSet);
        std::printf("%s\n", opening.reason.c_str());
        return !opening.device && opening.failure == OpenFailure::NoPrinter
                       && !opening.reason.empty()
                   ? 0
                   : 1;
    }
    if (command == "trace" && argc > 2) {
        DeviceOpening opening = openDefaultPrinter(Orientation::Portrait, kDuplexLeaveAsSet);
        std::ofstream out(argv[2]);
        for (const std::string &line : opening.trace)
            out << line << '\n';
        return opening.device ? 0 : 2;
    }
    if (command == "print" && argc > 2)
        return printTwoPages(argv[2]);
    if (command == "caps" && argc > 4) {
        const auto orientation = static_cast<Orientation>(std::stoi(argv[2]));
        DeviceOpening opening = openDefaultPrinter(orientation, std::stoi(argv[3]));
        if (!opening.device)
            return 2;
        const DeviceCaps caps = opening.device->caps();
        std::ofstream(argv[4]) << caps.widthPixels << ' ' << caps.heightPixels << '\n';
        return 0;
    }
    std::fprintf(stderr,
                 "usage: printer_probe no-default-printer | print <title> | caps <o> <d> <file>\n");
    return 64;
}
