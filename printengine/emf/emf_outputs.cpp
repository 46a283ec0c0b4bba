#include "emf_outputs.h"

#include "metafile_clipboard.h"
#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "printengine/emf/recorded_device.h"
#include "printengine/emf_page_name.h"

#include <algorithm>

namespace lm::print {

namespace {

class EmfPageDevice final : public RecordedDevice
{
public:
    EmfPageDevice(std::string firstPagePath, std::size_t maxPageBytes)
        : RecordedDevice(emfPageCaps(), maxPageBytes)
        , m_firstPagePath(std::move(firstPagePath))
    {}

protected:
    /// Each later page's file is created when the page begins, as the first one is when the
    /// output opens: a name that cannot be written (a read-only file, a folder) fails there and
    /// stays as it is.
    platform::Status pageBegun(int pageIndex) override
    {
        if (pageIndex == 0)
            return {};
        return platform::writeFileAtomically(emfPagePath(m_firstPagePath, pageIndex),
                                             blankEmfPage());
    }

    platform::Status pageFinished(std::string emfBytes, int pageIndex) override
    {
        return platform::writeFileAtomically(emfPagePath(m_firstPagePath, pageIndex), emfBytes);
    }

    /// The page's file holds no page: it goes, so that no file stands for a page not drawn.
    void pageRefused(int pageIndex) override
    {
        platform::removeFile(emfPagePath(m_firstPagePath, pageIndex));
    }

private:
    std::string m_firstPagePath;
};

// The preview picture: everything the run draws, as one metafile whose frame runs from the
// surface's origin to the farthest item, so the report's own left and top margins stay.
class ClipboardDevice final : public RecordedDevice
{
public:
    ClipboardDevice(std::string path, std::size_t maxPictureBytes)
        : RecordedDevice(emfPageCaps(), maxPictureBytes)
        , m_path(std::move(path))
    {}

protected:
    bool breaksPages() const override { return false; }

    Rect pageFrame(const EmfRecorder &page) const override
    {
        const Rect drawn = page.drawnBounds();
        if (page.empty())
            return {0, 0, 0, 0};
        return {0, 0, std::max(drawn.right, 0), std::max(drawn.bottom, 0)};
    }

    platform::Status pageFinished(std::string emfBytes, int) override
    {
        return platform::writeFileAtomically(m_path, emfBytes);
    }

    /// No picture of an earlier run is left to be taken for this one's.
    void pageRefused(int) override { platform::removeFile(m_path); }

private:
    std::string m_path;
};

} // namespace

std::unique_ptr<Device> makeEmfPageDevice(const std::string &firstPagePath,
                                          std::size_t maxPageBytes)
{
    return std::make_unique<EmfPageDevice>(firstPagePath, maxPageBytes);
}

std::unique_ptr<Device> makeMetafileClipboardDevice(const std::string &clipboardPath,
                                                    std::size_t maxPictureBytes)
{
    return std::make_unique<ClipboardDevice>(clipboardPath, maxPictureBytes);
}

std::string blankEmfPage()
{
    DeviceCaps caps = emfPageCaps();
    EmfRecorder recorder({caps.widthPixels, caps.heightPixels}, {caps.widthMm, caps.heightMm});
    return recorder.finish(Rect{0, 0, caps.widthPixels - 1, caps.heightPixels - 1});
}

DeviceOpening openEmfPages(const std::string &firstPagePath)
{
    DeviceOpening opening;
    // The first page's file exists from the start, as a metafile created under that name would:
    // a name that cannot be written fails here, before anything is drawn.
    if (platform::Status s = platform::writeFileAtomically(firstPagePath, blankEmfPage()); !s) {
        opening.failure = OpenFailure::CannotCreate;
        opening.reason = s.error();
        return opening;
    }
    opening.device = makeEmfPageDevice(firstPagePath);
    return opening;
}

std::string metafileClipboardPath(const std::string &temporaryFolder)
{
    return platform::withTrailingSlash(temporaryFolder) + kMetafileClipboardName;
}

DeviceOpening openMetafileClipboard(const std::string &temporaryFolder)
{
    DeviceOpening opening;
    if (temporaryFolder.empty()) {
        opening.failure = OpenFailure::CannotCreate;
        opening.reason = "no temporary folder";
        return opening;
    }
    opening.device = makeMetafileClipboardDevice(metafileClipboardPath(temporaryFolder));
    return opening;
}

} // namespace lm::print
