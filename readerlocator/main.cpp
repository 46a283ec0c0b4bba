#include "platform/folders.h"
#include "readerlocator/reader_path_file.h"

// The command line is ignored; the answer is the file. The exit status says only whether an
// answer that is not this run's may still stand in the temporary folder.
int main()
{
    return lm::locator::RunLocator(lm::locator::processEnvironment(),
                                   lm::platform::systemTemporaryDirectory());
}
