/*
 * Derives the file path of a later page from the first page's path by string editing alone; page 0
 * or below gets the path back unchanged.
 */
#include "printengine/emf_page_name.h"

namespace lm::print {

std::string emfPagePath(const std::string &firstPagePath, int pageIndex)
{
    if (pageIndex <= 0)
        return firstPagePath;
    const std::size_t slash = firstPagePath.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::string number = "_" + std::to_string(pageIndex);
    // The first dot of the name counts, so page 2 of "a.b.emf" becomes "a_2.b.emf".
    const std::size_t dot = firstPagePath.find('.', nameStart);
    std::string path = firstPagePath;
    if (dot != std::string::npos)
        return path.insert(dot, number);
    const std::size_t underscore = firstPagePath.find('_', nameStart);
    if (underscore != std::string::npos)
        path.resize(underscore);
    return path + number;
}

} // namespace lm::print
