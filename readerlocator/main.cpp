#include "platform/folders.h"
#include "readerlocator/reader_path_file.h"

// The command line is ignored; the answer is the file, so the program always ends with 0.
int main()
{
    (void)lm::locator::WriteReaderPathFile(lm::locator::processEnvironment(),
                                           lm::platform::systemTemporaryDirectory());
    return 0;
}
