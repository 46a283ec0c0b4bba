/*
 * Reports a QPrinter's measurements as device capabilities and prints recorded pages through it.
 * The capabilities go to the recording base class once, at construction. One painter then stays
 * open on the printer from beginDocument to endDocument, and pageFinished replays each page's EMF
 * onto it, so pages fail unless beginDocument succeeded first.
 */
#include "printer_device.h"

#include "emf_player.h"

#include <QPrinter>

#include <cmath>

namespace lm::print {

DeviceCaps printerCaps(const QPrinter &printer)
{
    DeviceCaps caps;
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const QRectF pageMm = printer.pageRect(QPrinter::Millimeter);
    caps.physicalOffsetX = static_cast<int>(std::lround(page.left() - paper.left()));
    caps.physicalOffsetY = static_cast<int>(std::lround(page.top() - paper.top()));
    // Cut down, not rounded, so the reported area never exceeds the printable one: 209.9 becomes
    // 209.
    caps.widthPixels = static_cast<int>(page.width());
    caps.heightPixels = static_cast<int>(page.height());
    caps.widthMm = static_cast<int>(pageMm.width());
    caps.heightMm = static_cast<int>(pageMm.height());
    caps.logPixelsX = printer.resolution();
    caps.logPixelsY = printer.resolution();
    caps.numColours = printer.colorMode() == QPrinter::GrayScale ? 2 : -1;
    return caps;
}

// The base class is built first, so it reads the printer before the pointer is moved into the
// member.
PrinterDevice::PrinterDevice(std::unique_ptr<QPrinter> printer)
    : RecordedDevice(printerCaps(*printer))
    , m_printer(std::move(printer))
{}

PrinterDevice::~PrinterDevice()
{
    if (m_painter.isActive())
        m_painter.end();
}

platform::Result<int> PrinterDevice::beginDocument(const std::string &documentName)
{
    m_printer->setDocName(QString::fromStdString(documentName));
    if (!m_painter.begin(m_printer.get()))
        return platform::Result<int>::failure("the print job cannot be started on "
                                              + m_printer->printerName().toStdString());
    // The painter's origin is the printable area's corner, the device's (0, 0).
    return 1;
}

platform::Status PrinterDevice::pageFinished(std::string emfBytes, int pageIndex)
{
    if (!m_painter.isActive())
        return platform::Status::failure("the print job is not open");
    // Starting the painter already opened the first page, so three pages ask for a new one twice.
    if (pageIndex > 0 && !m_printer->newPage())
        return platform::Status::failure("the printer refused a new page");
    m_painter.setRenderHint(QPainter::Antialiasing);
    return playEmf(m_painter, emfBytes);
}

platform::Status PrinterDevice::endDocument()
{
    platform::Status s = RecordedDevice::endDocument();
    // The painter is ended even when the base class failed, and that earlier failure is the one
    // returned.
    if (m_painter.isActive() && !m_painter.end() && s)
        return platform::Status::failure("the print job could not be finished");
    return s;
}

} // namespace lm::print
