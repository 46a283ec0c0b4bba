#pragma once

#include "printengine/emf/recorded_device.h"

#include <QPainter>

#include <memory>

class QPrinter;

namespace lm::print {

/// The values a renderer reads from a QPrinter: its printable area in device pixels at the
/// printer's resolution, the unprintable edge, the paper in millimetres, colour or grey.
DeviceCaps printerCaps(const QPrinter &printer);

/// Prints through a QPrinter (CUPS, or a PDF file when the printer is set to one). Each page is
/// recorded as an EMF in memory and played onto the printer's painter when it ends, so the paper
/// shows exactly what the EMF pages and the preview show.
class PrinterDevice final : public RecordedDevice
{
public:
    explicit PrinterDevice(std::unique_ptr<QPrinter> printer);
    ~PrinterDevice() override;

    platform::Result<int> beginDocument(const std::string &documentName) override;
    platform::Status endDocument() override;

    QPrinter &printer() { return *m_printer; }

protected:
    platform::Status pageFinished(std::string emfBytes, int pageIndex) override;

private:
    std::unique_ptr<QPrinter> m_printer;
    QPainter m_painter;
};

} // namespace lm::print
